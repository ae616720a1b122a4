#include "data/AnimalData.h"

#include "engine/data/Plist.h"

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
  if (!engine::readPlist(getFishDataPath(), loaded) || !loaded.isDict()) return false;
  dict_ = std::move(loaded);
  return true;
}

std::string CAnimalData::animalImageFromKey(int id) const {
  return dict_["eliment_" + std::to_string(id)]["normal"].asString();
}
