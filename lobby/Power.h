#pragma once
// CPower: the stamina panel.
//
// Shows the stamina over 30, the time to full stamina, two potion buttons (+1 and +5, with a
// badge of the potions held), a buy button for each potion (or a label where buying makes no
// sense) and a fill-up button with a cover while the stamina is full. The panel acts on no
// click itself: every button's tag goes to the owner (GameScene::PowerCallback in the hub,
// PlayGame::PowerCallback in the play scene), which uses or buys and then calls updateBtStatus.
//
// While the panel is on stage the flow flag CStateMachine::GetPower is set and GetShown
// returns it, so the level road can refresh it after adding stamina.
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "ui/CommonLayer.h"
#include "ui/ControlButton.h"

class CPower : public CCommonLayer {
 public:
  // What the owner hears. The fill-up button carries 100 (not 6): the owner's dispatch follows
  // the button.
  enum Tag {
    kTagClose = 1,
    kTagUsePotion1 = 2,
    kTagUsePotion5 = 3,
    kTagBuyPotion1 = 4,
    kTagBuyPotion5 = 5,
    kTagFillUp = 100,
  };
  // Tags of children the panel looks up again.
  static constexpr int kBadgeTag = 10;   // the potion count on a potion button
  static constexpr int kCoverTag = 101;  // the cover of the fill-up button

  static CPower* create();
  bool init() override;
  ~CPower() override;
  void onEnter() override;
  void onExit() override;

  // The panel on stage, or null.
  static CPower* GetShown();

  // Refreshes the stamina text, the recovery label (when CPowerData's update flag is set), the
  // fill-up button, the buy buttons and the potion badges from the stores.
  void updateBtStatus();
  // A heart flying from the potion button (kind 1: +1, 2: +5) to the stamina plate.
  void DisplayRedHeartFly(int kind);
  void OpenEffect();
  // Shrinks away, then the panel removes itself.
  void CloseEffect();

  // Node properties (the panel's children; each setter keeps a reference to the new node).
  virtual CControlButton* getCtrlBtBuyIcon1() const { return ctrlBtBuyIcon1_.get(); }
  virtual void setCtrlBtBuyIcon1(CControlButton* b) { ctrlBtBuyIcon1_ = b; }
  virtual CControlButton* getCtrlBtBuyIcon2() const { return ctrlBtBuyIcon2_.get(); }
  virtual void setCtrlBtBuyIcon2(CControlButton* b) { ctrlBtBuyIcon2_ = b; }
  virtual CControlButton* getCtrlBtOneKeyFull() const { return ctrlBtOneKeyFull_.get(); }
  virtual void setCtrlBtOneKeyFull(CControlButton* b) { ctrlBtOneKeyFull_ = b; }
  virtual CControlButton* getCtrlBtUse1() const { return ctrlBtUse1_.get(); }
  virtual void setCtrlBtUse1(CControlButton* b) { ctrlBtUse1_ = b; }
  virtual CControlButton* getCtrlBtUse2() const { return ctrlBtUse2_.get(); }
  virtual void setCtrlBtUse2(CControlButton* b) { ctrlBtUse2_ = b; }
  virtual engine::Sprite* getSpriteBuy1() const { return spriteBuy1_.get(); }
  virtual void setSpriteBuy1(engine::Sprite* s) { spriteBuy1_ = s; }
  virtual engine::Sprite* getSpriteBuy2() const { return spriteBuy2_.get(); }
  virtual void setSpriteBuy2(engine::Sprite* s) { spriteBuy2_ = s; }
  virtual engine::Label* getLabelCurrentPower() const { return labelCurrentPower_.get(); }
  virtual void setLabelCurrentPower(engine::Label* l) { labelCurrentPower_ = l; }
  virtual engine::Label* getLabelRecoverTime() const { return labelRecoverTime_.get(); }
  virtual void setLabelRecoverTime(engine::Label* l) { labelRecoverTime_ = l; }

  // The seconds the recovery label counts down from, and whether it is counting.
  int GetCountDownSeconds() const { return countDown_; }
  bool IsCountingDown() const { return countDownRunning_; }

 private:
  void AddLableToUI();
  void AddPicToUI();
  void AddBtToUI();
  // A buy button (the layout's "power_buy_icon_N", stretched 1.057 across, holding its gem and
  // price) or, where buying makes no sense, a buy label in its place.
  void AddBuyIcon1();
  void AddBuyIcon2();
  void AddBuyLabel1();
  void AddBuyLabel2();
  void RemoveBuyControls();
  // The potion count badge on a potion button, or none.
  void AddUseRed1(int count);
  void AddUseRed2(int count);
  void DeleteUseRed1();
  void DeleteUseRed2();
  // Enables the fill-up button and hides its cover, or disables it and shows the cover.
  void SetOneKeyFullEnable(bool enable);
  // "full_of_power" when full; otherwise counts the stored time to full down once a second.
  void AddRcoverTime(bool full);
  void CountDown(float dt);
  void DisplayCountDown(int seconds);
  void StopCountDown();

  CControlButton* AddBuyIcon(const char* button, const char* gem, const char* price);
  engine::Sprite* AddBuyLabel(const char* backing, const char* text);
  void AddUseRed(CControlButton* potion, const char* badge, const char* label, int count);

  int countDown_ = 0;
  bool countDownRunning_ = false;
  bool built_ = false;
  bool onStage_ = false;

  engine::RefPtr<CControlButton> ctrlBtBuyIcon1_, ctrlBtBuyIcon2_, ctrlBtOneKeyFull_, ctrlBtUse1_, ctrlBtUse2_;
  engine::RefPtr<engine::Sprite> spriteBuy1_, spriteBuy2_;
  engine::RefPtr<engine::Label> labelCurrentPower_, labelRecoverTime_;
};
