// The match's heads-up display: steps, score, rank with its 30-second check, the two water bars
// (the player's score and the champion's against the full water score), the clock, the zone
// title, the broadcast banner and the short tips. Positions are ratios of the visible rectangle
// from its top-left corner unless given in points.
#include <algorithm>
#include <cstdio>

#include "data/AnimalData.h"
#include "data/MatchData.h"
#include "data/StateMachine.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Scale9Sprite.h"
#include "match/AdMode.h"
#include "play/PlayGame.h"
#include "ui/CommonCode.h"
#include "ui/FormatText.h"
#include "ui/UiLinks.h"

using namespace engine;

namespace {

const Color3B kWhite(255, 255, 255);
const Color3B kRed(255, 0, 0);
// The clock turns red and pulses from this many seconds on.
constexpr int64_t kHurrySeconds = 30;
// The broadcast strip and the label's speed along it.
constexpr float kBannerWidth = 540, kBannerHeight = 40, kBannerStep = 3;

const std::string& Text(const char* key) { return GetSceneTextDict()[key].asString(); }

}  // namespace

// ---- Building

Label* CAdMode::hudLabel(const std::string& text, const std::string& font, Vec2 ratio, int z, const char* name) {
  Label* label = AddLabelFnt(text, font, ratio, z, 0);
  // The centred anchor keeps the number in place while pulse() scales it about its middle.
  label->setAnchorPoint({0.5f, 0.5f});
  label->setName(name);
  return label;
}

// Builds one bar and adds it to the layer. Both callers get the same picture and position, so the
// champion's bar lies exactly over the player's and equal scores stand at equal heights.
ProgressTimer* CAdMode::waterBar(int z, uint8_t opacity) {
  Sprite* water = ui_detail::FrameSprite("play_water.png", "CAdMode::BuildHud()");
  ProgressTimer* bar = ProgressTimer::create(water);
  bar->setType(ProgressTimer::Type::BAR);
  // A midpoint at the bottom and a change rate in y alone make the bar fill upwards at its full
  // width.
  bar->setMidpoint(Vec2(0, 0));
  bar->setBarChangeRate(Vec2(0, 1));
  bar->setPosition(PointFromCoorTag(Vec2(0.8f, 0.2f), 0));
  bar->setPercentage(1);
  bar->setOpacity(opacity);
  addChild(bar, z);
  return bar;
}

// Creates the nodes the setters below write to, so onEnter() calls it before SetStepNumb(),
// ChangeRankUpdateScroll() and SetRank(). Those return early while their node is missing, and a
// number set too soon would not appear once the node exists.
void CAdMode::BuildHud() {
  AddButton("play_mirror_center.png", "play_mirror_center.png", Vec2(0.8f, 0.2f), "", 30, 4, 0);
  AddSprite("play_mirror_frame_3.png", Vec2(0.8f, 0.193f), 4, 0);
  AddSprite("play_windmill.png", Vec2(0.139f, 0.198f), 1, 0);
  labelStepNumb_ = hudLabel("", "fonts/yellow_bule_fnt.fnt", Vec2(0.14f, 0.185f), 3, "step");
  labelStepNumb_->setAdditionalKerning(-5);
  labelStepNumb_->setScale(0.7f);
  AddSprite("play_light.png", Vec2(0.139f, 0.237f), 1, 0);
  AddSprite("play_pedestal.png", Vec2(0.137f, 0.274f), 1, 0);
  // The top panel is a solid picture: it sits under the board and the water bar, as in a level,
  // so it hides neither the board's first row nor the water.
  AddSprite("play_bg_1.png", Vec2(0.5f, 0.292f), 1, 0);
  waterBar_ = waterBar(3, 255);
  waterBar_->setName("water");
  // Opacity 0 keeps this bar unseen. It lends its position and height to the indicator, which
  // ChangeChampionUpdateScroll() moves along it.
  championBar_ = waterBar(10, 0);
  championBar_->setName("champion");

  Node* indicator = Node::create();
  indicator->setName("champion_indicator");
  AddSpriteToNode(indicator, "play_bg_2.png", Vec2(0, 0), 1, 1)->setTag(1);
  Sprite* crown = AddSpriteToNode(indicator, "t_r_champion.png", Vec2(62.5f, 6), 1, 1);
  crown->setScale(0.75f);
  crown->setTag(1);
  _TTFConfigStr score;
  score.text = "0";
  score.fontFile = "fonts/fangzhengshuiyun.TTF";
  score.fontSize = 12;
  score.position = Vec2(62.5f, -20);
  score.color = kWhite;
  score.outlineColor = Color4B(226, 154, 18, 200);
  score.outlineWidth = 1;
  score.shadow = true;
  score.coorTag = 1;
  labelChampionScore_ = AddLabelTTFToNode(indicator, score, 1);
  labelChampionScore_->setName("champion_score");
  const Vec2 bar = championBar_->getPosition();
  // The indicator starts at the foot of the bar, the same place moveWaterSprite() gives a score of
  // 0.
  indicator->setPosition(bar.x, bar.y - championBar_->getContentSize().height / 2);
  addChild(indicator, 10);
  nodeChampionIndicate_ = indicator;

  Label* total = hudLabel("0", "fonts/main_gold_fnt_2.fnt", Vec2(0.083f, 0.058f), 3, "score");
  total->setAdditionalKerning(-5);
  total->setScale(0.7f);
  setLabelWinScore(total);

  labelRank_ = hudLabel("", "fonts/main_gold_fnt_2.fnt", Vec2(0.798f, 0.194f), 10, "rank");
  // Both pictures are children of the rank label, so they move and pulse with it. They get their
  // places in SetRank(), once the width of the number is known.
  spriteTextDi_ = AddSpriteToNode(labelRank_.get(), "play_text_1.png", Vec2(), 1, 1);
  spriteTextMing_ = AddSpriteToNode(labelRank_.get(), "play_text_4.png", Vec2(), 2, 1);

  // The water inside the bar's shape: the clip hides what rises above it.
  Sprite* stencil = ui_detail::FrameSprite("play_water.png", "CAdMode::BuildHud()");
  stencil->setPosition(PointFromCoorTag(Vec2(0.8f, 0.198f), 0));
  ClippingNode* clip = ClippingNode::create(stencil);
  // Stencil pixels with an alpha above 0.5 let the water through, so the shape in the picture
  // clips it and not the whole rectangle.
  clip->setAlphaThreshold(0.5f);
  // With the clip at the origin its children share the layer's coordinates. moveWaterSprite()
  // relies on this when it places the water by the bar's own position.
  clip->setPosition(0, 0);
  addChild(clip, 4);
  clipWaterEffect_ = clip;
  Sprite* water = ui_detail::FrameSprite("ef_water_1.png", "CAdMode::BuildHud()");
  clip->addChild(water);
  spriteWaterEffect_ = water;
  if (Animation* flow = CAnimalData::getInstance()->imageAnimation("ef_water_%d.png", 50, 0.075f))
    water->runAction(RepeatForever::create(Animate::create(flow)));
  moveWaterSprite(water, waterBar_.get(), 0);
}

// ---- Steps, score, rank

void CAdMode::pulse(Node* node, float peak, float rest) {
  // A value can change again within the 0.3 seconds of a pulse. Stopping the old one first keeps
  // two scalings from competing, and the new one still ends at the rest scale.
  node->stopAllActions();
  node->runAction(Sequence::create(ScaleTo::create(0.15f, peak), ScaleTo::create(0.15f, rest)));
}

void CAdMode::SetStepNumb(int n) {
  if (!labelStepNumb_) return;
  labelStepNumb_->setString(std::to_string(n));
  // The rest scale has to match the 0.7 set in BuildHud(), or the number would stay at another
  // size after its first pulse.
  pulse(labelStepNumb_.get(), 1.05f, 0.7f);
}

void CAdMode::SetWinScore(int s) {
  Label* label = getLabelWinScore();
  if (!label) return;
  label->setString(std::to_string(s));
  pulse(label, 1.05f, 0.7f);
}

void CAdMode::SetRank(int r) {
  if (!labelRank_) return;
  labelRank_->setString(std::to_string(r));
  // The size is read after the new text is set, since it depends on the digits.
  const Size size = labelRank_->getContentSize();
  spriteTextDi_->setPosition(-size.width / 2, size.height / 2 - 3);
  // Child positions count from the label's lower left corner, so the pictures sit half a width
  // outside either edge: for a number 40 wide, at x -20 and 60.
  spriteTextMing_->setPosition(3 * size.width / 2, size.height / 2 - 3);
  pulse(labelRank_.get(), 1.5f, 1.0f);
}

// ---- Water bars

float CAdMode::WaterPercent(int score) {
  const int full = CMatchData::Instance()->GetHighestScoreForWater();
  // Without a full score there is nothing to divide by, and the bar shows as full.
  if (full <= 0) return 100;
  // The product is formed as a double, so a large score cannot overflow an int. With a full score
  // of 1000, 250 gives 25 and 1500 is capped at 100.
  return std::min(100.0f, static_cast<float>(score * 100.0 / full));
}

void CAdMode::moveWaterSprite(Node* sprite, ProgressTimer* bar, int score) {
  if (!sprite || !bar) return;
  // The lower limit of 1 keeps the division below valid when no full score is set.
  const int full = std::max(1, CMatchData::Instance()->GetHighestScoreForWater());
  const float h = bar->getContentSize().height;
  // The position is the bar's middle, hence the half height taken off below. For a bar 200 high at
  // y 300, a score of 250 out of 1000 gives 300 - 100 + 50 = 250.
  const Vec2 at = bar->getPosition();
  // The uncapped height: above a full bar the clip or the frame hides it.
  sprite->setPosition(at.x, at.y - h / 2 + h * static_cast<float>(score) / static_cast<float>(full));
}

void CAdMode::ChangeRankUpdateScroll(int s) {
  waterPercent_ = WaterPercent(s);
  if (!waterBar_) return;
  // A duration of 0 makes the bar jump to its new level without sweeping.
  waterBar_->runAction(ProgressTo::create(0, waterPercent_));
  moveWaterSprite(spriteWaterEffect_.get(), waterBar_.get(), s);
}

void CAdMode::ChangeChampionUpdateScroll(int s) {
  // BuildHud() stores the indicator after the champion's bar and score label, so this one check
  // covers the three of them.
  if (!nodeChampionIndicate_) return;
  championPercent_ = WaterPercent(s);
  championBar_->runAction(ProgressTo::create(0, championPercent_));
  moveWaterSprite(nodeChampionIndicate_.get(), championBar_.get(), s);
  labelChampionScore_->setString(std::to_string(s));
}

// ---- The clock

std::string CAdMode::CountDownText(int64_t seconds) {
  const long long s = std::max<int64_t>(0, seconds);
  // Hours are not wrapped into days. 3725 seconds give 1 hour, 2 minutes and 5 seconds, shown as
  // 01:02:05.
  const long long hours = s / 3600, minutes = (s - hours * 3600) / 60, rest = s % 60;
  char text[64];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", hours, minutes, rest);
  return text;
}

void CAdMode::AddCountDown(int64_t t) {
  countDownStarted_ = true;
  // A second call replaces the old title and clock, where otherwise they would lie under the new
  // ones. The new label also starts white again after a red finish.
  if (countDownTitle_) countDownTitle_->removeFromParentAndCleanup(true);
  if (countDownLabel_) countDownLabel_->removeFromParentAndCleanup(true);
  countDownTitle_ = AddLabelWithAlign(Text("remaining_time_title"), "", Vec2(0.5f, 0.096f), Size(520, 40), kWhite, 25, 1,
                                      TextHAlignment::LEFT, TextVAlignment::CENTER, 0);
  countDownTitle_->enableShadow();
  countDownLabel_ = AddLabelWithAlign("", "", Vec2(0.112f, 0.13f), Size(270, 40), kWhite, 25, 1,
                                      TextHAlignment::CENTER, TextVAlignment::CENTER, 0);
  countDownLabel_->enableShadow();
  countDownLabel_->setName("clock");
  remainingSeconds_ = t < 0 ? 0 : t;
  showCountDown();
  // The second is taken off now because CountDownTimer() shows the time before it counts down.
  // From 60, the label reads 00:01:00 here and 00:00:59 at the first tick.
  if (remainingSeconds_ > 0) --remainingSeconds_;
  // A restarted clock ticks a whole second after the time it shows, whatever the old one had run.
  unschedule("CountDownTimer");
  schedule([this](float dt) { CountDownTimer(dt); }, "CountDownTimer", 1.0f);
}

void CAdMode::showCountDown() {
  if (!countDownLabel_) return;
  countDownLabel_->setString(CountDownText(remainingSeconds_));
  // Exactly 30 seconds already counts as hurry. From there on each call adds a pulse of 0.2
  // seconds, which ends well before the next tick.
  if (remainingSeconds_ > kHurrySeconds) return;
  countDownLabel_->setTextColor(Color4B(kRed));
  countDownLabel_->runAction(Sequence::create(ScaleTo::create(0.1f, 2), ScaleTo::create(0.1f, 1)));
}

void CAdMode::CountDownTimer(float) {
  // Showing comes first so that 00:00:00 is seen on the tick that ends the match. Started from 2,
  // the clock shows 1 and then 0, and time is over two seconds after the start.
  showCountDown();
  if (remainingSeconds_ > 0) {
    --remainingSeconds_;
  } else {
    TimeOverEndMatch();
    StopCheckRankUpTimer();
    // Unscheduling the clock here keeps later ticks from ending the match again.
    StopCountDownTimer();
  }
  // The store gets the time after the step: while the label reads 59 it holds 58.
  // UpdateCountDownTime() takes an absence off the stored time.
  CMatchData::Instance()->SetCountDownTime(remainingSeconds_);
}

// Stops the ticking but leaves the labels on screen, unlike DeleteCountDown().
void CAdMode::StopCountDownTimer() {
  unschedule("CountDownTimer");
  remainingSeconds_ = 0;
}

void CAdMode::DeleteCountDown() {
  remainingSeconds_ = 0;
  countDownStarted_ = false;
  CMatchData::Instance()->SetCountDownTime(0);
  StopCheckRankUpTimer();
  unschedule("CountDownTimer");
  if (countDownTitle_) countDownTitle_->removeFromParentAndCleanup(true);
  if (countDownLabel_) countDownLabel_->removeFromParentAndCleanup(true);
  // With the pointers cleared, showCountDown() does nothing and AddCountDown() has no old labels
  // to remove.
  countDownTitle_ = nullptr;
  countDownLabel_ = nullptr;
}

// ---- Rank check

void CAdMode::CheckRankUpTimer(float) {
  CMatchData* match = CMatchData::Instance();
  const int last = match->GetLastRank(), current = match->GetCurrentRank();
  // A last rank of 0 means there is nothing to compare with, so the current rank is stored without
  // an announcement.
  if (last != 0 && play_game) {
    if (current < last) {
      // A smaller number is a better rank. From 5 to 3 the call is (0, 3, -2) and from 3 to 5 it
      // is (1, 5, -2): the first argument tells the direction, and the difference is negative both
      // ways.
      play_game->AddRankUp(0, current, current - last);
    } else if (current > last) {
      play_game->AddRankUp(1, current, last - current);
    }
  }
  // Stored on each check, so the next one sees the net change since now; a rank lost and regained
  // in between goes unannounced.
  match->SetLastRank(current);
}

void CAdMode::StopCheckRankUpTimer() { unschedule("CheckRankUpTimer"); }

// ---- Broadcast banner

void CAdMode::PushMessageToEveryone(const std::string& text) {
  CStateMachine* flags = CStateMachine::Instance();
  // A text that arrives while a banner is running is dropped, not queued.
  if (flags->IsPushInfo()) return;
  if (clippingPushMessage_) clippingPushMessage_->removeFromParentAndCleanup(true);
  clippingPushMessage_ = nullptr;
  // RollPushInfo() clears this flag when the text has passed, and onExit() clears it if the layer
  // goes first. Left set, it would block later banners.
  flags->SetPushInfoSt(true);
  bannerRatio_ = Vec2(0, 0.038f);
  Label* label = ui_detail::SystemLabel(text, "", 30);
  label->setTextColor(Color4B(kWhite));
  label->setTag(2);
  label->setName("banner");
  // The label starts just beyond the right edge: at a width of 200 its middle is at 640 and its
  // left side at 540.
  label->setPosition(kBannerWidth + label->getContentSize().width / 2, 18);
  DrawNode* strip = DrawNode::create();
  strip->drawSolidRect(Vec2(0, 0), Vec2(kBannerWidth, kBannerHeight), Color4F(1, 1, 1, 1));
  ClippingNode* clip = ClippingNode::create(strip);
  clip->setAnchorPoint({0.5f, 0.5f});
  clip->setPosition(PointFromCoorTag(bannerRatio_, 0));
  addChild(clip, 3);
  clippingPushMessage_ = clip;
  Scale9Sprite* frame = ui_detail::FrameScale9("blue_frame.png", "CAdMode::PushMessageToEveryone()");
  frame->setContentSize(Size(kBannerWidth, kBannerHeight));
  frame->setPosition(270, 16);
  frame->setOpacity(128);
  clip->addChild(frame);
  clip->addChild(label);
  pushLabel_ = label;
  bannerRunning_ = true;
  // Without an interval this runs once a frame, so the speed follows the frame rate. A label 200
  // wide needs 247 steps of 3 points to pass from 640 to below -100.
  schedule([this](float dt) { RollPushInfo(dt); }, "RollPushInfo");
}

void CAdMode::RollPushInfo(float) {
  if (!pushLabel_) return;
  pushLabel_->setPositionX(pushLabel_->getPositionX() - kBannerStep);
  // The banner goes on until the label's right side has passed the strip's left edge.
  if (pushLabel_->getPositionX() >= -pushLabel_->getContentSize().width / 2) return;
  unschedule("RollPushInfo");
  // The label is a child of the clip and leaves with it, so both pointers are cleared together.
  if (clippingPushMessage_) clippingPushMessage_->removeFromParentAndCleanup(true);
  clippingPushMessage_ = nullptr;
  pushLabel_ = nullptr;
  bannerRunning_ = false;
  CStateMachine::Instance()->SetPushInfoSt(false);
}

// ---- Zone title and tips

void CAdMode::SetZoneTitle() {
  std::vector<std::string> texts;
  CMatchData::Instance()->GetMatchInfoFromList(&texts);
  // With no match info or no title label the title keeps its present text.
  if (texts.empty() || !labelZoneTitle_) return;
  // The zone id is shown plus one, so id 0 reads as 1.
  labelZoneTitle_->setString(FormatText(Text("zone_title"), {texts.front(), CMatchData::Instance()->GetZoneId() + 1}));
  labelZoneTitle_->enableShadow();
}

void CAdMode::AddTipForLostNetworkSychronData() {
  // The tip is recorded before the checks, so it is noted even when there is no loading layer to
  // show it.
  feedback_.push_back("tip data_synchro");
  Loading* loading = play_game ? play_game->GetLoadingPoint() : nullptr;
  if (!loading) return;
  const Vec2 centre = PointFromCoorTag(Vec2(0.5f, 0.5f), 0);
  loading->AddTemporaryTip("com_loading_bg.png", Text("data_synchro"), centre, 30, 255, 1.0f, 1.0f, 1.0f);
}
