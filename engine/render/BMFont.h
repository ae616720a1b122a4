#pragma once
// Bitmap fonts in the text .fnt format: "info", "common", "page", "char" and "kerning" lines of
// key=value pairs, with the glyphs drawn on page pictures beside the file.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct BMGlyph {
  int x = 0, y = 0, width = 0, height = 0;  // on the page, origin top-left
  int xoffset = 0, yoffset = 0;             // from the pen and the line's top
  int xadvance = 0;
  int page = 0;
};

struct BMFontConfig {
  std::string path;
  int size = 0;  // the size it was drawn at ("info size")
  int lineHeight = 0;
  int base = 0;
  std::vector<std::string> pages;  // full paths, by page id
  std::unordered_map<char32_t, BMGlyph> glyphs;
  std::unordered_map<uint64_t, int> kerning;

  const BMGlyph* glyph(char32_t c) const {
    auto it = glyphs.find(c);
    return it == glyphs.end() ? nullptr : &it->second;
  }
  int kerningBetween(char32_t first, char32_t second) const {
    auto it = kerning.find(static_cast<uint64_t>(first) << 32 | second);
    return it == kerning.end() ? 0 : it->second;
  }
};

// Parses a font description. False (and a log line) when it has no "common" line, no page, a
// page without a file, or a page name that leaves the font's folder; glyphs with impossible
// values, or on a page the font does not have, are skipped.
bool parseBMFont(const std::string& text, const std::string& folder, BMFontConfig& out);
// The font of a file, parsed once and kept; null when it cannot be read or parsed.
const BMFontConfig* loadBMFont(const std::string& file);

}  // namespace engine
