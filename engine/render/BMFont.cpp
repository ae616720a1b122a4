/*
 * Turns the text of a .fnt file into glyph, kerning and page tables, and caches the result by full
 * path. loadBMFont() resolves and reads the file, then parseBMFont() splits each line into a tag
 * and values and fills the config. Broken glyph and kerning lines are dropped one by one, while a
 * missing common line, a missing page or a page name outside the folder fails the whole font. Page
 * checks that depend on the full set of lines wait until the loop has ended.
 */
#include "engine/render/BMFont.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"

namespace engine {
namespace {

constexpr int kMaxPages = 16;
constexpr int kMaxExtent = 8192;

// One line: its tag and its key=value pairs (values may be quoted).
struct FntLine {
  std::string tag;
  std::map<std::string, std::string> values;
  // Strict integer read: the whole value must be a number that fits an int. A missing key or bad
  // text returns false without touching `out`, so optional fields keep their defaults.
  bool number(const char* key, int& out) const {
    auto it = values.find(key);
    if (it == values.end()) return false;
    const char* b = it->second.data();
    const char* e = b + it->second.size();
    int v = 0;
    auto [p, ec] = std::from_chars(b, e, v);
    if (ec != std::errc() || p != e) return false;  // `out` keeps its value, even for "12px"
    out = v;
    return true;
  }
};

// Scans left to right with one index. Quotes let a value contain spaces, and an unclosed quote
// runs to the end of the line.
FntLine splitLine(const std::string& line) {
  FntLine out;
  size_t i = 0;
  auto skipSpace = [&] {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
  };
  skipSpace();
  while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') out.tag += line[i++];
  for (;;) {
    skipSpace();
    if (i >= line.size()) break;
    std::string key;
    while (i < line.size() && line[i] != '=' && line[i] != ' ' && line[i] != '\t') key += line[i++];
    std::string value;
    if (i < line.size() && line[i] == '=') {
      ++i;
      if (i < line.size() && line[i] == '"') {
        ++i;
        while (i < line.size() && line[i] != '"') value += line[i++];
        if (i < line.size()) ++i;
      } else {
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') value += line[i++];
      }
    }
    // A word without "=" is stored with an empty value, a stray "=" has no key and is dropped, and
    // a repeated key keeps its last value.
    if (!key.empty()) out.values[key] = value;
  }
  return out;
}

// Inside (-kMaxExtent, kMaxExtent); no value of a real font comes near the ends of int.
bool withinExtent(int v) { return v > -kMaxExtent && v < kMaxExtent; }

// Accepts relative names such as "sub/a.png" and "a..b.png"; refuses empty names, a leading slash,
// backslashes and any part that is exactly "..".
bool plainName(const std::string& name) {
  if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos) return false;
  std::stringstream ss(name);
  std::string part;
  while (std::getline(ss, part, '/'))
    if (part == "..") return false;
  return true;
}

}  // namespace

bool parseBMFont(const std::string& text, const std::string& folder, BMFontConfig& out) {
  // Only the tables are cleared; the scalar fields keep their old values unless a line sets them.
  // After a false return, `out` may be partly filled.
  out.glyphs.clear();
  out.kerning.clear();
  out.pages.clear();
  bool haveCommon = false;
  int pageCount = 1;
  std::stringstream lines(text);
  std::string raw;
  while (std::getline(lines, raw)) {
    FntLine line = splitLine(raw);
    if (line.tag == "info") {
      // A size of -32 is stored as 32. The range test comes first because std::abs has no valid
      // result for the smallest int.
      if (line.number("size", out.size)) out.size = withinExtent(out.size) ? std::abs(out.size) : 0;
    } else if (line.tag == "common") {
      haveCommon = line.number("lineHeight", out.lineHeight) && out.lineHeight > 0 && out.lineHeight < kMaxExtent;
      line.number("base", out.base);
      // Clamped so that a count of 0 still keeps page 0.
      if (line.number("pages", pageCount)) pageCount = std::clamp(pageCount, 1, kMaxPages);
    } else if (line.tag == "page") {
      int id = -1;
      auto file = line.values.find("file");
      if (!line.number("id", id) || id < 0 || id >= kMaxPages || file == line.values.end()) continue;
      if (!plainName(file->second)) {
        log("parseBMFont() page \"%s\" leaves the font's folder", file->second.c_str());
        return false;
      }
      // Pages may come in any order. If id 2 comes first the list grows to 3, and entries 0 and 1
      // stay empty until their own lines fill them.
      if (out.pages.size() <= static_cast<size_t>(id)) out.pages.resize(id + 1);
      out.pages[id] = folder + file->second;
    } else if (line.tag == "char") {
      int id = -1;
      BMGlyph g;
      // These six values are required. The offsets and the page below are optional and stay 0 when
      // absent.
      bool ok = line.number("id", id) && line.number("x", g.x) && line.number("y", g.y) && line.number("width", g.width) &&
                line.number("height", g.height) && line.number("xadvance", g.xadvance);
      line.number("xoffset", g.xoffset);
      line.number("yoffset", g.yoffset);
      line.number("page", g.page);
      // The order matters: each value is known to be below kMaxExtent before x + width and y +
      // height are added, so the sums cannot overflow.
      ok = ok && id >= 0 && id <= 0x10FFFF && g.x >= 0 && g.y >= 0 && g.width >= 0 && g.height >= 0 &&
           withinExtent(g.x) && withinExtent(g.y) && withinExtent(g.width) && withinExtent(g.height) &&
           g.x + g.width <= kMaxExtent && g.y + g.height <= kMaxExtent &&
           g.page >= 0 && g.page < kMaxPages && withinExtent(g.xoffset) && withinExtent(g.yoffset) &&
           withinExtent(g.xadvance);
      if (ok) out.glyphs[static_cast<char32_t>(id)] = g;
    } else if (line.tag == "kerning") {
      int first = -1, second = -1, amount = 0;
      // The first character goes in the high 32 bits and the second in the low 32, the same key
      // that kerningBetween() builds.
      if (line.number("first", first) && line.number("second", second) && line.number("amount", amount) && first >= 0 &&
          second >= 0 && withinExtent(amount))
        out.kerning[static_cast<uint64_t>(first) << 32 | static_cast<uint32_t>(second)] = amount;
    }
  }
  if (!haveCommon || out.pages.empty() || out.pages[0].empty()) {
    log("parseBMFont() no \"common\" line or no page");
    return false;
  }
  // Cut to the declared count before looking for gaps: with pages=1 and ids 0 and 5, the list
  // shrinks from 6 entries to 1 and the empty ones in between do no harm.
  if (static_cast<int>(out.pages.size()) > pageCount) out.pages.resize(pageCount);
  for (size_t i = 0; i < out.pages.size(); ++i) {
    if (out.pages[i].empty()) {
      log("parseBMFont() page %zu has no file", i);
      return false;
    }
  }
  // A glyph on a page the font does not name has no picture to come from.
  for (auto it = out.glyphs.begin(); it != out.glyphs.end();) {
    if (static_cast<size_t>(it->second.page) >= out.pages.size())
      it = out.glyphs.erase(it);
    else
      ++it;
  }
  return true;
}

const BMFontConfig* loadBMFont(const std::string& file) {
  // Keyed by resolved path, so two names for one file share a font. Entries are not removed here,
  // which keeps returned pointers valid; failures are not stored, so a later call tries again.
  static std::map<std::string, std::unique_ptr<BMFontConfig>> fonts;
  const std::string path = FileUtils::getInstance()->fullPathForFilename(file);
  if (path.empty()) {
    log("loadBMFont() no font \"%s\"", file.c_str());
    return nullptr;
  }
  auto it = fonts.find(path);
  if (it != fonts.end()) return it->second.get();
  std::string text, why;
  if (!FileUtils::getInstance()->readFile(path, text, FileUtils::kMaxReadBytes, &why)) {
    log("loadBMFont() cannot read %s: %s", path.c_str(), why.c_str());
    return nullptr;
  }
  auto cfg = std::make_unique<BMFontConfig>();
  cfg->path = path;
  const size_t slash = path.rfind('/');
  // The folder keeps its trailing slash because page names are appended directly: "fonts/a.fnt"
  // gives "fonts/".
  if (!parseBMFont(text, slash == std::string::npos ? "" : path.substr(0, slash + 1), *cfg)) {
    log("loadBMFont() %s is not a bitmap font", path.c_str());
    return nullptr;
  }
  return fonts.emplace(path, std::move(cfg)).first->second.get();
}

}  // namespace engine
