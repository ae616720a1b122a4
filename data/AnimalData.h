#pragma once
// The shared store of board-piece art: "plist/animal_data.plist" names the picture frames of
// every piece colour ("eliment_<id>" -> {"normal": frame name, ...}).
//
// Loaded once, on first use; later changes to the file are not seen until the next process.
#include <string>

#include "engine/base/Ref.h"
#include "engine/data/Value.h"

class CAnimalData : public engine::Ref {
 public:
  // Made on first use and never freed.
  static CAnimalData* getInstance();
  ~CAnimalData() override = default;

  // The property list this store reads.
  virtual const std::string& getFishDataPath() const { return path_; }
  // The "normal" frame name of piece colour `id`; "" when the list has none.
  std::string animalImageFromKey(int id) const;
  // The whole list (an empty dictionary when the file is missing).
  const engine::Value& getAnimalDict() const { return dict_; }

 private:
  CAnimalData();
  bool init();

  std::string path_ = "plist/animal_data.plist";
  engine::Value dict_ = engine::Value::dict();
};
