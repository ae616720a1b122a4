/*
 * Breaks text into lines, sizes the label to them and draws it, from a TrueType font or from a
 * bitmap font's pages; a null bmfont_ means TrueType. Changes that affect the layout go through
 * relayout(), which needs a font from one of the init methods first. It builds the quads of bitmap
 * glyphs at once, while TrueType text is only marked stale and painted into a picture by the next
 * draw(). Both kinds share breakLines(), alignX() and alignTop().
 */
#include "engine/render/Label.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Create.h"
#include "engine/render/Font.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// Tolerance when widths and heights are compared, so that a line filling its space exactly is not
// broken by float rounding.
constexpr float kFitSlack = 0.01f;

// Scripts written without spaces: every character is a place to break.
bool isWide(char32_t c) {
  // Hangul syllables are included, so Korean text may break inside a word.
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF);
}

// 0x3000, the ideographic space, is also within isWide()'s ranges, so tokens() has to test for
// spaces first to keep it attached to the word before it.
bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

std::u32string trimRight(std::u32string s) {
  while (!s.empty() && isSpace(s.back())) s.pop_back();
  return s;
}

// Words with their trailing spaces; wide characters (and every character when asked) alone.
std::vector<std::u32string> tokens(const std::u32string& text, bool everyCharacter) {
  std::vector<std::u32string> out;
  std::u32string cur;
  bool inSpaces = false;
  for (char32_t c : text) {
    if (everyCharacter) {
      out.push_back(std::u32string(1, c));
      continue;
    }
    if (isSpace(c)) {
      cur.push_back(c);
      inSpaces = true;
      continue;
    }
    // A token ends where a character follows spaces or where either neighbour is wide. "go on"
    // gives "go " and "on"; a wide character between two letters gives three tokens.
    if (inSpaces || isWide(c) || (!cur.empty() && isWide(cur.back()))) {
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
      inSpaces = false;
    }
    cur.push_back(c);
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Glyph coverage of one line in the alpha channel; null for nothing to draw.
SurfacePtr renderMask(TTF_Font* font, const std::string& utf8) {
  if (!font || utf8.empty()) return nullptr;
  // The white is a placeholder: compositeMask() reads only the alpha byte and brings its own
  // colour, so one mask can serve for both the shadow and the text.
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return nullptr;
  // compositeMask() takes the top byte of a pixel as coverage, which needs this format. If the
  // conversion fails the mask is null and nothing is drawn for it.
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    s = c;
  }
  return SurfacePtr(s);
}

// Lays the coverage over the picture in `color` with its top-left at (x, y).
void compositeMask(Bitmap& dst, SDL_Surface* mask, int x, int y, Color4B color) {
  if (!mask) return;
  SDL_LockSurface(mask);
  for (int row = 0; row < mask->h; ++row) {
    const int dy = y + row;
    if (dy < 0 || dy >= dst.height) continue;
    // The pitch counts bytes and may include padding, so the row is found with a byte pointer
    // before it is read as pixels.
    const uint32_t* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(mask->pixels) + row * mask->pitch);
    uint32_t* out = dst.row(dy);
    for (int col = 0; col < mask->w; ++col) {
      const int dx = x + col;
      if (dx < 0 || dx >= dst.width) continue;
      const uint32_t coverage = src[col] >> 24;
      if (coverage == 0) continue;
      Color4B c = color;
      // Coverage scales the colour's own alpha, so glyph edges stay soft. The result is blended
      // over what earlier passes left, which lets shadow, rim and text be stacked by call order.
      c.a = static_cast<uint8_t>(div255(color.a * coverage));
      out[dx] = blendOver(premultiply(c), out[dx]);
    }
  }
  SDL_UnlockSurface(mask);
}

}  // namespace

// ---- Creation

Label* Label::create() {
  return createInitialised<Label>([](Label* l) {
    // Gives the label the system font at size 20, so that text set later can be laid out at once.
    // Without that font the result is null.
    return l->init() && l->initWithTTF("", systemFontFile(), 20, Size(), TextHAlignment::LEFT, TextVAlignment::TOP);
  });
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                            TextHAlignment hAlign, TextVAlignment vAlign) {
  Label* l = createInitialised<Label>([&](Label* made) {
    return made->init() && made->initWithTTF(text, resolveFontFile(fontFile), fontSize, dimensions, hAlign, vAlign);
  });
  if (!l) log("Label::createWithTTF() cannot use font \"%s\"", fontFile.c_str());
  return l;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
  std::string path = resolveFontFile(fontName);
  // A name that resolves to nothing falls back to the system font here, whereas createWithTTF()
  // fails.
  if (path.empty()) path = systemFontFile();
  Label* l = createInitialised<Label>(
      [&](Label* made) { return made->init() && made->initWithTTF(text, path, fontSize, dimensions, hAlign, vAlign); });
  if (!l) log("Label::createWithSystemFont() has no system font");
  return l;
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlign,
                               int maxLineWidth, const Vec2& imageOffset) {
  return createInitialised<Label>(
      [&](Label* l) { return l->init() && l->initWithBMFont(fntFile, text, hAlign, maxLineWidth, imageOffset); });
}

bool Label::init() {
  if (!Node::init()) return false;
  anchor_ = {0.5f, 0.5f};
  return true;
}

bool Label::initWithTTF(const std::string& text, const std::string& fontPath, float fontSize, const Size& dimensions,
                        TextHAlignment hAlign, TextVAlignment vAlign) {
  // Opening the font now makes a bad file fail the creation instead of showing up in layout; later
  // calls find it in the cache. The size is a whole number of at least 1, so 0.3 becomes 1.
  if (fontSize <= 0 || !openFont(fontPath, std::max(1, static_cast<int>(std::lround(fontSize))))) return false;
  fontPath_ = fontPath;
  fontSize_ = fontSize;
  bmfont_ = nullptr;
  dimensions_ = dimensions;
  hAlign_ = hAlign;
  vAlign_ = vAlign;
  text_ = text;
  codepoints_ = decodeUtf8(text);
  relayout();
  return true;
}

bool Label::initWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlign, int maxLineWidth,
                           const Vec2& imageOffset) {
  const BMFontConfig* cfg = loadBMFont(fntFile);
  if (!cfg) return false;
  // Pages are gathered in a local list, so a page that fails to load leaves the label's fields as
  // they were.
  std::vector<RefPtr<Texture2D>> pages;
  for (const std::string& page : cfg->pages) {
    Texture2D* tex = page.empty() ? nullptr : TextureCache::getInstance()->addImage(page);
    if (!tex) {
      log("Label::createWithBMFont() %s: page %s cannot be loaded", fntFile.c_str(), page.c_str());
      return false;
    }
    pages.emplace_back(tex);
  }
  bmfont_ = cfg;
  pages_ = std::move(pages);
  imageOffset_ = imageOffset;
  hAlign_ = hAlign;
  // A negative width becomes 0, which means no wrapping.
  maxLineWidth_ = static_cast<float>(std::max(0, maxLineWidth));
  text_ = text;
  codepoints_ = decodeUtf8(text);
  relayout();
  return true;
}

// ---- Setters (each re-measures at once, so the content size is always current)

void Label::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  codepoints_ = decodeUtf8(text);
  relayout();
}

void Label::setSystemFontSize(float size) {
  // Bitmap fonts are sized by setBMFontSize() instead, as a scale of their native size.
  if (size <= 0 || bmfont_) return;
  fontSize_ = size;
  relayout();
}

void Label::setBMFontSize(float size) {
  if (!bmfont_ || size <= 0 || bmfont_->size <= 0) return;
  // Size 16 with a font made at 32 gives a scale of 0.5.
  bmScale_ = size / static_cast<float>(bmfont_->size);
  relayout();
}

void Label::setTextColor(const Color4B& color) {
  textColor_ = color;
  // A colour moves nothing, so repainting the picture is enough. Bitmap text needs not even that,
  // since draw() reads the colour each time.
  pictureStale_ = true;
}

void Label::enableOutline(const Color4B& color, int width) {
  outline_ = width > 0;
  outlineColor_ = color;
  outlineWidth_ = std::max(0, width);
  // The rim adds to the pads on all sides, which changes both the room for wrapping and the
  // content size.
  relayout();
}

void Label::enableShadow(const Color4B& color, const Size& offset, int) {
  shadow_ = true;
  shadowColor_ = color;
  shadowOffset_ = offset;
  relayout();
}

void Label::disableEffect() {
  outline_ = false;
  shadow_ = false;
  relayout();
}

void Label::setDimensions(float width, float height) {
  // An axis of 0 takes its size from the text.
  dimensions_ = Size(std::max(0.0f, width), std::max(0.0f, height));
  relayout();
}

void Label::setMaxLineWidth(float width) {
  maxLineWidth_ = std::max(0.0f, width);
  relayout();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
  hAlign_ = h;
  vAlign_ = v;
  relayout();
}

void Label::setLineBreakWithoutSpace(bool on) {
  breakWithoutSpace_ = on;
  relayout();
}

void Label::setAdditionalKerning(float points) {
  additionalKerning_ = points;
  relayout();
}

void Label::setOverflow(Overflow overflow) {
  overflow_ = overflow;
  relayout();
}

// ---- Layout

Label::Pads Label::pads() const {
  Pads p;
  // Room around the text for rim and shadow; only TrueType text has a rim. With an outline of 2
  // and a shadow offset of (3, -1) the pads are left 2, right 5, top 2 and bottom 3, as a positive
  // offset height moves the shadow up.
  const float o = outline_ && !bmfont_ ? static_cast<float>(outlineWidth_) : 0;
  p.left = p.right = p.top = p.bottom = o;
  if (shadow_) {
    p.left += std::max(0.0f, -shadowOffset_.width);
    p.right += std::max(0.0f, shadowOffset_.width);
    p.top += std::max(0.0f, shadowOffset_.height);
    p.bottom += std::max(0.0f, -shadowOffset_.height);
  }
  return p;
}

float Label::lineHeightFor(int ttfSize, float bmScale) const {
  if (bmfont_) return bmfont_->lineHeight * bmScale;
  TTF_Font* f = openFont(fontPath_, ttfSize);
  return f ? static_cast<float>(TTF_FontLineSkip(f)) : 0;
}

// Width of a run at the given size or scale. For bitmap fonts `left` receives how far the glyphs
// reach left of the starting pen position; for TrueType fonts it stays 0.
float Label::measure(const std::u32string& run, int ttfSize, float bmScale, float* left) const {
  if (left) *left = 0;
  if (run.empty()) return 0;
  if (!bmfont_) {
    TTF_Font* f = openFont(fontPath_, ttfSize);
    int w = 0, h = 0;
    if (!f || TTF_SizeUTF8(f, encodeUtf8(run).c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
  }
  float pen = 0, minX = 0, maxX = 0;
  char32_t prev = 0;
  bool any = false;
  for (char32_t c : run) {
    const BMGlyph* g = bmfont_->glyph(c);
    // A character without a glyph takes no space and leaves `prev` alone, so its neighbours are
    // kerned as if adjacent.
    if (!g) continue;
    if (any) pen += bmfont_->kerningBetween(prev, c) + additionalKerning_;
    minX = std::min(minX, pen + g->xoffset);
    // The right end is the further of the glyph's drawn edge and its advance. A single glyph with
    // offset -2, width 10 and advance 9 spans -2 to 9: width 11 and left 2 at scale 1.
    maxX = std::max({maxX, pen + g->xoffset + g->width, pen + g->xadvance});
    pen += g->xadvance;
    prev = c;
    any = true;
  }
  if (left) *left = -minX * bmScale;
  return (maxX - minX) * bmScale;
}

// Splits the text at line feeds, then fills each line with as many tokens as fit. A token too wide
// for a whole line is cut between characters. A wrap width of 0 or less keeps each paragraph on
// one line.
std::vector<Label::Line> Label::breakLines(float wrapWidth, int ttfSize, float bmScale) const {
  std::vector<Line> out;
  auto push = [&](const std::u32string& text) {
    Line l;
    l.text = trimRight(text);
    l.width = measure(l.text, ttfSize, bmScale, &l.left);
    out.push_back(std::move(l));
  };
  // Trailing spaces are not counted, as push() trims them too; a space at the end of a full line
  // never forces a break.
  auto fits = [&](const std::u32string& s) { return measure(trimRight(s), ttfSize, bmScale, nullptr) <= wrapWidth + kFitSlack; };
  size_t start = 0;
  // The comparison includes the size itself, so text ending in a line feed gets a last blank line:
  // "ab" and a line feed give two lines.
  while (start <= codepoints_.size()) {
    size_t end = codepoints_.find(U'\n', start);
    if (end == std::u32string::npos) end = codepoints_.size();
    const std::u32string paragraph = codepoints_.substr(start, end - start);
    start = end + 1;
    if (wrapWidth <= 0) {
      push(paragraph);
      continue;
    }
    std::u32string cur;
    for (const std::u32string& tok : tokens(paragraph, breakWithoutSpace_)) {
      if (fits(cur + tok)) {
        cur += tok;
        continue;
      }
      // Only spaces gathered so far make no line of their own here; if the token fits by itself,
      // it replaces them.
      if (!trimRight(cur).empty()) {
        push(cur);
        cur.clear();
      }
      if (fits(tok)) {
        cur = tok;
        continue;
      }
      // A word wider than the line: break it between characters.
      for (char32_t c : tok) {
        // The first character is taken even when it is too wide, so that a very narrow label still
        // gets one character per line instead of blank lines.
        if (cur.empty() || fits(cur + c)) {
          cur += c;
        } else {
          push(cur);
          // A space at the break is dropped rather than indenting the next line.
          cur = isSpace(c) ? std::u32string() : std::u32string(1, c);
        }
      }
    }
    // Done even when `cur` is empty, which keeps blank paragraphs as blank lines.
    push(cur);
  }
  // The loop makes one blank line for no text at all; removing it lets relayout() give such a
  // label no height.
  if (codepoints_.empty()) out.clear();
  return out;
}

void Label::relayout() {
  if (fontPath_.empty() && !bmfont_) return;
  const Pads p = pads();
  const float wrap = dimensions_.width > 0 ? dimensions_.width : maxLineWidth_;
  // The pads come off the wrap width so that rim and shadow fit as well. The result is kept at 1
  // or more because breakLines() takes 0 as no wrapping.
  const float innerWidth = wrap > 0 ? std::max(1.0f, wrap - p.left - p.right) : 0;
  // With RESIZE_HEIGHT a given height is ignored and the box follows the text.
  const bool fixedHeight = dimensions_.height > 0 && overflow_ != Overflow::RESIZE_HEIGHT;
  const int nominal = std::max(1, static_cast<int>(std::lround(fontSize_)));
  ttfSize_ = nominal;
  renderScale_ = bmfont_ ? bmScale_ : 1;

  if (overflow_ == Overflow::SHRINK && dimensions_.width > 0) {
    // Without a height the text stays on its lines and shrinks to the width.
    const float wrapAt = dimensions_.height > 0 ? innerWidth : 0;
    const float innerHeight = dimensions_.height - p.top - p.bottom;
    auto fits = [&](const std::vector<Line>& lines, float lineHeight) {
      for (const Line& l : lines)
        if (l.width > innerWidth + kFitSlack) return false;
      return dimensions_.height <= 0 || lines.size() * lineHeight <= innerHeight + kFitSlack;
    };
    if (!bmfont_) {
      // Goes down one size at a time and re-breaks the lines for each, since a smaller font may
      // wrap differently. If nothing fits, size 1 stays in place.
      for (int size = nominal; size >= 1; --size) {
        ttfSize_ = size;
        lines_ = breakLines(wrapAt, size, 1);
        if (fits(lines_, lineHeightFor(size, 1))) break;
      }
      renderScale_ = static_cast<float>(ttfSize_) / static_cast<float>(nominal);
    } else {
      lines_ = breakLines(wrapAt, 0, bmScale_);
      if (!fits(lines_, lineHeightFor(0, bmScale_))) {
        // Halves the range between a scale taken as small enough, 2 percent of normal, and the
        // normal one just found too big. Sixteen rounds narrow it 65536 times. `lo` moves only to
        // scales that fit, so the result is the largest fitting one tried, or the 2 percent when
        // none did.
        float lo = 0.02f * bmScale_, hi = bmScale_;
        for (int i = 0; i < 16; ++i) {
          const float mid = (lo + hi) / 2;
          if (fits(breakLines(wrapAt, 0, mid), lineHeightFor(0, mid)))
            lo = mid;
          else
            hi = mid;
        }
        renderScale_ = lo;
        lines_ = breakLines(wrapAt, 0, lo);
      }
    }
  } else {
    lines_ = breakLines(innerWidth, ttfSize_, renderScale_);
  }

  // Measured only now, because shrinking may have changed the size or scale.
  lineHeight_ = lineHeightFor(ttfSize_, renderScale_);
  float blockWidth = 0;
  for (const Line& l : lines_) blockWidth = std::max(blockWidth, l.width);
  const float blockHeight = lines_.size() * lineHeight_;
  const float width = dimensions_.width > 0 ? dimensions_.width : (lines_.empty() ? 0 : blockWidth + p.left + p.right);
  const float height = fixedHeight ? dimensions_.height : (lines_.empty() ? 0 : blockHeight + p.top + p.bottom);
  setContentSize(Size(width, height));
  // Must follow the lines, line height and content size, all of which it reads.
  if (bmfont_) buildGlyphQuads(p);
  pictureStale_ = true;
}

// Where line i starts (node space x) and where the text block's top is (from the box's top).
static float alignX(TextHAlignment h, float innerLeft, float innerWidth, float lineWidth) {
  switch (h) {
    case TextHAlignment::CENTER: return innerLeft + (innerWidth - lineWidth) / 2;
    case TextHAlignment::RIGHT: return innerLeft + innerWidth - lineWidth;
    default: return innerLeft;
  }
}

static float alignTop(TextVAlignment v, float innerHeight, float blockHeight) {
  // Negative for a centred or bottom-aligned block taller than the box, whose first lines then
  // rise above the top.
  switch (v) {
    case TextVAlignment::CENTER: return (innerHeight - blockHeight) / 2;
    case TextVAlignment::BOTTOM: return innerHeight - blockHeight;
    default: return 0;
  }
}

void Label::buildGlyphQuads(const Pads& p) {
  // One list per page, so that draw() can pass each page's bitmap with its own quads.
  glyphQuads_.assign(pages_.size(), {});
  const float s = renderScale_;
  const float w = contentSize_.width, h = contentSize_.height;
  const float innerWidth = w - p.left - p.right, innerHeight = h - p.top - p.bottom;
  const float top = alignTop(vAlign_, innerHeight, lines_.size() * lineHeight_);
  for (size_t i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    // Node space has y upwards while lines are counted downwards, so the position is taken from
    // the height.
    const float lineTop = h - p.top - top - i * lineHeight_;
    // Adding `left` puts the leftmost drawn edge, not the pen, on the aligned position.
    float pen = alignX(hAlign_, p.left, innerWidth, line.width) + line.left;
    char32_t prev = 0;
    bool any = false;
    for (char32_t c : line.text) {
      const BMGlyph* g = bmfont_->glyph(c);
      if (!g) continue;
      // The pen must advance exactly as in measure(), scale included; otherwise line widths and
      // alignment no longer match what is drawn.
      if (any) pen += (bmfont_->kerningBetween(prev, c) + additionalKerning_) * s;
      prev = c;
      any = true;
      // Glyphs without area, such as a space, only move the pen.
      if (g->width > 0 && g->height > 0 && g->page < static_cast<int>(pages_.size())) {
        const float x0 = pen + g->xoffset * s, y1 = lineTop - g->yoffset * s;
        const float x1 = x0 + g->width * s, y0 = y1 - g->height * s;
        const float u0 = g->x + imageOffset_.x, v0 = g->y + imageOffset_.y;
        const float u1 = u0 + g->width, v1 = v0 + g->height;
        TexturedQuad q;
        q.corners[0] = {x0, y0};
        q.corners[1] = {x1, y0};
        q.corners[2] = {x1, y1};
        q.corners[3] = {x0, y1};
        // Corners run anticlockwise from the bottom left, but texel rows count from the top, so
        // the bottom corners take v1. The texel rectangle is not scaled; the corners carry the
        // scale.
        q.texels[0] = {u0, v1};
        q.texels[1] = {u1, v1};
        q.texels[2] = {u1, v0};
        q.texels[3] = {u0, v0};
        glyphQuads_[g->page].push_back(q);
      }
      pen += g->xadvance * s;
    }
  }
}

// ---- Drawing

void Label::paintPicture() {
  // Cleared before anything can fail, so a label that cannot be painted is not tried again on
  // every frame.
  pictureStale_ = false;
  picture_.reset();
  // Rounded up so that a fractional size loses no part of the last row or column.
  const int w = static_cast<int>(std::ceil(contentSize_.width)), h = static_cast<int>(std::ceil(contentSize_.height));
  if (w <= 0 || h <= 0 || lines_.empty()) return;
  TTF_Font* font = openFont(fontPath_, ttfSize_);
  TTF_Font* outlined = outline_ ? openFont(fontPath_, ttfSize_, outlineWidth_) : nullptr;
  if (!font) return;
  const Pads p = pads();
  // The outlined mask starts this much further left and up than the plain one, so both are centred
  // on the same glyphs. If the outlined font cannot be opened, the text is drawn without a rim.
  const int o = outlined ? outlineWidth_ : 0;
  const float innerWidth = contentSize_.width - p.left - p.right, innerHeight = contentSize_.height - p.top - p.bottom;
  const float top = p.top + alignTop(vAlign_, innerHeight, lines_.size() * lineHeight_);
  Bitmap pic = makeBitmap(w, h);
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].text.empty()) continue;
    const std::string utf8 = encodeUtf8(lines_[i].text);
    const int x = static_cast<int>(std::lround(alignX(hAlign_, p.left, innerWidth, lines_[i].width)));
    const int y = static_cast<int>(std::lround(top + i * lineHeight_));
    SurfacePtr body = renderMask(font, utf8);
    SurfacePtr rim = outlined ? renderMask(outlined, utf8) : nullptr;
    if (shadow_) {
      const int sx = static_cast<int>(std::lround(shadowOffset_.width)), sy = static_cast<int>(std::lround(shadowOffset_.height));
      // The shadow takes the shape of the rim when there is one. Picture rows count downwards, so
      // the upward offset `sy` is subtracted.
      compositeMask(pic, rim ? rim.get() : body.get(), x - o + sx, y - o - sy, shadowColor_);
    }
    if (rim) compositeMask(pic, rim.get(), x - o, y - o, outlineColor_);
    // Last of the three, so that the text lies above its own rim and shadow.
    compositeMask(pic, body.get(), x, y, textColor_);
  }
  // Has to happen before the bitmap is moved into the texture.
  updateOpaque(pic);
  picture_ = Texture2D::createWithBitmap(std::move(pic));
}

void Label::draw(Renderer& renderer, const VisitState& state) {
  if (bmfont_) {
    const Color4B color(static_cast<uint8_t>(state.color.r * textColor_.r / 255), static_cast<uint8_t>(state.color.g * textColor_.g / 255),
                        static_cast<uint8_t>(state.color.b * textColor_.b / 255),
                        static_cast<uint8_t>(state.opacity * textColor_.a / 255));
    if (shadow_) {
      const AffineTransform shifted = state.toScene.concat({1, 0, 0, 1, shadowOffset_.width, shadowOffset_.height});
      Color4B sc = shadowColor_;
      sc.a = static_cast<uint8_t>(sc.a * state.opacity / 255);
      // The shadows of all pages go down before any text, so no glyph is covered by a neighbour's
      // shadow.
      for (size_t i = 0; i < pages_.size(); ++i)
        renderer.drawQuads(pages_[i]->getBitmap(), shifted, glyphQuads_[i].data(), static_cast<int>(glyphQuads_[i].size()), sc);
    }
    for (size_t i = 0; i < pages_.size(); ++i)
      renderer.drawQuads(pages_[i]->getBitmap(), state.toScene, glyphQuads_[i].data(), static_cast<int>(glyphQuads_[i].size()),
                         color);
    return;
  }
  // Painting waits until here, so several setter calls between two frames cost one repaint.
  if (pictureStale_) paintPicture();
  if (!picture_) return;
  const float pw = static_cast<float>(picture_->getPixelsWide()), ph = static_cast<float>(picture_->getPixelsHigh());
  // The picture hangs from the top edge, and what rounding up added falls below and to the right:
  // a content height of 20.4 gives 21 rows, the lowest ending at -0.6.
  const float top = contentSize_.height;
  TexturedQuad q;
  q.corners[0] = {0, top - ph};
  q.corners[1] = {pw, top - ph};
  q.corners[2] = {pw, top};
  q.corners[3] = {0, top};
  q.texels[0] = {0, ph};
  q.texels[1] = {pw, ph};
  q.texels[2] = {pw, 0};
  q.texels[3] = {0, 0};
  // The label's own colours are already in the picture; only the inherited tint and opacity are
  // applied here, so fading needs no repaint.
  renderer.drawQuads(picture_->getBitmap(), state.toScene, &q, 1, Color4B(state.color, state.opacity));
}

void Label::dumpFields(nlohmann::ordered_json& out) const { out["text"] = text_; }

}  // namespace engine
