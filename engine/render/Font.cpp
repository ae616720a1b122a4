/*
 * Finds font files, opens them through SDL_ttf into a cache, and converts text between UTF-8 and
 * code points. A caller turns a name into a path with resolveFontFile() or systemFontFile() and
 * passes it to openFont(), which starts SDL_ttf on first need and answers an empty path with null.
 */
#include "engine/render/Font.h"

#include <map>
#include <set>
#include <tuple>

#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"

namespace engine {
namespace {

constexpr const char* kSystemFallback = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

bool ttfReady() {
  // Runs once; a failed start is remembered and not tried again.
  static const bool ok = [] {
    if (TTF_WasInit() || TTF_Init() == 0) return true;
    log("TTF_Init failed: %s", TTF_GetError());
    return false;
  }();
  return ok;
}

}  // namespace

std::string resolveFontFile(const std::string& name) {
  if (name.empty()) return "";
  FileUtils* files = FileUtils::getInstance();
  for (const std::string& candidate : {name, "fonts/" + name, "fonts/" + name + ".ttf"}) {
    std::string path = files->fullPathForFilename(candidate);
    if (!path.empty()) return path;
  }
  return "";
}

std::string systemFontFile() {
  std::string path = FileUtils::getInstance()->fullPathForFilename("fonts/system.ttf");
  if (!path.empty()) return path;
  return FileUtils::canRead(kSystemFallback) ? kSystemFallback : "";
}

TTF_Font* openFont(const std::string& path, int pointSize, int outline) {
  if (path.empty() || pointSize <= 0 || !ttfReady()) return nullptr;
  // Never closed (labels keep raw pointers to them) and never destroyed, so they stay reachable.
  static auto& fonts = *new std::map<std::tuple<std::string, int, int>, TTF_Font*>();
  static auto& reported = *new std::set<std::string>();
  // The outline belongs in the key because TTF_SetFontOutline() alters the font itself: a shared
  // instance would draw the plain text with a rim as well.
  auto key = std::make_tuple(path, pointSize, outline);
  auto it = fonts.find(key);
  if (it != fonts.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(path.c_str(), pointSize);
  if (!f) {
    // A failure is not cached, so later calls try the file again, but insert() reports a new path
    // only once, which limits the log.
    if (reported.insert(path).second) log("openFont() cannot open %s: %s", path.c_str(), TTF_GetError());
    return nullptr;
  }
  if (outline > 0) TTF_SetFontOutline(f, outline);
  fonts.emplace(key, f);
  return f;
}

std::u32string decodeUtf8(const std::string& s) {
  static constexpr char32_t kMinimum[4] = {0, 0x80, 0x800, 0x10000};  // shortest form per length
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      out.push_back(c);
      ++i;
      continue;
    }
    int extra = 0;
    char32_t cp = 0;
    // The lead byte tells how many continuation bytes follow. One that matches no pattern leaves
    // `extra` at 0 and counts as malformed.
    if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    }
    bool ok = extra > 0 && i + extra < s.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) ok = false;
      // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok || cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
      // Only one byte is skipped, so a valid character right after the bad byte survives: C3 41
      // gives U+FFFD and then "A".
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

std::string encodeUtf8(const std::u32string& s) {
  std::string out;
  out.reserve(s.size());
  for (char32_t cp : s) {
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      // U+00E9 becomes C3 A9: the top bits go in the lead byte, the low six in the next.
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

}  // namespace engine
