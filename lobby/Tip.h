#pragma once
// CTip: the in-level tip panel (the +5-step offer and the tool exchanges). The hub never opens
// one; a panel that reaches the hub asks it to go with GameScene::DeleteTip.
//
// The panel is not built yet: create() logs and returns null.
#include "ui/CommonLayer.h"

class CTip : public CCommonLayer {
 public:
  // Null when the panel cannot be made.
  static CTip* create();
};
