#pragma once
// CPower: the stamina panel: the two stamina potions to use or buy with gems, and the button
// that fills the stamina at once.
//
// This header is what the hub drives. The panel is not built yet: create() logs and returns
// null.
#include "ui/CommonLayer.h"

class CPower : public CCommonLayer {
 public:
  // Button tags the panel reports (the fill-up button carries 100, the tag of its layout).
  static constexpr int kCloseTag = 1;
  static constexpr int kUsePotion1Tag = 2;
  static constexpr int kUsePotion5Tag = 3;
  static constexpr int kBuyPotion1Tag = 4;
  static constexpr int kBuyPotion5Tag = 5;
  static constexpr int kFillUpTag = 100;

  // Null when the panel cannot be made.
  static CPower* create();

  // Closing effect, then removal.
  void CloseEffect();
  // Refreshes counts and buttons from the single-player store.
  void updateBtStatus();
  // The heart of a used potion flying to the stamina: 1 for +1, 2 for +5.
  void DisplayRedHeartFly(int kind);
};
