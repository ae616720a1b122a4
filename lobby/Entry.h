#pragma once
// CEntry: the level entry popup: the entered level's goals, the pre-level tools to take along
// for gold, and the start button that pays the stamina.
//
// This header is what the hub drives; the chosen tools and the start latch live in CEntryData.
// The popup is not built yet: create() logs and returns null.
#include "ui/CommonLayer.h"

class CEntry : public CCommonLayer {
 public:
  // The popup of the level in CPlayerData::GetEnterWhichLv; null when it cannot be made.
  static CEntry* create();

  // Closing effect, then removal.
  void CloseEffect();
  // Shows the tool as chosen and sets its chosen flag in CEntryData.
  void ExchangeRealignment(bool chosen);
  void ExchangeHammer(bool chosen);
  void ExchangeMagicWand(bool chosen);
  // Shows the tool as not chosen and clears its flag.
  void RecoverReExchange();
  void RecoverHmExchange();
  void RecoverMwExchange();
  // The flying heart of the paid stamina; at its end the popup calls GameScene::EnterPlayGame.
  void DisplayRedHeartFly();
};
