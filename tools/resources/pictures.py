"""Renders the manifest: packs the frames of each sheet into one texture and writes the sheet
property list in our sheet format (see resources/README.md), then the stand-alone pictures."""
import os
import plistlib
from concurrent.futures import ProcessPoolExecutor

import looks
import ui
import extra_looks
import anim_looks
import manifest

GAP = 2          # transparent pixels between frames
MAX_W = 2048


def painter(name):
    for mod in (anim_looks, extra_looks, ui, looks):
        fn = getattr(mod, name, None)
        if fn is not None:
            return fn
    raise KeyError("no look named " + name)


def render(w, h, look, params):
    img = painter(look)(w, h, **params)
    if img.size != (w, h):
        raise ValueError("%s drew %s, wanted %dx%d" % (look, img.size, w, h))
    return img.convert("RGBA")


def _render_frame(f):
    return render(f.w, f.h, f.look, f.params)


def pack(sizes):
    """Shelf packing, tallest first. Returns (positions in input order, texture size)."""
    order = sorted(range(len(sizes)), key=lambda i: (-sizes[i][1], -sizes[i][0], i))
    area = sum((w + GAP) * (h + GAP) for w, h in sizes)
    width = max(max(w for w, _ in sizes) + GAP, min(MAX_W, int((area ** 0.5) * 1.15)))
    width = (width + 3) // 4 * 4
    pos = [None] * len(sizes)
    x = y = shelf_h = 0
    for i in order:
        w, h = sizes[i]
        if x + w > width:
            x, y, shelf_h = 0, y + shelf_h + GAP, 0
        pos[i] = (x, y)
        x += w + GAP
        shelf_h = max(shelf_h, h)
    height = (y + shelf_h + 3) // 4 * 4
    return pos, (width, height)


def sheet_dir(res, sheet):
    # "UI/..." sheets sit in resources/UI/; bare sheet names are looked up through "animal".
    return os.path.join(res, os.path.dirname(sheet)) if "/" in sheet else os.path.join(res, "animal")


def write_sheets(res, pool):
    from PIL import Image
    rows = []
    for sheet in manifest.SHEETS:
        frames = [f for f in manifest.FRAMES if f.sheet == sheet]
        imgs = list(pool.map(_render_frame, frames, chunksize=4))
        pos, (tw, th) = pack([(f.w, f.h) for f in frames])
        tex = Image.new("RGBA", (tw, th), (0, 0, 0, 0))
        for f, img, (x, y) in zip(frames, imgs, pos):
            tex.paste(img, (x, y))
        base = os.path.basename(sheet)
        out = sheet_dir(res, sheet)
        os.makedirs(out, exist_ok=True)
        tex.save(os.path.join(out, base + ".png"), optimize=True)
        fr = {}
        for f, (x, y) in zip(frames, pos):
            fr[f.name] = {"frame": "{{%d,%d},{%d,%d}}" % (x, y, f.w, f.h), "offset": "{0,0}", "rotated": "0",
                          "sourceSize": "{%d,%d}" % (f.w, f.h)}
            rows.append((os.path.relpath(os.path.join(out, base + ".plist"), res), f.name, "%dx%d" % (f.w, f.h), f.look,
                         _params(f.params), "" if not f.nine else "%d,%d,%d,%d" % f.nine))
        doc = {"frames": fr, "metadata": {"format": "m3sheet-1", "textureFileName": base + ".png", "size": "{%d,%d}" % (tw, th)}}
        with open(os.path.join(out, base + ".plist"), "wb") as fh:
            plistlib.dump(doc, fh, fmt=plistlib.FMT_XML, sort_keys=False)
        print("sheet %-26s %4d frames  %dx%d" % (sheet, len(frames), tw, th))
    return rows


def _params(p):
    return " ".join("%s=%s" % (k, v) for k, v in p.items())


def _render_file(fl):
    return render(fl.w, fl.h, fl.look, fl.params)


def write_files(res, pool):
    rows = []
    imgs = list(pool.map(_render_file, manifest.FILES))
    for fl, img in zip(manifest.FILES, imgs):
        path = os.path.join(res, fl.path)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        if path.endswith(".jpg"):
            img.convert("RGB").save(path, quality=86, optimize=True, progressive=False)
        else:
            img.save(path, optimize=True)
        rows.append((fl.path, "", "%dx%d" % (fl.w, fl.h), fl.look, _params(fl.params), ""))
    return rows


def write_manifest(res, rows):
    with open(os.path.join(res, "MANIFEST.tsv"), "w") as fh:
        fh.write("# file\tframe\tsize\tlook\tparameters\tnine-slice insets (l,t,r,b)\n")
        for r in rows:
            fh.write("\t".join(r) + "\n")


def run(res):
    with ProcessPoolExecutor(max_workers=min(16, os.cpu_count() or 2)) as pool:
        rows = write_sheets(res, pool) + write_files(res, pool)
    write_manifest(res, rows)
