/*
 * Creates numeric edit boxes and keeps each box's number in step with the store behind it. Typed
 * text arrives through the delegate callbacks and the dialog's own changes through the setters;
 * both paths write to the same place, CMatchData for sign-up and a UiLinks slot for treasure.
 * init() must run before a box is added, because MakeBox places it by the visible rectangle cached
 * there.
 */
#include "ui/UIEditBoxTest.h"

#include "data/MatchData.h"
#include "data/ParseText.h"
#include "engine/core/Director.h"
#include "ui/CommonCode.h"
#include "ui/CommonLayer.h"
#include "ui/UiLinks.h"

using namespace engine;

namespace {
constexpr Size kBoxSize{113, 46};
constexpr Color3B kTextColor{145, 49, 38};
}  // namespace

bool UIEditBoxTest::init() {
  if (!Layer::init()) return false;
  Director* d = Director::getInstance();
  visibleSize_ = d->getVisibleSize();
  visibleOrigin_ = d->getVisibleOrigin();
  setPosition(10, 20);
  return true;
}

UIEditBoxTest::~UIEditBoxTest() {
  // The boxes are still our children here; they must not call back into a layer that is gone.
  if (signupBox_) signupBox_->setDelegate(nullptr);
  if (seizeTreasureBox_) seizeTreasureBox_->setDelegate(nullptr);
}

int UIEditBoxTest::DigitsOf(int limit) {
  int digits = 1;
  // Counts divisions by ten: 250 goes to 25, then 2, giving 3 digits, while 9 skips the loop and
  // gives 1.
  for (long long n = limit; n >= 10; n /= 10) ++digits;
  return digits;
}

EditBox* UIEditBoxTest::MakeBox(const std::string& background, Vec2 ratio, int limit) {
  EditBox* box = EditBox::create(kBoxSize, ui_detail::FrameScale9(background, "UIEditBoxTest::MakeBox()"));
  box->setPosition(CCommonCode::PsRatioToScene(ratio, visibleOrigin_, visibleSize_));
  const float fontSize = kBoxSize.height / 2;
  box->setFont("Paint Boy", fontSize);
  box->setFontColor(kTextColor);
  box->setPlaceHolder("");
  box->setPlaceholderFontSize(fontSize);
  box->setInputFlag(EditBox::InputFlag::Sensitive);
  box->setInputMode(EditBox::InputMode::Numeric);
  box->setReturnType(EditBox::KeyboardReturnType::Done);
  box->setDelegate(this);
  // Caps the length, not the value: a limit of 20 allows two characters, so 99 can still be typed.
  // The cap stays as it was when the box was made.
  box->setMaxLength(DigitsOf(limit));
  box->setText("1");
  addChild(box);
  return box;
}

void UIEditBoxTest::AddSignupInput() {
  // A repeated call keeps the box and its text, and does not reset the stored number to 1.
  if (signupBox_) return;
  signupBox_ = MakeBox("com_min_bg_3.png", Vec2(0.485f, 0.617f), CMatchData::Instance()->GetChallangeTimesCanBuy());
  CMatchData::Instance()->SetChallangeTimes(1);
}

void UIEditBoxTest::AddSeizeTreasureInput() {
  if (seizeTreasureBox_) return;
  seizeTreasureBox_ = MakeBox("seize_bg_5.png", Vec2(0.485f, 0.667f), SeizeTreasureBuyLimit());
  if (const auto& store = GetUiLinks().seizeTreasure.SetHumanTimesOfInput) store(1);
}

int UIEditBoxTest::GetChallangeTimes() const {
  return signupBox_ ? ReadLeadingDigits(signupBox_->getText()) : 0;
}

void UIEditBoxTest::SetChallangeTimes(int n) {
  CMatchData::Instance()->SetChallangeTimes(n);
  if (signupBox_) signupBox_->setText(std::to_string(n));
  CMatchData::Instance()->SetAskMatchSt(true);
}

int UIEditBoxTest::GetBuyTreasureCoupon() const {
  return seizeTreasureBox_ ? ReadLeadingDigits(seizeTreasureBox_->getText()) : 0;
}

void UIEditBoxTest::SetBuyTreasureCoupon(int n) {
  if (const auto& store = GetUiLinks().seizeTreasure.SetHumanTimesOfInput) store(n);
  if (seizeTreasureBox_) seizeTreasureBox_->setText(std::to_string(n));
}

void UIEditBoxTest::editBoxTextChanged(EditBox* box, const std::string& text) {
  // Stored as typed, also 0 or above the limit: the dialog tests the number on confirming.
  const int n = ReadLeadingDigits(text);
  // Members are null until their box is added, so without the null test a null sender would match
  // an absent box.
  if (box && box == signupBox_) {
    CMatchData::Instance()->SetChallangeTimes(n);
    if (const auto& fee = GetUiLinks().signUp.SetEntryFee) fee(n);
  } else if (box && box == seizeTreasureBox_) {
    if (const auto& store = GetUiLinks().seizeTreasure.SetHumanTimesOfInput) store(n);
  }
}

// Typing alone does not raise the ask-match flag; for the sign-up box that waits until here,
// whereas SetChallangeTimes raises it at once.
void UIEditBoxTest::editBoxReturn(EditBox* box) {
  if (box && box == signupBox_) CMatchData::Instance()->SetAskMatchSt(true);
}
