"""Looks of the screens: panels, buttons, captions, icons and backgrounds."""
import math
import random
from PIL import Image, ImageDraw, ImageFilter, ImageChops

from art import *  # noqa: F401,F403
import looks

PANEL_STYLES = {
    # style: (outer rim, border body, inner fill top, inner fill bottom)
    "cream": (PAL["caramel"][2], PAL["caramel"], (255, 252, 240), (255, 236, 196)),
    "blue": (PAL["blue"][2], PAL["blue"], (232, 246, 255), (188, 224, 250)),
    "purple": (PAL["purple"][2], PAL["purple"], (248, 236, 255), (222, 198, 248)),
    "green": (PAL["green"][2], PAL["green"], (240, 255, 226), (204, 240, 170)),
    "pink": (PAL["pink"][2], PAL["pink"], (255, 240, 246), (252, 208, 226)),
    "wood": (PAL["brown"][2], PAL["brown"], (250, 226, 186), (226, 182, 126)),
    "dark": ((10, 16, 50), PAL["navy"], (58, 76, 150), (34, 46, 106)),
    "gold": (PAL["gold"][2], PAL["gold"], (255, 250, 220), (255, 228, 150)),
}


def panel(w, h, style="cream", radius=None, border=None, alpha=1.0, deco=True, hollow=False):
    """A rounded panel: dark rim, glossy coloured border, soft inner fill. Safe to nine-slice with
    insets of a third of each side: nothing but the fill lies in the middle band. A hollow panel
    is a frame: the border alone, clear inside, for a view that shows through it."""
    rim, bcol, top, bot = PANEL_STYLES[style]
    r = radius if radius is not None else max(8, min(w, h) // 7)
    b = border if border is not None else max(4, min(w, h) // 28)
    img = canvas(w, h)
    outer = m_rrect(w, h, (3, 2, w - 3, h - 5), r)
    shadow(img, outer, 0, 3, 3, 0.35)
    paint_col(img, rim, outer, alpha)
    body = m_rrect(w, h, (5, 4, w - 5, h - 7), r - 2)
    inner = m_rrect(w, h, (5 + b, 4 + b, w - 5 - b, h - 7 - b), max(2, r - b))
    if hollow:
        outer = m_sub(outer, inner)
        img = canvas(w, h)
        shadow(img, outer, 0, 3, 3, 0.35)
        paint_col(img, rim, outer, alpha)
        body = m_sub(body, inner)
    paint(img, vgrad(w, h, bcol[0], bcol[1], 0, min(1, 3 * b / h)), body, alpha)
    if not hollow:
        paint_col(img, bcol[2], inner, alpha)
        fill = m_rrect(w, h, (6 + b, 6 + b, w - 6 - b, h - 7 - b), max(2, r - b - 1))
        paint(img, vgrad(w, h, top, bot, 0, 0.33), fill, alpha)
    # highlight line along the top of the border
    hl = m_sub(body, shift(body, 0, 2))
    paint_col(img, (255, 255, 255), hl, 0.45 * alpha)
    if deco and min(w, h) >= 120:
        for (x, y) in ((14 + b, 14 + b), (w - 14 - b, 14 + b)):
            paint_col(img, (255, 255, 255), m_star(w, h, x, y, 6, 2, 4), 0.7 * alpha)
    return img


def strip(w, h, col="caramel", alpha=1.0):
    """A rounded bar for list rows, title strips and counters."""
    img = canvas(w, h)
    m = m_rrect(w, h, (1, 1, w - 1, h - 2), (h - 3) / 2 if h < 60 else 14)
    light, base, dark = PAL[col]
    shadow(img, m, 0, 2, 2, 0.25)
    paint_col(img, dark, m, alpha)
    inner = m_shrink(m, 2)
    paint(img, vgrad(w, h, light, base), inner, alpha)
    gloss(img, inner, top=0.05, bottom=0.5, a=0.3 * alpha, inset=0.03)
    return img


def well(w, h, alpha=0.9):
    """A sunken field for numbers and text."""
    img = canvas(w, h)
    m = m_rrect(w, h, (1, 1, w - 1, h - 1), min(h / 2 - 1, 14))
    paint_col(img, (120, 70, 30), m, alpha)
    paint(img, vgrad(w, h, (206, 160, 110), (250, 228, 190), 0, 0.5), m_shrink(m, 2), alpha)
    return img


def button(w, h, col="green", text=None, size=None, shape="rrect", icon=None):
    """A candy button: dark lip under a glossy gradient body; optional caption or icon."""
    light, base, dark = PAL[col]
    img = canvas(w, h)
    lip = 6 if h >= 50 else 4
    if shape == "circle":
        outer = m_ellipse(w, h, (2, 2, w - 2, h - 2))
        body = m_ellipse(w, h, (4, 3, w - 4, h - 3 - lip))
    else:
        r = (h - 4) * 0.42
        outer = m_rrect(w, h, (2, 2, w - 2, h - 2), r)
        body = m_rrect(w, h, (4, 3, w - 4, h - 3 - lip), r - 1)
    shadow(img, outer, 0, 2, 2, 0.3)
    paint_col(img, dark, outer)
    paint_col(img, mix(base, dark, 0.45), m_shrink(outer, 2))
    paint(img, vgrad(w, h, light, base, 0, 0.8), body)
    gloss(img, body, top=0.06, bottom=0.5, a=0.5, inset=0.06)
    if icon is not None:
        ic = icon(int(min(w, h) * 0.7), int(min(w, h) * 0.7))
        centered(img, ic, w / 2, (h - lip) / 2)
    if text:
        cap = caption(text, size or int(h * 0.42), outline=dark, max_w=w - 16)
        cap = fit_into(cap, w - 8, h - lip)
        over(img, cap, 0, -lip / 2)
    return img


def caption_frame(w, h, text, col="orange", size=None, fill=None, path=FONT_TITLE):
    light, base, dark = PAL[col]
    cap = caption(text, size or int(h * 0.7), outline=dark, max_w=w, grad=fill or ((255, 255, 255), light), path=path)
    return fit_into(cap, w, h)


def banner(w, h, text, col="orange"):
    """A ribbon with a title on it."""
    img = canvas(w, h)
    light, base, dark = PAL[col]
    tail = h * 0.35
    pts_l = [(0, h * 0.25), (tail * 1.4, h * 0.25), (tail * 1.4, h * 0.95), (0, h * 0.95), (tail * 0.6, h * 0.6)]
    pts_r = [(w - x, y) for x, y in pts_l]
    for pts in (pts_l, pts_r):
        paint_col(img, dark, m_poly(w, h, pts))
    body = m_rrect(w, h, (tail, 2, w - tail, h * 0.82), 10)
    over(img, looks.blob(w, h, body, col, rim=3, gloss_a=0.4))
    if text:
        cap = caption(text, int(h * 0.42), outline=dark, max_w=w - 2 * tail - 16)
        centered(img, cap, w / 2, h * 0.42)
    return img


def stamp(w, h, text, col="red"):
    img = canvas(w, h)
    light, base, dark = PAL[col]
    ring = Pen(w, h).arc((4, 4, w - 4, h - 4), 0, 360, 5).mask()
    ring2 = Pen(w, h).arc((12, 12, w - 12, h - 12), 0, 360, 2).mask()
    paint_col(img, base, m_union(ring, ring2), 0.9)
    cap = caption(text, int(h * 0.22), outline=dark, max_w=w - 26, shadow_a=0.2)
    cap = rotate(fit_into(cap, w - 20, h // 2), 18)
    centered(img, cap, w / 2, h / 2)
    return img


# ---------------------------------------------------------------------------------------------
# Icons. Each draws into w x h.

def ic_coin(w, h, col="gold", stack=1):
    img = canvas(w, h)
    n = stack
    for j in range(n):
        s = min(w, h) * (0.9 if n == 1 else 0.62)
        x = w / 2 + (j - (n - 1) / 2) * s * 0.42
        y = h / 2 + (n - 1 - j) * s * 0.08 - (n - 1) * 0.02 * s
        m = m_ellipse(w, h, (x - s / 2, y - s / 2, x + s / 2, y + s / 2))
        over(img, looks.blob(w, h, m, col, rim=max(2, s / 20), gloss_a=0.45))
        inner = Pen(w, h).arc((x - s * 0.32, y - s * 0.32, x + s * 0.32, y + s * 0.32), 0, 360, max(1.5, s / 26)).mask()
        paint_col(img, PAL[col][2], inner, 0.7)
        paint_col(img, PAL[col][2], m_star(w, h, x, y, s * 0.2, s * 0.09, 5), 0.75)
    return img


def ic_gem(w, h, col="blue", count=1):
    img = canvas(w, h)
    for j in range(count):
        s = min(w, h) * (0.9 if count == 1 else 0.6)
        x = w / 2 + (j - (count - 1) / 2) * s * 0.45
        y = h / 2 + (j % 2) * s * 0.1
        top, mid, bot = y - s * 0.38, y - s * 0.1, y + s * 0.42
        pts = [(x - s * 0.45, mid), (x - s * 0.22, top), (x + s * 0.22, top), (x + s * 0.45, mid), (x, bot)]
        m = m_poly(w, h, pts)
        light, base, dark = PAL[col]
        shadow(img, m, 0, 2, 2, 0.3)
        paint_col(img, dark, m)
        inner = m_shrink(m, max(1, int(s / 30)))
        paint(img, vgrad(w, h, light, base), inner)
        facet = m_poly(w, h, [(x - s * 0.22, mid), (x, top + 1), (x + s * 0.22, mid), (x, bot - 4)])
        paint_col(img, (255, 255, 255), m_mul(facet, inner), 0.25)
        paint_col(img, (255, 255, 255), m_poly(w, h, [(x - s * 0.4, mid), (x - s * 0.2, top + 2), (x - s * 0.06, mid)]), 0.5)
    return img


def ic_heart(w, h, col="red"):
    s = min(w, h) * 0.5
    m = m_poly(w, h, heart_pts(w / 2, h / 2 + s * 0.05, s))
    return looks.blob(w, h, m, col, rim=max(2, s / 12), gloss_a=0.55)


def ic_star(w, h, col="gold"):
    s = min(w, h)
    m = m_poly(w, h, star_pts(w / 2, h / 2 + s * 0.04, s * 0.48, s * 0.22))
    if col == "gray":
        return looks.blob(w, h, m, ((200, 196, 190), (150, 146, 140), (100, 96, 92)), rim=max(2, s / 22), gloss_a=0.3)
    return looks.blob(w, h, m, col, rim=max(2, s / 22), gloss_a=0.5)


def ic_check(w, h, col="green"):
    s = min(w, h)
    m = Pen(w, h).line([(w * 0.18, h * 0.52), (w * 0.42, h * 0.76), (w * 0.84, h * 0.24)], s * 0.17).mask()
    return looks.blob(w, h, m, col, rim=max(2, s / 20), gloss_a=0.3)


def ic_box(w, h, checked):
    img = canvas(w, h)
    m = m_rrect(w, h, (w * 0.08, h * 0.08, w * 0.92, h * 0.92), w * 0.18)
    over(img, looks.blob(w, h, m, "white", rim=3, gloss_a=0.2))
    if checked:
        over(img, ic_check(w, h))
    return img


def ic_cross(w, h, col="blue"):
    """A round close button."""
    img = button(w, h, col, shape="circle")
    s = min(w, h)
    m = m_union(Pen(w, h).line([(w * 0.33, h * 0.3), (w * 0.67, h * 0.62)], s * 0.12).mask(),
                Pen(w, h).line([(w * 0.67, h * 0.3), (w * 0.33, h * 0.62)], s * 0.12).mask())
    paint_col(img, PAL[col][2], shift(m, 0, 2), 0.6)
    paint_col(img, (255, 255, 255), m)
    return img


def ic_plusminus(w, h, plus=True, col="green"):
    img = button(w, h, col, shape="circle")
    s = min(w, h)
    cy = h * 0.46
    m = Pen(w, h).line([(w * 0.28, cy), (w * 0.72, cy)], s * 0.14).mask()
    if plus:
        m = m_union(m, Pen(w, h).line([(w / 2, cy - w * 0.22), (w / 2, cy + w * 0.22)], s * 0.14).mask())
    paint_col(img, PAL[col][2], shift(m, 0, 2), 0.6)
    paint_col(img, (255, 255, 255), m)
    return img


def ic_hammer(w, h):
    img = canvas(w, h)
    s = min(w, h)
    handle = Pen(w, h).line([(w * 0.3, h * 0.86), (w * 0.62, h * 0.38)], s * 0.12).mask()
    over(img, looks.blob(w, h, handle, "brown", rim=2, gloss_a=0.3))
    head = m_poly(w, h, [(w * 0.3, h * 0.28), (w * 0.62, h * 0.06), (w * 0.92, h * 0.48), (w * 0.6, h * 0.7)])
    head = m_rrect(w, h, (0, 0, 1, 1), 0) if False else head
    over(img, looks.blob(w, h, head, "silver", rim=2.5, gloss_a=0.5))
    return img


def ic_wand(w, h):
    img = canvas(w, h)
    s = min(w, h)
    stick = Pen(w, h).line([(w * 0.2, h * 0.84), (w * 0.6, h * 0.42)], s * 0.1).mask()
    over(img, looks.blob(w, h, stick, "purple", rim=2, gloss_a=0.4))
    st = m_poly(w, h, star_pts(w * 0.66, h * 0.34, s * 0.3, s * 0.13))
    over(img, looks.blob(w, h, st, "gold", rim=2, gloss_a=0.5))
    for (x, y, r) in ((0.2, 0.2, 0.07), (0.88, 0.7, 0.06), (0.9, 0.12, 0.05)):
        paint_col(img, (255, 255, 255), m_star(w, h, w * x, h * y, s * r, s * r * 0.3, 4))
    return img


def ic_shuffle(w, h):
    """Reshuffle: two curved arrows chasing each other around a piece."""
    img = canvas(w, h)
    s = min(w, h)
    face = looks.piece(int(s * 0.5), int(s * 0.5), 3)
    centered(img, face, w / 2, h / 2)
    for a0 in (200, 20):
        arc_ = Pen(w, h).arc((w * 0.1, h * 0.1, w * 0.9, h * 0.9), a0, a0 + 120, s * 0.09).mask()
        a = math.radians(a0 + 128)
        tip = (w / 2 + math.cos(a) * s * 0.4, h / 2 + math.sin(a) * s * 0.4)
        b = math.radians(a0 + 110)
        p1 = (w / 2 + math.cos(b) * s * 0.28, h / 2 + math.sin(b) * s * 0.28)
        p2 = (w / 2 + math.cos(b) * s * 0.52, h / 2 + math.sin(b) * s * 0.52)
        head = m_poly(w, h, [tip, p1, p2])
        over(img, looks.blob(w, h, m_union(arc_, head), "orange", rim=2, gloss_a=0.3))
    return img


def ic_bottle(w, h, col="pink", big=False):
    img = canvas(w, h)
    s = min(w, h)
    body = m_union(m_ellipse(w, h, (w * 0.18, h * 0.32, w * 0.82, h * 0.94)), m_rrect(w, h, (w * 0.38, h * 0.12, w * 0.62, h * 0.44), 4))
    over(img, looks.blob(w, h, body, ((255, 255, 255), (230, 240, 250), (120, 130, 160)), rim=2, gloss_a=0.2))
    liquid = m_mul(m_ellipse(w, h, (w * 0.22, h * 0.36, w * 0.78, h * 0.9)), Pen(w, h).rect((0, h * 0.5, w, h)).mask())
    over(img, looks.blob(w, h, liquid, col, rim=0, gloss_a=0.3, drop=False))
    cork = m_rrect(w, h, (w * 0.35, h * 0.04, w * 0.65, h * 0.18), 3)
    over(img, looks.blob(w, h, cork, "brown", rim=1.5, gloss_a=0.3))
    hm = m_poly(w, h, heart_pts(w / 2, h * 0.68, s * 0.14))
    paint_col(img, (255, 255, 255), hm, 0.9)
    if big:
        cap = caption("+5", int(s * 0.3), outline=PAL["red"][2])
        centered(img, cap, w * 0.72, h * 0.78)
    return img


def ic_ticket(w, h, col="orange", text="TICKET"):
    img = canvas(w, h)
    m = m_rrect(w, h, (w * 0.04, h * 0.2, w * 0.96, h * 0.8), h * 0.08)
    for x in (w * 0.04, w * 0.96):
        m = m_sub(m, m_ellipse(w, h, (x - h * 0.1, h / 2 - h * 0.1, x + h * 0.1, h / 2 + h * 0.1)))
    over(img, looks.blob(w, h, m, col, rim=2, gloss_a=0.35))
    cap = caption(text, int(h * 0.22), outline=PAL[col][2], max_w=w * 0.8, shadow_a=0.2)
    centered(img, cap, w / 2, h / 2)
    return img


def ic_chest(w, h, open_=False):
    img = canvas(w, h)
    body = m_rrect(w, h, (w * 0.1, h * 0.42, w * 0.9, h * 0.92), 8)
    lid = m_rrect(w, h, (w * 0.08, h * 0.18, w * 0.92, h * 0.5), 14)
    over(img, looks.blob(w, h, body, "brown", rim=3, gloss_a=0.2))
    over(img, looks.blob(w, h, lid, "brown", rim=3, gloss_a=0.45))
    bands = m_union(m_rrect(w, h, (w * 0.2, h * 0.18, w * 0.3, h * 0.92), 3), m_rrect(w, h, (w * 0.7, h * 0.18, w * 0.8, h * 0.92), 3))
    over(img, looks.blob(w, h, m_mul(bands, m_union(body, lid)), "gold", rim=1.5, gloss_a=0.3, drop=False))
    over(img, looks.blob(w, h, m_rrect(w, h, (w * 0.42, h * 0.42, w * 0.58, h * 0.62), 4), "gold", rim=2, gloss_a=0.4))
    return img


def ic_gear(w, h, col="blue"):
    s = min(w, h)
    m = m_ellipse(w, h, (w / 2 - s * 0.32, h / 2 - s * 0.32, w / 2 + s * 0.32, h / 2 + s * 0.32))
    for j in range(8):
        a = math.radians(j * 45)
        x, y = w / 2 + math.cos(a) * s * 0.36, h / 2 + math.sin(a) * s * 0.36
        m = m_union(m, m_rrect(w, h, (x - s * 0.09, y - s * 0.09, x + s * 0.09, y + s * 0.09), 3))
    m = m_sub(m, m_ellipse(w, h, (w / 2 - s * 0.12, h / 2 - s * 0.12, w / 2 + s * 0.12, h / 2 + s * 0.12)))
    return looks.blob(w, h, m, col, rim=2.5, gloss_a=0.4)


def ic_bag(w, h):
    img = canvas(w, h)
    body = m_union(m_ellipse(w, h, (w * 0.14, h * 0.3, w * 0.86, h * 0.94)), m_rrect(w, h, (w * 0.3, h * 0.16, w * 0.7, h * 0.4), 8))
    over(img, looks.blob(w, h, body, "orange", rim=3, gloss_a=0.4))
    tie = m_rrect(w, h, (w * 0.28, h * 0.32, w * 0.72, h * 0.4), 4)
    over(img, looks.blob(w, h, tie, "red", rim=1.5, gloss_a=0.3, drop=False))
    return img


def ic_mail(w, h):
    img = canvas(w, h)
    m = m_rrect(w, h, (w * 0.1, h * 0.24, w * 0.9, h * 0.8), 8)
    over(img, looks.blob(w, h, m, "white", rim=3, gloss_a=0.2))
    flap = Pen(w, h).line([(w * 0.14, h * 0.3), (w * 0.5, h * 0.56), (w * 0.86, h * 0.3)], 4).mask()
    paint_col(img, PAL["blue"][2], flap, 0.8)
    return img


def ic_cart(w, h):
    img = canvas(w, h)
    basket = m_poly(w, h, [(w * 0.16, h * 0.3), (w * 0.88, h * 0.3), (w * 0.78, h * 0.64), (w * 0.26, h * 0.64)])
    handle = Pen(w, h).line([(w * 0.04, h * 0.18), (w * 0.16, h * 0.2), (w * 0.26, h * 0.64)], 5).mask()
    over(img, looks.blob(w, h, m_union(basket, handle), "green", rim=2.5, gloss_a=0.4))
    for x in (0.32, 0.72):
        over(img, looks.blob(w, h, m_ellipse(w, h, (w * x - 7, h * 0.72, w * x + 7, h * 0.86)), "navy", rim=2))
    return img


def ic_speaker(w, h, kind="music"):
    img = canvas(w, h)
    s = min(w, h)
    if kind == "music":
        m = m_union(m_ellipse(w, h, (w * 0.16, h * 0.6, w * 0.44, h * 0.84)), m_ellipse(w, h, (w * 0.56, h * 0.52, w * 0.84, h * 0.76)),
                    Pen(w, h).line([(w * 0.4, h * 0.72), (w * 0.4, h * 0.18), (w * 0.8, h * 0.1), (w * 0.8, h * 0.64)], s * 0.08).mask())
        return looks.blob(w, h, m, "purple", rim=2, gloss_a=0.4)
    if kind == "effect":
        m = m_poly(w, h, [(w * 0.14, h * 0.38), (w * 0.32, h * 0.38), (w * 0.56, h * 0.16), (w * 0.56, h * 0.84), (w * 0.32, h * 0.62), (w * 0.14, h * 0.62)])
        m = m_union(m, Pen(w, h).arc((w * 0.4, h * 0.28, w * 0.8, h * 0.72), -50, 50, s * 0.06).mask(),
                    Pen(w, h).arc((w * 0.4, h * 0.14, w * 0.94, h * 0.86), -50, 50, s * 0.06).mask())
        return looks.blob(w, h, m, "blue", rim=2, gloss_a=0.4)
    # vibrate: a phone with shake marks
    m = m_rrect(w, h, (w * 0.32, h * 0.12, w * 0.68, h * 0.88), 8)
    img = looks.blob(w, h, m, "teal", rim=2.5, gloss_a=0.4)
    paint_col(img, (255, 255, 255), m_rrect(w, h, (w * 0.38, h * 0.2, w * 0.62, h * 0.72), 3), 0.8)
    for x in (0.2, 0.8):
        paint_col(img, PAL["teal"][2], Pen(w, h).line([(w * x, h * 0.34), (w * (x + (0.06 if x < 0.5 else -0.06)), h * 0.5), (w * x, h * 0.66)], 4).mask())
    return img


def ic_share(w, h, kind):
    cols = {"wechat": "green", "wechat_friend": "teal", "qq": "blue", "sina": "red", "tent_blog": "orange"}
    col = cols[kind]
    img = button(w, h, col, shape="circle")
    s = min(w, h)
    if kind in ("wechat", "qq"):
        m = m_union(m_ellipse(w, h, (w * 0.2, h * 0.24, w * 0.66, h * 0.6)), m_poly(w, h, [(w * 0.3, h * 0.52), (w * 0.28, h * 0.68), (w * 0.44, h * 0.56)]))
        if kind == "wechat":
            m = m_union(m, m_ellipse(w, h, (w * 0.42, h * 0.4, w * 0.8, h * 0.7)))
    elif kind == "wechat_friend":
        m = Pen(w, h).arc((w * 0.22, h * 0.2, w * 0.78, h * 0.72), 0, 360, s * 0.08).mask()
        for a in (0, 120, 240):
            x, y = w / 2 + math.cos(math.radians(a - 90)) * s * 0.2, h * 0.46 + math.sin(math.radians(a - 90)) * s * 0.2
            m = m_union(m, m_ellipse(w, h, (x - s * 0.08, y - s * 0.08, x + s * 0.08, y + s * 0.08)))
    elif kind == "sina":
        m = Pen(w, h).arc((w * 0.22, h * 0.2, w * 0.78, h * 0.72), 0, 360, s * 0.08).mask()
        m = m_union(m, m_ellipse(w, h, (w * 0.42, h * 0.4, w * 0.56, h * 0.54)))
    else:
        m = m_poly(w, h, star_pts(w / 2, h * 0.46, s * 0.28, s * 0.12))
    paint_col(img, PAL[col][2], shift(m, 0, 2), 0.5)
    paint_col(img, (255, 255, 255), m)
    return img


def ic_medal(w, h, col="gold", number=1):
    img = canvas(w, h)
    s = min(w, h)
    for dx in (-1, 1):
        rib = m_poly(w, h, [(w / 2 + dx * s * 0.05, h * 0.5), (w / 2 + dx * s * 0.32, h * 0.02), (w / 2 + dx * s * 0.12, h * 0.02), (w / 2 - dx * s * 0.1, h * 0.5)])
        over(img, looks.blob(w, h, rib, "red" if dx < 0 else "blue", rim=1.5, gloss_a=0.2))
    m = m_ellipse(w, h, (w / 2 - s * 0.34, h * 0.3, w / 2 + s * 0.34, h * 0.3 + s * 0.68))
    over(img, looks.blob(w, h, m, col, rim=2.5, gloss_a=0.5))
    cap = caption(str(number), int(s * 0.36), outline=PAL[col][2], path=FONT_BODY)
    centered(img, cap, w / 2, h * 0.3 + s * 0.34)
    return img


def ic_trophy(w, h):
    img = canvas(w, h)
    cup = m_union(m_poly(w, h, [(w * 0.2, h * 0.1), (w * 0.8, h * 0.1), (w * 0.66, h * 0.52), (w * 0.34, h * 0.52)]),
                  m_ellipse(w, h, (w * 0.2, h * 0.02, w * 0.8, h * 0.18)),
                  m_rrect(w, h, (w * 0.44, h * 0.5, w * 0.56, h * 0.74), 2),
                  m_rrect(w, h, (w * 0.26, h * 0.72, w * 0.74, h * 0.9), 5))
    hd = m_union(Pen(w, h).arc((w * 0.04, h * 0.14, w * 0.34, h * 0.44), 90, 270, 4).mask(), Pen(w, h).arc((w * 0.66, h * 0.14, w * 0.96, h * 0.44), 270, 90, 4).mask())
    over(img, looks.blob(w, h, m_union(cup, hd), "gold", rim=2.5, gloss_a=0.5))
    return img


def ic_portrait(w, h, k, frame="gold"):
    img = canvas(w, h)
    s = min(w, h)
    m = m_ellipse(w, h, (2, 2, w - 2, h - 2))
    over(img, looks.blob(w, h, m, frame, rim=3, gloss_a=0.3))
    bgm = m_ellipse(w, h, (s * 0.09, s * 0.09, w - s * 0.09, h - s * 0.09))
    paint(img, vgrad(w, h, (200, 236, 255), (120, 190, 240)), bgm)
    face = looks.piece(int(s * 0.76), int(s * 0.76), k)
    face_l = canvas(w, h)
    centered(face_l, face, w / 2, h * 0.54)
    face_l.putalpha(m_mul(face_l.getchannel("A"), bgm))
    return over(img, face_l)


def ic_flag(w, h):
    img = canvas(w, h)
    pole = m_rrect(w, h, (w * 0.14, h * 0.06, w * 0.22, h * 0.96), 2)
    flag = m_poly(w, h, [(w * 0.22, h * 0.1), (w * 0.92, h * 0.24), (w * 0.22, h * 0.5)])
    over(img, looks.blob(w, h, pole, "brown", rim=1.5, gloss_a=0.2))
    over(img, looks.blob(w, h, flag, "red", rim=2, gloss_a=0.4))
    return img


def ic_arrow(w, h, direction="left", col="orange", double=False):
    img = canvas(w, h)
    pts = [(w * 0.2, h / 2), (w * 0.7, h * 0.12), (w * 0.7, h * 0.88)]
    m = m_poly(w, h, pts)
    if double:
        m = m_union(m_poly(w, h, [(w * 0.06, h / 2), (w * 0.5, h * 0.12), (w * 0.5, h * 0.88)]), m_poly(w, h, [(w * 0.44, h / 2), (w * 0.9, h * 0.12), (w * 0.9, h * 0.88)]))
    img = looks.blob(w, h, m, col, rim=2, gloss_a=0.4)
    if direction == "right":
        img = img.transpose(Image.FLIP_LEFT_RIGHT)
    elif direction == "up":
        img = img.rotate(-90)
    elif direction == "down":
        img = img.rotate(90)
    return img


def ic_lock(w, h):
    return looks.padlock(w, h)


def ic_cloud(w, h):
    img = canvas(w, h)
    m = m_union(m_ellipse(w, h, (w * 0.05, h * 0.4, w * 0.45, h * 0.95)), m_ellipse(w, h, (w * 0.25, h * 0.1, w * 0.7, h * 0.85)),
                m_ellipse(w, h, (w * 0.55, h * 0.35, w * 0.95, h * 0.95)))
    shadow(img, m, 0, 4, 6, 0.15, (60, 90, 140))
    paint(img, vgrad(w, h, (255, 255, 255), (220, 234, 250)), m)
    return img


def ic_vine_icon(w, h, kind):
    img = canvas(w, h)
    v = looks.vine(int(w * 1.2), int(h * 0.5), kind)
    v = rotate(v, 35)
    centered(img, v, w / 2, h / 2)
    return img


def ic_windmill(w, h):
    img = canvas(w, h)
    tower = m_poly(w, h, [(w * 0.4, h * 0.45), (w * 0.6, h * 0.45), (w * 0.7, h * 0.98), (w * 0.3, h * 0.98)])
    over(img, looks.blob(w, h, tower, "cream", rim=2, gloss_a=0.3))
    blades = Image.new("L", (w, h), 0)
    for j in range(4):
        a = math.radians(j * 90 + 20)
        x, y = w / 2 + math.cos(a) * w * 0.4, h * 0.42 + math.sin(a) * w * 0.4
        blades = m_union(blades, Pen(w, h).line([(w / 2, h * 0.42), (x, y)], w * 0.11).mask())
    over(img, looks.blob(w, h, blades, "red", rim=2, gloss_a=0.3))
    over(img, looks.blob(w, h, m_ellipse(w, h, (w * 0.44, h * 0.36, w * 0.56, h * 0.48)), "gold", rim=1.5))
    return img


def ic_flower(w, h):
    img = canvas(w, h)
    for j in range(6):
        a = math.radians(j * 60)
        x, y = w / 2 + math.cos(a) * w * 0.24, h / 2 + math.sin(a) * h * 0.24
        over(img, looks.blob(w, h, m_ellipse(w, h, (x - w * 0.16, y - h * 0.16, x + w * 0.16, y + h * 0.16)), "pink", rim=2, gloss_a=0.3))
    over(img, looks.blob(w, h, m_ellipse(w, h, (w * 0.36, h * 0.36, w * 0.64, h * 0.64)), "yellow", rim=2, gloss_a=0.4))
    return img


def ic_wing(w, h):
    img = canvas(w, h)
    m = Image.new("L", (w, h), 0)
    for j in range(4):
        m = m_union(m, m_ellipse(w, h, (w * 0.05 + j * w * 0.1, h * (0.1 + j * 0.15), w * 0.95, h * (0.45 + j * 0.15))))
    return looks.blob(w, h, m, "white", rim=2, gloss_a=0.3)


def ic_hand(w, h):
    img = canvas(w, h)
    m = m_union(m_rrect(w, h, (w * 0.36, h * 0.04, w * 0.56, h * 0.6), w * 0.1),
                m_rrect(w, h, (w * 0.24, h * 0.42, w * 0.86, h * 0.94), w * 0.2))
    return looks.blob(w, h, m, ((255, 236, 214), (250, 214, 178), (170, 110, 70)), rim=3, gloss_a=0.3)


def ic_bubble(w, h):
    img = canvas(w, h)
    m = m_ellipse(w, h, (4, 4, w - 4, h - 4))
    paint_col(img, (200, 240, 255), m, 0.35)
    paint_col(img, (255, 255, 255), m_sub(m, m_shrink(m, 3)), 0.9)
    gloss(img, m, a=0.6, inset=0.2)
    return img


def ic_exchange(w, h):
    img = canvas(w, h)
    over(img, ic_coin(int(w * 0.6), int(h * 0.6)), 0, h * 0.35)
    over(img, ic_gem(int(w * 0.6), int(h * 0.6)), w * 0.4, 0)
    return img


def mascot(w, h, k=5, happy=True):
    """The helper mascot shown in tips: a big bear face with a waving paw."""
    img = canvas(w, h)
    s = min(w, h)
    face = looks.piece(int(s * 0.9), int(s * 0.9), k)
    centered(img, face, w / 2, h * 0.48)
    paw = m_ellipse(w, h, (w * 0.72, h * 0.62, w * 0.98, h * 0.9))
    over(img, looks.blob(w, h, paw, looks.PIECE_COLOURS[k], rim=3, gloss_a=0.3))
    return img


# ---------------------------------------------------------------------------------------------
# Backgrounds (opaque pictures, saved as JPEG or PNG)

def sky_bg(w, h, top=(110, 190, 250), bottom=(200, 240, 255), hills=((120, 200, 90), (80, 170, 70)), seed=1, stars=False):
    img = vgrad(w, h, top, bottom)
    rnd = random.Random(seed)
    if stars:
        for _ in range(60):
            x, y, r = rnd.uniform(0, w), rnd.uniform(0, h * 0.6), rnd.uniform(1, 3)
            paint_col(img, (255, 255, 240), m_star(w, h, x, y, r * 2, r * 0.6, 4), rnd.uniform(0.5, 1))
    # soft sun glow
    glow(img, m_ellipse(w, h, (w * 0.6, h * 0.05, w * 0.95, h * 0.24)), 40, (255, 250, 220), 0.7)
    for _ in range(5):
        cw = rnd.uniform(120, 220)
        cl = ic_cloud(int(cw), int(cw * 0.55))
        over(img, fade(cl, 0.85), rnd.uniform(-40, w - 80), rnd.uniform(h * 0.04, h * 0.45))
    for j, col in enumerate(hills):
        base_y = h * (0.72 + j * 0.1)
        pts = [(0, h)]
        for x in range(0, w + 20, 20):
            pts.append((x, base_y + math.sin(x / w * math.pi * (2 + j) + seed + j) * h * 0.04))
        pts.append((w, h))
        m = m_poly(w, h, pts)
        paint(img, vgrad(w, h, mix(col, (255, 255, 255), 0.2), col, base_y / h - 0.05, 1.0), m)
    # flowers along the front hill
    for _ in range(18):
        x, y = rnd.uniform(0, w), rnd.uniform(h * 0.86, h * 0.98)
        c = rnd.choice(["pink", "yellow", "red", "purple"])
        paint_col(img, PAL[c][1], m_ellipse(w, h, (x - 5, y - 5, x + 5, y + 5)))
        paint_col(img, (255, 255, 255), m_ellipse(w, h, (x - 2, y - 2, x + 2, y + 2)), 0.8)
    return img.convert("RGB")


def play_bg(w, h, seed=3):
    img = vgrad(w, h, (92, 170, 240), (170, 225, 255))
    rnd = random.Random(seed)
    for _ in range(4):
        cw = rnd.uniform(140, 240)
        over(img, fade(ic_cloud(int(cw), int(cw * 0.55)), 0.7), rnd.uniform(-40, w - 80), rnd.uniform(0, h * 0.2))
    pts = [(0, h)] + [(x, h * 0.88 + math.sin(x / w * 6.28) * 12) for x in range(0, w + 20, 20)] + [(w, h)]
    paint(img, vgrad(w, h, (130, 210, 90), (70, 160, 60), 0.86, 1), m_poly(w, h, pts))
    # a soft vignette frames the board
    vig = rgrad(w, h, (255, 255, 255), (0, 0, 0), w / 2, h * 0.5, h * 0.75).getchannel("R")
    dark = solid(w, h, (20, 40, 90))
    dark.putalpha(ImageChops.invert(vig).point(lambda v: int(v * 0.35)))
    img.alpha_composite(dark)
    return img.convert("RGB")


def _cell_path(w, h, cell):
    """The road through the level buttons of one road cell, in the cell's pixels, running on to
    the cells below and above half-way between their nearest levels, so the cells join up."""
    import data
    pts = data.road_points()
    def levels(c):
        return [(x, y) for (cc, x, y) in pts.values() if cc == c]
    own = levels(cell)
    below, above = levels(cell - 1), levels(cell + 1)
    path = [(x * w, y * h) for x, y in own]
    if below:
        path.insert(0, ((below[-1][0] + own[0][0]) / 2 * w, h + 40))
    else:
        path.insert(0, (own[0][0] * w, h + 40))
    if above:
        path.append(((own[-1][0] + above[0][0]) / 2 * w, -40))
    return path


def road_bg(w, h, idx, cell=None):
    """One screen of the level road: a winding path over meadows, seasons change with idx. With a
    road cell given, the path runs through that cell's level buttons."""
    themes = [((140, 210, 110), (90, 170, 80)), ((220, 200, 120), (190, 160, 80)), ((120, 200, 200), (70, 160, 170)),
              ((240, 180, 200), (210, 130, 160)), ((200, 220, 250), (150, 180, 230)), ((180, 150, 230), (130, 100, 200))]
    a, b = themes[(idx - 1) % len(themes)]
    img = vgrad(w, h, a, b)
    rnd = random.Random(50 + idx)
    for _ in range(26):
        x, y, r = rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(20, 60)
        paint_col(img, mix(a, (255, 255, 255), 0.25), m_ellipse(w, h, (x - r, y - r * 0.6, x + r, y + r * 0.6)), 0.35)
    if cell is None:
        pts = [(w * (0.5 + 0.3 * math.sin(t / 40.0 * math.pi * 2 + idx)), h * (1 - t / 40.0)) for t in range(41)]
    else:
        pts = _cell_path(w, h, cell)
    path = Pen(w, h).line(pts, 70).mask()
    shadow(img, path, 0, 4, 6, 0.25)
    paint(img, vgrad(w, h, (250, 232, 190), (236, 206, 150)), path)
    paint_col(img, (255, 255, 255), m_sub(path, m_shrink(path, 4)), 0.5)
    near = m_grow(path, 40) if cell is not None else None
    for _ in range(14):
        x, y = rnd.uniform(0, w), rnd.uniform(0, h)
        if cell is None:
            if abs(x - w * (0.5 + 0.3 * math.sin((1 - y / h) * math.pi * 2 + idx))) < 70:
                continue
        elif near.getpixel((int(min(w - 1, max(0, x))), int(min(h - 1, max(0, y))))) > 0:
            continue
        tr = canvas(60, 80)
        over(tr, looks.blob(60, 80, m_ellipse(60, 80, (4, 2, 56, 56)), "green", rim=2, gloss_a=0.3))
        over(tr, looks.blob(60, 80, m_rrect(60, 80, (25, 50, 35, 78), 3), "brown", rim=1.5))
        over(img, tr, x - 30, y - 40)
    return img.convert("RGB")
