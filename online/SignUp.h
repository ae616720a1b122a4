#pragma once
// CSignUp: the modal dialog in which the player buys challenges for the open match.
//
// It shows the match's title and prize lines from the login reply, the entry fee for the chosen
// number of challenges, how often prizes are settled and how many challenges may be bought, a
// number box with plus and minus, and the buttons sign up, today's matches and zone details.
// Its buttons report their tags (SignUpTag) to the owner's sign-up callback, which sends the
// requests; plus and minus come back here through PlusChallangeTimes and MinusChallangeTimes.
//
// While it is on stage the sign-up-open flag is set, and `sign_up` names it: typing into its
// number box refreshes its fee line.
#include <functional>
#include <string>

#include "engine/data/Value.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "ui/CommonLayer.h"

class UIEditBoxTest;

// Tags of the dialog's buttons.
enum SignUpTag {
  SignUpTagSignUp = 0,
  SignUpTagTodayMatches = 1,
  SignUpTagZoneDetails = 2,
  SignUpTagClose = 3,
  SignUpTagPlus = 4,
  SignUpTagMinus = 5,
};

class CSignUp : public CCommonLayer {
 public:
  static constexpr engine::Size kBackgroundSize{457, 631};

  // The dialog over a nine-slice background of `background` ("sign_bg_1.png"); null when it
  // cannot be made.
  static CSignUp* create(const char* background);
  bool initWithBackground(const char* background);
  ~CSignUp() override;
  void onEnter() override;
  void onExit() override;

  // The fee, settlement and purchasable lines from the login reply.
  void SetSignUpInfo();
  // The title and prize lines of the login reply; nothing when it sent none.
  void SetMatchInfo();
  // Rewrites the fee line for that many challenges (nothing without a fee line).
  void SetEntryFee(int times);
  void PlusChallangeTimes();
  void MinusChallangeTimes();
  // Writes the number into the number box (and stores it as the chosen challenges).
  void SetEditBoxText(int times);
  // Shrinks away and removes itself.
  void CloseEffect();
  // Stores the challenges when not negative.
  void InitChallangeTimes(int times);
  int GetChallangeTimes() const { return challengeTimes_; }
  UIEditBoxTest* GetInput() const { return input_; }

  virtual engine::Scale9Sprite* getSpriteBackGround() const { return background_.get(); }
  virtual void setSpriteBackGround(engine::Scale9Sprite* s) { background_ = s; }
  virtual engine::Label* getLabelRemainingTime() const { return labelRemainingTime_.get(); }
  virtual void setLabelRemainingTime(engine::Label* l) { labelRemainingTime_ = l; }
  virtual engine::Label* getLabelEntryFee() const { return labelEntryFee_.get(); }
  virtual void setLabelEntryFee(engine::Label* l) { labelEntryFee_ = l; }

 private:
  void Build();
  // A line of the fee block: system font 22 in the dialog's red, centred at `y`.
  engine::Label* AddFeeLine(const std::string& text, float y);
  // The number in the box becomes `times`: kept, shown in the fee line and written back.
  void ApplyChallangeTimes(int times);

  bool built_ = false;
  bool onStage_ = false;
  int challengeTimes_ = 0;
  engine::Value askTexts_ = engine::Value::dict();  // a copy of "ask_signup_text"
  UIEditBoxTest* input_ = nullptr;                  // our child once on stage
  engine::RefPtr<engine::Scale9Sprite> background_;
  engine::RefPtr<engine::Label> labelRemainingTime_;
  engine::RefPtr<engine::Label> labelEntryFee_;
};

// The sign-up dialog while one is on stage, null otherwise.
extern CSignUp* sign_up;

// What the scene that owns a sign-up dialog shows while answering its buttons.
struct SignUpOwner {
  std::function<void(const char* key)> showLoading;  // the loading box with that text key
  std::function<void()> offerPurchasable;            // the "sign_more_numb" notice, its button tag 28
};

// Answers the buttons every owner answers alike: sign up (nothing for 0 or fewer chosen, the
// notice above the purchasable count, else request 143), today's matches (152), zone details
// (156), plus and minus on `dialog`. False for the close and any other tag, which the owner
// answers itself: the hub drops the connection there, the play scene keeps it.
bool AnswerSignUpButton(int tag, CSignUp* dialog, const SignUpOwner& owner);
