/*
 * Shows the stamina popup: the current amount, the time to the next recovery, and the controls to
 * fill up, buy or use potions. The first entry to the stage builds the fixed parts; updateBtStatus
 * then reads stamina and potion counts from CSingleData and sets everything that depends on them.
 * It can be called again after a change, since it replaces its buy controls and badges instead of
 * adding to them. The countdown runs on its own timer and is restarted only when the update flag
 * in CPowerData is set.
 */
#include "lobby/Power.h"

#include <algorithm>
#include <string>

#include "data/SingleData.h"
#include "data/StateMachine.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "lobby/LobbyPopup.h"
#include "lobby/PowerData.h"
#include "ui/FormatText.h"

using namespace engine;

namespace {

constexpr Color3B kWhite{255, 255, 255};
constexpr Color3B kDarkRed{100, 0, 0};
constexpr Color3B kBrown{171, 65, 44};
// Factors for the width alone; heights stay as the layout gives them.
constexpr float kBuyButtonStretch = 1.057f;
constexpr float kBuyLabelStretch = 0.85f;
// Potions below these stamina values can still be bought without wasting them.
constexpr int kBuy5Below = 26;

// The popup now on stage, or null. It holds no ownership, so onExit and the destructor both clear
// it, and only while it still points at the popup that is leaving.
CPower* gShown = nullptr;

}  // namespace

CPower* CPower::create() { return createAutoreleased<CPower>(); }

bool CPower::init() {
  if (!CCommonLayer::init()) return false;
  CentreOnScreen();
  SwallowAllTouches();
  return true;
}

CPower::~CPower() {
  if (gShown == this) gShown = nullptr;
}

CPower* CPower::GetShown() { return gShown; }

void CPower::onEnter() {
  CCommonLayer::onEnter();
  // Pairs this entry with one exit, so that onExit takes back the shown state only if it was set
  // here.
  onStage_ = true;
  gShown = this;
  CStateMachine::Instance()->SetPower(true);
  // Raised before updateBtStatus, so each entry reads the remaining time afresh instead of going
  // on from an old count.
  CPowerData::Instance()->SetUpdateCountDown(true);
  if (!built_) {
    built_ = true;
    InitFunc();
    AddLableToUI();
    AddPicToUI();
    AddBtToUI();
  }
  // Comes after the building, because it writes into the labels and buttons made there.
  updateBtStatus();
  OpenEffect();
}

void CPower::onExit() {
  if (onStage_) {
    onStage_ = false;
    if (gShown == this) gShown = nullptr;
    CStateMachine::Instance()->SetPower(false);
  }
  CCommonLayer::onExit();
}

void CPower::OpenEffect() { PopOpen(); }
void CPower::CloseEffect() { ShrinkAway(); }

// ---- Building

void CPower::AddLableToUI() {
  const CPowerData& layout = *CPowerData::Instance();
  // Empty for now; AddRcoverTime supplies either the countdown or the text for full stamina.
  setLabelRecoverTime(AddLabelTTF(
      lobby::OutlinedText("", "fonts/tengxiangjialidayuanjian.ttf", 22, {0.67f, 0.296f}, {255, 0, 0, 255}, 1), 3));

  Label* current = layout.GetLabelFromPlist("current_power");
  current->setTextColor(Color4B(kWhite, 255));
  addChild(current, 3);
  setLabelCurrentPower(current);
  for (const char* name : {"replenish_title", "cost_tip_1", "cost_tip_2"}) {
    Label* l = layout.GetLabelFromPlist(name);
    l->setTextColor(Color4B(kBrown, 255));
    addChild(l, 3);
  }
  AddSprite("com_gem.png", {0.56f, 0.702f}, 3, 0)->setScale(0.7f);
}

void CPower::AddPicToUI() {
  AddScale9Sprite("power_bg_1.png", {0.5f, 0.5f}, {480, 591}, 1, -1, 0);
  AddButton("com_close_green.png", "com_close_green.png", {0.924f, 0.211f}, "", 0, kTagClose, 0);
  AddSprite("power_bg_3.png", {0.5f, 0.226f}, 1, 0);
  AddSprite("com_love.png", {0.363f, 0.229f}, 1, 0)->setScale(0.95f);
  AddSprite("power_text_1.png", {0.533f, 0.227f}, 1, 0);
  AddScale9Sprite("power_bg_2.png", {0.5f, 0.515f}, {409, 317}, 1, -1, 0);
  AddSprite("power_min_bg_1.png", {0.263f, 0.296f}, 1, 0);
  AddSprite("com_love.png", {0.193f, 0.295f}, 1, 0);
}

void CPower::AddBtToUI() {
  const CPowerData& layout = *CPowerData::Instance();
  CControlButton* fill = lobby::AddLayoutCtrlBt(this, layout, "power_one_key_full");
  fill->setTag(kTagFillUp);
  AddSpriteToNode(lobby::InsideOf(fill), "power_text_2.png", {96, 38}, 1, 1);
  setCtrlBtOneKeyFull(fill);

  CControlButton* use1 = lobby::AddLayoutCtrlBt(this, layout, "power_use_icon_1");
  Sprite* bottle1 = layout.GetSprite("use_icon_1");
  // The bottle becomes a child of its button, so it follows whatever moves or scales the button.
  lobby::AddHeld(this, use1, bottle1, bottle1->getLocalZOrder());
  setCtrlBtUse1(use1);
  CControlButton* use2 = lobby::AddLayoutCtrlBt(this, layout, "power_use_icon_2");
  Sprite* bottle2 = layout.GetSprite("use_icon_2");
  lobby::AddHeld(this, use2, bottle2, bottle2->getLocalZOrder());
  setCtrlBtUse2(use2);
}

// ---- Refresh

void CPower::updateBtStatus() {
  CSingleData* single = CSingleData::Instance();
  const int power = single->GetPowerNumb();
  // Stamina above the maximum also counts as full, and the label caps it, so the first number is
  // never larger than the second.
  const bool full = power >= CPowerData::kMaxPower;

  // Which offers are buttons and which are plain labels depends on the stamina, so all of them are
  // taken away and made anew. Below the maximum, 25 gives two buttons and 26 gives the first
  // button with the second label; full stamina gives two labels.
  RemoveBuyControls();
  if (Label* current = getLabelCurrentPower())
    current->setString(std::to_string(std::min(power, CPowerData::kMaxPower)) + "/" +
                       std::to_string(CPowerData::kMaxPower));
  CPowerData* data = CPowerData::Instance();
  // Used up by one refresh. Other refreshes leave the running countdown and its label alone, so
  // code that changes the recovery time must raise the flag before calling this.
  if (data->GetUpdateCountDown()) {
    data->SetUpdateCountDown(false);
    AddRcoverTime(full);
  }
  SetOneKeyFullEnable(!full);
  if (!full) {
    AddBuyIcon1();
    if (power < kBuy5Below)
      AddBuyIcon2();
    else
      AddBuyLabel2();
  } else {
    AddBuyLabel1();
    AddBuyLabel2();
  }
  // A count of zero removes the badge instead of showing 0.
  if (const int n = single->GetPPA1(); n > 0)
    AddUseRed1(n);
  else
    DeleteUseRed1();
  if (const int n = single->GetPPA5(); n > 0)
    AddUseRed2(n);
  else
    DeleteUseRed2();
}

void CPower::RemoveBuyControls() {
  // The casts give the list a single element type, which the braces need since buttons and sprites
  // are different classes.
  for (Node* n : {static_cast<Node*>(getCtrlBtBuyIcon1()), static_cast<Node*>(getCtrlBtBuyIcon2()),
                  static_cast<Node*>(getSpriteBuy1()), static_cast<Node*>(getSpriteBuy2())})
    if (n) n->removeFromParent();
  // Emptied so that the getters no longer return nodes that have left the popup.
  setCtrlBtBuyIcon1(nullptr);
  setCtrlBtBuyIcon2(nullptr);
  setSpriteBuy1(nullptr);
  setSpriteBuy2(nullptr);
}

CControlButton* CPower::AddBuyIcon(const char* button, const char* gem, const char* price) {
  const CPowerData& layout = *CPowerData::Instance();
  CControlButton* buy = lobby::AddLayoutCtrlBt(this, layout, button);
  // The stretch must come before the AddHeld calls, which work out positions from the button's
  // transform at that moment; stretched later, the gem and price would slide away from their
  // layout places.
  lobby::ScaleAcrossAbout(buy, buy->getControlPos().x, kBuyButtonStretch);
  Sprite* icon = layout.GetSprite(gem);
  lobby::AddHeld(this, buy, icon, icon->getLocalZOrder());
  Label* label = layout.GetLabelFromPlist(price);
  label->setTextColor(Color4B(kDarkRed, 255));
  lobby::AddHeld(this, buy, label, label->getLocalZOrder());
  return buy;
}

void CPower::AddBuyIcon1() {
  if (getCtrlBtBuyIcon1()) getCtrlBtBuyIcon1()->removeFromParent();
  setCtrlBtBuyIcon1(AddBuyIcon("power_buy_icon_1", "buy_bt_1_ignot", "buy_bt_1_label"));
}

void CPower::AddBuyIcon2() {
  if (getCtrlBtBuyIcon2()) getCtrlBtBuyIcon2()->removeFromParent();
  setCtrlBtBuyIcon2(AddBuyIcon("power_buy_icon_2", "buy_bt_2_ignot", "buy_bt_2_label"));
}

Sprite* CPower::AddBuyLabel(const char* backing, const char* text) {
  const CPowerData& layout = *CPowerData::Instance();
  Sprite* bg = layout.GetSprite(backing);
  // Multiplies the layout's own scale instead of replacing it, and does so before the heart and
  // text are placed inside.
  bg->setScaleX(bg->getScaleX() * kBuyLabelStretch);
  addChild(bg, bg->getLocalZOrder());
  Sprite* heart = layout.GetSprite("buy_red_2");
  lobby::AddHeld(this, bg, heart, heart->getLocalZOrder());
  Label* label = layout.GetLabelFromPlist(text);
  lobby::AddHeld(this, bg, label, label->getLocalZOrder());
  return bg;
}

void CPower::AddBuyLabel1() {
  if (getSpriteBuy1()) getSpriteBuy1()->removeFromParent();
  setSpriteBuy1(AddBuyLabel("buy_label_bg_1", "buy_label_1"));
}

void CPower::AddBuyLabel2() {
  if (getSpriteBuy2()) getSpriteBuy2()->removeFromParent();
  setSpriteBuy2(AddBuyLabel("buy_label_bg_2", "buy_label_2"));
}

void CPower::AddUseRed(CControlButton* potion, const char* badge, const char* label, int count) {
  if (!potion) return;
  // Removes the badge of the last refresh, and its number with it, so repeated calls do not stack
  // badges.
  potion->removeChildByTag(kBadgeTag);
  const CPowerData& layout = *CPowerData::Instance();
  Sprite* red = layout.GetSprite(badge);
  red->setTag(kBadgeTag);
  lobby::AddHeld(this, potion, red, red->getLocalZOrder());
  Label* numb = layout.GetLabelFromPlist(label);
  numb->setString(std::to_string(count));
  // The number's place is worked out through the badge, the button and the popup, so the badge has
  // to be in the button by now.
  lobby::AddHeld(this, red, numb, numb->getLocalZOrder());
}

void CPower::AddUseRed1(int count) { AddUseRed(getCtrlBtUse1(), "use_red_1", "use_label_1", count); }
void CPower::AddUseRed2(int count) { AddUseRed(getCtrlBtUse2(), "use_red_2", "use_label_2", count); }

void CPower::DeleteUseRed1() {
  if (getCtrlBtUse1()) getCtrlBtUse1()->removeChildByTag(kBadgeTag);
}

void CPower::DeleteUseRed2() {
  if (getCtrlBtUse2()) getCtrlBtUse2()->removeChildByTag(kBadgeTag);
}

// The grey-out is a cover picture with its own text, laid over the button. It is made the first
// time the button is disabled and after that only shown or hidden, so there is at most one.
void CPower::SetOneKeyFullEnable(bool enable) {
  CControlButton* fill = getCtrlBtOneKeyFull();
  Node* inside = lobby::InsideOf(fill);
  if (!inside) return;
  lobby::SetCtrlBtEnabled(fill, enable);
  Node* cover = inside->getChildByTag(kCoverTag);
  if (enable) {
    if (cover && cover->isVisible()) cover->setVisible(false);
  } else if (cover) {
    if (!cover->isVisible()) cover->setVisible(true);
  } else {
    Sprite* made = AddSpriteToNode(inside, "com_orange_bt.png", {96, 33}, 2, 1);
    // The tag is how later calls find this cover; without it each disabling would add another.
    made->setTag(kCoverTag);
    AddSpriteToNode(made, "power_text_3.png", {96, 38}, 1, 1);
  }
}

// ---- Recovery label

void CPower::AddRcoverTime(bool full) {
  // Full stamina needs no countdown, so a timer left from before is stopped; otherwise its next
  // tick would write a time over this text.
  if (full) {
    if (Label* l = getLabelRecoverTime()) l->setString(lobby::LayoutText(*CPowerData::Instance(), "full_of_power"));
    StopCountDown();
    return;
  }
  countDown_ = CPowerData::Instance()->GetRemainCountTime();
  // Shown at once, because the first tick comes a second later.
  DisplayCountDown(countDown_);
  countDownRunning_ = true;
  schedule(&CPower::CountDown, 1.0f);
}

void CPower::CountDown(float) {
  // Catches a count that began at zero or below, so the label does not go negative. From 2, the
  // ticks show 1 and then 0, and the second one stops the timer.
  if (countDown_ <= 0) {
    StopCountDown();
    return;
  }
  --countDown_;
  DisplayCountDown(countDown_);
  if (countDown_ <= 0) StopCountDown();
}

void CPower::StopCountDown() {
  countDownRunning_ = false;
  unschedule(&CPower::CountDown);
}

void CPower::DisplayCountDown(int seconds) {
  // The layout's text is a pattern, filled with the formatted time first and the maximum stamina
  // second.
  if (Label* l = getLabelRecoverTime())
    l->setString(FormatText(lobby::LayoutText(*CPowerData::Instance(), "recover_time"),
                            {CPowerData::GetCountDownTimeString(seconds), CPowerData::kMaxPower}));
}

// ---- Heart

void CPower::DisplayRedHeartFly(int kind) {
  // Kind 2 starts at the right-hand potion and any other value at the left-hand one. Both fly to
  // the small heart beside the stamina count in 0.2 s.
  const Vec2 from = kind == 2 ? Vec2(0.672f, 0.505f) : Vec2(0.32f, 0.505f);
  Sprite* heart = AddSprite("com_love.png", from, 10, 0);
  // The heart removes itself at the end of the flight, so nothing needs to keep track of it and
  // several can fly at once.
  heart->runAction(Sequence::create(MoveTo::create(0.2f, PointFromCoorTag({0.193f, 0.294f}, 0)), RemoveSelf::create()));
}
