"""Fonts: the open TTF fonts shipped under the names the game loads, and the bitmap fonts
(BMFont text format, one PNG page each) drawn from them with gradient fills and outlines."""
import os
import shutil

from PIL import Image, ImageDraw, ImageFont

from art import FONT_TITLE, FONT_BODY, canvas, vgrad, paint, paint_col, shadow, solid, shift, m_sub

TTF = [
    # shipped name, Debian source file, licence file
    ("fonts/fangzhengshuiyun.TTF", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "/usr/share/doc/fonts-dejavu-core/copyright"),
    ("fonts/tengxiangjialidayuanjian.ttf", FONT_TITLE, "/usr/share/doc/fonts-comfortaa/copyright"),
    ("fonts/system.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/doc/fonts-dejavu-core/copyright"),
]

# name: (source font, pixel size, fill top, fill bottom, outline, outline width, characters)
ASCII = "".join(chr(c) for c in range(32, 127))
BITMAP = {
    "numb_gold": (FONT_BODY, 40, (255, 250, 190), (255, 180, 20), (140, 60, 0), 3, ASCII),
    "numb_grap": (FONT_BODY, 40, (250, 250, 250), (170, 172, 180), (80, 82, 92), 3, ASCII),
    "main_gold_fnt_1": (FONT_TITLE, 34, (255, 252, 200), (255, 196, 40), (130, 60, 10), 3, ASCII),
    "main_gold_fnt_2": (FONT_TITLE, 44, (255, 252, 200), (255, 190, 30), (130, 60, 10), 4, ASCII),
    "white_green_fnt": (FONT_TITLE, 36, (255, 255, 255), (230, 255, 220), (40, 130, 30), 4, ASCII),
    "white_blue_fnt": (FONT_TITLE, 36, (255, 255, 255), (220, 240, 255), (30, 90, 170), 4, ASCII),
    "yellow_bule_fnt": (FONT_TITLE, 40, (255, 250, 170), (255, 210, 40), (30, 80, 170), 4, ASCII),
    "purple_fnt_1": (FONT_BODY, 44, (240, 210, 255), (170, 90, 230), (70, 20, 110), 3, ASCII),
}


def copy_ttf(res):
    licences = set()
    for name, src, lic in TTF:
        dst = os.path.join(res, name)
        os.makedirs(os.path.dirname(dst), exist_ok=True)
        shutil.copyfile(src, dst)
        licences.add((os.path.basename(os.path.dirname(lic)), lic))
    for pkg, lic in sorted(licences):
        shutil.copyfile(lic, os.path.join(res, "fonts", "LICENSE-" + pkg + ".txt"))
    with open(os.path.join(res, "fonts", "FONTS.md"), "w") as fh:
        fh.write("# Fonts\n\nThe TTF files are open fonts from Debian, shipped under the names the game loads.\n\n")
        fh.write("| file | font | licence |\n|---|---|---|\n")
        for name, src, lic in TTF:
            fh.write("| %s | %s | LICENSE-%s.txt |\n" % (os.path.basename(name), os.path.basename(src), os.path.basename(os.path.dirname(lic))))
        fh.write("\nThe .fnt bitmap fonts (BMFont text format) and their pages are drawn from these fonts by\n"
                 "tools/resources/fonts.py.\n")


def glyph(ch, f, top, bot, outline, ow):
    asc, desc = f.getmetrics()
    bb = f.getbbox(ch)
    adv = int(round(f.getlength(ch)))
    pad = ow + 2
    w = max(1, bb[2] - min(0, bb[0])) + 2 * pad
    h = asc + desc + 2 * pad + 2
    mf = Image.new("L", (w, h), 0)
    mo = Image.new("L", (w, h), 0)
    ImageDraw.Draw(mf).text((pad - min(0, bb[0]), pad), ch, font=f, fill=255)
    ImageDraw.Draw(mo).text((pad - min(0, bb[0]), pad), ch, font=f, fill=255, stroke_width=ow, stroke_fill=255)
    img = canvas(w, h)
    shadow(img, mo, 0, 2, 1, 0.4)
    paint_col(img, outline, mo)
    paint(img, vgrad(w, h, top, bot, (pad + asc * 0.25) / h, (pad + asc) / h), mf)
    paint_col(img, (255, 255, 255), m_sub(mf, shift(mf, 0, 2)), 0.4)
    box = img.getbbox()
    return img, box, adv, pad - min(0, bb[0])


def bitmap_font(res, name, spec):
    path, size, top, bot, outline, ow, chars = spec
    f = ImageFont.truetype(path, size)
    asc, desc = f.getmetrics()
    pad = ow + 2
    glyphs = []
    for ch in chars:
        img, box, adv, xorg = glyph(ch, f, top, bot, outline, ow)
        if box is None:
            glyphs.append((ch, None, 0, 0, adv))
            continue
        g = img.crop(box)
        glyphs.append((ch, g, box[0] - xorg, box[1] - pad, adv))
    # pack into rows of a fixed-width page
    W = 512
    x = y = rowh = 0
    placed = []
    for ch, g, xo, yo, adv in glyphs:
        if g is None:
            placed.append((ch, 0, 0, 0, 0, 0, 0, adv))
            continue
        if x + g.width > W:
            x, y, rowh = 0, y + rowh + 2, 0
        placed.append((ch, x, y, g.width, g.height, xo, yo, adv))
        x += g.width + 2
        rowh = max(rowh, g.height)
    H = 1
    while H < y + rowh:
        H *= 2
    page = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    gi = iter(glyphs)
    for (ch, px, py, w, h, xo, yo, adv), (_, g, _, _, _) in zip(placed, glyphs):
        if g is not None:
            page.paste(g, (px, py))
    os.makedirs(os.path.join(res, "fonts"), exist_ok=True)
    page.save(os.path.join(res, "fonts", name + ".png"), optimize=True)
    lines = ['info face="%s" size=%d bold=1 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=2,2' % (name, size),
             "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0" % (asc + desc + ow, asc, W, H),
             'page id=0 file="%s.png"' % name,
             "chars count=%d" % len(placed)]
    for ch, px, py, w, h, xo, yo, adv in placed:
        lines.append("char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 chnl=15"
                     % (ord(ch), px, py, w, h, xo, yo, adv + max(0, ow - 1)))
    lines.append("kernings count=0")
    with open(os.path.join(res, "fonts", name + ".fnt"), "w") as fh:
        fh.write("\n".join(lines) + "\n")


def run(res):
    copy_ttf(res)
    for name, spec in BITMAP.items():
        bitmap_font(res, name, spec)
    print("fonts: %d TTF, %d bitmap fonts" % (len(TTF), len(BITMAP)))
