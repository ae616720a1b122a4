"""The looks: one painter per kind of picture. Each painter takes (w, h, **params) and returns an
RGBA image of exactly w x h. The manifest names a look and its parameters for every frame."""
import math
import random
from PIL import Image, ImageDraw, ImageFilter, ImageChops

from art import *  # noqa: F401,F403  (the toolkit is this module's vocabulary)

PIECE_COLOURS = ["red", "yellow", "green", "blue", "purple", "brown"]
PIECE_ANIMALS = ["cat", "chick", "frog", "seal", "bunny", "bear"]


# ---------------------------------------------------------------------------------------------
# Pieces

def _face(k, w=148, h=148, bright=0.0, blink=False):
    """Animal face k (0..5), the board piece of colour k."""
    col = PIECE_COLOURS[k]
    light, base, dark = PAL[col]
    if bright:
        light, base, dark = mix(light, (255, 255, 255), bright), mix(base, (255, 255, 255), bright * 0.6), mix(dark, base, bright)
    pal = (light, base, dark)
    s = w / 148.0
    P = lambda: Pen(w, h)
    animal = PIECE_ANIMALS[k]
    ears = None
    inner_ears = []
    if animal == "cat":
        face = P().ellipse((12 * s, 24 * s, 136 * s, 142 * s)).mask()
        ears = m_union(P().poly([(18 * s, 70 * s), (26 * s, 8 * s), (74 * s, 36 * s)]).mask(),
                       P().poly([(130 * s, 70 * s), (122 * s, 8 * s), (74 * s, 36 * s)]).mask())
        inner_ears = [P().poly([(30 * s, 56 * s), (33 * s, 22 * s), (60 * s, 38 * s)]).mask(),
                      P().poly([(118 * s, 56 * s), (115 * s, 22 * s), (88 * s, 38 * s)]).mask()]
    elif animal == "chick":
        face = P().ellipse((10 * s, 16 * s, 138 * s, 142 * s)).mask()
        ears = m_union(P().ellipse((60 * s, 2 * s, 80 * s, 34 * s)).mask(), P().ellipse((72 * s, 6 * s, 94 * s, 34 * s)).mask())
    elif animal == "frog":
        face = P().ellipse((6 * s, 46 * s, 142 * s, 142 * s)).mask()
        ears = m_union(P().ellipse((18 * s, 14 * s, 70 * s, 66 * s)).mask(), P().ellipse((78 * s, 14 * s, 130 * s, 66 * s)).mask())
    elif animal == "seal":
        face = P().ellipse((10 * s, 18 * s, 138 * s, 142 * s)).mask()
    elif animal == "bunny":
        face = P().ellipse((14 * s, 46 * s, 134 * s, 142 * s)).mask()
        ears = m_union(P().ellipse((30 * s, 0 * s, 62 * s, 78 * s)).mask(), P().ellipse((86 * s, 0 * s, 118 * s, 78 * s)).mask())
        inner_ears = [P().ellipse((39 * s, 10 * s, 53 * s, 66 * s)).mask(), P().ellipse((95 * s, 10 * s, 109 * s, 66 * s)).mask()]
    else:  # bear
        face = P().ellipse((12 * s, 28 * s, 136 * s, 142 * s)).mask()
        ears = m_union(P().ellipse((12 * s, 14 * s, 56 * s, 58 * s)).mask(), P().ellipse((92 * s, 14 * s, 136 * s, 58 * s)).mask())
        inner_ears = [P().ellipse((22 * s, 24 * s, 46 * s, 48 * s)).mask(), P().ellipse((102 * s, 24 * s, 126 * s, 48 * s)).mask()]
    whole = m_union(face, ears) if ears is not None else face
    img = canvas(w, h)
    shadow(img, whole, 0, 4 * s, 4 * s, 0.35)
    if ears is not None:
        over(img, blob(w, h, ears, pal, rim=3 * s, gloss_a=0.25, drop=False))
    for ie in inner_ears:
        paint_col(img, mix(PAL["pink"][0], base, 0.3), ie, 0.9)
    over(img, blob(w, h, face, pal, rim=3.5 * s, gloss_a=0.0, drop=False))
    eye_y = 84 * s if animal in ("bunny", "frog") else 78 * s
    if animal == "frog":
        eyes = [(44 * s, 42 * s), (104 * s, 42 * s)]
    else:
        eyes = [(52 * s, eye_y), (96 * s, eye_y)]
    # muzzles and beaks
    if animal == "chick":
        beak = P().poly([(60 * s, 98 * s), (74 * s, 88 * s), (88 * s, 98 * s), (74 * s, 112 * s)]).mask()
        over(img, blob(w, h, beak, "orange", rim=2 * s, gloss_a=0.4, drop=False))
    elif animal in ("seal", "bear"):
        mz = P().ellipse((46 * s, 92 * s, 102 * s, 132 * s)).mask()
        paint_col(img, mix(light, (255, 255, 255), 0.55), mz)
        nose = P().ellipse((64 * s, 94 * s, 84 * s, 108 * s)).mask()
        paint_col(img, (50, 30, 30), nose)
        paint_col(img, (255, 255, 255), P().ellipse((68 * s, 96 * s, 74 * s, 100 * s)).mask(), 0.8)
        if animal == "seal":
            for dx in (-1, 1):
                for i in range(3):
                    paint_col(img, dark, P().ellipse((74 * s + dx * (16 + i * 6) * s - 2 * s, (112 + (i % 2) * 6) * s,
                                                      74 * s + dx * (16 + i * 6) * s + 2 * s, (116 + (i % 2) * 6) * s)).mask())
    elif animal == "cat":
        nose = P().poly([(68 * s, 98 * s), (80 * s, 98 * s), (74 * s, 106 * s)]).mask()
        paint_col(img, (240, 120, 140), nose)
        for dx in (-1, 1):
            for dy in (-4, 4):
                paint_col(img, mix(dark, base, 0.3), P().line([(74 * s + dx * 28 * s, 104 * s + dy * s), (74 * s + dx * 58 * s, 100 * s + dy * 2.2 * s)], 2.2 * s).mask(), 0.8)
    elif animal == "bunny":
        nose = P().ellipse((67 * s, 100 * s, 81 * s, 110 * s)).mask()
        paint_col(img, (250, 130, 170), nose)
    # eyes
    for ex, ey in eyes:
        if blink:
            paint_col(img, (40, 24, 30), P().arc((ex - 12 * s, ey - 8 * s, ex + 12 * s, ey + 8 * s), 200, 340, 4 * s).mask())
            continue
        er = 15 * s if animal != "frog" else 17 * s
        paint_col(img, (255, 255, 255), P().ellipse((ex - er, ey - er * 1.1, ex + er, ey + er * 1.1)).mask())
        pr = er * 0.62
        paint_col(img, (40, 24, 36), P().ellipse((ex - pr, ey - pr * 1.1 + 2 * s, ex + pr, ey + pr * 1.1 + 2 * s)).mask())
        sr = pr * 0.42
        paint_col(img, (255, 255, 255), P().ellipse((ex - pr * 0.45 - sr, ey - pr * 0.5 - sr, ex - pr * 0.45 + sr, ey - pr * 0.5 + sr)).mask())
    # cheeks
    for cx in (34 * s, 114 * s):
        cy = 104 * s if animal != "frog" else 100 * s
        paint(img, solid(w, h, (255, 110, 130)), P().ellipse((cx - 12 * s, cy - 7 * s, cx + 12 * s, cy + 7 * s)).mask().filter(ImageFilter.GaussianBlur(2 * s)), 0.5)
    # mouth
    if animal != "chick":
        my = 112 * s if animal not in ("seal", "bear") else 118 * s
        if animal == "frog":
            paint_col(img, dark, P().arc((44 * s, 84 * s, 104 * s, 120 * s), 20, 160, 4 * s).mask())
        else:
            paint_col(img, (70, 30, 30), P().arc((62 * s, my - 10 * s, 75 * s, my + 2 * s), 10, 170, 3 * s).mask())
            paint_col(img, (70, 30, 30), P().arc((73 * s, my - 10 * s, 86 * s, my + 2 * s), 10, 170, 3 * s).mask())
    gloss(img, face, top=0.04, bottom=0.42, a=0.42, inset=0.18)
    return img


def piece(w, h, k):
    return _face(k, w, h)


def piece_light(w, h, k):
    img = canvas(w, h)
    f = scaled(_face(k, w, h, bright=0.35), 0.86)
    f = centered(canvas(w, h), f, w / 2, h / 2)
    a = f.getchannel("A")
    glow(img, m_grow(a, 5), 6, (255, 250, 200), 1.0)
    glow(img, a, 3, (255, 255, 255), 1.0)
    return over(img, f)


def piece_drop(w, h, k, i):
    """Landing bounce, frame i of 13: squash, stretch, settle, with a blink in the middle."""
    t = (i - 1) / 12.0
    sq = math.exp(-4 * t) * math.cos(t * math.pi * 3)
    sx, sy = 1 + 0.12 * sq, 1 - 0.14 * sq
    f = _face(k, w, h, blink=(i in (6, 7)))
    fw, fh = int(w * sx), int(h * sy)
    f = f.resize((fw, fh), Image.LANCZOS)
    img = canvas(w, h)
    return over(img, f, (w - fw) / 2, h - fh)


def piece_remove(w, h, k, i, n=16):
    t = (i - 1) / (n - 1)
    light, base, dark = PAL[PIECE_COLOURS[k]]
    img = canvas(w, h)
    cx, cy = w / 2, h / 2
    r = 12 + t * w * 0.42
    width = max(1.5, 10 * (1 - t))
    a = 1 - t ** 1.5
    ring = Pen(w, h).arc((cx - r, cy - r, cx + r, cy + r), 0, 360, width).mask()
    glow(img, ring, 3, base, a)
    paint_col(img, light, ring, a)
    if t < 0.35:
        core = Pen(w, h).ellipse((cx - 26 * (1 - t * 2), cy - 26 * (1 - t * 2), cx + 26 * (1 - t * 2), cy + 26 * (1 - t * 2))).mask()
        glow(img, core, 6, (255, 255, 255), 1 - t / 0.35)
    rnd = random.Random(100 + k)
    for j in range(8):
        ang = j * math.pi / 4 + rnd.uniform(-0.2, 0.2)
        d = 10 + t * w * 0.45 * rnd.uniform(0.8, 1.0)
        sx, sy = cx + d * math.cos(ang), cy + d * math.sin(ang)
        sr = 7 * (1 - t) + 2
        m = m_star(w, h, sx, sy, sr, sr * 0.45, 4, rot=t * 90)
        paint_col(img, (255, 255, 255) if j % 2 else light, m, a)
    return img


def king(w, h, light=False):
    img = canvas(w, h)
    cx, cy, r = w / 2, h / 2, w * 0.43
    disc = m_ellipse(w, h, (cx - r, cy - r, cx + r, cy + r))
    if light:
        glow(img, m_grow(disc, 6), 7, (255, 250, 210), 1.0)
    shadow(img, disc, 0, 4, 4, 0.35)
    paint_col(img, (90, 40, 120), disc)
    inner = m_shrink(disc, 4)
    cols = PIECE_COLOURS[:5] + ["orange"]
    for j, c in enumerate(["red", "orange", "yellow", "green", "blue", "purple"]):
        sl = Pen(w, h).pieslice((cx - r, cy - r, cx + r, cy + r), j * 60 - 90, j * 60 - 30).mask()
        paint_col(img, PAL[c][1] if not light else PAL[c][0], m_mul(sl, inner))
    # spherical shading over the sectors
    sh = rgrad(w, h, (255, 255, 255), (40, 10, 60), cx - r * 0.3, cy - r * 0.35, r * 1.6)
    sha = rgrad(w, h, (90, 90, 90), (150, 150, 150), cx, cy, r)
    sh.putalpha(sha.getchannel("R"))
    paint(img, sh, inner, 0.6)
    st = m_star(w, h, cx, cy, r * 0.52, r * 0.24, 5)
    over(img, blob(w, h, st, "gold", rim=3, gloss_a=0.5, drop=False))
    gloss(img, inner, a=0.45, inset=0.2)
    return img


def gift_box(w, h):
    img = canvas(w, h)
    body = m_rrect(w, h, (20, 56, w - 20, h - 12), 12)
    lid = m_rrect(w, h, (12, 40, w - 12, 70), 10)
    shadow(img, m_union(body, lid), 0, 4, 4, 0.35)
    over(img, blob(w, h, body, "red", rim=3, gloss_a=0.2, drop=False))
    over(img, blob(w, h, lid, "red", rim=3, gloss_a=0.5, drop=False))
    rib = m_union(m_rrect(w, h, (w / 2 - 11, 40, w / 2 + 11, h - 12), 3), m_rrect(w, h, (20, 84, w - 20, 100), 3))
    rib = m_mul(rib, m_union(body, lid))
    over(img, blob(w, h, rib, "gold", rim=2, gloss_a=0.3, drop=False))
    bow = m_union(m_ellipse(w, h, (w / 2 - 42, 12, w / 2 - 2, 46)), m_ellipse(w, h, (w / 2 + 2, 12, w / 2 + 42, 46)))
    over(img, blob(w, h, bow, "gold", rim=3, gloss_a=0.4, drop=False))
    over(img, blob(w, h, m_ellipse(w, h, (w / 2 - 12, 26, w / 2 + 12, 48)), "orange", rim=2, drop=False))
    return img


# ---------------------------------------------------------------------------------------------
# Board cells, covers and dividers

def transparent(w, h):
    return canvas(w, h)


def grid_cell(w, h):
    img = canvas(w, h)
    m = m_rrect(w, h, (1, 1, w - 1, h - 1), 8)
    paint(img, vgrad(w, h, (40, 64, 140), (28, 44, 110)), m, 0.62)
    paint_col(img, (255, 255, 255), m_sub(m, m_shrink(m, 2)), 0.18)
    return img


def portal(w, h):
    img = canvas(w, h)
    cx, cy = w / 2, h / 2
    for j in range(3):
        r = w * (0.46 - j * 0.12)
        ring = Pen(w, h).arc((cx - r, cy - r * 0.55, cx + r, cy + r * 0.55), 0, 360, 4 - j).mask()
        glow(img, ring, 2, PAL["purple"][0], 0.9)
        paint_col(img, (255, 255, 255) if j == 2 else PAL["pink"][0], ring, 0.9)
    return img


def ice(w, h, layers):
    img = canvas(w, h)
    m = m_rrect(w, h, (6, 6, w - 6, h - 6), 18)
    a = [0.38, 0.55, 0.72][layers - 1]
    paint(img, vgrad(w, h, (236, 250, 255), (150, 210, 245)), m, a)
    paint_col(img, (255, 255, 255), m_sub(m, m_shrink(m, 5)), 0.85)
    gloss(img, m, top=0.05, bottom=0.4, a=0.55, inset=0.12)
    rnd = random.Random(layers * 7)
    for j in range(layers * 2):
        x0 = rnd.uniform(30, w - 30)
        y0 = rnd.uniform(30, h - 30)
        pts = [(x0, y0)]
        for _ in range(3):
            pts.append((pts[-1][0] + rnd.uniform(-22, 22), pts[-1][1] + rnd.uniform(-22, 22)))
        paint_col(img, (255, 255, 255), Pen(w, h).line(pts, 2.5).mask(), 0.8)
    for j in range(layers):
        sx = 30 + j * 34
        paint_col(img, (255, 255, 255), m_star(w, h, sx, 28, 8, 2.5, 4), 0.9)
    return img


def snow(w, h):
    img = canvas(w, h)
    rnd = random.Random(5)
    parts = [m_rrect(w, h, (8, 40, w - 8, h - 8), 30)]
    for j in range(7):
        x = 20 + j * 18 + rnd.uniform(-4, 4)
        r = rnd.uniform(20, 30)
        parts.append(m_ellipse(w, h, (x - r, 40 - r * 0.7, x + r, 40 + r * 1.2)))
    m = m_union(*parts)
    shadow(img, m, 0, 4, 4, 0.25, (40, 60, 100))
    paint(img, vgrad(w, h, (255, 255, 255), (205, 225, 245)), m, 0.96)
    paint_col(img, (170, 200, 235), m_sub(m, m_shrink(m, 3)), 0.8)
    for j in range(6):
        x, y = rnd.uniform(30, w - 30), rnd.uniform(60, h - 30)
        paint_col(img, (200, 220, 245), m_star(w, h, x, y, 9, 2.5, 6), 0.8)
    return img


def padlock(w, h, frac=1.0):
    img = canvas(w, h)
    s = w / 148.0
    shackle = Pen(w, h).arc((44 * s, 18 * s, 104 * s, 90 * s), 180, 360, 12 * s).mask()
    shackle = m_union(shackle, Pen(w, h).rect((44 * s, 52 * s, 56 * s, 74 * s)).mask(), Pen(w, h).rect((92 * s, 52 * s, 104 * s, 74 * s)).mask())
    body = m_rrect(w, h, (30 * s, 66 * s, 118 * s, 136 * s), 14 * s)
    # a chain over the whole cell makes it readable as "locked" even at cell size
    for d in (1, -1):
        ch = Pen(w, h).line([(8 * s, (74 - 60 * d) * s + 60 * s * (1 - d)), (140 * s, (74 + 60 * d) * s - 60 * s * (1 - d))], 10 * s).mask()
    chains = m_union(Pen(w, h).line([(10 * s, 10 * s), (138 * s, 138 * s)], 9 * s).mask(),
                     Pen(w, h).line([(138 * s, 10 * s), (10 * s, 138 * s)], 9 * s).mask())
    over(img, blob(w, h, chains, "silver", rim=2 * s, gloss_a=0.2, drop=True))
    over(img, blob(w, h, shackle, "silver", rim=2.5 * s, gloss_a=0.4))
    over(img, blob(w, h, body, "gold", rim=3 * s, gloss_a=0.5))
    hole = m_union(m_ellipse(w, h, (66 * s, 86 * s, 82 * s, 102 * s)), m_poly(w, h, [(70 * s, 96 * s), (78 * s, 96 * s), (81 * s, 120 * s), (67 * s, 120 * s)]))
    paint_col(img, (110, 60, 10), hole)
    return img


def lock_break(w, h, i, n=17):
    t = (i - 1) / (n - 1)
    base = padlock(w, h)
    img = canvas(w, h)
    # the lock splits into four quarters that fly apart and fade
    for qx in (0, 1):
        for qy in (0, 1):
            q = base.crop((qx * w // 2, qy * h // 2, (qx + 1) * w // 2, (qy + 1) * h // 2))
            q = rotate(q.resize((q.width, q.height)), (qx * 2 - 1) * t * 40)
            dx = (qx * 2 - 1) * t * w * 0.25
            dy = (qy * 2 - 1) * t * h * 0.2 + t * t * h * 0.3
            over(img, fade(q, 1 - t), qx * w // 2 + dx, qy * h // 2 + dy)
    if t < 0.5:
        glow(img, m_ellipse(w, h, (w / 2 - 30, h / 2 - 30, w / 2 + 30, h / 2 + 30)), 10, (255, 250, 200), 1 - t * 2)
    return img


def shatter(w, h, i, n, kind):
    """A cover breaking: shards (ice) or puffs (snow) fly out from the centre, fall a little and
    fade, all inside the frame, so the picture never reaches past the cell it covered."""
    t = (i - 1) / max(1, n - 1)
    img = canvas(w, h)
    rnd = random.Random(11 if kind == "ice" else 12)
    s = w / 66.0
    cx, cy = w / 2, h / 2
    for j in range(14):
        ang = rnd.uniform(0, 2 * math.pi)
        sp = rnd.uniform(0.16, 0.3) * w
        r = rnd.uniform(4, 7) * s * (1 - 0.5 * t)
        x = cx + math.cos(ang) * sp * t
        y = cy + math.sin(ang) * sp * t * 0.8 + t * t * h * 0.12
        a = 1 - t
        if kind == "ice":
            rot = rnd.uniform(0, 360) + t * 200
            pts = [(x + r * math.cos(math.radians(rot + k * 120)), y + r * math.sin(math.radians(rot + k * 120))) for k in range(3)]
            m = m_poly(w, h, pts)
            paint_col(img, (200, 238, 255), m, a * 0.9)
            paint_col(img, (255, 255, 255), m_sub(m, m_shrink(m, 1)), a)
        else:
            m = m_ellipse(w, h, (x - r, y - r, x + r, y + r))
            paint_col(img, (255, 255, 255), m.filter(ImageFilter.GaussianBlur(1)), a)
    if t < 0.4:
        glow(img, m_rrect(w, h, (w * 0.18, h * 0.18, w * 0.82, h * 0.82), 8 * s), 4 * s, (255, 255, 255), (0.4 - t) * 1.5)
    return img


def vine(w, h, kind, grow=1.0, broken=0.0, vertical=False):
    """A divider between two cells: nor (leafy vine), mon (thick thorny mother vine),
    son (young vine) or rope. Drawn horizontally, then turned for vertical ones."""
    if vertical:
        return vine(h, w, kind, grow, broken).rotate(90, expand=True)
    img = canvas(w, h)
    cy = h / 2
    L = w * grow
    x0 = (w - L) / 2
    rnd = random.Random({"nor": 1, "mon": 2, "son": 3, "rope": 4}[kind])
    if kind == "rope":
        m = Pen(w, h).line([(x0 + 6, cy), (x0 + L - 6, cy)], h * 0.42).mask()
        over(img, blob(w, h, m, "brown", rim=2, gloss_a=0.3))
        for j in range(int(L // 12)):
            x = x0 + 8 + j * 12
            paint_col(img, PAL["brown"][2], Pen(w, h).line([(x, cy - h * 0.18), (x + 8, cy + h * 0.18)], 2).mask(), 0.8)
        return img
    col = {"nor": "green", "mon": "teal", "son": (PAL["green"][0], (150, 226, 90), PAL["green"][1])}[kind]
    thick = {"nor": 0.28, "mon": 0.4, "son": 0.2}[kind] * h
    pts = [(x0 + 6 + (L - 12) * j / 20.0, cy + math.sin(j / 20.0 * math.pi * 3) * h * 0.12) for j in range(21)]
    stem = Pen(w, h).line(pts, thick).mask()
    if broken > 0:
        gap = broken * L * 0.5
        cut = Pen(w, h).rect((w / 2 - gap / 2, 0, w / 2 + gap / 2, h)).mask()
        stem = m_sub(stem, cut)
    parts = [stem]
    for j in range(int(L // 26)):
        x = x0 + 18 + j * 26 + rnd.uniform(-3, 3)
        up = (j % 2) * 2 - 1
        lf = m_ellipse(w, h, (x - 10, cy + up * h * 0.05 - (14 if up < 0 else 0) - 2, x + 10, cy + up * h * 0.05 + (14 if up > 0 else 0) + 2))
        parts.append(lf)
    if kind == "mon":
        for j in range(int(L // 20)):
            x = x0 + 12 + j * 20
            up = (j % 2) * 2 - 1
            parts.append(m_poly(w, h, [(x - 4, cy), (x + 4, cy), (x, cy + up * h * 0.45)]))
    m = m_union(*parts)
    if broken > 0:
        m = m_scale(m, 1 - broken * 0.6)
    over(img, blob(w, h, m, col, rim=2, gloss_a=0.35))
    return img


def special_bg(w, h, kind):
    img = canvas(w, h)
    cx, cy = w / 2, h / 2
    if kind == "upright":
        m = m_rrect(w, h, (cx - 24, 4, cx + 24, h - 4), 20)
        glow(img, m, 10, (255, 250, 180), 0.9)
        paint_col(img, (255, 255, 255), m_shrink(m, 12).filter(ImageFilter.GaussianBlur(5)), 0.8)
    elif kind == "horizontal":
        m = m_rrect(w, h, (4, cy - 24, w - 4, cy + 24), 20)
        glow(img, m, 10, (255, 250, 180), 0.9)
        paint_col(img, (255, 255, 255), m_shrink(m, 12).filter(ImageFilter.GaussianBlur(5)), 0.8)
    elif kind == "cross":
        m = m_ellipse(w, h, (8, 8, w - 8, h - 8))
        glow(img, m, 12, (255, 190, 90), 0.95)
        ring = Pen(w, h).arc((12, 12, w - 12, h - 12), 0, 360, 6).mask()
        paint_col(img, (255, 240, 160), ring, 0.9)
    else:  # rainbow frame
        for j, c in enumerate(["red", "orange", "yellow", "green", "blue", "purple"]):
            ring = Pen(w, h).arc((6 + j * 4, 6 + j * 4, w - 6 - j * 4, h - 6 - j * 4), 0, 360, 4).mask()
            paint_col(img, PAL[c][1], ring, 0.85)
        glow(img, m_ellipse(w, h, (30, 30, w - 30, h - 30)), 14, (255, 255, 255), 0.6)
    return img


def arrow(w, h, direction):
    """A white arrow with a dark outline, pointing up (upright) or right (horizontal)."""
    if direction == "horizontal":
        return arrow(h, w, "upright").rotate(-90, expand=True)
    pts = [(w / 2, 2), (w - 3, h * 0.5), (w * 0.68, h * 0.5), (w * 0.68, h - 3), (w * 0.32, h - 3), (w * 0.32, h * 0.5), (3, h * 0.5)]
    m = m_poly(w, h, pts)
    return blob(w, h, m, ((255, 255, 255), (255, 248, 220), (200, 110, 20)), rim=2.5, gloss_a=0.3)


# ---------------------------------------------------------------------------------------------
# Effects

def fx_bomb(w, h, i, n=18):
    t = (i - 1) / (n - 1)
    img = canvas(w, h)
    cx, cy = w / 2, h / 2
    R = w * 0.48
    r = R * (0.15 + 0.85 * math.sqrt(t))
    a = 1 - t ** 2
    core = m_ellipse(w, h, (cx - r, cy - r, cx + r, cy + r))
    glow(img, core, 10, (255, 140, 40), a)
    paint_col(img, (255, 220, 110), m_shrink(core, int(r * 0.3)).filter(ImageFilter.GaussianBlur(6)), a)
    if t < 0.5:
        paint_col(img, (255, 255, 255), m_shrink(core, int(r * 0.6)).filter(ImageFilter.GaussianBlur(6)), 1 - t * 2)
    rnd = random.Random(31)
    for j in range(12):
        ang = j * math.pi / 6 + rnd.uniform(-0.2, 0.2)
        d = r * rnd.uniform(0.8, 1.05)
        x, y = cx + d * math.cos(ang), cy + d * math.sin(ang)
        paint_col(img, (255, 250, 200), m_star(w, h, x, y, 9 * (1 - t) + 3, 3, 4, rot=t * 120), a)
    return img


def fx_cyclone(w, h, i, n=20):
    t = (i - 1) / (n - 1)
    img = canvas(w, h)
    cx, cy = w / 2, h / 2
    a = math.sin(t * math.pi) * 0.95 + 0.05
    for j in range(4):
        start = t * 720 + j * 90
        r = w * (0.15 + 0.08 * j)
        arc_ = Pen(w, h).arc((cx - r, cy - r, cx + r, cy + r), start, start + 200, 6 - j).mask()
        glow(img, arc_, 3, PAL["lblue"][1], a)
        paint_col(img, (255, 255, 255), arc_, a * 0.9)
    return img


def fx_absorb(w, h, i, n=23):
    t = (i - 1) / (n - 1)
    img = canvas(w, h)
    cx, cy = w / 2, h / 2
    rnd = random.Random(41)
    for j in range(16):
        ang = rnd.uniform(0, 2 * math.pi)
        d = (1 - ((t + j / 16.0) % 1.0)) * w * 0.45
        x, y = cx + d * math.cos(ang + t * 3), cy + d * math.sin(ang + t * 3)
        r = 3 + 4 * d / (w * 0.45)
        paint_col(img, PAL["purple"][0] if j % 2 else (255, 255, 255), m_ellipse(w, h, (x - r, y - r, x + r, y + r)), 0.9)
    core = m_ellipse(w, h, (cx - 16, cy - 16, cx + 16, cy + 16))
    glow(img, core, 8 + 4 * math.sin(t * math.pi * 4), (200, 140, 255), 0.9)
    return img


def fx_ripple(w, h, i, n=24):
    t = (i - 1) / (n - 1)
    img = canvas(w, h)
    cx, cy = w / 2, h / 2
    for j in range(3):
        tt = t - j * 0.18
        if tt <= 0:
            continue
        r = 8 + tt * w * 0.45
        ring = Pen(w, h).arc((cx - r, cy - r, cx + r, cy + r), 0, 360, 4 * (1 - tt) + 1).mask()
        paint_col(img, PAL["lblue"][0], ring, (1 - tt) * 0.9)
    return img


def fx_sparkle(w, h, i, n, col="yellow", count=6, seed=1):
    t = (i - 1) / max(1, n - 1)
    img = canvas(w, h)
    rnd = random.Random(seed)
    for j in range(count):
        x, y = rnd.uniform(0.2, 0.8) * w, rnd.uniform(0.2, 0.8) * h
        ph = (t + j / count) % 1.0
        s = math.sin(ph * math.pi)
        r = (0.12 + 0.1 * rnd.random()) * w * s
        if r < 1:
            continue
        st = m_star(w, h, x, y, r, r * 0.25, 4, rot=ph * 90)
        glow(img, st, 3, PAL[col][1], 0.8)
        paint_col(img, (255, 255, 255), st, 1.0)
    return img


def fx_star_flash(w, h, i, n=6):
    t = (i - 1) / (n - 1)
    img = canvas(w, h)
    r = w * (0.2 + 0.28 * math.sin(t * math.pi))
    st = m_star(w, h, w / 2, h / 2, r, r * 0.3, 4, rot=t * 45)
    glow(img, st, 5, PAL["gold"][1], 1.0)
    paint_col(img, (255, 255, 255), st)
    return img


def fx_water(w, h, i, n=50):
    t = (i - 1) / n
    img = canvas(w, h)
    pts = [(0, h)]
    for x in range(0, w + 1, 4):
        pts.append((x, h * 0.35 + math.sin((x / w) * math.pi * 4 + t * 2 * math.pi) * h * 0.12))
    pts.append((w, h))
    m = m_poly(w, h, pts)
    paint(img, vgrad(w, h, (120, 210, 255), (30, 110, 210)), m, 0.9)
    crest = m_sub(m, shift(m, 0, 3))
    paint_col(img, (255, 255, 255), crest, 0.8)
    return img


def beam(w, h):
    img = canvas(w, h)
    m = m_rrect(w, h, (2, h * 0.2, w - 2, h * 0.8), h * 0.3)
    glow(img, m, h * 0.2, (255, 240, 160), 0.9)
    paint_col(img, (255, 255, 255), m_shrink(m, int(h * 0.15)).filter(ImageFilter.GaussianBlur(2)), 1.0)
    return img


def glow_ring(w, h):
    img = canvas(w, h)
    ring = Pen(w, h).arc((8, 8, w - 8, h - 8), 0, 360, 6).mask()
    glow(img, ring, 5, (255, 230, 140), 1.0)
    paint_col(img, (255, 255, 255), ring, 0.9)
    return img


def soft_dot(w, h, col=(255, 255, 255)):
    img = canvas(w, h)
    glow(img, m_ellipse(w, h, (w * 0.25, h * 0.25, w * 0.75, h * 0.75)), min(w, h) * 0.18, col, 1.0)
    return img


def light_rays(w, h, col="yellow", rays=12):
    img = canvas(w, h)
    cx, cy = w / 2, h / 2
    m = Image.new("L", (w, h), 0)
    for j in range(rays):
        a0 = j * 360 / rays
        m = ImageChops.lighter(m, Pen(w, h).pieslice((0, 0, w, h), a0, a0 + 360 / rays / 2).mask())
    fade_ = rgrad(w, h, (255, 255, 255), (0, 0, 0), cx, cy, w / 2).getchannel("R")
    paint_col(img, PAL[col][0], m_mul(m, fade_), 0.75)
    return img
