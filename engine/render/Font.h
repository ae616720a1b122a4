#pragma once
// TrueType fonts through SDL_ttf, opened once per file, size and outline width, and kept for the
// life of the process (labels come and go, their fonts do not).
#include <SDL_ttf.h>

#include <string>

namespace engine {

// The font file behind a name: a resource path as given, else "fonts/<name>" and
// "fonts/<name>.ttf" among the resources, else "" when none exists.
std::string resolveFontFile(const std::string& name);
// The system font: the resources' "fonts/system.ttf", else DejaVu Sans from the system.
std::string systemFontFile();

// An open font, or null (and a log line, once per file) when the file cannot be opened.
// `outline` > 0 gives the instance that renders glyph outlines of that width.
TTF_Font* openFont(const std::string& path, int pointSize, int outline = 0);

// UTF-8 to code points and back; malformed bytes become U+FFFD.
std::u32string decodeUtf8(const std::string& s);
std::string encodeUtf8(const std::u32string& s);

}  // namespace engine
