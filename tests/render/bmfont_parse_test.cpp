// Bitmap-font descriptions are read at the edge: whatever a .fnt file says, the font that comes
// out names only pages it has, inside its folder, and only glyphs that fit them.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/render/BMFont.h"

namespace {

const std::string kHead =
    "info face=\"numbers\" size=40\n"
    "common lineHeight=51 base=38 scaleW=512 scaleH=512 pages=1\n"
    "page id=0 file=\"numbers.png\"\n";

std::string glyph(const std::string& fields) { return "char id=65 " + fields + "\n"; }

TEST(BMFontParseTest, WhatAFileSaysIsCheckedBeforeAnyFontIsMade) {
  struct Case {
    const char* name;
    std::string text;
    bool ok;
    size_t pages;
    size_t glyphs;
  };
  const std::string good = "x=0 y=0 width=10 height=20 xoffset=0 yoffset=2 xadvance=12 page=0";
  const Case cases[] = {
      {"a plain font", kHead + glyph(good), true, 1, 1},
      {"a page in a folder of its own", "common lineHeight=5 pages=1\npage id=0 file=\"pics/n.png\"\n", true, 1, 0},
      {"a page that climbs out", "common lineHeight=5 pages=1\npage id=0 file=\"../n.png\"\n", false, 0, 0},
      // "2x" is no number: the count stays one page, and the second page is dropped.
      {"a count with a unit", "common lineHeight=5 pages=2x\npage id=0 file=\"a.png\"\npage id=1 file=\"b.png\"\n",
       true, 1, 0},
      {"a count of no pages", "common lineHeight=5 pages=0\npage id=0 file=\"a.png\"\n", true, 1, 0},
      {"a page missing between two", "common lineHeight=5 pages=3\npage id=0 file=\"a.png\"\npage id=2 file=\"c.png\"\n",
       false, 0, 0},
      {"a glyph on a page the font lacks", kHead + glyph("x=0 y=0 width=1 height=1 xadvance=1 page=3"), true, 1, 0},
      {"a glyph past the end of int", kHead + glyph("x=2147483000 y=0 width=2147483000 height=1 xadvance=1 page=0"),
       true, 1, 0},
      {"an offset at the bottom of int", kHead + glyph("x=0 y=0 width=1 height=1 xoffset=-2147483648 xadvance=1"),
       true, 1, 0},
      {"a half-number in a glyph", kHead + glyph("x=0 y=0 width=1 height=1 xadvance=1 page=0abc"), true, 1, 1},
      {"no common line", "page id=0 file=\"a.png\"\n", false, 0, 0},
  };
  engine::setLogToStderr(false);
  for (const Case& c : cases) {
    engine::BMFontConfig font;
    EXPECT_EQ(engine::parseBMFont(c.text, "/fonts/", font), c.ok) << c.name;
    if (!c.ok) continue;
    EXPECT_EQ(font.pages.size(), c.pages) << c.name;
    EXPECT_EQ(font.glyphs.size(), c.glyphs) << c.name;
    for (const auto& [id, g] : font.glyphs) EXPECT_LT(static_cast<size_t>(g.page), font.pages.size()) << c.name;
  }
  engine::setLogToStderr(true);
}

}  // namespace
