#pragma once
// The shared store of board-piece art: "plist/animal_data.plist" names the picture frames of
// every piece colour ("eliment_<id>" -> {"normal": frame name, ...}).
//
// Loaded once, on first use; later changes to the file are not seen until the next process.
#include <string>

#include "engine/base/Ref.h"
#include "engine/data/Value.h"
#include "engine/render/Animation.h"

class CAnimalData : public engine::Ref {
 public:
  // Made on first use and never freed.
  static CAnimalData* getInstance();
  ~CAnimalData() override = default;

  // The property list this store reads.
  virtual const std::string& getFishDataPath() const { return path_; }
  // The "normal" frame name of piece colour `id`; "" when the list has none.
  std::string animalImageFromKey(int id) const;
  // A frame animation of the cached sprite frames named by `format` with 1..count in place of
  // its one "%d" ("%%" stands for '%'), each shown `delay` seconds, played once. Frames the
  // cache lacks are skipped; count 0, or a format that is not exactly one "%d", gives an
  // empty animation that ends at once. Never null. Autoreleased.
  engine::Animation* imageAnimation(const char* format, int count, float delay) const;
  // The frame name for one number: `format` with `number` in place of its "%d"; false when the
  // format does not hold exactly one "%d" (any other '%' sequence is refused too).
  static bool frameName(const char* format, int number, std::string& out);
  // The whole list (an empty dictionary when the file is missing).
  const engine::Value& getAnimalDict() const { return dict_; }

 private:
  CAnimalData();
  bool init();

  std::string path_ = "plist/animal_data.plist";
  engine::Value dict_ = engine::Value::dict();
};
