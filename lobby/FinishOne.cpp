/*
 * Builds the success popup and settles the attempt in one pass as it enters the scene. The
 * pictures, labels and buttons come first, because the settling step writes the score into a label
 * and later lights the fixed stars. The rating then drives everything else: the star animation,
 * the stamina, the possible tool and the stored stars. Rewards and saving finish within that same
 * call, while the stars go on in a chain of action callbacks that read the rating from the popup.
 */
#include "lobby/FinishOne.h"

#include <cstdint>
#include <string>

#include "board/MatrixData.h"
#include "data/PlayerData.h"
#include "data/RoadData.h"
#include "data/SingleData.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Random.h"
#include "lobby/FinishOneData.h"
#include "lobby/LobbyLinks.h"
#include "lobby/LobbyPopup.h"
#include "ui/FormatText.h"
#include "ui/Muisc.h"

using namespace engine;

namespace {

constexpr Color4B kWhite{255, 255, 255, 255};
// The heart stands alone when no tool is won, and moves left to make room when one is shown at
// kToolReward.
constexpr Vec2 kHeartAlone{0.576f, 0.602f};
constexpr Vec2 kHeartBesideTool{0.469f, 0.602f};
constexpr Vec2 kToolReward{0.68f, 0.603f};
// The flying star turns by these on its way in, so it lands at its fixed star's angle.
constexpr float kStarTurn[3] = {477.2f, 450.0f, 492.6f};
const char* const kStarEntries[3] = {"finish_star_1", "finish_star_2", "finish_star_3"};

const CFinishOneData& Layout() { return *CFinishOneData::Instance(); }

}  // namespace

// ---- The rules

int CFinishOne::RateStars(int score, int oneStar) {
  // Widened to 64 bits so that 3 * o cannot overflow. The tests run from the highest down: with a
  // one-star score of 1000, 2999 fails the first and gives 2, and 3000 gives 3.
  const int64_t s = score, o = oneStar;
  if (s >= 3 * o) return 3;
  if (s >= 2 * o) return 2;
  if (s >= o) return 1;
  return 0;
}

int CFinishOne::PowerRewardFor(int stars, bool newLevel) {
  if (!newLevel) return 0;
  switch (stars) {
    case 3: return 5;
    case 2: return 3;
    case 1: return 1;
    default: return 0;
  }
}

// The stored value is the stars plus one, so "stored <= stars" means strictly better: a stored 3
// (two stars) is beaten by 3 but not by 2. A stored 0 means no entry, so even a rating of 0 is
// then written.
bool CFinishOne::BeatsStoredStars(int storedStarNumb, int stars) {
  return storedStarNumb == 0 || storedStarNumb <= stars;
}

// ---- The popup

CFinishOne* CFinishOne::create() { return createAutoreleased<CFinishOne>(); }

bool CFinishOne::init() {
  if (!CCommonLayer::init()) return false;
  InitFunc();
  CentreOnScreen();
  SwallowAllTouches();
  // Read once here; the title, the one-star score, the three-star check and the save all use this
  // copy.
  enteredLv_ = CPlayerData::Instance()->GetEnterWhichLv();
  return true;
}

void CFinishOne::onEnter() {
  CCommonLayer::onEnter();
  // Entering the scene again must not settle the attempt again: without this flag the stamina and
  // the tool would be paid twice.
  if (done_) return;
  done_ = true;
  AddPicToUI();
  AddLableToUI();
  AddBtToUI();
  HandleMatchResult();
}

void CFinishOne::AddPicToUI() {
  AddScale9Sprite("finish_task_bg_1.png", {0.5f, 0.5f}, {462, 638}, 1, -1, 0);
  AddButton("com_close_green.png", "com_close_green.png", {0.893f, 0.176f}, "", 0, kTagClose, 0);
  AddSprite("finish_task_bg_3.png", {0.5f, 0.191f}, 1, 0);
  AddSprite("tip_pmr.png", {0.267f, 0.139f}, 1, 0)->setScale(0.9f);
  AddSprite("finish_task_bg_5.png", {0.5f, 0.396f}, 1, 0);
  AddSprite("finish_task_text_1.png", {0.5f, 0.38f}, 1, 0);
  AddSprite("finish_task_text_6.png", {0.352f, 0.453f}, 1, 0);
  AddSprite("finish_task_bg_4.png", {0.5f, 0.613f}, 1, 0);
  const float turn[3] = {27.7f, 0, 42.6f};
  // Kept in spriteStar_ so that ChangeStarFrame() can light them later; FlyStar() asks the layout
  // for the same entries.
  for (int i = 0; i < 3; ++i) {
    Sprite* star = Layout().GetSprite(kStarEntries[i]);
    star->setRotation(turn[i]);
    addChild(star, star->getLocalZOrder());
    spriteStar_[i] = star;
  }
}

void CFinishOne::AddLableToUI() {
  AddLabelTTF(lobby::PopupTitle(FormatText(lobby::LayoutText(Layout(), "title"), {enteredLv_})), 3);

  Label* award = Layout().GetLabelFromPlist("finish_one_award_title");
  award->setTextColor(kWhite);
  addChild(award, award->getLocalZOrder());
  Label* score = Layout().GetFntLabelFromPlist("finish_one_score");
  score->setScale(0.762f);
  addChild(score, score->getLocalZOrder());
  setLabelScore(score);
}

void CFinishOne::AddBtToUI() {
  AddButtonWithPicture("com_orange_bt.png", {0.304f, 0.746f}, "finish_task_text_3.png", {95, 38}, kTagNext, 0);
  AddButtonWithPicture("com_blue_bt_2.png", {0.696f, 0.746f}, "rank_text_7.png", {95, 38}, kTagShare, 0);
}

void CFinishOne::SetScore(int score) {
  if (Label* l = getLabelScore()) l->setString(std::to_string(score));
}

void CFinishOne::SetRedHeart(int reward) {
  if (Label* l = getLabelRedHeart()) l->setString(std::to_string(reward));
}

void CFinishOne::SetRewardToolNumb(int count) {
  if (Label* l = getLabelRewardTool()) l->setString(std::to_string(count));
}

// ---- Rating, rewards and saving

void CFinishOne::HandleMatchResult() {
  CSingleData* single = CSingleData::Instance();
  const int oneStar = MatrixData::sharedMatrix()->getOneStar(enteredLv_);
  const int score = single->GetCurrentMatchScore();
  SetScore(score);
  // Kept in the member because each star's callback compares against it, long after this method
  // has returned.
  stars_ = RateStars(score, oneStar);
  PlayStarEffect(stars_);
  // The level just won still counts as new: the levels passed move on when the player leaves.
  AddRward(stars_, single->IsChallengeNewLv());

  // Saved after the rewards, which depend on the earlier record. Three stars are written as "4"
  // and two as "3".
  CRoadData* road = CRoadData::Instance();
  if (BeatsStoredStars(road->GetStarNumbFromLv(enteredLv_), stars_))
    road->SaveLvStarData(std::to_string(enteredLv_), "1", std::to_string(stars_ + 1));
}

void CFinishOne::AddRward(int stars, bool newLevel) {
  // Read before this attempt is saved: the tool comes only the first time.
  const bool hadThreeStars = CRoadData::Instance()->GetAlreadThreeStarsFromList(enteredLv_) != 0;
  // Does not depend on the level being new: a replay that reaches three stars for the first time
  // wins the tool, though its stamina reward is 0.
  const bool firstThreeStars = stars == 3 && !hadThreeStars;
  // Makes the label that AddPowerNumb() writes to, so it has to run first; SetRedHeart() does
  // nothing without a label.
  AddPowerRward(firstThreeStars ? kHeartBesideTool : kHeartAlone);
  AddPowerNumb(PowerRewardFor(stars, newLevel));
  if (firstThreeStars) AddToolNumb();
}

void CFinishOne::AddPowerRward(Vec2 heart) {
  AddSprite("com_love.png", heart, 1, 0);
  Label* numb = Layout().GetLabelFromPlist("finish_one_red_numb");
  numb->setTextColor(kWhite);
  // Placed relative to the heart, so the number follows it in both layouts: at y 0.643 for a heart
  // at 0.602.
  numb->setPosition(PointFromCoorTag({heart.x, heart.y + 0.041f}, 0));
  addChild(numb, numb->getLocalZOrder());
  setLabelRedHeart(numb);
}

// Not capped: a reward may take the stamina above 30; the level road stores 30 when it next
// shows more.
void CFinishOne::AddPowerNumb(int reward) {
  powerReward_ = reward;
  SetRedHeart(reward);
  CSingleData* single = CSingleData::Instance();
  single->SetPower(single->GetPowerNumb() + reward);
}

void CFinishOne::AddToolNumb() {
  CSingleData* single = CSingleData::Instance();
  const int tool = randomInt(0, 2) + 1;
  int count = 0;
  // Each case stores the raised total and keeps it in count for the display. With two hammers
  // owned, 3 is stored and sent to the display, while the popup itself shows the 1 just won.
  switch (tool) {
    case 1: single->SetRealignment(count = single->GetReNumb() + 1); break;
    case 2: single->SetHammer(count = single->GetHmNumb() + 1); break;
    default: single->SetMagicWand(count = single->GetMwNumb() + 1); break;
  }
  rewardTool_ = tool;
  const LobbyLinks::SingleUi& display = GetLobbyLinks().singleUi;
  CallLink(display.ChangeToolTagSpriteFrame, "CFinishOne::AddToolNumb()", tool, 1);
  CallLink(display.SetToolNumb, "CFinishOne::AddToolNumb()", tool, count);
  AddToolRward(tool);
}

void CFinishOne::AddToolRward(int tool) {
  const char* picture = tool == 1 ? "com_rearrange.png" : tool == 2 ? "com_hammer.png" : "com_magic_stick.png";
  AddSprite(picture, kToolReward, 1, 0)->setScale(1.0f);
  Label* numb = Layout().GetLabelFromPlist("finish_one_reward_tool_numb");
  numb->setTextColor(kWhite);
  addChild(numb, numb->getLocalZOrder());
  // Set before SetRewardToolNumb(), which writes through this property.
  setLabelRewardTool(numb);
  SetRewardToolNumb(1);
}

// ---- Stars

void CFinishOne::PlayStarEffect(int n) {
  // Starts only the first star; each landing starts the next one.
  if (n > 0) FirstStar();
}

void CFinishOne::FlyStar(int k) {
  Sprite* star = Layout().GetSprite(kStarEntries[k - 1]);
  star->setSpriteFrame("com_star_light.png");
  star->setScale(1.8f);
  // The turns in kStarTurn count from here: star 3 goes from -90 by 492.6 to 402.6, which is one
  // full turn past the 42.6 of its fixed star.
  star->setRotation(-90);
  addChild(star, 10);
  // The callback drops the flying star, lights the fixed one and goes on while the rating is
  // higher than k. With two stars, landing 1 starts star 2, and landing 2 stops because 2 > 2
  // fails.
  star->runAction(Sequence::create(
      Spawn::create(ScaleTo::create(0.8f, 1.0f), RotateBy::create(0.8f, kStarTurn[k - 1])),
      CallFuncN::create([this, k](Node* flown) {
        flown->removeFromParent();
        ChangeStarFrame(k);
        if (stars_ > k) k == 1 ? SecondStar() : ThirdStar();
      })));
}

void CFinishOne::ChangeStarFrame(int k) {
  for (int i = 0; i < k; ++i)
    if (spriteStar_[i]) spriteStar_[i]->setSpriteFrame("com_star_light.png");
  if (spriteStar_[k - 1]) AddStarEffect(spriteStar_[k - 1]->getPosition());
  CMuisc::Instance()->PlayEffect("music/star.mp3");
}

void CFinishOne::AddStarEffect(Vec2 at) { AddFlashSam(at); }

void CFinishOne::AddFlashSam(Vec2 at) {
  SamAnimation* flash = SamAnimation::create("animation/star_flash.sam", kFlashId, this);
  // Without the animation only the flash is left out; the star is already lit and the sound still
  // plays.
  if (!flash) return;
  // The tag equals the id given to the animation, which is how OnAnimSectionEnd() finds the node
  // to remove.
  addChild(flash, 10, kFlashId);
  flash->setPosition(at);
  flash->setAnchorPoint({0.49f, 0.469f});
  flash->play("xx");
}

void CFinishOne::OnAnimSectionEnd(int id, const std::string&) { removeChildByTag(id); }
