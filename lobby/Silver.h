#pragma once
// CSilver: the silver panel; tag 1 closes it.
//
// The panel is not built yet: create() logs and returns null.
#include "ui/CommonLayer.h"

class CSilver : public CCommonLayer {
 public:
  static constexpr int kCloseTag = 1;

  // Null when the panel cannot be made.
  static CSilver* create();
};
