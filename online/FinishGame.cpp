/*
 * Builds the match-end panel in two steps: creation sets up the background, the touches and the
 * captions, and SetMode then adds the figures and buttons. The figures are read from the match
 * data at that moment, so the result must be stored there beforehand. The panel slides in when it
 * enters the stage, and closing it slides it out and removes it, which also lowers the shared
 * match-end flag.
 */
#include "online/FinishGame.h"

#include <string>

#include "data/MatchData.h"
#include "data/StateMachine.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/render/Create.h"
#include "online/MatchPopup.h"
#include "online/MatchScreenRules.h"
#include "ui/FormatText.h"
#include "ui/UiLinks.h"

using namespace engine;

namespace {

constexpr Color3B kCaptionColour{175, 49, 38};
constexpr const char* kScoreFont = "fonts/purple_fnt_1.fnt";
constexpr const char* kFigureFont = "fonts/white_blue_fnt.fnt";
constexpr float kButtonY = 0.762f;
constexpr Vec2 kCaptionInButton{89, 34};

}  // namespace

CFinishGame* CFinishGame::create(const char* background) {
  return createInitialised<CFinishGame>([background](CFinishGame* p) { return p->initWithBackground(background); });
}

bool CFinishGame::initWithBackground(const char* background) {
  if (!CCommonLayer::init()) return false;
  InitFunc();
  // A null name goes on as an empty one.
  match_popup::AddCentredBackground(this, background ? background : "", kBackgroundSize, 0, 0);
  match_popup::ClaimTouches(this, true);
  if (const Value* t = GetSceneTextDict().find("finish_game_text"); t && t->isDict()) captions_ = *t;
  return true;
}

void CFinishGame::onEnter() {
  CCommonLayer::onEnter();
  onStage_ = true;
  CStateMachine::Instance()->SetFinishGameSt(true);
  const float y = getPositionY();
  // Starts one screen width to the left and swings into place: x runs to 20, then -20, 10, -10 and
  // rests at 0 after 0.7 seconds.
  setPositionX(-visibleSize_.width);
  runAction(Sequence::create(MoveTo::create(0.3f, {20, y}), MoveBy::create(0.1f, {-40, 0}),
                             MoveBy::create(0.1f, {30, 0}), MoveBy::create(0.1f, {-20, 0}),
                             MoveBy::create(0.1f, {10, 0})));
}

void CFinishGame::onExit() {
  CCommonLayer::onExit();
  if (onStage_) {
    onStage_ = false;
    CStateMachine::Instance()->SetFinishGameSt(false);
  }
}

void CFinishGame::CloseEffect() {
  // An entry slide still running would pull the panel back against the move out.
  stopAllActions();
  // The removal at the end brings on onExit, so the match-end flag stays set during the 0.3
  // seconds of the slide.
  runAction(Sequence::create(MoveTo::create(0.3f, {-visibleSize_.width, getPositionY()}), RemoveSelf::create()));
}

void CFinishGame::AddCaption(const char* key, float y) {
  AddLabel(FormatText("%s", {captions_[key].asString()}), "", {0.5f, y}, kCaptionColour, 30, 1, 0);
}

void CFinishGame::AddNumber(int value, const char* font, float scale, float kerning, float y) {
  Label* l = match_popup::NumberLabel(std::to_string(value), font, scale, kerning);
  l->setPosition(PointFromCoorTag({0.5f, y}, 0));
  addChild(l, 1);
}

void CFinishGame::AddWinScore(int score) { AddNumber(score, kScoreFont, 0.8f, -7, 0.449f); }

void CFinishGame::SetMode(int mode) {
  const _MatchSetWin result = CMatchData::Instance()->GetMatchSetWin();
  const int remaining = CMatchData::Instance()->GetRemainChallangeTimes();
  AddSprite("finish_task_bg_3.png", {0.5f, 0.191f}, 1, 0);
  AddSprite("match_end_text_1.png", {0.5f, 0.19f}, 1, 0);
  AddSprite("com_star_light.png", {0.294f, 0.34f}, 1, 0)->setRotation(27.7f);
  AddSprite("com_star_light.png", {0.5f, 0.302f}, 1, 0);
  AddSprite("com_star_light.png", {0.706f, 0.34f}, 1, 0)->setRotation(42.6f);
  AddSprite("match_end_text_2.png", {0.5f, 0.404f}, 1, 0);
  AddWinScore(result.winScore);
  AddCaption("4", 0.505f);
  AddNumber(result.panelFigure, kFigureFont, 0.8f, -5, 0.54f);
  AddCaption("5", 0.581f);
  AddNumber(result.rank, kFigureFont, 0.8f, -5, 0.615f);
  AddCaption("7", 0.657f);
  // The font, scale and kerning of this number depend on how many challenges remain, unlike the
  // fixed ones above.
  const NumberFont font = RemainChallengesFont(remaining);
  AddNumber(remaining, font.file, font.scale, font.kerning, 0.695f);

  // Frame, place, caption and tag come from the rules for the mode; an empty list adds no button.
  for (const FinishButton& b : FinishGameButtons(mode)) {
    AddButtonWithScalePicture(b.frame, {b.x, kButtonY}, b.caption, kCaptionInButton, b.captionScale, b.tag, 0);
  }
}
