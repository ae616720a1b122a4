"""Looks that combine the toolkit's icons: round badges, big hub buttons, the lucky wheel, switches."""
import math
from PIL import Image, ImageChops, ImageFilter

from art import *  # noqa: F401,F403
import looks
import ui

PANEL_RIM = {k: v[0] for k, v in ui.PANEL_STYLES.items()}

ICONS = {
    "trophy": ui.ic_trophy, "star": ui.ic_star, "chest": ui.ic_chest, "bag": ui.ic_bag, "mail": ui.ic_mail,
    "cart": ui.ic_cart, "gear": ui.ic_gear,
    "music": lambda w, h: ui.ic_speaker(w, h, "music"), "effect": lambda w, h: ui.ic_speaker(w, h, "effect"),
    "vibrate": lambda w, h: ui.ic_speaker(w, h, "vibrate"),
}


def ic_named(w, h, icon):
    return ICONS[icon](w, h)


def ic_button_icon(w, h, col, icon):
    return ui.button(w, h, col, shape="circle", icon=ICONS[icon])


def big_button(w, h, col, text, icon=None):
    img = ui.button(w, h, col, shape="circle")
    s = min(w, h)
    if icon:
        ic = ICONS[icon](int(s * 0.5), int(s * 0.5))
        centered(img, ic, w / 2, h * 0.4)
    cap = caption(text, int(s * 0.16), outline=PAL[col][2], max_w=w * 0.84)
    centered(img, cap, w / 2, h * (0.72 if icon else 0.46))
    return img


def ic_ring(w, h, col="gold"):
    img = canvas(w, h)
    outer = m_ellipse(w, h, (2, 2, w - 2, h - 2))
    ring = m_sub(outer, m_ellipse(w, h, (w * 0.12, h * 0.12, w * 0.88, h * 0.88)))
    over(img, looks.blob(w, h, ring, col, rim=2, gloss_a=0.45))
    return img


def ic_badge(w, h, text="!", col="red"):
    img = ui.button(w, h, col, shape="circle")
    if text:
        cap = caption(text, int(h * 0.5), outline=PAL[col][2], path=FONT_BODY, stroke=2)
        centered(img, fit_into(cap, w, h), w / 2, h * 0.44)
    return img


def ic_badge_text(w, h, text, col="green"):
    return ui.button(w, h, col, text=text)


def ic_pause(w, h):
    img = ui.button(w, h, "orange", shape="circle")
    for x in (0.36, 0.56):
        paint_col(img, (255, 255, 255), m_rrect(w, h, (w * x, h * 0.28, w * (x + 0.1), h * 0.62), 2))
    return img


def ic_trumpet(w, h):
    m = m_union(m_poly(w, h, [(w * 0.1, h * 0.4), (w * 0.4, h * 0.4), (w * 0.9, h * 0.1), (w * 0.9, h * 0.9), (w * 0.4, h * 0.6), (w * 0.1, h * 0.6)]))
    return looks.blob(w, h, m, "gold", rim=2, gloss_a=0.4)


def ic_corner_star(w, h):
    return ui.ic_star(w, h, "gold")


def ic_back(w, h):
    return ui.button(w, h, "orange", shape="circle", icon=lambda a, b: ui.ic_arrow(a, b, "left", "white"))


def ic_heart_big(w, h):
    img = canvas(w, h)
    over(img, ui.panel(w, h, "pink", radius=w // 4, border=5, deco=False))
    centered(img, ui.ic_heart(int(w * 0.7), int(h * 0.7)), w / 2, h / 2)
    return img


def spinner(w, h):
    img = canvas(w, h)
    for j in range(8):
        a = math.radians(j * 45 - 90)
        x, y = w / 2 + math.cos(a) * w * 0.34, h / 2 + math.sin(a) * h * 0.34
        r = w * (0.05 + 0.01 * j)
        paint_col(img, (255, 255, 255), m_ellipse(w, h, (x - r, y - r, x + r, y + r)), 0.3 + 0.09 * j)
    return img


def divider(w, h):
    img = canvas(w, h)
    m = m_rrect(w, h, (0, 1, w, h - 1), h / 2)
    paint(img, vgrad(w, h, (200, 150, 90), (250, 220, 170)), m, 0.9)
    return img


def level_button(w, h, col):
    img = ui.button(w, h, col, shape="circle")
    return img


def gauge(w, h, full):
    img = canvas(w, h)
    m = m_rrect(w, h, (1, 1, w - 1, h - 1), h / 2 - 1)
    if not full:
        paint_col(img, (60, 30, 60), m, 0.85)
        paint_col(img, (255, 255, 255), m_sub(m, m_shrink(m, 2)), 0.5)
        return img
    inner = m_shrink(m, 3)
    paint(img, vgrad(w, h, (255, 170, 210), (236, 70, 140)), inner)
    gloss(img, inner, top=0.05, bottom=0.5, a=0.55, inset=0.02)
    return img


def pedestal(w, h):
    img = canvas(w, h)
    top = m_ellipse(w, h, (4, 4, w - 4, h * 0.6))
    body = m_union(m_rrect(w, h, (8, h * 0.3, w - 8, h - 4), 10), top)
    over(img, looks.blob(w, h, body, "caramel", rim=2, gloss_a=0.2))
    over(img, looks.blob(w, h, top, "cream", rim=2, gloss_a=0.4, drop=False))
    return img


def mirror_center(w, h):
    img = canvas(w, h)
    m = m_ellipse(w, h, (8, 8, w - 8, h - 8))
    paint(img, rgrad(w, h, (230, 250, 255), (110, 170, 230), w * 0.4, h * 0.35, w * 0.6), m)
    gloss(img, m, a=0.6, inset=0.2)
    return img


def wheel_quarter(w, h):
    """A quarter of the lucky wheel, anchored at its bottom-left corner (the wheel's centre);
    four copies turned 90 degrees apart make the whole wheel with eight prize sectors."""
    img = canvas(w, h)
    R = min(w, h) * 2
    cols = [(255, 220, 120), (255, 160, 190)]
    for j in range(2):
        m = Pen(w, h).pieslice((-R / 2, h - R / 2, R / 2, h + R / 2), -90 + j * 45, -45 + j * 45).mask()
        paint(img, rgrad(w, h, mix(cols[j], (255, 255, 255), 0.5), cols[j], 0, h, R / 2), m)
        line = Pen(w, h).line([(0, h), (math.cos(math.radians(-90 + j * 45)) * R / 2, h + math.sin(math.radians(-90 + j * 45)) * R / 2)], 3).mask()
        paint_col(img, (255, 255, 255), line, 0.9)
    return img


def wheel_frame(w, h):
    img = canvas(w, h)
    outer = m_ellipse(w, h, (2, 2, w - 2, h - 2))
    ring = m_sub(outer, m_ellipse(w, h, (w * 0.06, h * 0.06, w * 0.94, h * 0.94)))
    over(img, looks.blob(w, h, ring, "purple", rim=3, gloss_a=0.35))
    for j in range(16):
        a = math.radians(j * 22.5)
        x, y = w / 2 + math.cos(a) * w * 0.47, h / 2 + math.sin(a) * h * 0.47
        paint_col(img, (255, 250, 200) if j % 2 else (255, 255, 255), m_ellipse(w, h, (x - 6, y - 6, x + 6, y + 6)))
    return img


def wheel_frame_quarter(w, h, inner=0.82):
    """A quarter of the wheel's rim, anchored like wheel_quarter at its bottom-left corner (the
    wheel's centre): a ring from `inner` of the picture's side to its edge, studded with dots."""
    img = canvas(w, h)
    R = min(w, h) - 1
    outer = m_ellipse(w, h, (-R, h - R, R, h + R))
    ring = m_sub(outer, m_ellipse(w, h, (-R * inner, h - R * inner, R * inner, h + R * inner)))
    over(img, looks.blob(w, h, ring, "purple", rim=3, gloss_a=0.35))
    mid = R * (1 + inner) / 2
    for j in range(1, 4):
        a = math.radians(-90 + j * 22.5)
        x, y = math.cos(a) * mid, h + math.sin(a) * mid
        paint_col(img, (255, 250, 200), m_ellipse(w, h, (x - 4, y - 4, x + 4, y + 4)), 0.9)
    return img


def wheel_hub(w, h):
    """The plate at the wheel's centre, under the start button."""
    img = canvas(w, h)
    m = m_ellipse(w, h, (2, 2, w - 2, h - 2))
    over(img, looks.blob(w, h, m, "gold", rim=3, gloss_a=0.4))
    paint_col(img, (150, 80, 180), m_ellipse(w, h, (w * 0.12, h * 0.12, w * 0.88, h * 0.88)), 0.9)
    return img


def wheel_bulb(w, h, col="yellow"):
    """One of the rim's blinking lights."""
    img = canvas(w, h)
    glow(img, m_ellipse(w, h, (w * 0.2, h * 0.2, w * 0.8, h * 0.8)), min(w, h) * 0.15, PAL[col][0], 0.9)
    over(img, looks.blob(w, h, m_ellipse(w, h, (w * 0.24, h * 0.24, w * 0.76, h * 0.76)), col, rim=1, gloss_a=0.6))
    return img


def photo_frame(w, h, hole, style="cream"):
    """A panel around a transparent window (x, y, w, h from the top-left) where a picture shows
    through from behind."""
    img = ui.panel(w, h, style)
    x, y, hw, hh = hole
    rim = m_rrect(w, h, (x - 6, y - 6, x + hw + 6, y + hh + 6), 10)
    paint_col(img, PANEL_RIM[style], rim)
    window = m_rrect(w, h, (x, y, x + hw, y + hh), 6)
    alpha = ImageChops.subtract(img.getchannel("A"), window)
    img.putalpha(alpha)
    return img


def wheel_pointer(w, h):
    m = m_union(m_poly(w, h, [(w / 2, 2), (w * 0.86, h * 0.6), (w * 0.14, h * 0.6)]), m_ellipse(w, h, (w * 0.1, h * 0.4, w * 0.9, h * 0.98)))
    img = looks.blob(w, h, m, "red", rim=3, gloss_a=0.5)
    paint_col(img, (255, 255, 255), m_ellipse(w, h, (w * 0.36, h * 0.6, w * 0.64, h * 0.8)), 0.9)
    return img


def readme(w, h):
    img = ui.panel(w, h, "cream", radius=20, border=4)
    lines = ["How the treasure hunt works", "", "1. Pick a prize in the shop.", "2. Buy numbers with coupons.",
             "3. When every number is sold,", "    one lucky number is drawn.", "4. The holder of that number", "    wins the prize!",
             "", "Good luck!"]
    f = font(FONT_BODY, 20)
    from PIL import ImageDraw
    d = ImageDraw.Draw(img)
    y = 36
    for i, l in enumerate(lines):
        d.text((30, y), l, font=font(FONT_TITLE, 22) if i == 0 else f, fill=(110, 60, 20) if i == 0 else (90, 60, 40))
        y += 34
    return img


def switch_part(w, h, part):
    img = canvas(w, h)
    if part == "mask":
        paint_col(img, (255, 255, 255), m_rrect(w, h, (0, 0, w, h), h / 2))
        return img
    if part == "thumb":
        return looks.blob(w, h, m_ellipse(w, h, (2, 2, w - 2, h - 2)), "white", rim=2, gloss_a=0.5)
    col = "green" if part == "on" else "gray"
    light, base, dark = PAL[col]
    m = m_rrect(w, h, (0, 0, w, h), h / 2)
    paint(img, vgrad(w, h, dark, base), m)
    # No caption: the switch's own labels (the screen's texts) are drawn over the track.
    return img
