/*
 * Builds the framed message boxes. A box is made by create(), placed on stage by its owner and
 * filled by one entry point, which puts together a frame, a body text and tagged buttons. The
 * texts come from a dictionary copied in init(), so init() must have run before an entry point
 * looks up a key. onEnter() and onExit() keep one count shared by all boxes, and the flow flag in
 * CStateMachine follows that count.
 */
#include "ui/Prompt.h"

#include <algorithm>

#include "data/MatchData.h"
#include "data/PlayerData.h"
#include "data/StateMachine.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "ui/FormatText.h"
#include "ui/UiLinks.h"

using namespace engine;

namespace {

// Places, as ratios of the visible rectangle from its top-left corner.
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kClosePoint{0.9f, 0.34f};
constexpr Vec2 kBodyPoint{0.5f, 0.465f};
constexpr Vec2 kOneButton{0.5f, 0.58f};
constexpr Vec2 kLeftButton{0.337f, 0.58f};
constexpr Vec2 kRightButton{0.665f, 0.58f};

constexpr Size kFrameSize{462, 314};
constexpr float kBodyWidth = 400;
constexpr float kNoticeWidth = 380;
constexpr float kBodyHeight = 250;
constexpr int kBodyFontSize = 25;
constexpr Color3B kBodyColor{64, 0, 64};
constexpr Color3B kRed{255, 0, 0};
// These two are points inside the button, not ratios of the screen; the title says so by passing
// coorTag 1.
constexpr Vec2 kTitleInButton{88, 35};
constexpr Vec2 kPictureInButton{99, 38};

constexpr int kRetryTag = 12;

// Boxes on stage; the flow flag is set exactly while there is one.
int gPromptsOnStage = 0;

}  // namespace

CPrompt* CPrompt::create(const std::string&) { return createAutoreleased<CPrompt>(); }

bool CPrompt::init() {
  if (!CCommonLayer::init()) return false;
  InitFunc();
  // The box pops about the centre of the screen.
  setIgnoreAnchorPointForPosition(false);
  setAnchorPoint({0.5f, 0.5f});
  setPosition(visibleOrigin_.x + visibleSize_.width / 2, visibleOrigin_.y + visibleSize_.height / 2);

  // When the scene has no such dictionary the member keeps its empty one, so lookups still work
  // and give empty texts.
  if (const Value* texts = GetSceneTextDict().find("prompt_text"); texts && texts->isDict()) promptTexts_ = *texts;

  auto* listener = EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
  // The listener takes this node's place in the scene graph, so nodes drawn above it, such as the
  // buttons, are asked first. Swallowing takes effect only because onTouchBegan() returns true.
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
  return true;
}

CPrompt::~CPrompt() = default;

void CPrompt::onEnter() {
  CCommonLayer::onEnter();
  onStage_ = true;
  // A count is needed because boxes can overlap: if a second enters before the first has left, the
  // count goes 1, 2, 1, and the flag stays set until the last one leaves.
  ++gPromptsOnStage;
  CStateMachine::Instance()->SetPromptSt(true);
  PopOpen();
}

void CPrompt::onExit() {
  // Without this guard, an exit with no matching onEnter() would take away another box's count and
  // could clear the flag while that box still shows.
  if (onStage_) {
    onStage_ = false;
    gPromptsOnStage = std::max(0, gPromptsOnStage - 1);
    CStateMachine::Instance()->SetPromptSt(gPromptsOnStage > 0);
  }
  CCommonLayer::onExit();
}

void CPrompt::setSpriteBackGround(Sprite* s) {
  if (spriteBackGround_.get() != s) spriteBackGround_ = s;
}
void CPrompt::setSpritePromptBg(Scale9Sprite* s) {
  if (spritePromptBg_.get() != s) spritePromptBg_ = s;
}
void CPrompt::setLabelRemainTime(Label* l) {
  if (labelRemainTime_.get() != l) labelRemainTime_ = l;
}

std::string CPrompt::GetPromptText(const std::string& key) const { return promptTexts_[key].asString(); }

void CPrompt::CloseEffectUpToDown() { ShrinkAway(); }

// ---- Building blocks

void CPrompt::AddFrame(bool withClose) {
  setSpritePromptBg(AddScale9Sprite(kFrame, kCentre, kFrameSize, 1, -1, 0));
  if (withClose) AddButton("com_close_blue.png", "com_close_blue.png", kClosePoint, "", 0, kCloseTag, 0);
}

Label* CPrompt::AddBody(const std::string& text, float boxWidth, TextHAlignment hAlign) {
  return AddLabelWithAlign(text, "", kBodyPoint, Size(boxWidth, kBodyHeight), kBodyColor, kBodyFontSize, 1, hAlign,
                           TextVAlignment::CENTER, 0);
}

MenuItemSprite* CPrompt::AddTitledButton(Vec2 ratio, const std::string& titleKey, int tag, const std::string& frame,
                                         Color4B outline) {
  _TTFConfigStr title;
  title.text = GetPromptText(titleKey);
  title.fontFile = kTitleFont;
  title.fontSize = 25;
  title.position = kTitleInButton;
  title.color = Color3B(255, 255, 255);
  title.outlineColor = outline;
  title.outlineWidth = 1;
  title.shadow = false;
  title.coorTag = 1;  // inside the button
  return AddButtonWithTTF(frame, ratio, title, tag, 0);
}

// The close button carries tag 1 and the lower button the notice's own tag, so the owner's
// callback can tell the two apart.
void CPrompt::AddNotice(const std::string& key, int tag, TextHAlignment hAlign) {
  AddFrame(true);
  AddBody(GetPromptText(key), kNoticeWidth, hAlign);
  AddTitledButton(kOneButton, "3", tag);
}

// ---- Entry points

void CPrompt::AddPromptToScene(const std::string& text, int tag) {
  AddFrame(false);
  AddBody(text, kBodyWidth, TextHAlignment::CENTER);
  AddTitledButton(kOneButton, "3", tag);
}

void CPrompt::AddPromptToScene(const std::string& text, int, Color3B, int tag) {
  AddFrame(false);
  AddBody(text, kBodyWidth, TextHAlignment::CENTER);
  AddTitledButton(kOneButton, "ok", tag);
}

void CPrompt::AddPromptToScene(const std::string& text, int tag1, int tag2, const std::string& key1,
                               const std::string& key2) {
  // The close button needs both conditions; with tag 12 but no game scene state, the box can be
  // answered only by its two buttons.
  AddFrame(tag1 == kRetryTag && CStateMachine::Instance()->GetGameSceneSt());
  AddBody(text, kBodyWidth, TextHAlignment::CENTER);
  AddTitledButton(kLeftButton, key1, tag1);
  AddTitledButton(kRightButton, key2, tag2);
}

void CPrompt::AddExitGame() {
  AddFrame(true);
  // The text asks for its line break through its one placeholder.
  _TTFConfigWithSizeStr body;
  body.text = FormatText(GetPromptText("exit_game_tip"), {"\n\n"});
  body.fontFile = kTitleFont;
  body.fontSize = 25;
  body.position = kBodyPoint;
  body.color = Color3B(153, 55, 20);
  body.coorTag = 0;
  body.boxSize = Size(kBodyWidth, kBodyHeight);
  body.hAlign = TextHAlignment::CENTER;
  body.vAlign = TextVAlignment::CENTER;
  AddLabelWithSizeTTF(body, 1);
  AddTitledButton(kLeftButton, "exit_game", 11, "com_pink_bt.png", Color4B(246, 21, 119, 255));
  AddTitledButton(kRightButton, "cancel", 2);
}

void CPrompt::AddTipForExitPlay() {
  AddFrame(true);
  const int n = CMatchData::Instance()->GetRemainChallangeTimes();
  // Keeps the sentence centred as the number grows a digit.
  const float d = n < 10 ? 0.01f : (n < 100 ? 0.0f : -0.01f);
  // With 7 left the first part sits at ratio 0.41, with 42 at 0.40 and with 120 at 0.39. The other
  // parts are placed from it, so they shift along.
  Label* first = AddLabel(GetPromptText("tip_abandon_play_1"), "", Vec2(0.4f + d, 0.445f), kBodyColor, kBodyFontSize,
                          1, 0);
  const float x1 = first->getPositionX();
  const float y1 = first->getPositionY();
  const float w1 = first->getContentSize().width;
  const float h1 = first->getContentSize().height;

  Label* number = AddLabel(std::to_string(n), "", Vec2(), kRed, 32, 1, 1);
  const float wn = number->getContentSize().width;
  // Positions are label centres, so a part adds half its own width to the right edge of the one
  // before. With x1 300, w1 200 and wn 30, the number is centred at 415 and spans 400 to 430.
  number->setPosition(x1 + w1 / 2 + wn / 2, y1);

  Label* second = AddLabel(GetPromptText("tip_abandon_play_2"), "", Vec2(), kBodyColor, kBodyFontSize, 1, 1);
  // Continues from the number's right edge: a width of 100 gives 300 + 100 + 30 + 50 = 480.
  second->setPosition(x1 + w1 / 2 + wn + second->getContentSize().width / 2, y1);

  Label* third = AddLabel(GetPromptText("tip_abandon_play_3"), "", Vec2(), kBodyColor, kBodyFontSize, 1, 1);
  // Starts a second line: its left edge matches that of the first part, 200 in the same numbers,
  // and it sits one and a half label heights lower.
  third->setPosition(x1 - w1 / 2 + third->getContentSize().width / 2, y1 - 1.5f * h1);

  AddTitledButton(kOneButton, "3", 10);
}

void CPrompt::AddTipForBuyChallangeTimesSuccess() {
  AddFrame(true);
  CMatchData* match = CMatchData::Instance();
  const long long bought = match->GetBuyChallangeTimesSuccess();
  std::string text;
  switch (match->GetFeeType()) {
    case 1:
      text = FormatText(GetPromptText("challange_times_success_gold"), {bought, bought * match->GetGoldEachTime()});
      break;
    // Both types share the coupon text, which takes the coupon's name as a third value.
    case 2:
    case 3:
      text = FormatText(GetPromptText("challange_times_success_coupon"),
                        {bought, bought * match->GetCouponEachTime(), match->GetCouponname()});
      break;
    // Another fee type leaves the text empty, yet the frame and its buttons still appear.
    default:
      break;
  }
  AddBody(text, kNoticeWidth, TextHAlignment::LEFT);
  // Tag 1 equals kCloseTag, so this button and the close button reach the owner as the same
  // answer.
  AddTitledButton(kOneButton, "3", 1);
}

void CPrompt::SuccessOfBuyHumanTimes() {
  AddFrame(true);
  // The count comes through a link that may not be set; the text then shows 0 instead of calling
  // an empty function.
  const auto& bought = GetUiLinks().seizeTreasure.GetHumanTimesOfSuccessBuy;
  AddBody(FormatText(GetPromptText("seize_success_buy"), {bought ? bought() : 0}), kNoticeWidth,
          TextHAlignment::CENTER);
  AddButton(kButton, kButton, kOneButton, GetPromptText("3"), 25, 1, 0);
}

void CPrompt::SeizeTreasureNoEixst() { AddNotice("seize_treasure_no_exist", 21, TextHAlignment::CENTER); }
void CPrompt::RemainZeroTimesOfHuman() { AddNotice("seize_zero_times_human_remain", 22, TextHAlignment::CENTER); }
void CPrompt::RunOutTimes() { AddNotice("seize_times_run_out", 23, TextHAlignment::CENTER); }
void CPrompt::SeizeTreasureRewarding() { AddNotice("cannot_buy_in_rewarding", 25, TextHAlignment::LEFT); }
void CPrompt::SeizeTreasureHaveLottery() { AddNotice("have_lottery", 26, TextHAlignment::LEFT); }
void CPrompt::RewardingOfRecordRunning() { AddNotice("record_running_rewarding", 27, TextHAlignment::CENTER); }

void CPrompt::MorePeopleNumbOfSignup() {
  AddFrame(false);
  AddBody(FormatText(GetPromptText("sign_more_numb"), {CMatchData::Instance()->GetChallangeTimesCanBuy()}),
          kNoticeWidth, TextHAlignment::CENTER);
  AddTitledButton(kOneButton, "3", 28);
}

void CPrompt::MorePeopleNumbOfSeizeTreasure() {
  AddFrame(false);
  AddBody(FormatText(GetPromptText("size_more_numb"), {SeizeTreasureBuyLimit()}), kNoticeWidth,
          TextHAlignment::CENTER);
  AddTitledButton(kOneButton, "3", 29);
}

void CPrompt::AddRankTip() {
  AddFrame(false);
  AddLabel(GetPromptText("attention"), "", Vec2(0.224f, 0.379f), kRed, kBodyFontSize, 1, 0);
  AddLabel(GetPromptText("rank_tip"), "", Vec2(0.505f, 0.471f), Size(390, 130), kRed, kBodyFontSize, 1,
           TextHAlignment::LEFT, 0);
  AddButton(kButton, kButton, kOneButton, GetPromptText("3"), 25, 14, 0);
  // The tick box has no title of its own; the label added next, at the same height of 0.516,
  // supplies the words.
  AddToggleButton("com_hook_normal.png", "com_hook_down.png", Vec2(0.319f, 0.516f), "", "", 25, 15, 0);
  AddLabel(GetPromptText("never_prompt"), "", Vec2(0.507f, 0.516f), kBodyColor, kBodyFontSize, 1, 0);
}

void CPrompt::AddReturnToMatchArea() {
  AddFrame(true);
  const Vec2 upper(0.5f, 0.443f), lower(0.5f, 0.549f);
  // Module 0 offers button 8 without looking at the remaining challenges. Modules 1 and 2 offer 8
  // while some are left and 9 otherwise. Another module gets the frame with its close button
  // alone.
  switch (CPlayerData::Instance()->GetModuelTag()) {
    case 0:
      AddButtonWithPicture("com_green_big_bt.png", upper, "tip_text_4.png", kPictureInButton, 8, 0);
      AddButtonWithPicture("com_blue_bt_2.png", lower, "tip_text_3.png", kPictureInButton, 7, 0);
      break;
    case 1:
    case 2: {
      const bool challengesLeft = CMatchData::Instance()->GetRemainChallangeTimes() > 0;
      // Picture and tag are picked by the same test and must change together, or the button would
      // show one action and report another.
      AddButtonWithScalePicture("com_green_big_bt.png", upper, challengesLeft ? "tip_text_4.png" : "tip_text_5.png",
                                kPictureInButton, 0.87f, challengesLeft ? 8 : 9, 0);
      AddButtonWithPicture("com_blue_bt_2.png", lower, "tip_text_2.png", kPictureInButton, 7, 0);
      break;
    }
    default:
      break;
  }
}
