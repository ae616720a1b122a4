/*
 * Keeps sprite frames by name and remembers which sheet supplied each one. The
 * addSpriteFramesWithFile overloads differ only in how they find the texture; once the sheet is
 * read they meet in addFrames, which fills frames_ and sheets_. Sheets are known by the key from
 * sheetKey, so loading, querying and removing must all go through it to agree.
 */
#include "engine/render/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// Keeps the trailing slash, so a file name can be appended directly: "ui/a.plist" gives "ui/", and
// "a.plist" gives "".
std::string folderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
  static SpriteFrameCache* instance = new SpriteFrameCache();
  return instance;
}

std::string SpriteFrameCache::sheetKey(const std::string& plist) const {
  std::string path = FileUtils::getInstance()->fullPathForFilename(plist);
  // An unresolved name serves as its own key.
  return path.empty() ? plist : path;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
  const std::string key = sheetKey(plist);
  SheetInfo sheet;
  if (!readSheet(key, sheet)) return false;
  std::string texFile = sheet.textureFile;
  if (texFile.empty()) {
    texFile = key;
    size_t dot = texFile.rfind('.');
    // Cuts the extension only when no slash follows the dot, so a dot in a folder name survives:
    // "v1.2/sheet" becomes "v1.2/sheet.png".
    if (dot != std::string::npos && texFile.find('/', dot) == std::string::npos) texFile.resize(dot);
    texFile += ".png";
  } else {
    texFile = folderOf(key) + texFile;
  }
  Texture2D* tex = TextureCache::getInstance()->addImage(texFile);
  if (!tex) {
    log("SpriteFrameCache: no texture %s for sheet %s", texFile.c_str(), plist.c_str());
    return false;
  }
  return addFrames(key, sheet, tex);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
  Texture2D* tex = TextureCache::getInstance()->addImage(textureFile);
  if (!tex) return false;
  return addSpriteFramesWithFile(plist, tex);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
  // A null texture falls back to the one the sheet itself names.
  if (!texture) return addSpriteFramesWithFile(plist);
  const std::string key = sheetKey(plist);
  SheetInfo sheet;
  if (!readSheet(key, sheet)) return false;
  return addFrames(key, sheet, texture);
}

// The texture must not be null. Frames that do not fit are skipped one by one, and the result is
// still true.
bool SpriteFrameCache::addFrames(const std::string& key, const SheetInfo& sheet, Texture2D* texture) {
  sheets_.insert(key);
  const float tw = static_cast<float>(texture->getPixelsWide()), th = static_cast<float>(texture->getPixelsHigh());
  for (const SheetFrameInfo& f : sheet.frames) {
    // A turned frame takes up its height across the texture. At x 90 in a 128 wide texture, a
    // turned 30x50 frame reaches 140 and is skipped, though upright it would end at 120.
    const float w = f.rotated ? f.rect.size.height : f.rect.size.width;
    const float h = f.rotated ? f.rect.size.width : f.rect.size.height;
    if (f.rect.origin.x + w > tw || f.rect.origin.y + h > th) {
      log("SpriteFrameCache: frame \"%s\" lies outside its %gx%g texture; skipped", f.name.c_str(), tw, th);
      continue;
    }
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture, f.rect, f.rotated, f.offset, f.sourceSize);
    frame->setName(f.name);
    // Recording the key hands the name over to this sheet, so removing an earlier sheet leaves the
    // frame alone.
    frames_[f.name] = Entry{frame, key};
  }
  return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  if (!frame) return;
  // A frame that already has a name keeps it, so its own name can differ from the one it is looked
  // up by here.
  if (frame->getName().empty()) frame->setName(name);
  frames_[name] = Entry{frame, ""};
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
  auto it = frames_.find(name);
  return it == frames_.end() ? nullptr : it->second.frame.get();
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
  return sheets_.count(sheetKey(plist)) != 0;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
  const std::string key = sheetKey(plist);
  if (sheets_.erase(key) == 0) return;
  // Only the frames this sheet put there: a later sheet may have replaced some.
  for (auto it = frames_.begin(); it != frames_.end();) {
    if (it->second.sheet == key)
      it = frames_.erase(it);
    else
      ++it;
  }
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeUnusedSpriteFrames() {
  for (auto it = frames_.begin(); it != frames_.end();) {
    // A count of 1 is the cache's own reference. The sheet keys stay, so a sheet still counts as
    // loaded after its frames go.
    if (it->second.frame->getReferenceCount() == 1)
      it = frames_.erase(it);
    else
      ++it;
  }
}

void SpriteFrameCache::removeSpriteFrames() {
  frames_.clear();
  sheets_.clear();
}

}  // namespace engine
