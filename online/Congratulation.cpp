/*
 * Builds a panel with a title and a close button, to which the owner then adds the text of one
 * form. The captions are copied during init, so the form methods depend on it having run. Entering
 * and leaving the stage switch a shared flag that tells the rest of the program the panel is up.
 */
#include "online/Congratulation.h"

#include "data/StateMachine.h"
#include "engine/render/Create.h"
#include "online/MatchPopup.h"
#include "ui/FormatText.h"
#include "ui/UiLinks.h"

using namespace engine;

namespace {
constexpr Color3B kTextColour{145, 49, 38};
}  // namespace

Congratulation* Congratulation::create(const char*) { return createAutoreleased<Congratulation>(); }

bool Congratulation::init() {
  if (!CCommonLayer::init()) return false;
  InitFunc();
  match_popup::CentreForScaling(this);
  // Without a dictionary under this key, texts_ stays the empty one it was declared with.
  if (const Value* t = GetSceneTextDict().find("congratulation_text"); t && t->isDict()) texts_ = *t;
  match_popup::AddCentredBackground(this, "sign_bg_1.png", {457, 360}, 0, -1);
  AddSprite("sign_bg_4.png", {0.5f, 0.34f}, 1, 0);
  AddLabelTTF(match_popup::TitleText(texts_["title"].asString(), 30, {0.5f, 0.34f}, match_popup::kTitleOutline), 2);
  match_popup::AddCloseButton(this, {0.893f, 0.33f}, kCloseTag);
  match_popup::ClaimTouches(this, true);
  return true;
}

void Congratulation::onEnter() {
  CCommonLayer::onEnter();
  onStage_ = true;
  CStateMachine::Instance()->SetCongraSt(true);
  match_popup::RunOpenPop(this);
}

void Congratulation::onExit() {
  CCommonLayer::onExit();
  // Only an exit that follows an enter lowers the shared flag.
  if (onStage_) {
    onStage_ = false;
    CStateMachine::Instance()->SetCongraSt(false);
  }
}

void Congratulation::AddLine(const std::string& text) {
  AddLabel(text, "", {0.5f, 0.48f}, {400, 120}, kTextColour, 26, 2, TextHAlignment::CENTER, 0);
}

void Congratulation::SetUpdateScore() { AddLine(texts_["score"].asString()); }

void Congratulation::SetUpdateRank(int rank) { AddLine(FormatText(texts_["rank"].asString(), {rank})); }

// The only form with a button of its own, whose tag tells the owner's callback it from close.
void Congratulation::AddMatchUnlock() {
  AddLine(texts_["unlock"].asString());
  AddButton("com_yellow_bt_1.png", "com_yellow_bt_1.png", {0.5f, 0.6f}, texts_["go"].asString(), 26, kGoToAreaTag, 0);
}
