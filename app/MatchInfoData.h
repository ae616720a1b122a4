#pragma once
// CMatchInfoData: the names of the match areas, from "match_info.plist" in the writable folder
// (read once, when first used). Without the file every name is empty and the size is -1.
#include <string>

#include "engine/data/Value.h"

class CMatchInfoData {
 public:
  static CMatchInfoData* Instance();
  virtual ~CMatchInfoData() = default;

  // The text of "match_<n>"; "" when absent.
  std::string GetMatchAreaName(int n) const;
  // "match_sum" minus 1.
  int GetMatchAreaSize() const;

 private:
  CMatchInfoData();

  std::string path_;
  engine::Value dict_ = engine::Value::dict();
};
