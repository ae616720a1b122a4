"""Looks of the animations: the two mascots' body parts (hung on skeleton bones), the frames of the
star flash and of the purchase-success effect, and the particle pictures.

The mascots are the brown bear of the tips ("pmr") and an orange fox ("vqr"), drawn like the board
pieces: round shapes, a darker rim, soft radial shading, a gloss on top and big shiny eyes. Every
part is drawn upright, centred on its picture; the skeleton places and turns it."""
import math
import random
from PIL import Image, ImageFilter

from art import *  # noqa: F401,F403
import looks
import ui

BEAR = PAL["brown"]
BEAR_CREAM = ((255, 246, 226), (250, 226, 186), (196, 146, 92))
FOX = PAL["orange"]
FOX_WHITE = ((255, 255, 255), (255, 248, 236), (214, 176, 140))
FOX_DARK = ((140, 96, 74), (92, 56, 40), (50, 28, 20))
INNER_EAR = (250, 170, 170)
EYE_DARK = (40, 24, 36)


def _pal(who):
    return BEAR if who == "pmr" else FOX


def _cheeks(img, w, h, pts, r):
    for cx, cy in pts:
        m = Pen(w, h).ellipse((cx - r, cy - r * 0.6, cx + r, cy + r * 0.6)).mask().filter(ImageFilter.GaussianBlur(r * 0.2))
        paint_col(img, (255, 110, 130), m, 0.45)


def _head_bear(w, h):
    P = lambda: Pen(w, h)  # noqa: E731
    img = canvas(w, h)
    s = w / 200.0
    ears = m_union(P().ellipse((8 * s, 10 * s, 72 * s, 74 * s)).mask(), P().ellipse((128 * s, 10 * s, 192 * s, 74 * s)).mask())
    face = P().ellipse((14 * s, 28 * s, 186 * s, 176 * s)).mask()
    shadow(img, m_union(face, ears), 0, 4 * s, 4 * s, 0.3)
    over(img, looks.blob(w, h, ears, BEAR, rim=3.5 * s, gloss_a=0.25, drop=False))
    for box in ((22 * s, 24 * s, 58 * s, 60 * s), (142 * s, 24 * s, 178 * s, 60 * s)):
        paint_col(img, mix(INNER_EAR, BEAR[1], 0.25), P().ellipse(box).mask(), 0.95)
    over(img, looks.blob(w, h, face, BEAR, rim=4 * s, gloss_a=0.0, drop=False))
    muzzle = P().ellipse((62 * s, 104 * s, 138 * s, 162 * s)).mask()
    over(img, looks.blob(w, h, muzzle, BEAR_CREAM, rim=0, gloss_a=0.25, drop=False, shade=True))
    nose = P().ellipse((86 * s, 108 * s, 114 * s, 128 * s)).mask()
    paint_col(img, (52, 30, 30), nose)
    paint_col(img, (255, 255, 255), P().ellipse((92 * s, 111 * s, 101 * s, 117 * s)).mask(), 0.75)
    _cheeks(img, w, h, ((44 * s, 128 * s), (156 * s, 128 * s)), 16 * s)
    gloss(img, face, top=0.04, bottom=0.42, a=0.42, inset=0.18)
    return img


def _head_fox(w, h):
    P = lambda: Pen(w, h)  # noqa: E731
    img = canvas(w, h)
    s = w / 210.0
    el = [(18 * s, 104 * s), (34 * s, 4 * s), (100 * s, 52 * s)]
    er = [(w - x, y) for x, y in el]
    ears = m_union(P().poly(el).mask(), P().poly(er).mask())
    face = m_union(P().ellipse((12 * s, 40 * s, 198 * s, 186 * s)).mask(),
                   P().poly([(14 * s, 120 * s), (4 * s, 150 * s), (40 * s, 150 * s)]).mask(),
                   P().poly([(w - 14 * s, 120 * s), (w - 4 * s, 150 * s), (w - 40 * s, 150 * s)]).mask())
    shadow(img, m_union(face, ears), 0, 4 * s, 4 * s, 0.3)
    over(img, looks.blob(w, h, ears, FOX, rim=3.5 * s, gloss_a=0.25, drop=False))
    # dark ear tips and cream insides
    tips = m_mul(ears, P().rect((0, 0, w, 30 * s)).mask())
    paint_col(img, FOX_DARK[1], m_shrink(tips, 3 * s), 0.9)
    for pts in ([(34 * s, 88 * s), (42 * s, 28 * s), (84 * s, 58 * s)], [(w - 34 * s, 88 * s), (w - 42 * s, 28 * s), (w - 84 * s, 58 * s)]):
        paint_col(img, mix(INNER_EAR, (255, 240, 220), 0.4), P().poly(pts).mask(), 0.95)
    over(img, looks.blob(w, h, face, FOX, rim=4 * s, gloss_a=0.0, drop=False))
    # the white lower face: two cheek tufts and the muzzle
    white = m_union(P().ellipse((16 * s, 112 * s, 104 * s, 184 * s)).mask(), P().ellipse((106 * s, 112 * s, 194 * s, 184 * s)).mask(),
                    P().ellipse((70 * s, 104 * s, 140 * s, 182 * s)).mask())
    white = m_mul(white, m_shrink(face, 4 * s))
    over(img, looks.blob(w, h, white, FOX_WHITE, rim=0, gloss_a=0.0, drop=False))
    nose = P().ellipse((94 * s, 122 * s, 116 * s, 138 * s)).mask()
    paint_col(img, (46, 26, 26), nose)
    paint_col(img, (255, 255, 255), P().ellipse((99 * s, 125 * s, 106 * s, 130 * s)).mask(), 0.75)
    _cheeks(img, w, h, ((46 * s, 136 * s), (164 * s, 136 * s)), 15 * s)
    gloss(img, face, top=0.03, bottom=0.4, a=0.4, inset=0.2)
    return img


def _eyes(w, h, kind):
    """A pair of eyes, one at a quarter and one at three quarters of the width."""
    img = canvas(w, h)
    P = lambda: Pen(w, h)  # noqa: E731
    er = h * 0.36
    for ex in (w * 0.25, w * 0.75):
        ey = h / 2
        if kind == "open":
            paint_col(img, (255, 255, 255), P().ellipse((ex - er, ey - er * 1.1, ex + er, ey + er * 1.1)).mask())
            pr = er * 0.66
            paint_col(img, EYE_DARK, P().ellipse((ex - pr, ey - pr * 1.1 + er * 0.12, ex + pr, ey + pr * 1.1 + er * 0.12)).mask())
            sr = pr * 0.42
            hx, hy = ex - pr * 0.42, ey - pr * 0.45
            paint_col(img, (255, 255, 255), P().ellipse((hx - sr, hy - sr, hx + sr, hy + sr)).mask())
            paint_col(img, (255, 255, 255), P().ellipse((ex + pr * 0.3, ey + pr * 0.35, ex + pr * 0.55, ey + pr * 0.6)).mask(), 0.8)
        elif kind == "closed":
            # a gentle downward curve: lids shut in a blink
            paint_col(img, EYE_DARK, P().arc((ex - er, ey - er * 0.9, ex + er, ey + er * 0.5), 20, 160, er * 0.28).mask())
        else:  # happy: upturned arcs
            paint_col(img, EYE_DARK, P().arc((ex - er, ey - er * 0.4, ex + er, ey + er * 1.2), 200, 340, er * 0.3).mask())
    return img


def _mouth(w, h, kind, who):
    img = canvas(w, h)
    P = lambda: Pen(w, h)  # noqa: E731
    line = (70, 30, 30)
    if kind == "smile":
        r = w * 0.2
        paint_col(img, line, P().arc((w / 2 - 2 * r, h * 0.1, w / 2, h * 0.1 + 2 * r), 10, 170, h * 0.11).mask())
        paint_col(img, line, P().arc((w / 2, h * 0.1, w / 2 + 2 * r, h * 0.1 + 2 * r), 10, 170, h * 0.11).mask())
    else:  # open: a round cheer
        m = P().pieslice((w * 0.18, -h * 0.55, w * 0.82, h * 0.92), 0, 180).mask()
        paint_col(img, line, m)
        inner = m_shrink(m, max(1, h * 0.07))
        paint_col(img, (170, 40, 60), inner)
        tongue = m_mul(P().ellipse((w * 0.32, h * 0.45, w * 0.68, h * 1.0)).mask(), inner)
        paint_col(img, (250, 120, 140), tongue)
    return img


def _body(w, h, who):
    img = canvas(w, h)
    P = lambda: Pen(w, h)  # noqa: E731
    col = _pal(who)
    m = P().ellipse((6, 4, w - 6, h - 4)).mask()
    over(img, looks.blob(w, h, m, col, rim=4, gloss_a=0.0))
    belly = P().ellipse((w * 0.22, h * 0.24, w * 0.78, h * 0.92)).mask()
    over(img, looks.blob(w, h, belly, BEAR_CREAM if who == "pmr" else FOX_WHITE, rim=0, gloss_a=0.3, drop=False))
    if who == "vqr":
        # a little green scarf knot at the collar
        sc = m_mul(P().rrect((w * 0.12, 0, w * 0.88, h * 0.2), h * 0.1).mask(), m)
        over(img, looks.blob(w, h, sc, "green", rim=2, gloss_a=0.4, drop=False))
    gloss(img, m, top=0.05, bottom=0.4, a=0.3, inset=0.2)
    return img


def _arm(w, h, who):
    """An arm hanging down, paw at the bottom."""
    img = canvas(w, h)
    P = lambda: Pen(w, h)  # noqa: E731
    m = P().rrect((5, 4, w - 5, h - 4), (w - 10) / 2).mask()
    over(img, looks.blob(w, h, m, _pal(who), rim=3.5, gloss_a=0.25))
    paw = m_mul(P().ellipse((5, h - w * 1.0, w - 5, h - 4)).mask(), m_shrink(m, 3))
    if who == "pmr":
        paint_col(img, BEAR_CREAM[1], m_shrink(P().ellipse((w * 0.25, h - w * 0.72, w * 0.75, h - 9)).mask(), 1), 0.95)
    else:
        paint_col(img, FOX_DARK[1], paw, 0.95)
        gloss(img, paw, top=0.1, bottom=0.5, a=0.25, inset=0.2)
    return img


def _foot(w, h, who):
    img = canvas(w, h)
    P = lambda: Pen(w, h)  # noqa: E731
    m = P().ellipse((4, 4, w - 4, h - 4)).mask()
    over(img, looks.blob(w, h, m, _pal(who) if who == "pmr" else FOX_DARK, rim=3.5, gloss_a=0.3))
    if who == "pmr":
        paint_col(img, BEAR_CREAM[1], P().ellipse((w * 0.3, h * 0.42, w * 0.7, h * 0.84)).mask(), 0.95)
        for dx in (-0.22, 0, 0.22):
            cx = w * (0.5 + dx)
            paint_col(img, BEAR_CREAM[1], P().ellipse((cx - w * 0.07, h * 0.2, cx + w * 0.07, h * 0.4)).mask(), 0.95)
    return img


def _tail(w, h, who):
    img = canvas(w, h)
    P = lambda: Pen(w, h)  # noqa: E731
    if who == "pmr":
        m = P().ellipse((4, 4, w - 4, h - 4)).mask()
        return over(img, looks.blob(w, h, m, BEAR, rim=3, gloss_a=0.4))
    # a big fluffy fox tail, base at the bottom, white tip at the top, curling a little
    left, right = [], []
    for i in range(41):
        t = i / 40.0  # 0 at the base, 1 at the tip
        wmax = w * 0.4
        if t < 0.55:
            half = wmax * (0.22 + 0.78 * math.sin(math.pi / 2 * t / 0.55))
        else:
            half = wmax * math.sqrt(max(0.0, 1 - ((t - 0.55) / 0.45) ** 2))
        if t > 0.45:
            half *= 1 + 0.07 * abs(math.sin(t * math.pi * 7))  # tufts of fur
        bend = w * 0.045 * math.sin(t * math.pi * 1.2)
        y = h - 4 - t * (h - 10)
        left.append((w / 2 + bend - half, y))
        right.append((w / 2 + bend + half, y))
    pts = left + right[::-1]
    body = P().poly(pts).mask()
    base = P().ellipse((w * 0.36, h * 0.8, w * 0.64, h - 2)).mask()
    m = m_union(body, base)
    over(img, looks.blob(w, h, m, FOX, rim=3.5, gloss_a=0.3))
    tip = m_mul(P().ellipse((-w * 0.2, -h * 0.35, w * 1.2, h * 0.36)).mask(), m_shrink(m, 3.5))
    over(img, looks.blob(w, h, tip, FOX_WHITE, rim=0, gloss_a=0.3, drop=False))
    return img


def _spark(w, h):
    img = canvas(w, h)
    st = m_star(w, h, w / 2, h / 2, w * 0.46, w * 0.11, 4)
    glow(img, st, w * 0.08, PAL["gold"][1], 0.9)
    paint_col(img, (255, 255, 255), st)
    paint_col(img, (255, 250, 210), m_ellipse(w, h, (w * 0.36, h * 0.36, w * 0.64, h * 0.64)).filter(ImageFilter.GaussianBlur(w * 0.04)), 0.9)
    return img


def _shadow(w, h):
    img = canvas(w, h)
    m = m_ellipse(w, h, (w * 0.08, h * 0.2, w * 0.92, h * 0.8)).filter(ImageFilter.GaussianBlur(h * 0.12))
    return paint_col(img, (30, 20, 40), m, 0.35)


def mascot_part(w, h, who, part):
    if part == "head":
        return _head_bear(w, h) if who == "pmr" else _head_fox(w, h)
    if part.startswith("eyes_"):
        return _eyes(w, h, part[5:])
    if part.startswith("mouth_"):
        return _mouth(w, h, part[6:], who)
    if part == "body":
        return _body(w, h, who)
    if part == "arm":
        return _arm(w, h, who)
    if part == "foot":
        return _foot(w, h, who)
    if part == "tail":
        return _tail(w, h, who)
    if part == "spark":
        return _spark(w, h)
    if part == "shadow":
        return _shadow(w, h)
    if part == "star":
        return ui.ic_star(w, h)
    if part.startswith("medal_"):
        n = int(part[6:])
        return ui.ic_medal(w, h, col=("gold", "silver", "bronze")[n - 1], number=n)
    raise KeyError(part)


# ---------------------------------------------------------------------------------------------
# Frame animations

def _ease_out(t):
    return 1 - (1 - t) ** 3


def fx_flash(w, h, i, n):
    """A star lighting up: a white core bursts, gold rays shoot out and turn, sparkles fly off."""
    t = (i - 1) / (n - 1)
    img = canvas(w, h)
    cx, cy = w / 2, h / 2
    R = w * 0.5
    # rays
    grow = _ease_out(min(1, t / 0.4))
    a = 1.0 if t < 0.45 else max(0.0, 1 - (t - 0.45) / 0.55)
    if a > 0:
        rays = Image.new("L", (w, h), 0)
        for j in range(8):
            ang = math.radians(j * 45 + t * 40)
            length = R * (0.55 + 0.4 * grow) * (1.0 if j % 2 == 0 else 0.7)
            half = math.radians(6 if j % 2 == 0 else 4)
            pts = [(cx + 6 * math.cos(ang + math.pi / 2), cy + 6 * math.sin(ang + math.pi / 2)),
                   (cx + length * math.cos(ang - half), cy + length * math.sin(ang - half)),
                   (cx + length * 1.04 * math.cos(ang), cy + length * 1.04 * math.sin(ang)),
                   (cx + length * math.cos(ang + half), cy + length * math.sin(ang + half)),
                   (cx + 6 * math.cos(ang - math.pi / 2), cy + 6 * math.sin(ang - math.pi / 2))]
            rays = m_union(rays, m_poly(w, h, pts))
        fade_ = rgrad(w, h, (255, 255, 255), (0, 0, 0), cx, cy, R * 1.05).getchannel("R")
        rays = m_mul(rays, fade_)
        glow(img, rays, 4, PAL["gold"][1], a)
        paint_col(img, (255, 250, 220), rays, a)
    # ring
    if 0.1 < t < 0.8:
        tt = (t - 0.1) / 0.7
        r = R * (0.2 + 0.7 * _ease_out(tt))
        ring = Pen(w, h).arc((cx - r, cy - r, cx + r, cy + r), 0, 360, max(1.5, 8 * (1 - tt))).mask()
        glow(img, ring, 3, PAL["yellow"][0], 1 - tt)
        paint_col(img, (255, 255, 255), ring, (1 - tt) * 0.9)
    # core
    core_r = R * (0.12 + 0.3 * math.sin(min(1, t / 0.5) * math.pi))
    if t < 0.6 and core_r > 1:
        core = m_ellipse(w, h, (cx - core_r, cy - core_r, cx + core_r, cy + core_r))
        glow(img, core, core_r * 0.5, (255, 244, 190), 1 - t / 0.6)
        paint_col(img, (255, 255, 255), core.filter(ImageFilter.GaussianBlur(core_r * 0.3)), 1 - t / 0.6)
    # sparkles flying out
    rnd = random.Random(7)
    for j in range(10):
        ang = j * 2 * math.pi / 10 + rnd.uniform(-0.25, 0.25)
        d = R * (0.25 + 0.65 * _ease_out(t)) * rnd.uniform(0.75, 1.0)
        sr = (R * 0.1) * (1 - t) * rnd.uniform(0.7, 1.2) + 1
        if t < 0.08:
            continue
        x, y = cx + d * math.cos(ang), cy + d * math.sin(ang)
        st = m_star(w, h, x, y, sr, sr * 0.3, 4, rot=t * 180 + j * 20)
        glow(img, st, 2, PAL["gold"][1], 1 - t)
        paint_col(img, (255, 255, 255), st, 1 - t * 0.8)
    return img


CONFETTI = ["red", "yellow", "green", "blue", "purple", "pink", "orange"]


def fx_success(w, h, i, n):
    """A "Success!" ribbon that pops in over turning light rays, with confetti falling, then fades."""
    t = (i - 1) / (n - 1)
    img = canvas(w, h)
    cx, cy = w / 2, h * 0.5
    fade_out = 1.0 if t < 0.8 else max(0.0, 1 - (t - 0.8) / 0.2 * 0.85)
    # rays behind
    ra = min(1.0, t / 0.25) * fade_out
    if ra > 0:
        s = int(min(w, h) * 1.15)
        rays = looks.light_rays(s, s, "yellow", 14).rotate(t * 50, resample=Image.BICUBIC)
        centered(img, fade(rays, ra), cx, cy)
    # confetti: bursts out of the centre, then flutters down
    rnd = random.Random(11)
    if t > 0.08:
        tt = (t - 0.08) / 0.92
        for j in range(26):
            ang = rnd.uniform(0, 2 * math.pi)
            sp = rnd.uniform(0.3, 0.55)
            x = cx + math.cos(ang) * w * sp * _ease_out(min(1, tt * 2.5)) + math.sin(tt * 9 + j) * 6
            y = cy + math.sin(ang) * h * sp * 0.8 * _ease_out(min(1, tt * 2.5)) + tt * tt * h * 0.35
            pw, ph_ = rnd.uniform(5, 9), rnd.uniform(9, 14)
            spin = tt * rnd.uniform(300, 700) + j * 37
            c = PAL[CONFETTI[j % len(CONFETTI)]][1]
            piece = canvas(int(ph_ * 2), int(ph_ * 2))
            paint_col(piece, c, m_rrect(piece.width, piece.height, (ph_ - pw / 2, ph_ / 2, ph_ + pw / 2, ph_ * 1.5), 2))
            piece = piece.rotate(spin, resample=Image.BICUBIC)
            over(img, fade(piece, fade_out * (1 - max(0, tt - 0.7) / 0.3 * 0.6)), x - piece.width / 2, y - piece.height / 2)
    # the ribbon pops: small, overshoots, settles
    if t < 0.3:
        k = t / 0.3
        scale = 0.3 + 0.88 * _ease_out(k / 0.7) if k < 0.7 else 1.18 - (k - 0.7) / 0.3 * 0.18
    else:
        scale = 1.0 + 0.03 * math.sin((t - 0.3) * math.pi * 4)
    bw, bh = int(w * 0.86), int(h * 0.36)
    rib = ui.banner(bw, bh, "Success!", "orange")
    if 0.3 < t < 0.75:
        # a band of light sweeps across the ribbon
        u = (t - 0.3) / 0.45
        x0 = -bw * 0.3 + u * bw * 1.4
        band = m_poly(bw, bh, [(x0, 0), (x0 + bw * 0.12, 0), (x0 - bw * 0.06, bh), (x0 - bw * 0.18, bh)])
        band = m_mul(band.filter(ImageFilter.GaussianBlur(4)), rib.getchannel("A"))
        paint_col(rib, (255, 255, 255), band, 0.55)
    rib = scaled(rib, max(0.05, scale))
    centered(img, fade(rib, fade_out), cx, cy)
    # stars twinkling at the ribbon's corners
    for j, (sx, sy) in enumerate(((0.14, 0.26), (0.86, 0.3), (0.2, 0.78), (0.82, 0.74))):
        ph = (t * 3 + j * 0.25) % 1.0
        r = min(w, h) * 0.06 * math.sin(ph * math.pi) * (1 if t > 0.15 else 0)
        if r > 1:
            st = m_star(w, h, w * sx, h * sy, r, r * 0.3, 4, rot=ph * 90)
            glow(img, st, 2, PAL["gold"][1], fade_out)
            paint_col(img, (255, 255, 255), st, fade_out)
    return img


# ---------------------------------------------------------------------------------------------
# Particle pictures

def particle_star(w, h):
    """A soft four-pointed twinkle, white so the emitter's colours tint it."""
    img = canvas(w, h)
    st = m_star(w, h, w / 2, h / 2, w * 0.48, w * 0.12, 4)
    glow(img, st, w * 0.06, (255, 255, 255), 0.8)
    paint_col(img, (255, 255, 255), st)
    core = m_ellipse(w, h, (w * 0.3, h * 0.3, w * 0.7, h * 0.7)).filter(ImageFilter.GaussianBlur(w * 0.08))
    paint_col(img, (255, 255, 255), core, 0.9)
    return img


def particle_dot(w, h):
    """A round soft light, white with a bright centre."""
    img = canvas(w, h)
    glow(img, m_ellipse(w, h, (w * 0.2, h * 0.2, w * 0.8, h * 0.8)), w * 0.14, (255, 255, 255), 1.0)
    paint_col(img, (255, 255, 255), m_ellipse(w, h, (w * 0.36, h * 0.36, w * 0.64, h * 0.64)).filter(ImageFilter.GaussianBlur(w * 0.05)))
    return img
