"""Drawing toolkit for the game's art: shapes with soft shading, shadows, gloss and captions.

Everything is drawn with Pillow only. Shapes are rasterised at SS times the target size and
scaled down, which gives clean anti-aliased edges. Nothing here is random unless a seeded
random.Random is passed in, so every picture comes out the same on every run.
"""
import math
from PIL import Image, ImageDraw, ImageFilter, ImageChops, ImageFont

SS = 4

FONT_DIR = "/usr/share/fonts/truetype"
FONT_TITLE = FONT_DIR + "/comfortaa/Comfortaa-Bold.ttf"
FONT_BODY = FONT_DIR + "/dejavu/DejaVuSans-Bold.ttf"

# One palette for the whole game: warm cream panels with caramel borders, candy buttons,
# a sky-blue world. Each entry is (light, base, dark).
PAL = {
    "red":    ((255, 132, 120), (232, 64, 64), (150, 28, 40)),
    "orange": ((255, 196, 110), (250, 140, 40), (176, 78, 14)),
    "yellow": ((255, 240, 140), (255, 204, 40), (186, 120, 0)),
    "green":  ((176, 240, 110), (96, 196, 60), (36, 120, 30)),
    "blue":   ((140, 210, 255), (58, 146, 236), (24, 78, 160)),
    "lblue":  ((190, 240, 255), (96, 200, 245), (30, 120, 180)),
    "purple": ((214, 160, 255), (158, 88, 220), (90, 40, 150)),
    "pink":   ((255, 180, 214), (246, 106, 164), (168, 40, 100)),
    "brown":  ((222, 166, 110), (170, 108, 58), (104, 58, 26)),
    "gray":   ((222, 222, 226), (160, 162, 170), (96, 98, 108)),
    "cream":  ((255, 251, 236), (255, 238, 200), (214, 170, 110)),
    "caramel": ((250, 196, 120), (214, 140, 64), (136, 76, 28)),
    "navy":   ((88, 110, 190), (44, 62, 130), (20, 28, 70)),
    "white":  ((255, 255, 255), (244, 246, 250), (190, 196, 210)),
    "gold":   ((255, 246, 160), (255, 196, 30), (180, 104, 0)),
    "silver": ((250, 252, 255), (196, 204, 216), (118, 126, 142)),
    "bronze": ((250, 200, 150), (206, 130, 70), (126, 68, 30)),
    "ice":    ((240, 252, 255), (176, 228, 250), (90, 160, 210)),
    "teal":   ((150, 240, 220), (40, 190, 170), (10, 110, 100)),
}


def rgba(c, a=255):
    return (c[0], c[1], c[2], a) if len(c) == 3 else tuple(c)


def mix(c1, c2, t):
    return tuple(int(round(c1[i] + (c2[i] - c1[i]) * t)) for i in range(3))


def canvas(w, h):
    return Image.new("RGBA", (w, h), (0, 0, 0, 0))


# ---------------------------------------------------------------------------------------------
# Masks

class Pen:
    """An ImageDraw on a supersampled L mask, taking coordinates in target pixels."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.img = Image.new("L", (w * SS, h * SS), 0)
        self.d = ImageDraw.Draw(self.img)

    def _b(self, box):
        return [v * SS for v in box]

    def ellipse(self, box, fill=255):
        self.d.ellipse(self._b(box), fill=fill)
        return self

    def rrect(self, box, r, fill=255):
        self.d.rounded_rectangle(self._b(box), max(0, r * SS), fill=fill)
        return self

    def rect(self, box, fill=255):
        self.d.rectangle(self._b(box), fill=fill)
        return self

    def poly(self, pts, fill=255):
        self.d.polygon([(x * SS, y * SS) for x, y in pts], fill=fill)
        return self

    def line(self, pts, width, fill=255):
        self.d.line([(x * SS, y * SS) for x, y in pts], fill=fill, width=int(width * SS), joint="curve")
        r = width / 2
        for x, y in (pts[0], pts[-1]):
            self.ellipse((x - r, y - r, x + r, y + r), fill)
        return self

    def arc(self, box, start, end, width, fill=255):
        self.d.arc(self._b(box), start, end, fill=fill, width=int(width * SS))
        return self

    def pieslice(self, box, start, end, fill=255):
        self.d.pieslice(self._b(box), start, end, fill=fill)
        return self

    def text(self, xy, s, font_path, size, anchor="mm"):
        f = ImageFont.truetype(font_path, int(size * SS))
        self.d.text((xy[0] * SS, xy[1] * SS), s, font=f, fill=255, anchor=anchor)
        return self

    def mask(self):
        return self.img.resize((self.w, self.h), Image.LANCZOS)


def m_ellipse(w, h, box):
    return Pen(w, h).ellipse(box).mask()


def m_rrect(w, h, box, r):
    return Pen(w, h).rrect(box, r).mask()


def m_poly(w, h, pts):
    return Pen(w, h).poly(pts).mask()


def m_star(w, h, cx, cy, ro, ri, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = ro if i % 2 == 0 else ri
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return m_poly(w, h, pts)


def star_pts(cx, cy, ro, ri, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = ro if i % 2 == 0 else ri
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def heart_pts(cx, cy, s, steps=60):
    pts = []
    for i in range(steps):
        t = 2 * math.pi * i / steps
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((cx + x * s / 17.0, cy - y * s / 17.0))
    return pts


def m_union(*ms):
    out = ms[0]
    for m in ms[1:]:
        out = ImageChops.lighter(out, m)
    return out


def m_sub(a, b):
    return ImageChops.subtract(a, b)


def m_mul(a, b):
    return ImageChops.multiply(a, b)


def m_grow(m, px):
    if px <= 0:
        return m
    k = int(px) * 2 + 1
    return m.filter(ImageFilter.MaxFilter(min(k, 31) if k % 2 else k + 1)).filter(ImageFilter.GaussianBlur(0.6))


def m_shrink(m, px):
    if px <= 0:
        return m
    k = int(px) * 2 + 1
    return m.filter(ImageFilter.MinFilter(min(k, 31))).filter(ImageFilter.GaussianBlur(0.6))


def m_scale(m, a):
    return m.point(lambda v: int(v * a))


def m_offset(m, dx, dy):
    return ImageChops.offset(m, int(dx), int(dy)) if False else shift(m, dx, dy)


def shift(m, dx, dy):
    out = Image.new(m.mode, m.size, 0)
    out.paste(m, (int(round(dx)), int(round(dy))))
    return out


# ---------------------------------------------------------------------------------------------
# Fills

def solid(w, h, c, a=255):
    return Image.new("RGBA", (w, h), rgba(c, a))


def vgrad(w, h, c_top, c_bot, y0=0.0, y1=1.0):
    """Vertical gradient from c_top at fraction y0 of the height to c_bot at y1."""
    g = Image.linear_gradient("L").resize((1, 256))
    col = Image.new("L", (1, h))
    for y in range(h):
        t = (y / max(1, h - 1) - y0) / max(1e-6, (y1 - y0))
        col.putpixel((0, y), int(255 * min(1, max(0, t))))
    col = col.resize((w, h))
    return Image.composite(solid(w, h, c_bot), solid(w, h, c_top), col)


def rgrad(w, h, c_in, c_out, cx, cy, r):
    """Radial gradient: c_in at (cx, cy), reaching c_out at radius r."""
    g = Image.radial_gradient("L")  # 256x256, 0 in the centre, 255 at radius 128
    size = max(2, int(r * 2))
    g = g.resize((size, size), Image.BILINEAR)
    m = Image.new("L", (w, h), 255)
    m.paste(g, (int(cx - size / 2), int(cy - size / 2)))
    return Image.composite(solid(w, h, c_out), solid(w, h, c_in), m)


def paint(dst, fill, mask, alpha=1.0):
    """Composite fill over dst through mask."""
    f = fill.copy()
    a = ImageChops.multiply(f.getchannel("A"), mask)
    if alpha < 1.0:
        a = m_scale(a, alpha)
    f.putalpha(a)
    dst.alpha_composite(f)
    return dst


def paint_col(dst, c, mask, alpha=1.0):
    return paint(dst, solid(dst.width, dst.height, c), mask, alpha)


def shadow(dst, mask, dx=0, dy=4, blur=4, a=0.35, c=(40, 20, 10)):
    m = shift(mask, dx, dy).filter(ImageFilter.GaussianBlur(blur))
    return paint_col(dst, c, m, a)


def glow(dst, mask, blur, c, a=1.0):
    m = mask.filter(ImageFilter.GaussianBlur(blur))
    return paint_col(dst, c, m, a)


def gloss(dst, mask, top=0.06, bottom=0.5, a=0.55, inset=0.1):
    """A soft white highlight over the upper part of a shape."""
    w, h = dst.size
    bb = mask.getbbox()
    if not bb:
        return dst
    x0, y0, x1, y1 = bb
    bw, bh = x1 - x0, y1 - y0
    hl = m_ellipse(w, h, (x0 + bw * inset, y0 + bh * top, x1 - bw * inset, y0 + bh * bottom))
    hl = m_mul(hl, m_shrink(mask, max(1, bw // 30)))
    fill = vgrad(w, h, (255, 255, 255), (255, 255, 255))
    grad = vgrad(w, h, (255, 255, 255), (0, 0, 0), (y0 + bh * top) / h, (y0 + bh * bottom) / h).getchannel("R")
    return paint(dst, fill, m_mul(hl, grad), a)


def blob(w, h, mask, col, light_dir=(-0.35, -0.45), rim=3, border=None, shade=True, gloss_a=0.5,
         drop=True, drop_a=0.3):
    """A shaded, glossy shape of one palette colour: the basic look of everything round."""
    light, base, dark = PAL[col] if isinstance(col, str) else col
    img = canvas(w, h)
    if drop:
        shadow(img, mask, 0, max(2, h // 40), max(2, h // 40), drop_a)
    bb = mask.getbbox() or (0, 0, w, h)
    x0, y0, x1, y1 = bb
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    r = max(x1 - x0, y1 - y0)
    if border is None:
        border = dark
    paint_col(img, border, mask)
    inner = m_shrink(mask, rim) if rim > 0 else mask
    if shade:
        f = rgrad(w, h, light, dark, cx + light_dir[0] * r * 0.5, cy + light_dir[1] * r * 0.5, r * 1.05)
        mid = rgrad(w, h, light, base, cx + light_dir[0] * r * 0.5, cy + light_dir[1] * r * 0.5, r * 0.8)
        f = Image.blend(f, mid, 0.55)
    else:
        f = solid(w, h, base)
    paint(img, f, inner)
    if gloss_a > 0:
        gloss(img, inner, a=gloss_a)
    return img


def over(dst, src, x=0, y=0):
    dst.alpha_composite(src, (int(x), int(y)))
    return dst


def scaled(img, s):
    w, h = img.size
    return img.resize((max(1, int(w * s)), max(1, int(h * s))), Image.LANCZOS)


def fade(img, a):
    out = img.copy()
    out.putalpha(m_scale(out.getchannel("A"), a))
    return out


def rotate(img, deg):
    return img.rotate(deg, resample=Image.BICUBIC)


def centered(dst, src, cx, cy):
    return over(dst, src, cx - src.width / 2, cy - src.height / 2)


# ---------------------------------------------------------------------------------------------
# Text

def font(path, size):
    return ImageFont.truetype(path, int(size))


def fit_font(text, path, size, max_w, stroke=0):
    size = int(size)
    while size > 8:
        f = font(path, size)
        b = f.getbbox(text, stroke_width=stroke)
        if b[2] - b[0] <= max_w:
            return f
        size -= 1
    return font(path, 8)


def caption(text, size=40, fill=("white", None), outline=(150, 60, 10), stroke=None, path=FONT_TITLE,
            max_w=None, shadow_a=0.45, grad=None, pad=None):
    """A title picture: bold text with an outline, soft shadow and optional gradient fill.

    Returns an image just large enough for the text (plus padding for outline and shadow)."""
    stroke = stroke if stroke is not None else max(2, int(size / 9))
    f = fit_font(text, path, size, max_w - 2 * stroke - 6, stroke) if max_w else font(path, size)
    lines = text.split("\n")
    bbs = [f.getbbox(l, stroke_width=stroke) for l in lines]
    lh = max(b[3] - b[1] for b in bbs)
    tw = max(b[2] - b[0] for b in bbs)
    pad = pad if pad is not None else stroke + 4
    gap = int(lh * 0.15)
    w = tw + 2 * pad
    h = lh * len(lines) + gap * (len(lines) - 1) + 2 * pad + 3
    m_fill = Image.new("L", (w, h), 0)
    m_out = Image.new("L", (w, h), 0)
    df, do = ImageDraw.Draw(m_fill), ImageDraw.Draw(m_out)
    for i, l in enumerate(lines):
        y = pad + i * (lh + gap) + lh / 2
        do.text((w / 2, y), l, font=f, fill=255, anchor="mm", stroke_width=stroke, stroke_fill=255)
        df.text((w / 2, y), l, font=f, fill=255, anchor="mm")
    img = canvas(w, h)
    shadow(img, m_out, 0, max(2, size // 14), max(1, size // 18), shadow_a, (30, 10, 0))
    paint_col(img, outline, m_out)
    if grad:
        paint(img, vgrad(w, h, grad[0], grad[1], 0.25, 0.8), m_fill)
    else:
        c = (255, 255, 255) if fill[0] == "white" else fill[0]
        paint_col(img, c, m_fill)
    # a thin light line along the top of the letters reads as a bevel
    top = m_sub(m_fill, shift(m_fill, 0, max(1, size // 16)))
    paint_col(img, (255, 255, 255), top, 0.35)
    return img


def fit_into(img, w, h):
    """Scale img down (never up) to fit inside w x h, centred on a w x h canvas."""
    s = min(1.0, w / img.width, h / img.height)
    if s < 1.0:
        img = scaled(img, s)
    out = canvas(w, h)
    centered(out, img, w / 2, h / 2)
    return out
