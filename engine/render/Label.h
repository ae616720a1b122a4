#pragma once
// Text: TrueType fonts (a file, or the system font) drawn through SDL_ttf, or bitmap fonts (.fnt).
//
// The content size is measured when the text or its layout changes, before anything is drawn,
// and always holds every drawn pixel: outline and shadow widen the box, and text that does not
// fit a fixed box is cut at its edges. A TrueType label renders its text into a picture only when
// something changed; a bitmap-font label draws its glyphs straight from the font's pages.
//
// Lines break at '\n' and, with a width (dimensions or maximum line width), between words; a
// word longer than the width, and text without spaces (CJK), breaks between characters.
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/BMFont.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

class Label : public Node {
 public:
  // NONE and CLAMP cut text at a fixed box; SHRINK makes the text smaller until it fits the box
  // (one line fitted to the width when the box has no height); RESIZE_HEIGHT grows the box.
  enum class Overflow { NONE, CLAMP, SHRINK, RESIZE_HEIGHT };

  // An empty label in the system font at 20 points.
  static Label* create();
  // Null when the font file cannot be opened.
  static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                              const Size& dimensions = Size(), TextHAlignment hAlign = TextHAlignment::LEFT,
                              TextVAlignment vAlign = TextVAlignment::TOP);
  // `fontName` names a font among the resources' fonts; anything else gets the system font.
  static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                     const Size& dimensions = Size(), TextHAlignment hAlign = TextHAlignment::LEFT,
                                     TextVAlignment vAlign = TextVAlignment::TOP);
  // Null when the font or its pages cannot be read.
  static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                 TextHAlignment hAlign = TextHAlignment::LEFT, int maxLineWidth = 0,
                                 const Vec2& imageOffset = Vec2());
  bool init() override;
  bool initWithTTF(const std::string& text, const std::string& fontPath, float fontSize, const Size& dimensions,
                   TextHAlignment hAlign, TextVAlignment vAlign);
  bool initWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlign, int maxLineWidth,
                      const Vec2& imageOffset);

  // ---- Text (UTF-8)
  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  // Characters, not bytes.
  int getStringLength() const { return static_cast<int>(codepoints_.size()); }
  int getStringNumLines() const { return static_cast<int>(lines_.size()); }

  // ---- Font (TrueType labels)
  void setSystemFontSize(float size);
  float getSystemFontSize() const { return fontSize_; }
  float getTTFFontSize() const { return fontSize_; }
  // Draws a bitmap font at `size` points instead of the size it was made for.
  void setBMFontSize(float size);
  // Points between the tops of two lines at the current size (after shrinking).
  float getLineHeight() const { return lineHeight_; }

  // ---- Look
  void setTextColor(const Color4B& color);
  const Color4B& getTextColor() const { return textColor_; }
  // A glyph outline `width` points wide around TrueType text.
  void enableOutline(const Color4B& color, int width = 1);
  // A copy of the text in `color`, moved by `offset` (y up); blur is not supported (0).
  void enableShadow(const Color4B& color = Color4B(0, 0, 0, 255), const Size& offset = Size(2, -2), int blurRadius = 0);
  void disableEffect();

  // ---- Layout
  // A fixed box (0 leaves that side free: width 0 means no wrapping, height 0 fits the lines).
  void setDimensions(float width, float height);
  const Size& getDimensions() const { return dimensions_; }
  void setWidth(float width) { setDimensions(width, dimensions_.height); }
  // Wraps at this width without fixing the box.
  void setMaxLineWidth(float width);
  float getMaxLineWidth() const { return maxLineWidth_; }
  void setAlignment(TextHAlignment h) { setAlignment(h, vAlign_); }
  void setAlignment(TextHAlignment h, TextVAlignment v);
  void setHorizontalAlignment(TextHAlignment h) { setAlignment(h, vAlign_); }
  void setVerticalAlignment(TextVAlignment v) { setAlignment(hAlign_, v); }
  TextHAlignment getHorizontalAlignment() const { return hAlign_; }
  TextVAlignment getVerticalAlignment() const { return vAlign_; }
  void setLineBreakWithoutSpace(bool on);
  // Extra points between characters of a bitmap-font label.
  void setAdditionalKerning(float points);
  float getAdditionalKerning() const { return additionalKerning_; }
  void setOverflow(Overflow overflow);
  Overflow getOverflow() const { return overflow_; }
  // The scale the text is drawn at: the bitmap font's size scale, times what SHRINK settled on.
  float getRenderScale() const { return renderScale_; }

  bool isBitmapFont() const { return bmfont_ != nullptr; }

  void draw(Renderer& renderer, const VisitState& state) override;
  void dumpFields(nlohmann::ordered_json& out) const override;

 private:
  struct Line {
    std::u32string text;
    float width = 0;  // drawn extent in points
    float left = 0;   // how far the drawn extent starts before the pen (bitmap glyph offsets)
  };
  struct Pads {
    float left = 0, right = 0, top = 0, bottom = 0;
  };

  void relayout();
  Pads pads() const;
  // Breaks the text into lines at `wrapWidth` (0: only at '\n') for the font size or scale.
  std::vector<Line> breakLines(float wrapWidth, int ttfSize, float bmScale) const;
  float measure(const std::u32string& run, int ttfSize, float bmScale, float* left) const;
  float lineHeightFor(int ttfSize, float bmScale) const;
  void buildGlyphQuads(const Pads& p);
  void paintPicture();

  // Font
  std::string fontPath_;  // TrueType labels
  float fontSize_ = 20;
  const BMFontConfig* bmfont_ = nullptr;
  std::vector<RefPtr<Texture2D>> pages_;
  Vec2 imageOffset_;
  float bmScale_ = 1;

  // Text and layout
  std::string text_;
  std::u32string codepoints_;
  Size dimensions_;
  float maxLineWidth_ = 0;
  TextHAlignment hAlign_ = TextHAlignment::LEFT;
  TextVAlignment vAlign_ = TextVAlignment::TOP;
  bool breakWithoutSpace_ = false;
  float additionalKerning_ = 0;
  Overflow overflow_ = Overflow::NONE;

  // Look
  Color4B textColor_{255, 255, 255, 255};
  bool outline_ = false;
  Color4B outlineColor_;
  int outlineWidth_ = 0;
  bool shadow_ = false;
  Color4B shadowColor_;
  Size shadowOffset_;

  // Results of the last layout
  std::vector<Line> lines_;
  int ttfSize_ = 20;  // after shrinking
  float renderScale_ = 1;
  float lineHeight_ = 0;
  std::vector<std::vector<TexturedQuad>> glyphQuads_;  // bitmap fonts, by page
  RefPtr<Texture2D> picture_;                         // TrueType text, drawn on demand
  bool pictureStale_ = true;
};

}  // namespace engine
