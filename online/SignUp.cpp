/*
 * Runs the sign-up dialog of a match: its layout, the fee and match texts, and the number of
 * challenges the player wants to buy. While on stage the dialog is reachable through sign_up and
 * the UI links, which onEnter sets and onExit withdraws. Plus and minus start from the number in
 * the edit box and pass the result to the fee line and back to the box. AnswerSignUpButton serves
 * the owner: it turns a button tag into a change of the dialog or a request to the game server.
 * CMatchData must hold the login data before SetSignUpInfo and SetMatchInfo are called.
 */
#include "online/SignUp.h"

#include <vector>

#include "data/MatchData.h"
#include "data/StateMachine.h"
#include "engine/render/Create.h"
#include "online/GameServer.h"
#include "online/MatchPopup.h"
#include "online/MatchScreenRules.h"
#include "ui/FormatText.h"
#include "ui/UIEditBoxTest.h"
#include "ui/UiLinks.h"

using namespace engine;

// Sections: 1. making and the stage; 2. fee lines and match texts; 3. plus, minus and the box;
// 4. the owner's answers.

CSignUp* sign_up = nullptr;

namespace {

constexpr Color3B kRed{145, 49, 38};

// The prize lines of the login reply, in gold, silver and bronze.
constexpr float kPrizeLineY[] = {0.265f, 0.296f, 0.327f, 0.358f};
// Paired by index with kPrizeLineY; the third and fourth lines share bronze.
constexpr Color3B kPrizeColours[] = {{255, 215, 0}, {192, 192, 192}, {184, 115, 51}, {184, 115, 51}};

// Both the first fee line and its later updates take their prices from here, so they cannot differ
// in anything but the number of challenges.
EntryFee FeeOfLogin() {
  CMatchData* m = CMatchData::Instance();
  return {m->GetFeeType(), m->GetGoldEachTime(), m->GetCouponEachTime(), m->GetCouponname()};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// 1. Making and the stage

CSignUp* CSignUp::create(const char* background) {
  return createInitialised<CSignUp>([background](CSignUp* d) { return d->initWithBackground(background); });
}

bool CSignUp::initWithBackground(const char* background) {
  if (!CCommonLayer::init()) return false;
  InitFunc();
  match_popup::CentreForScaling(this);
  match_popup::AddCentredBackground(this, background ? background : "", kBackgroundSize, 0, -1);
  // The texts are copied into the dialog. If the scene texts hold no dictionary under this key,
  // askTexts_ stays as it was.
  if (const Value* texts = GetSceneTextDict().find("ask_signup_text"); texts && texts->isDict()) askTexts_ = *texts;
  match_popup::ClaimTouches(this, true);
  return true;
}

CSignUp::~CSignUp() {
  // Another dialog may have entered since and taken over the pointer; its registration must
  // survive this one's end.
  if (sign_up == this) sign_up = nullptr;
}

void CSignUp::onEnter() {
  CCommonLayer::onEnter();
  onStage_ = true;
  sign_up = this;
  // The link captures a bare this pointer, so onExit has to take it back before the dialog can be
  // destroyed.
  GetUiLinks().signUp.SetEntryFee = [this](int times) { SetEntryFee(times); };
  CStateMachine::Instance()->SetSignupSt(true);
  // Entering the stage a second time must not add all the children again.
  if (!built_) Build();
}

void CSignUp::onExit() {
  CCommonLayer::onExit();
  // Lowers the sign-up flag once for each entry, even if onExit were to run twice.
  if (onStage_) {
    onStage_ = false;
    CStateMachine::Instance()->SetSignupSt(false);
  }
  // Only the dialog still registered clears the links; otherwise it would cut off the one that
  // replaced it.
  if (sign_up == this) {
    sign_up = nullptr;
    GetUiLinks().signUp = UiLinks::SignUp{};
  }
}

void CSignUp::Build() {
  built_ = true;
  match_popup::AddCloseButton(this, {0.893f, 0.176f}, SignUpTagClose);
  AddSprite("sign_bg_4.png", {0.5f, 0.19f}, 0, 0);
  AddScale9Sprite("sign_bg_2.png", {0.5f, 0.375f}, {403, 266}, 1, -1, 0);
  Label* caption = AddLabel(askTexts_["input_man_count"].asString(), "", {0.363f, 0.54f}, Color3B(255, 255, 255), 20, 1, 0);
  caption->enableShadow();

  AddButtonWithPicture("com_min_bg_2.png", {0.343f, 0.596f}, "com_minus.png", {22, 23}, SignUpTagMinus, 0);
  AddButtonWithPicture("com_min_bg_2.png", {0.661f, 0.596f}, "com_plus.png", {22, 23}, SignUpTagPlus, 0);

  input_ = UIEditBoxTest::create();
  input_->AddSignupInput();
  input_->SetInputHowManyYouBuy(askTexts_["howmanybuy"].asString());
  addChild(input_, 1);

  AddButtonWithPicture("sign_bt_bg_1.png", {0.739f, 0.678f}, "sign_text_2.png", {82, 39}, SignUpTagTodayMatches, 0);
  AddButtonWithPicture("sign_bt_bg_2.png", {0.348f, 0.678f}, "sign_text_6.png", {128, 39}, SignUpTagZoneDetails, 0);
  AddButtonWithPicture("com_yellow_bt_1.png", {0.5f, 0.762f}, "sign_text_1.png", {96, 38}, SignUpTagSignUp, 0);
  match_popup::RunOpenPop(this);
}

void CSignUp::CloseEffect() { match_popup::RunClosePop(this); }

void CSignUp::InitChallangeTimes(int times) {
  // A negative number is ignored and the earlier one kept; 0 is accepted.
  if (times >= 0) challengeTimes_ = times;
}

// ---------------------------------------------------------------------------------------------
// 2. Fee lines and match texts

Label* CSignUp::AddFeeLine(const std::string& text, float y) {
  return AddLabel(text, "", {0.5f, y}, kRed, 22, 1, 0);
}

// Adds new labels on each call, so call it once per dialog. The three lines have fixed heights:
// without a fee text the first place stays empty and the others do not move up.
void CSignUp::SetSignUpInfo() {
  CMatchData* match = CMatchData::Instance();
  challengeTimes_ = match->GetChallangeTimes();
  if (std::optional<std::string> fee = EntryFeeText(askTexts_, FeeOfLogin(), challengeTimes_)) {
    // Stored because SetEntryFee rewrites this label whenever the number changes; the other two
    // lines are not touched again.
    setLabelEntryFee(AddFeeLine(*fee, 0.439f));
  }
  AddFeeLine(FormatText(askTexts_["settle_account_times"].asString(), {match->GetLoginInfo().settleAccountTimes}),
             0.464f);
  AddFeeLine(FormatText(askTexts_["match_times"].asString(), {match->GetChallangeTimesCanBuy()}), 0.489f);
}

void CSignUp::SetEntryFee(int times) {
  Label* line = getLabelEntryFee();
  // Without a fee line, before SetSignUpInfo or when it had no fee text, there is nothing to
  // update.
  if (!line) return;
  // When no fee text can be made for this number, the line keeps its previous text.
  if (std::optional<std::string> fee = EntryFeeText(askTexts_, FeeOfLogin(), times)) line->setString(*fee);
}

void CSignUp::SetMatchInfo() {
  std::vector<std::string> texts;
  CMatchData::Instance()->GetMatchInfoFromList(&texts);
  if (texts.empty()) return;
  // Makes every index up to 5 valid: a list of two gains four empty strings, and one of eight
  // loses its last two.
  texts.resize(6);  // the login reply always sends six; a short list shows what there is
  AddLabelTTF(match_popup::TitleText(texts[0], 26, {0.5f, 0.191f}, match_popup::kTitleOutline), 1);
  for (int i = 0; i < 4; ++i) {
    // texts[0] is the title, so the prize lines start at 1: i = 0 shows texts[1] in gold at 0.265,
    // i = 3 shows texts[4] in bronze at 0.358.
    Label* line = AddLabel(texts[1 + i], "", {0.563f, kPrizeLineY[i]}, {265, 40}, kPrizeColours[i], 26, 1, 0);
    line->enableShadow();
  }
  AddLabel(texts[5], "", {0.502f, 0.442f}, {361, 180}, kRed, 19, 1, 0);
}

// ---------------------------------------------------------------------------------------------
// 3. Plus, minus and the box

void CSignUp::ApplyChallangeTimes(int times) {
  // Plus and minus both end here, which keeps the stored number, the fee line and the box in step.
  challengeTimes_ = times;
  SetEntryFee(times);
  SetEditBoxText(times);
}

void CSignUp::PlusChallangeTimes() {
  // Starts from what the box holds, not from challengeTimes_, because the player may have typed
  // another number since. Without a box it starts from 0.
  const int typed = input_ ? input_->GetChallangeTimes() : 0;
  // The number that can still be bought goes along as the limit; minus passes none.
  ApplyChallangeTimes(PlusChallenges(typed, CMatchData::Instance()->GetChallangeTimesCanBuy()));
}

void CSignUp::MinusChallangeTimes() {
  const int typed = input_ ? input_->GetChallangeTimes() : 0;
  ApplyChallangeTimes(MinusChallenges(typed));
}

void CSignUp::SetEditBoxText(int times) {
  if (input_) {
    input_->SetChallangeTimes(times);
  } else {
    // Before Build has made the box, the number goes straight to the store, where
    // AnswerSignUpButton looks for it.
    CMatchData::Instance()->SetChallangeTimes(times);
  }
}

// ---------------------------------------------------------------------------------------------
// 4. The owner's answers

bool AnswerSignUpButton(int tag, CSignUp* dialog, const SignUpOwner& owner) {
  // Returns true for its five tags even when nothing is sent, and false for others, such as the
  // close button, which the owner handles itself.
  CMatchData* match = CMatchData::Instance();
  switch (tag) {
    case SignUpTagSignUp:
      // Judges the number in CMatchData, not the dialog's own, so this also works with a null
      // dialog.
      switch (CheckSignUp(match->GetChallangeTimes(), match->GetChallangeTimesCanBuy())) {
        case SignUpCheck::Nothing:
          break;
        case SignUpCheck::TooMany:
          // Nothing is sent when too many are asked for; the owner may offer the number that can
          // be bought instead.
          if (owner.offerPurchasable) owner.offerPurchasable();
          break;
        case SignUpCheck::Send:
          // The loading box comes before the request, so it is already up when an answer arrives
          // to end it.
          if (owner.showLoading) owner.showLoading("get_signup_info");
          CGameServer::Instance()->SignUp();
          break;
      }
      return true;
    case SignUpTagTodayMatches:
      if (owner.showLoading) owner.showLoading("loading_data");
      CGameServer::Instance()->TodayMatchInfo();
      return true;
    case SignUpTagZoneDetails:
      if (owner.showLoading) owner.showLoading("loading_data");
      CGameServer::Instance()->GetZoneDetalInfo();
      return true;
    case SignUpTagPlus:
      // Plus and minus change only the dialog and send nothing; without one the tag still counts
      // as answered.
      if (dialog) dialog->PlusChallangeTimes();
      return true;
    case SignUpTagMinus:
      if (dialog) dialog->MinusChallangeTimes();
      return true;
    default:
      return false;
  }
}
