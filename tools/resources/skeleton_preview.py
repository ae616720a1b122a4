"""Draws poses of a skeleton file with Pillow, for looking at the mascots without the game.

    /usr/bin/python3 tools/resources/skeleton_preview.py spine/PMR_ZPK.json out.png [anim ...]

Writes one row per animation (all of them when none is named), each showing poses spread over
the animation, plus the setup pose first. Follows docs/formats/skeleton.md: bones are scaled,
turned, then moved in their parent's space; timelines add to (translate, rotate) or multiply
(scale) the setup pose; rotations take the short way round; attachments are stepped."""
import json
import math
import os
import plistlib
import re
import sys

from PIL import Image, ImageDraw

RES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources")


def resolve(name):
    for p in (os.path.join(RES, "animal", name), os.path.join(RES, name)):
        if os.path.isfile(p):
            return p
    raise FileNotFoundError(name)


def load_frames(sheet):
    path = resolve(sheet)
    doc = plistlib.load(open(path, "rb"))
    tex = Image.open(os.path.join(os.path.dirname(path), doc["metadata"]["textureFileName"])).convert("RGBA")
    out = {}
    for name, f in doc["frames"].items():
        x, y, w, h = map(int, re.findall(r"-?\d+", f["frame"]))
        out[name] = tex.crop((x, y, x + w, y + h))
    return out


class Skeleton:
    def __init__(self, json_name):
        self.doc = json.load(open(resolve(json_name)))
        atlas = json.load(open(resolve(json_name[:-5] + ".atlas")))
        self.frames = {}
        for s in atlas["sheets"]:
            self.frames.update(load_frames(s))
        self.bones = self.doc["bones"]
        self.slots = self.doc.get("slots", [])
        self.anims = self.doc.get("animations", {})

    def duration(self, name):
        a = self.anims[name]
        if "duration" in a:
            return a["duration"]
        times = [0.0]
        for group in ("bones", "slots"):
            for tl in a.get(group, {}).values():
                for keys in tl.values():
                    times += [k["time"] for k in keys]
        times += [e["time"] for e in a.get("events", [])]
        return max(times)


def _value(keys, t, fields, defaults, angle=False):
    if t <= keys[0]["time"]:
        return [keys[0].get(f, d) for f, d in zip(fields, defaults)]
    for a, b in zip(keys, keys[1:]):
        if a["time"] <= t < b["time"]:
            va = [a.get(f, d) for f, d in zip(fields, defaults)]
            if a.get("curve") == "stepped":
                return va
            vb = [b.get(f, d) for f, d in zip(fields, defaults)]
            u = (t - a["time"]) / (b["time"] - a["time"])
            if angle:
                d = (vb[0] - va[0] + 180) % 360 - 180
                return [va[0] + d * u]
            return [x + (y - x) * u for x, y in zip(va, vb)]
    return [keys[-1].get(f, d) for f, d in zip(fields, defaults)]


def pose(sk, layers):
    """layers: [(animation name, time)] applied in order over the setup pose. Returns the bones'
    local (x, y, rot, sx, sy) and the slots' attachments."""
    local = {b["name"]: [b.get("x", 0), b.get("y", 0), b.get("rotation", 0), b.get("scaleX", 1), b.get("scaleY", 1)]
             for b in sk.bones}
    setup = {k: list(v) for k, v in local.items()}
    attach = {s["name"]: s.get("attachment") for s in sk.slots}
    for name, t in layers:
        a = sk.anims[name]
        for bone, tls in a.get("bones", {}).items():
            s = setup[bone]
            if "translate" in tls:
                x, y = _value(tls["translate"], t, ("x", "y"), (0, 0))
                local[bone][0], local[bone][1] = s[0] + x, s[1] + y
            if "rotate" in tls:
                local[bone][2] = s[2] + _value(tls["rotate"], t, ("angle",), (0,), angle=True)[0]
            if "scale" in tls:
                x, y = _value(tls["scale"], t, ("x", "y"), (1, 1))
                local[bone][3], local[bone][4] = s[3] * x, s[4] * y
        for slot, tls in a.get("slots", {}).items():
            if "attachment" in tls:
                # before its first key an attachment timeline leaves the slot as it was
                for k in tls["attachment"]:
                    if k["time"] <= t:
                        attach[slot] = k["name"]
    return local, attach


def _mat(x, y, rot, sx, sy):
    c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    return [[c * sx, -s * sy, x], [s * sx, c * sy, y], [0, 0, 1]]


def _mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def _inv(m):
    a, b, c = m[0]
    d, e, f = m[1]
    det = a * e - b * d
    ia, ib, id_, ie = e / det, -b / det, -d / det, a / det
    return [[ia, ib, -(ia * c + ib * f)], [id_, ie, -(id_ * c + ie * f)], [0, 0, 1]]


def draw(sk, layers, img, ox, oy, k):
    """Draws the pose with the node's origin at pixel (ox, oy), scaled by k."""
    local, attach = pose(sk, layers)
    world = {}
    for b in sk.bones:
        m = _mat(*local[b["name"]])
        world[b["name"]] = _mul(world[b["parent"]], m) if b.get("parent") else m
    screen = [[k, 0, ox], [0, -k, oy], [0, 0, 1]]
    for s in sk.slots:
        name = attach.get(s["name"])
        if not name or name not in sk.frames:
            continue
        fr = sk.frames[name]
        w, h = fr.size
        slot = _mat(s.get("x", 0), s.get("y", 0), s.get("rotation", 0), s.get("scaleX", 1), s.get("scaleY", 1))
        pic = [[1, 0, -w / 2], [0, -1, h / 2], [0, 0, 1]]  # picture pixels (y down) to centred, y up
        full = _mul(screen, _mul(world[s["bone"]], _mul(slot, pic)))
        if abs(full[0][0] * full[1][1] - full[0][1] * full[1][0]) < 1e-6:
            continue
        inv = _inv(full)
        layer = fr.transform(img.size, Image.AFFINE, (inv[0][0], inv[0][1], inv[0][2], inv[1][0], inv[1][1], inv[1][2]),
                             resample=Image.BICUBIC)
        img.alpha_composite(layer)


def contact_sheet(json_name, out, anims=None, poses=6, cell=(260, 330), k=0.75, base=None):
    sk = Skeleton(json_name)
    anims = anims or list(sk.anims)
    place = [b for b in sk.bones if b["name"] == "place"]
    px, py = (place[0].get("x", 0), place[0].get("y", 0)) if place else (0, 0)
    cw, ch = cell
    img = Image.new("RGBA", (cw * (poses + 1), ch * len(anims)), (150, 200, 240, 255))
    d = ImageDraw.Draw(img)
    for row, name in enumerate(anims):
        dur = sk.duration(name)
        for col in range(poses + 1):
            x0, y0 = col * cw, row * ch
            d.rectangle((x0, y0, x0 + cw - 1, y0 + ch - 1), outline=(255, 255, 255, 120))
            if col == 0:
                layers, label = [], "%s (setup)" % name
            else:
                t = dur * (col - 1) / max(1, poses - 1)
                layers = ([(base, t % sk.duration(base))] if base and base != name else []) + [(name, t)]
                label = "%s t=%.2f" % (name, t)
            sub = Image.new("RGBA", (cw, ch), (0, 0, 0, 0))
            draw(sk, layers, sub, cw / 2 - px * k, ch - 40 + py * k, k)
            img.alpha_composite(sub, (x0, y0))
            d.text((x0 + 4, y0 + 4), label, fill=(20, 30, 60, 255))
    img.save(out)


if __name__ == "__main__":
    contact_sheet(sys.argv[1], sys.argv[2], sys.argv[3:] or None)
