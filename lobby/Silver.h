#pragma once
// CSilver: the silver panel; tag 1 closes it.
//
// No button of the main interface opens it, so it has no look of its own: create() logs and
// returns null, and the hub's dispatch stays whole.
#include "ui/CommonLayer.h"

class CSilver : public CCommonLayer {
 public:
  static constexpr int kCloseTag = 1;

  // Null when the panel cannot be made.
  static CSilver* create();
};
