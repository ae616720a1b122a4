"""The frames of the animations: the mascots' parts (one sheet per skeleton, beside it in spine/),
the flip-book frames of the two effects (animation/) and the particle pictures.

manifest.py calls declare() so these frames are drawn and packed like every other sheet; anims.py
writes the skeletons, the .sam files and the particle files that name them."""

# Mascot part sizes in skeleton points (the skeleton draws a frame at its picture size).
PARTS = {
    "pmr": {"head": (200, 180), "body": (156, 150), "arm": (50, 100), "foot": (70, 44), "tail": (44, 44),
            "eyes_open": (112, 42), "eyes_closed": (112, 42), "eyes_happy": (112, 42),
            "mouth_smile": (44, 24), "mouth_open": (44, 30), "shadow": (190, 44), "spark": (64, 64)},
    "vqr": {"head": (210, 190), "body": (140, 150), "arm": (46, 100), "foot": (64, 40), "tail": (110, 170),
            "eyes_open": (112, 44), "eyes_closed": (112, 44), "eyes_happy": (112, 44),
            "mouth_smile": (44, 24), "mouth_open": (44, 30), "shadow": (190, 44), "spark": (64, 64),
            "star": (96, 96), "medal_1": (90, 100), "medal_2": (90, 100), "medal_3": (90, 100)},
}

SKELETONS = {"pmr": "PMR_ZPK", "vqr": "VQR_ZPK"}


def part_frame(who, part):
    return "%s_%s.png" % (who, part)


def sheet_of(who):
    return "spine/" + SKELETONS[who]


# Flip-books: sheet, frame name pattern, number of drawn frames, size, look.
FLASH = ("animation/star_flash", "star_flash_%02d.png", 10, (160, 160), "fx_flash")
SUCCESS = ("animation/effect_st_sucess", "st_sucess_%02d.png", 12, (288, 208), "fx_success")

# Particle pictures: frames of the always-loaded common sheet, and the same pictures as
# stand-alone PNGs beside the particle files (resources/animal/).
PARTICLE_SHEET = "UI/ui_0_common"
PARTICLE_PICTURES = {"particle_star.png": (32, 32, "particle_star"), "particle_dot.png": (32, 32, "particle_dot")}


def declare(F, FL):
    for who, parts in PARTS.items():
        for part, (w, h) in parts.items():
            F(sheet_of(who), part_frame(who, part), w, h, "mascot_part", who=who, part=part)
    for sheet, pattern, n, (w, h), look in (FLASH, SUCCESS):
        for i in range(1, n + 1):
            F(sheet, pattern % i, w, h, look, i=i, n=n)
    for name, (w, h, look) in PARTICLE_PICTURES.items():
        F(PARTICLE_SHEET, name, w, h, look)
        FL("animal/" + name, w, h, look)
