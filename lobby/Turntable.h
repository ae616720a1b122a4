#pragma once
// CTurntable: the lucky-wheel popup of a treasure box: eight prize sectors, seven VIP tabs,
// close and start buttons, the spin and the won prize.
//
// This header is what the hub drives; the prizes, flags and draw result live in CTurntableData.
// The popup is not built yet: create() logs and returns null.
#include <string>

#include "engine/base/Types.h"
#include "ui/CommonLayer.h"

class CTurntable : public CCommonLayer {
 public:
  // Tags the popup reports: 0 to 6 a VIP tab, 7 close, 8 start.
  static constexpr int kLastVipTab = 6;
  static constexpr int kCloseTag = 7;
  static constexpr int kStartTag = 8;

  // Null when the popup cannot be made; the name is not used.
  static CTurntable* create(const char* background);

  // True once the closing effect has finished.
  bool getCloseUiEffectTag() const;
  // Closing effect, then a report to the owner.
  void CloseUiEffect();
  // Set by the wheel when it wants to close after a won prize has been shown.
  bool getCloseUiQuick() const;
  void setCloseUiQuick(bool quick);
  // Shows the prizes of a VIP level.
  void SetHookToPosByLv(int vip);
  void UpdateAward();
  // Spins to prize sector 0 to 7 and marks the wheel spinning.
  void StartTurntable(int index);
  // Short tips on the wheel (frame, text, position, font size, seconds); they differ in what
  // runs when they end: the VIP tip then draws, the binding tip opens the player centre.
  void AddTip(const std::string& frame, const std::string& text, engine::Vec2 position, int fontSize, float seconds);
  void AddTipNotBindCell(const std::string& frame, const std::string& text, engine::Vec2 position, int fontSize,
                         float seconds);
  void AddTipAlreadyGetLottery(const std::string& frame, const std::string& text, engine::Vec2 position,
                               int fontSize, float seconds);
  void AddTipForNoEnoughLevel(const std::string& frame, const std::string& text, engine::Vec2 position,
                              int fontSize, float seconds);
};
