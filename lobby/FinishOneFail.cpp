/*
 * Builds the failure popup the first time it enters the scene and fills in the level and the score
 * of the attempt just lost. It only displays: no reward is paid and no stars are saved here. Its
 * title, score label and text come from the failure layout, while the pictures and the retry
 * button are placed by constants in the code.
 */
#include <string>

#include "data/PlayerData.h"
#include "data/SingleData.h"
#include "lobby/FinishOne.h"
#include "lobby/FinishOneData.h"
#include "lobby/LobbyPopup.h"
#include "ui/FormatText.h"

using namespace engine;

CFinishOneFail* CFinishOneFail::create() { return createAutoreleased<CFinishOneFail>(); }

bool CFinishOneFail::init() {
  if (!CCommonLayer::init()) return false;
  InitFunc();
  CentreOnScreen();
  SwallowAllTouches();
  return true;
}

void CFinishOneFail::onEnter() {
  CCommonLayer::onEnter();
  // A second entry keeps the nodes already built instead of adding them all again.
  if (built_) return;
  built_ = true;
  AddPicToUI();
  AddLableToUI();
  AddBtToUI();
}

void CFinishOneFail::AddPicToUI() {
  AddScale9Sprite("finish_task_bg_2.png", {0.5f, 0.5f}, {464, 530}, 1, -1, 0);
  AddSprite("finish_task_bg_3.png", {0.5f, 0.24f}, 1, 0);
  AddButton("com_close_green.png", "com_close_green.png", {0.891f, 0.224f}, "", 0, kTagClose, 0);
  AddSprite("finish_task_bg_6.png", {0.5f, 0.426f}, 1, 0);
  // Always three grey stars, since a failed attempt is not rated; all share one angle.
  for (Vec2 at : {Vec2(0.294f, 0.373f), Vec2(0.5f, 0.335f), Vec2(0.706f, 0.373f)})
    AddSprite("com_star_gray.png", at, 1, 0)->setRotation(27.7f);
  AddSprite("finish_task_text_2.png", {0.5f, 0.416f}, 1, 0);
  AddSprite("finish_task_text_6.png", {0.348f, 0.485f}, 1, 0);
}

void CFinishOneFail::AddLableToUI() {
  const CFinishOneFailData& layout = *CFinishOneFailData::Instance();
  AddLabelTTF(lobby::PopupTitle(FormatText(lobby::LayoutText(layout, "title"), {CPlayerData::Instance()->GetEnterWhichLv()})), 3);

  Label* score = layout.GetFntLabelFromPlist("finish_one_score");
  score->setScale(0.762f);
  addChild(score, score->getLocalZOrder());
  // Has to come before SetScore(), which finds the label through this property and does nothing
  // while it is null.
  setLabelScore(score);
  SetScore(CSingleData::Instance()->GetCurrentMatchScore());

  Label* text = layout.GetLabelFromPlist("finish_label_1");
  text->setTextColor({100, 0, 0, 255});
  text->setString(lobby::LayoutText(layout, "text_1"));
  addChild(text, text->getLocalZOrder());
}

void CFinishOneFail::AddBtToUI() {
  AddButtonWithPicture("com_purple_bt.png", {0.5f, 0.683f}, "finish_task_text_5.png", {95, 38}, kTagRetry, 0);
}

void CFinishOneFail::SetScore(int score) {
  if (Label* l = getLabelScore()) l->setString(std::to_string(score));
}
