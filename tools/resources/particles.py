"""The particle files "fly.plist" (the star streak that follows a piece flying into a king and the
comet that turns a piece into a line clearer) and "ef_1.plist" (a burst of sparkles), in
resources/animal/, in the engine's emitter format (docs/formats/particles.md): every value a
string, colours "{r,g,b,a}" with channels 0 to 1, gravity "{gx,gy}", "texture" a frame of the
always-loaded UI/ui_0_common sheet. Both emitters stop on their own: the game removes them when
they finish. Sizes and speeds are in the emitter node's own points; the game scales the streak
node by 0.6 or 1.6."""
import os
import plistlib


def _n(v):
    if isinstance(v, float):
        return ("%.3f" % v).rstrip("0").rstrip(".")
    return str(v)


def _col(c):
    return "{" + ",".join(_n(round(x / 255.0, 3)) for x in c) + "}"


def _point(p):
    return "{%s,%s}" % (_n(p[0]), _n(p[1]))


EMITTERS = {
    # A streak of golden twinkles: the emitter flies with the star, the twinkles stay behind and
    # shrink and fade.
    "fly.plist": {
        "maxParticles": 80, "duration": 2.0, "emissionRate": 60.0,
        "life": 0.5, "lifeVariance": 0.15,
        "speed": 30.0, "speedVariance": 15.0, "angle": 90.0, "angleVariance": 180.0,
        "gravity": ("point", (0.0, 0.0)),
        "startSize": 34.0, "startSizeVariance": 10.0, "endSize": 6.0,
        "startColor": (255, 244, 170, 255), "endColor": (255, 170, 60, 0),
        "texture": "particle_star.png",
        "positionType": "free", "additive": 0,
    },
    "ef_1.plist": {
        "maxParticles": 40, "duration": 0.1, "emissionRate": 300.0,
        "life": 0.6, "lifeVariance": 0.2,
        "speed": 160.0, "speedVariance": 60.0, "angle": 90.0, "angleVariance": 180.0,
        "gravity": ("point", (0.0, -300.0)),
        "startSize": 22.0, "startSizeVariance": 6.0, "endSize": 6.0,
        "startColor": (255, 255, 255, 255), "endColor": (255, 190, 220, 0),
        "texture": "particle_dot.png",
        "positionType": "free", "additive": 0,
    },
}


def run(res):
    for name, e in EMITTERS.items():
        doc = {}
        for k, v in e.items():
            if isinstance(v, tuple) and v and v[0] == "point":
                doc[k] = _point(v[1])
            elif isinstance(v, tuple):
                doc[k] = _col(v)
            else:
                doc[k] = _n(v)
        path = os.path.join(res, "animal", name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as fh:
            plistlib.dump(doc, fh, fmt=plistlib.FMT_XML, sort_keys=False)
