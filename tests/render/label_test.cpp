// Labels: measured boxes that hold every drawn pixel, outlines, shadows, wrapping, alignment,
// bitmap fonts with kerning, scale and shrink-to-fit, UTF-8 text.
#include <nlohmann/json.hpp>

#include <fstream>

#include "RenderFixture.h"
#include "engine/render/Font.h"
#include "engine/render/Label.h"

using namespace engine;
using namespace render_test;

namespace {

// Builds labels, reads their measured size and compares it with the ink of the drawn frame. show()
// pins a label's bottom-left corner to (50, 300), and the pixel positions and box checks in the
// tests count from there. expectInkInsideBox() also needs that label to be the only thing drawn on
// a black ground. Tests with the system font lean on bounds and relations, since its glyph shapes
// are not fixed here, while BMFontTest writes its own font of coloured squares and can name exact
// pixels.
class LabelTest : public RenderTest {
 protected:
  // Puts the label's bottom-left corner at (50, 300) and draws.
  Label* show(Label* l) {
    // ASSERT_NE cannot be used in a function that returns a value, so the test goes on after a
    // failure here; pass a label that is not null.
    EXPECT_NE(l, nullptr);
    l->setAnchorPoint({0, 0});
    l->setPosition(50, 300);
    scene->addChild(l);
    draw();
    return l;
  }
  // The ink stays inside the label's box.
  void expectInkInsideBox(Label* l) {
    Box b = inkBox();
    // An empty box has x0 = 1e9 and x1 = -1e9 and would pass all four checks below, so a label
    // that draws nothing has to be caught here.
    ASSERT_FALSE(b.empty());
    const Size s = l->getContentSize();
    EXPECT_GE(b.x0, 50);
    EXPECT_GE(b.y0, 300);
    EXPECT_LE(b.x1, 50 + s.width);
    EXPECT_LE(b.y1, 300 + s.height);
  }
  std::string font() { return systemFontFile(); }
};

// One row of the look test. Dimensions of {} let the text set its own box; a height of 0 with a
// width, as in {120, 0}, wraps at the width and leaves the height open.
struct LookCase {
  const char* name;
  bool outline, shadow;
  Size dimensions;
  TextHAlignment h;
  TextVAlignment v;
  const char* text;
};

class LabelLookTest : public LabelTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(LabelLookTest, DrawnPixelsStayInsideTheMeasuredBox) {
  const LookCase& c = GetParam();
  Label* l = Label::createWithTTF(c.text, font(), 24, c.dimensions, c.h, c.v);
  ASSERT_NE(l, nullptr);
  if (c.outline) l->enableOutline(Color4B(255, 0, 0, 255), 3);
  if (c.shadow) l->enableShadow(Color4B(0, 0, 255, 255), Size(4, -4));
  // Taken after the outline and shadow are switched on, so the box must already have room for the
  // 3 point rim and the shadow 4 points right and down.
  const Size measured = l->getContentSize();  // before any drawing
  EXPECT_GT(measured.width, 0);
  EXPECT_GT(measured.height, 0);
  show(l);
  // Drawing must not change the size, or a layout made before the first frame would be wrong after
  // it.
  EXPECT_EQ(l->getContentSize(), measured);
  expectInkInsideBox(l);
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. Texts such as "Jq|gy" have tails that test the lower edge.
INSTANTIATE_TEST_SUITE_P(
    Cases, LabelLookTest,
    ::testing::Values(LookCase{"plain", false, false, {}, TextHAlignment::LEFT, TextVAlignment::TOP, "Level 12 - gold!"},
                      LookCase{"outline", true, false, {}, TextHAlignment::LEFT, TextVAlignment::TOP, "Jq|gy"},
                      LookCase{"shadow", false, true, {}, TextHAlignment::LEFT, TextVAlignment::TOP, "Shadowed"},
                      LookCase{"both", true, true, {}, TextHAlignment::CENTER, TextVAlignment::TOP, "gjpqy WM"},
                      LookCase{"wrappedBox", true, false, {120, 0}, TextHAlignment::CENTER, TextVAlignment::TOP,
                               "a longer sentence that has to wrap over lines"},
                      LookCase{"tooLongForTheBox", false, false, {80, 30}, TextHAlignment::RIGHT, TextVAlignment::BOTTOM,
                               "more text than this small box can hold at all"},
                      LookCase{"multiline", false, true, {}, TextHAlignment::RIGHT, TextVAlignment::CENTER,
                               "first\nsecond line\n3"}),
    [](const ::testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });

TEST_F(LabelTest, OutlineAndTextColoursBothAppear) {
  Label* l = Label::createWithTTF("OUTLINE", font(), 32);
  l->setTextColor(Color4B(255, 255, 255, 255));
  l->enableOutline(Color4B(255, 0, 0, 255), 2);
  show(l);
  // The tolerance of 40 lets in slightly blended pixels but keeps red, white and blue well apart.
  EXPECT_GT(count(kRed, 40), 100);
  EXPECT_GT(count(kWhite, 40), 100);
  EXPECT_EQ(count(kBlue, 40), 0);
}

TEST_F(LabelTest, ShadowAppearsOnTheOffsetSide) {
  Label* l = Label::createWithTTF("I", font(), 40);
  l->enableShadow(Color4B(0, 0, 255, 255), Size(6, -6));
  show(l);
  // The right and bottom edges are compared because the shadow sticks out there; the text can
  // cover its other edges.
  Box blue = inkBox(kBlue, 30), white = inkBox(kWhite, 30);
  ASSERT_FALSE(blue.empty());
  ASSERT_FALSE(white.empty());
  EXPECT_NEAR(blue.x1 - white.x1, 6, 1);  // right of the text ...
  EXPECT_NEAR(white.y0 - blue.y0, 6, 1);  // ... and below it
}

// The loading tip's look: white text, a dark orange outline and a black shadow down and to the
// right, on a grey ground. Each colour is drawn as given, and the shadow is the outlined text's.
TEST_F(LabelTest, OutlineAndShadowAreDrawnInTheirOwnColours) {
  // The shadow is black, so the ground must not be, or count(kBlack) would count the background.
  const Color4B ground(90, 90, 90, 255), rim(120, 29, 4, 255);
  director()->setClearColor(ground);
  Label* l = Label::createWithTTF("LOADING", font(), 40);
  l->setTextColor(kWhite);
  l->enableOutline(rim, 2);
  l->enableShadow(kBlack, Size(3, -3));
  show(l);
  EXPECT_GT(count(kWhite, 8), 600);
  EXPECT_GT(count(rim, 8), 600);
  EXPECT_GT(count(kBlack, 8), 400);
  // Nothing else strong: no default outline or shadow colour creeps in.
  EXPECT_EQ(count(kRed, 60), 0);
  EXPECT_EQ(count(kBlue, 60), 0);
  const Box outline = inkBox(rim, 8), shadow = inkBox(kBlack, 8);
  ASSERT_FALSE(outline.empty());
  ASSERT_FALSE(shadow.empty());
  // The shadow must be that of the text with its rim. A shadow of the bare letters would end only
  // 3 - 2 = 1 point beyond the outline and fail.
  EXPECT_NEAR(shadow.x1 - outline.x1, 3, 1);
  EXPECT_NEAR(outline.y0 - shadow.y0, 3, 1);
  EXPECT_NEAR(shadow.x0 - outline.x0, 3, 1);
}

TEST_F(LabelTest, WrappingFollowsTheBoxWidthAndBreaksLongWords) {
  Label* l = Label::createWithTTF("one two three four five six", font(), 20, Size(90, 0));
  EXPECT_FLOAT_EQ(l->getContentSize().width, 90);
  EXPECT_GT(l->getStringNumLines(), 2);
  // With the height left open the box is exactly as tall as its lines.
  EXPECT_FLOAT_EQ(l->getContentSize().height, l->getStringNumLines() * l->getLineHeight());
  // One word wider than 90 points, with no space to break at, so it has to be split between
  // characters.
  l->setString("averyveryverylongwordwithoutanyspace");
  EXPECT_GT(l->getStringNumLines(), 1);
  show(l);
  expectInkInsideBox(l);
}

TEST_F(LabelTest, HorizontalAlignmentMovesTheLineWithinTheBox) {
  float left = 0, centre = 0, right = 0;
  for (TextHAlignment h : {TextHAlignment::LEFT, TextHAlignment::CENTER, TextHAlignment::RIGHT}) {
    // Without this the ink box would also cover the label of the round before.
    scene->removeAllChildren();
    Label* l = show(Label::createWithTTF("ab", font(), 20, Size(200, 40), h, TextVAlignment::TOP));
    Box b = inkBox();
    // The ink's centre counted from the box's left edge. The conditional below names a variable,
    // not a value, so the assignment stores into the one for this alignment.
    const float mid = (b.x0 + b.x1) / 2 - 50;
    (h == TextHAlignment::LEFT ? left : h == TextHAlignment::CENTER ? centre : right) = mid;
    if (h == TextHAlignment::LEFT) {
      EXPECT_LT(b.x0 - 50, 5);
    }
    if (h == TextHAlignment::RIGHT) {
      EXPECT_GT(b.x1 - 50, l->getContentSize().width - 5);
    }
  }
  // Half of the 200 point box.
  EXPECT_NEAR(centre, 100, 3);
  EXPECT_LT(left, centre);
  EXPECT_GT(right, centre);
}

TEST_F(LabelTest, ShrinkFitsTextIntoItsBox) {
  Label* l = Label::createWithTTF("a fairly long line of text", font(), 30, Size(120, 0));
  l->setOverflow(Label::Overflow::SHRINK);
  // The text is too wide for 120 points at size 30. Shrinking has to scale it down and keep it on
  // one line instead of wrapping it.
  EXPECT_LT(l->getRenderScale(), 1);
  EXPECT_EQ(l->getStringNumLines(), 1);
  show(l);
  expectInkInsideBox(l);
  EXPECT_GT(inkBox().x1 - inkBox().x0, 80);  // shrunk to the width, not to nothing
}

TEST_F(LabelTest, TextIsUtf8AndWideScriptsWrapWithoutSpaces) {
  Label* l = Label::createWithTTF("héllo 世界", font(), 20);
  // Characters are counted, not bytes: 5 + 1 + 2 = 8, though the text takes 13 bytes in UTF-8.
  EXPECT_EQ(l->getStringLength(), 8);
  l->setString("世界世界世界世界世界世界世界世界");
  l->setDimensions(80, 0);
  EXPECT_GT(l->getStringNumLines(), 1);
  EXPECT_FALSE(Label::createWithTTF("\xff\xfe broken", font(), 20) == nullptr);  // bad bytes become U+FFFD
}

TEST_F(LabelTest, ChangingTheStringRemeasures) {
  Label* l = Label::createWithTTF("1", font(), 20);
  const float one = l->getContentSize().width;
  l->setString("1000000");
  // Seven digits against one; the factor of 4 leaves room for fonts with uneven digit widths.
  EXPECT_GT(l->getContentSize().width, 4 * one);
  l->setString("");
  // Empty text has no box at all, not one that is a line high.
  EXPECT_EQ(l->getContentSize(), Size(0, 0));
  nlohmann::ordered_json j;
  l->setString("Score");
  l->dumpFields(j);
  EXPECT_EQ(j["text"], "Score");
}

TEST_F(LabelTest, SystemFontFallsBackForUnknownNames) {
  Label* l = Label::createWithSystemFont("Hello", "Arial", 20);
  // A label must come back whether or not the machine has a font of that name. A font file that
  // does not exist gives null instead.
  ASSERT_NE(l, nullptr);
  EXPECT_GT(l->getContentSize().width, 20);
  EXPECT_EQ(Label::createWithTTF("x", dir + "none.ttf", 20), nullptr);
}

// ---- Bitmap fonts

class BMFontTest : public LabelTest {
 protected:
  // "A" red and "B" blue, 10 x 10 each, advance 12, line height 14; kerning A->B is -2.
  std::string writeFont() {
    // The squares must match the char lines below: A at x 0 to 9, B at 12 to 21, clear elsewhere.
    // The space has no picture, only an advance of 6.
    writePNG("font.png", 32, 16, [](int x, int y) {
      if (y < 10 && x < 10) return kRed;
      if (y < 10 && x >= 12 && x < 22) return kBlue;
      return kClear;
    });
    // The stream closes when this function returns, so the text is on disk before a label opens
    // it.
    std::ofstream out(dir + "font.fnt");
    out << "info face=\"test\" size=14 bold=0\n"
           "common lineHeight=14 base=11 scaleW=32 scaleH=16 pages=1 packed=0\n"
           "page id=0 file=\"font.png\"\n"
           "chars count=3\n"
           "char id=65 x=0 y=0 width=10 height=10 xoffset=1 yoffset=2 xadvance=12 page=0 chnl=15\n"
           "char id=66 x=12 y=0 width=10 height=10 xoffset=1 yoffset=2 xadvance=12 page=0 chnl=15\n"
           "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=6 page=0 chnl=15\n"
           "kernings count=1\n"
           "kerning first=65 second=66 amount=-2\n";
    return dir + "font.fnt";
  }
};

TEST_F(BMFontTest, GlyphsLandAtTheirAdvancesWithKerning) {
  Label* l = Label::createWithBMFont(writeFont(), "AAB");
  ASSERT_NE(l, nullptr);
  // A at 0, A at 12, B at 24 - 2: the last glyph ends at 22 + 1 + 10 = 33; the pen at 34.
  EXPECT_FLOAT_EQ(l->getContentSize().width, 34);
  EXPECT_FLOAT_EQ(l->getContentSize().height, 14);
  show(l);
  // The second A ends at 23, where B begins. They touch without overlapping, so all 2 x 100 red
  // pixels remain visible.
  EXPECT_EQ(count(kRed), 200);
  EXPECT_EQ(count(kBlue), 100);
  // xoffset 1 moves the glyph right and yoffset 2 moves it down from the line's top at 314, so its
  // top row is the one from 311 to 312.
  EXPECT_COLOR(at(50 + 1, 300 + 14 - 2 - 1), kRed);  // first glyph's top-left texel
  EXPECT_COLOR(at(50 + 23, 300 + 5), kBlue);
  // The second A covers 13 to 23. Without kerning B would start at 25 and leave a gap.
  EXPECT_COLOR(at(50 + 22, 300 + 5), kRed);   // kerning pulls B against the second A
  EXPECT_COLOR(at(50 + 12, 300 + 5), kBlack);  // the gap between the As
  expectInkInsideBox(l);
}

TEST_F(BMFontTest, AdditionalKerningAndScaleWiden) {
  Label* l = Label::createWithBMFont(writeFont(), "AAA");
  const float plain = l->getContentSize().width;
  l->setAdditionalKerning(3);
  // Three glyphs have two gaps, 2 x 3 = 6, so nothing is added after the last.
  EXPECT_FLOAT_EQ(l->getContentSize().width, plain + 6);
  l->setAdditionalKerning(0);
  // The font's own size is 14, so 28 doubles everything: the width here and the 20 x 20 squares
  // counted below.
  l->setBMFontSize(28);
  EXPECT_FLOAT_EQ(l->getContentSize().width, plain * 2);
  show(l);
  EXPECT_EQ(count(kRed), 3 * 20 * 20);
}

TEST_F(BMFontTest, AlignmentAndLineBreaksWithoutSpaces) {
  Label* l = Label::createWithBMFont(writeFont(), "AB\nA", TextHAlignment::RIGHT);
  EXPECT_EQ(l->getStringNumLines(), 2);
  show(l);
  // The short second line is pushed right: its glyph ends where the first line's B does.
  Box b = inkBox();
  // A glyph's ink ends at 1 + 10 = 11 of its advance of 12, which leaves one point free at the
  // right.
  EXPECT_FLOAT_EQ(b.x1, 50 + l->getContentSize().width - 1);
  // The first line is 12 - 2 + 12 = 22 wide and the second 12, so the second A moves right by 10
  // and covers 11 to 21. Aligned left it would end at 11 and this pixel would be black.
  EXPECT_COLOR(at(50 + 14, 300 + 5), kRed);

  l->setString("ABABAB");
  l->setMaxLineWidth(30);
  // "AB" is 22 wide and a third glyph would make it 34, over the limit of 30, so two characters go
  // on a line.
  EXPECT_EQ(l->getStringNumLines(), 3);  // no spaces, broken between characters
  l->setLineBreakWithoutSpace(true);
  EXPECT_EQ(l->getStringNumLines(), 3);
}

TEST_F(BMFontTest, ShrinkOverflowFitsTheBox) {
  Label* l = Label::createWithBMFont(writeFont(), "AB AB AB AB");
  // On one line the text needs 4 x 22 + 3 x 6 = 106 points, far more than the 40 given.
  l->setDimensions(40, 20);
  l->setOverflow(Label::Overflow::SHRINK);
  EXPECT_LT(l->getRenderScale(), 1);
  // Shrinking scales the text, not the box, which keeps the size it was given.
  EXPECT_EQ(l->getContentSize(), Size(40, 20));
  show(l);
  expectInkInsideBox(l);
  EXPECT_GT(count(kRed, 60), 0);
}

TEST_F(BMFontTest, BadFontFilesAreRefused) {
  {
    // The inner block closes the stream, so the file is complete before the label reads it. Its
    // page lies outside the font's folder.
    std::ofstream out(dir + "escape.fnt");
    out << "common lineHeight=14\npage id=0 file=\"../../etc/x.png\"\n";
  }
  EXPECT_EQ(Label::createWithBMFont(dir + "escape.fnt", "A"), nullptr);
  {
    std::ofstream out(dir + "nopage.fnt");
    out << "common lineHeight=14\nchar id=65 x=0 y=0 width=1 height=1 xadvance=1\n";
  }
  // A glyph without any page line has no picture to come from, so no label is made.
  EXPECT_EQ(Label::createWithBMFont(dir + "nopage.fnt", "A"), nullptr);
  EXPECT_EQ(Label::createWithBMFont(dir + "missing.fnt", "A"), nullptr);
}

}  // namespace
