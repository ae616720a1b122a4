"""The particle files "fly.plist" (the star streak that follows a piece flying into a king and the
comet that turns a piece into a line clearer) and "ef_1.plist" (a burst of sparkles), in
resources/animal/.

Each is a property list whose root dictionary describes one emitter; every value is a string
(numbers in decimal, colours "{r,g,b,a}" with components 0 to 255):

  maxParticles   most particles alive at once
  duration       seconds the emitter emits; then the system ends once its particles have died
  emissionRate   particles per second
  life, lifeVar  seconds a particle lives, and the +/- spread
  speed, speedVar       points per second at birth, and the spread
  angle, angleVar       direction at birth in degrees (0 = right, 90 = up, counter-clockwise), and the spread
  gravityX, gravityY    acceleration, points per second squared (y up)
  startSize, startSizeVar, endSize   diameter in points at birth (and spread) and at death
  startColor, endColor  tint at birth and at death, interpolated per channel over the life
  textureFrame   the sprite frame drawn for each particle (in the always-loaded UI/ui_0_common sheet)
  textureFileName  the same picture as a stand-alone file beside this one (for a loader that
                   wants a texture file rather than a frame)
  positionType   "free": particles stay where they were born when the emitter moves, so a
                 moving emitter leaves a trail
  blendAdditive  "0": normal alpha blending (the game asks for non-additive systems)

Sizes and speeds are in the emitter node's own points; the game scales the streak node by 0.6
or 1.6."""
import os
import plistlib


def _n(v):
    if isinstance(v, float):
        return ("%.3f" % v).rstrip("0").rstrip(".")
    return str(v)


def _col(c):
    return "{%d,%d,%d,%d}" % c


EMITTERS = {
    # A streak of golden twinkles: the emitter flies with the star, the twinkles stay behind and
    # shrink and fade.
    "fly.plist": {
        "maxParticles": 80, "duration": 2.0, "emissionRate": 60.0,
        "life": 0.5, "lifeVar": 0.15,
        "speed": 30.0, "speedVar": 15.0, "angle": 90.0, "angleVar": 180.0,
        "gravityX": 0.0, "gravityY": 0.0,
        "startSize": 34.0, "startSizeVar": 10.0, "endSize": 6.0,
        "startColor": (255, 244, 170, 255), "endColor": (255, 170, 60, 0),
        "textureFrame": "particle_star.png", "textureFileName": "particle_star.png",
        "positionType": "free", "blendAdditive": 0,
    },
    # A short burst of soft sparkles flying out and falling.
    "ef_1.plist": {
        "maxParticles": 40, "duration": 0.1, "emissionRate": 300.0,
        "life": 0.6, "lifeVar": 0.2,
        "speed": 160.0, "speedVar": 60.0, "angle": 90.0, "angleVar": 180.0,
        "gravityX": 0.0, "gravityY": -300.0,
        "startSize": 22.0, "startSizeVar": 6.0, "endSize": 6.0,
        "startColor": (255, 255, 255, 255), "endColor": (255, 190, 220, 0),
        "textureFrame": "particle_dot.png", "textureFileName": "particle_dot.png",
        "positionType": "free", "blendAdditive": 0,
    },
}


def run(res):
    for name, e in EMITTERS.items():
        doc = {k: (_col(v) if isinstance(v, tuple) else _n(v)) for k, v in e.items()}
        path = os.path.join(res, "animal", name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as fh:
            plistlib.dump(doc, fh, fmt=plistlib.FMT_XML, sort_keys=False)
