/*
 * Turns a sprite sheet's property list into a SheetInfo. readSheet loads the file and passes the
 * parsed tree to parseSheet, which can also be called directly with a tree at hand. A missing
 * "frames" dictionary fails the whole sheet, while a bad entry costs just that frame, and
 * malformed optional numbers fall back to defaults.
 */
#include "engine/render/SheetInfo.h"

#include "engine/base/Log.h"
#include "engine/data/Plist.h"
#include "engine/render/NumberList.h"

namespace engine {
namespace {

// True when the key holds a string that parses to exactly `count` numbers, so callers may index
// that many after success. After a failure `out` may still hold numbers and must not be used.
bool readNumbers(const Value& dict, const char* key, size_t count, std::vector<double>& out) {
  const Value* v = dict.find(key);
  return v && v->isString() && parseNumberList(v->asString(), out) && out.size() == count;
}

// A texture name from a sheet stays inside the sheet's folder.
bool isPlainRelativeName(const std::string& name) {
  if (name.empty() || name[0] == '/') return false;
  // Checks each part between slashes: "a/../b" is refused at its second part, while "a..b" passes.
  // After the last part `start` is size + 1, which ends the loop before compare could get a
  // position out of range.
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    if (name.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

bool readSheet(const std::string& path, SheetInfo& out) {
  out = SheetInfo{};
  Value root;
  if (!readPlist(path, root)) {
    log("readSheet() cannot read %s", path.c_str());
    return false;
  }
  return parseSheet(root, path, out);
}

bool parseSheet(const Value& root, const std::string& path, SheetInfo& out) {
  out = SheetInfo{};
  const Value* frames = root.find("frames");
  if (!frames || !frames->isDict()) {
    log("readSheet() %s has no \"frames\" dictionary", path.c_str());
    return false;
  }
  if (const Value* meta = root.find("metadata"); meta && meta->isDict()) {
    const std::string& tex = (*meta)["textureFileName"].asString();
    if (isPlainRelativeName(tex))
      out.textureFile = tex;
    else if (!tex.empty())
      log("readSheet() %s: texture name \"%s\" leaves the sheet's folder; ignored", path.c_str(), tex.c_str());
    std::vector<double> size;
    if (readNumbers(*meta, "size", 2, size)) out.size = Size(static_cast<float>(size[0]), static_cast<float>(size[1]));
  }
  for (const auto& [name, item] : frames->items()) {
    std::vector<double> rect, offset, source;
    // The order of the tests matters: rect is indexed once readNumbers has confirmed that it holds
    // four values.
    if (!item.isDict() || !readNumbers(item, "frame", 4, rect) || rect[0] < 0 || rect[1] < 0 || rect[2] <= 0 ||
        rect[3] <= 0) {
      log("readSheet() %s: frame \"%s\" has no valid rectangle; skipped", path.c_str(), name.c_str());
      continue;
    }
    SheetFrameInfo f;
    f.name = name;
    f.rect = Rect(static_cast<float>(rect[0]), static_cast<float>(rect[1]), static_cast<float>(rect[2]),
                  static_cast<float>(rect[3]));
    if (readNumbers(item, "offset", 2, offset)) f.offset = Vec2(static_cast<float>(offset[0]), static_cast<float>(offset[1]));
    // Set first, so that a missing or non-positive "sourceSize" leaves the size of the rectangle
    // itself.
    f.sourceSize = f.rect.size;
    if (readNumbers(item, "sourceSize", 2, source) && source[0] > 0 && source[1] > 0)
      f.sourceSize = Size(static_cast<float>(source[0]), static_cast<float>(source[1]));
    const std::string& rotated = item["rotated"].asString();
    // Other spellings, such as "True", leave the frame unrotated.
    f.rotated = rotated == "1" || rotated == "true";
    out.frames.push_back(std::move(f));
  }
  return true;
}

}  // namespace engine
