#pragma once
// Named sprite frames, filled from sheet property lists (format: resources/README.md, "Sheet
// format"). A later sheet that names a frame again replaces it.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/SheetInfo.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
 public:
  static SpriteFrameCache* getInstance();

  // Adds the frames of a sheet with the texture it names beside it (or the sheet's own name
  // with .png). False when the sheet or its texture cannot be read.
  bool addSpriteFramesWithFile(const std::string& plist);
  bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
  bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
  void addSpriteFrame(SpriteFrame* frame, const std::string& name);

  // Null when no sheet loaded has that frame.
  SpriteFrame* getSpriteFrameByName(const std::string& name) const;
  bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

  // Removes the frames that sheet added (those another sheet replaced since stay).
  void removeSpriteFramesFromFile(const std::string& plist);
  void removeSpriteFrameByName(const std::string& name);
  // Drops the frames nothing but the cache holds.
  void removeUnusedSpriteFrames();
  void removeSpriteFrames();

 private:
  SpriteFrameCache() = default;
  std::string sheetKey(const std::string& plist) const;
  bool addFrames(const std::string& key, const SheetInfo& sheet, Texture2D* texture);

  struct Entry {
    RefPtr<SpriteFrame> frame;
    std::string sheet;  // the sheet that added it; "" for frames added one by one
  };
  std::map<std::string, Entry> frames_;
  std::set<std::string> sheets_;
};

}  // namespace engine
