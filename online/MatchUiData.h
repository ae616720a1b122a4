#pragma once
// CMatchUiData: the layout "plist/match.plist" of the match-room list (its base pictures).
#include "ui/FatherPlistData.h"

class CMatchUiData : public CFatherPlistData {
 public:
  static CMatchUiData* Instance();

 private:
  CMatchUiData();
};
