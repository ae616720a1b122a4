#pragma once
// Sprite sheets as read from their property lists (format: resources/README.md, "Sheet format").
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/data/Value.h"

namespace engine {

// A sheet as read from its property list, checked: every rectangle has a positive size and
// non-negative origin.
struct SheetFrameInfo {
  std::string name;
  Rect rect;
  bool rotated = false;
  Vec2 offset;
  Size sourceSize;
};
struct SheetInfo {
  std::vector<SheetFrameInfo> frames;  // in document order
  std::string textureFile;             // relative to the sheet's folder; "" when not given
  Size size;
};
// Reads a sheet from its parsed property list; `name` names it in the log. False (and a log
// line) when it is not a sheet; bad frames are skipped (a log line each).
bool parseSheet(const Value& root, const std::string& name, SheetInfo& out);
// The same from a file; false (and a log line) when the file is missing or is not a sheet.
bool readSheet(const std::string& path, SheetInfo& out);

}  // namespace engine
