/*
 * Reads the piece-art list once and turns its entries and numbered name patterns into frame names
 * and animations. When the list can't be loaded, dict_ stays an empty dictionary and the load is
 * not tried again. Animations draw on the sprite frame cache, so the frames must already be there
 * when one is built.
 */
#include "data/AnimalData.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/data/Plist.h"
#include "engine/render/SpriteFrameCache.h"

CAnimalData* CAnimalData::getInstance() {
  static CAnimalData* instance = [] {
    auto* made = new CAnimalData();
    made->init();
    return made;
  }();
  return instance;
}

CAnimalData::CAnimalData() = default;

bool CAnimalData::init() {
  engine::Value loaded;
  // Loading into a local keeps dict_ a dictionary even when the file holds something else.
  if (!engine::readPlist(getFishDataPath(), loaded) || !loaded.isDict()) return false;
  dict_ = std::move(loaded);
  return true;
}

std::string CAnimalData::animalImageFromKey(int id) const {
  return dict_["eliment_" + std::to_string(id)]["normal"].asString();
}

bool CAnimalData::frameName(const char* format, int number, std::string& out) {
  out.clear();
  if (!format) return false;
  int numbers = 0;
  // Each two-character sequence advances p once more, so "a%d%%" with 3 gives "a3%". A lone '%' at
  // the end meets the terminator and is refused.
  for (const char* p = format; *p; ++p) {
    if (*p != '%') {
      out += *p;
    } else if (p[1] == '%') {
      out += '%';
      ++p;
    } else if (p[1] == 'd') {
      out += std::to_string(number);
      ++numbers;
      ++p;
    } else {
      return false;
    }
  }
  return numbers == 1;
}

engine::Animation* CAnimalData::imageAnimation(const char* format, int count, float delay) const {
  std::vector<engine::SpriteFrame*> frames;
  std::string name;
  // This trial run settles the format once for all numbers, so the loop can ignore the result.
  if (!frameName(format, 1, name)) {
    engine::log("CAnimalData::imageAnimation() unusable frame format \"%s\"", format ? format : "(null)");
    count = 0;
  }
  engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
  for (int i = 1; i <= count; ++i) {
    frameName(format, i, name);
    if (engine::SpriteFrame* f = cache->getSpriteFrameByName(name)) frames.push_back(f);
  }
  return engine::Animation::createWithSpriteFrames(frames, delay, 1);
}
