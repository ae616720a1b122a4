#pragma once
// CEntry: the level entry popup.
//
// Shows the level number, its goals, the stamina the attempt costs ("-5" on a new level, "-3"
// on a replay) and the three pre-level tools. It acts on no click itself: each button's tag
// goes to the owner (GameScene::EntryCallback in the hub, PlayGame::EntryCallback after a
// failed attempt), which checks stamina, moves gold, buys through the host and calls back the
// operations below to change what the popup shows. The choice itself is kept by CEntryData.
//
// A tool shows priced (price and coin), selected ("alread_select" and a tick; disabled when the
// level gives it free) or locked (the unlock level and a padlock, disabled).
#include <array>

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "lobby/EntryData.h"
#include "ui/CommonLayer.h"
#include "ui/ControlButton.h"

class CEntry : public CCommonLayer {
 public:
  // What the owner hears.
  enum Tag {
    kTagClose = 1,
    kTagBegin = 2,
    kTagRealignment = 3,
    kTagHammer = 4,
    kTagMagicWand = 5,
  };

  static CEntry* create();
  bool init() override;
  void onEnter() override;

  // Show the tool as selected and mark it so; the button stays usable only when `enable`.
  void ExchangeRealignment(bool enable) { Exchange(TOOL_REALIGNMENT, enable); }
  void ExchangeHammer(bool enable) { Exchange(TOOL_HAMMER, enable); }
  void ExchangeMagicWand(bool enable) { Exchange(TOOL_MAGIC_WAND, enable); }
  // Show the tool priced again; its flag and start count are cleared.
  void RecoverReExchange() { Recover(TOOL_REALIGNMENT); }
  void RecoverHmExchange() { Recover(TOOL_HAMMER); }
  void RecoverMwExchange() { Recover(TOOL_MAGIC_WAND); }
  void Exchange(_TOOL_TYPE kind, bool enable);
  void Recover(_TOOL_TYPE kind);

  // The heart flying from the road's stamina to the begin button; at its end the hub enters
  // the play scene (hub only).
  void DisplayRedHeartFly();
  void OpenEffect();
  // Shrinks away, then the popup removes itself (hub only; the play scene removes it at once).
  void CloseEffect();

  // Where a goal's picture goes (a ratio point) by the number of goals and its 1-based id;
  // false for a pair without a place (more than three goals, or an id out of range).
  static bool GetTaskPos(int goalCount, int taskId, engine::Vec2& out);

  int GetEnteredLv() const { return enteredLv_; }
  CControlButton* GetToolButton(_TOOL_TYPE kind) const { return toolButtons_[Index(kind)].get(); }

  // Node properties (the popup's children; each setter keeps a reference to the new node).
  virtual engine::Label* getLabelPrice1() const { return labelPrice_[0].get(); }
  virtual void setLabelPrice1(engine::Label* l) { labelPrice_[0] = l; }
  virtual engine::Label* getLabelPrice2() const { return labelPrice_[1].get(); }
  virtual void setLabelPrice2(engine::Label* l) { labelPrice_[1] = l; }
  virtual engine::Label* getLabelPrice3() const { return labelPrice_[2].get(); }
  virtual void setLabelPrice3(engine::Label* l) { labelPrice_[2] = l; }
  virtual engine::Sprite* getSpritePriceIcon1() const { return spritePriceIcon_[0].get(); }
  virtual void setSpritePriceIcon1(engine::Sprite* s) { spritePriceIcon_[0] = s; }
  virtual engine::Sprite* getSpritePriceIcon2() const { return spritePriceIcon_[1].get(); }
  virtual void setSpritePriceIcon2(engine::Sprite* s) { spritePriceIcon_[1] = s; }
  virtual engine::Sprite* getSpritePriceIcon3() const { return spritePriceIcon_[2].get(); }
  virtual void setSpritePriceIcon3(engine::Sprite* s) { spritePriceIcon_[2] = s; }
  virtual engine::Sprite* getSpritePowerIcon() const { return spritePowerIcon_.get(); }
  virtual void setSpritePowerIcon(engine::Sprite* s) { spritePowerIcon_ = s; }
  virtual engine::Sprite* getSpriteFlyIcon() const { return spriteFlyIcon_.get(); }
  virtual void setSpriteFlyIcon(engine::Sprite* s) { spriteFlyIcon_ = s; }
  virtual engine::Sprite* getSpriteLock1() const { return spriteLock_[0].get(); }
  virtual void setSpriteLock1(engine::Sprite* s) { spriteLock_[0] = s; }
  virtual engine::Sprite* getSpriteLock2() const { return spriteLock_[1].get(); }
  virtual void setSpriteLock2(engine::Sprite* s) { spriteLock_[1] = s; }
  virtual engine::Sprite* getSpriteLock3() const { return spriteLock_[2].get(); }
  virtual void setSpriteLock3(engine::Sprite* s) { spriteLock_[2] = s; }

 private:
  static size_t Index(_TOOL_TYPE kind) { return static_cast<size_t>(kind) - 1; }

  void AddPicToUI();
  void AddLableToUI();
  void AddBtToUI();
  void AddLvTask();
  // On a new level, every tool the layout gives free is selected, costs nothing and cannot be
  // deselected.
  void HaveGiftOfTool();
  // The tick (selected) or the coin (priced).
  void ChangePriceIconFrame(_TOOL_TYPE kind, bool selected);
  // The begin button's heart: full once the stamina has been paid.
  void ChangePowerIncoFrame(bool paid);
  void DisplayRedHeartFlyCallback();

  int enteredLv_ = 0;
  bool built_ = false;
  std::array<engine::RefPtr<CControlButton>, 3> toolButtons_;
  std::array<engine::RefPtr<engine::Label>, 3> labelPrice_;
  std::array<engine::RefPtr<engine::Sprite>, 3> spritePriceIcon_;
  std::array<engine::RefPtr<engine::Sprite>, 3> spriteLock_;
  engine::RefPtr<engine::Sprite> spritePowerIcon_;
  engine::RefPtr<engine::Sprite> spriteFlyIcon_;
};
