#pragma once
// The layouts of the two level result popups: CFinishOneData ("plist/finish_one.plist", the
// success popup) and CFinishOneFailData ("plist/finish_one_fail.plist", the failure popup).
// Process-wide, made on first use, never freed.
#include "ui/FatherPlistData.h"

class CFinishOneData : public CFatherPlistData {
 public:
  static CFinishOneData* Instance();

 private:
  CFinishOneData();
};

class CFinishOneFailData : public CFatherPlistData {
 public:
  static CFinishOneFailData* Instance();

 private:
  CFinishOneFailData();
};
