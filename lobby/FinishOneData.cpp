/*
 * Each constructor loads its own plist through the base class, when the function-local static is
 * built on first use.
 */
#include "lobby/FinishOneData.h"

CFinishOneData* CFinishOneData::Instance() {
  static CFinishOneData instance;
  return &instance;
}

CFinishOneData::CFinishOneData() { initPlist("plist/finish_one.plist"); }

CFinishOneFailData* CFinishOneFailData::Instance() {
  static CFinishOneFailData instance;
  return &instance;
}

CFinishOneFailData::CFinishOneFailData() { initPlist("plist/finish_one_fail.plist"); }
