/*
 * Builds and updates the panel around the board: the scenery, the step and score labels, the star
 * gauge, the goals and the three tool buttons. init registers the panel globally and hooks it to
 * the level data and the lobby, and onEnter builds the pictures once. During play, scores move the
 * gauge and light stars, and removed pieces count the goals down. When the last goal is met, a
 * timer waits for the board to rest and then starts the bonus time. Tool counts combine a carried
 * and a stored supply, and an armed tool locks the buttons until it is given back.
 */
#include "play/SingleUI.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "board/ElimentSprite.h"
#include "board/MatrixData.h"
#include "data/ParseText.h"
#include "data/PlayerData.h"
#include "data/SingleData.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Director.h"
#include "lobby/LobbyLinks.h"
#include "play/LevelRules.h"
#include "play/PlayGame.h"
#include "play/PlayLinks.h"
#include "play/SinglePlay.h"
#include "ui/SpriteFromPlist.h"
#include "ui/UiLinks.h"

using namespace engine;

// The current panel, set in init and cleared by its destructor. It can be null, and callers have
// to check.
CSingleUI* g_pSingleUI = nullptr;

namespace {

// The gauge fill's start: a sliver, so the empty gauge does not look broken.
constexpr float kGaugeStartPercent = 0.833f;

const char* ToolPicture(int tool) {
  switch (tool) {
    case HandleRealignment: return "brush";
    case HandleHammer: return "hammer";
    default: return "magic_wand";
  }
}

// Falls back to an empty label when the font can't be loaded, so callers can use the result
// without a null check.
Label* FntLabel(const std::string& font, const std::string& text) {
  Label* label = Label::createWithBMFont(font, text);
  return label ? label : Label::create();
}

}  // namespace

// =============================================================================================
// 1. Life cycle and building

CSingleUI* CSingleUI::create() {
  // The panel is deleted here if init fails. On success it is autoreleased, so the caller has to
  // add it to a parent or retain it.
  auto* ui = new CSingleUI();
  if (!ui->init()) {
    delete ui;
    return nullptr;
  }
  ui->autorelease();
  return ui;
}

bool CSingleUI::init() {
  if (!Layer::init()) return false;
  InitFunc();
  g_pSingleUI = this;
  level_ = CPlayerData::Instance()->GetEnterWhichLv();
  const Value& texts = GetSceneTextDict()["single_ui_text"];
  if (texts.isDict()) texts_ = texts;
  // The hook captures this panel, which is why the destructor has to take it back.
  CSingleData::Instance()->SetFinishTaskHook([this] { FinishTask(); });
  // The success panel's reward tool shows on the tool buttons below it.
  LobbyLinks::SingleUi& lobby = GetLobbyLinks().singleUi;
  lobby.SetToolNumb = [this](int tool, int n) { SetToolNumb(tool, n); };
  lobby.ChangeToolTagSpriteFrame = [this](int tool, int held) { ChangeToolTagSpriteFrame(tool, held != 0); };
  touchListener_ = EventListenerTouchOneByOne::create();
  // Declines each touch, which leaves it to the listeners below.
  touchListener_->onTouchBegan = [](Touch*, Event*) { return false; };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_.get(), this);
  return true;
}

CSingleUI::~CSingleUI() {
  // A new panel may register before the old one is destroyed. The global pointer and the hooks
  // then belong to the new one, and the old one must leave them alone.
  if (g_pSingleUI == this) {
    g_pSingleUI = nullptr;
    CSingleData::Instance()->SetFinishTaskHook(nullptr);
    GetLobbyLinks().singleUi = LobbyLinks::SingleUi{};
  }
  // Outside the test above, because the listener belongs to this panel whether or not it is still
  // the current one.
  if (touchListener_) Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener_.get());
}

void CSingleUI::onEnter() {
  Layer::onEnter();
  // A node can enter the scene more than once; without this flag each entry would add all the
  // pictures and buttons again.
  if (built_) return;
  built_ = true;
  // Comes before the labels, because it creates the step label that AddLabelToUI fills. In the
  // other order SetStep would find no label and the number would stay blank.
  AddPicToUI();
  AddLabelToUI();
  AddBtToUI();
  AddCtrlBtToUI();
}

void CSingleUI::AddPicToUI() {
  if (Sprite* backdrop = Sprite::create("play_bj_1.jpg")) {
    backdrop->setPosition(270, 480);
    addChild(backdrop, -1);
  }
  AddSprite("play_windmill.png", Vec2(0.139f, 0.198f), 1, 0);
  Label* step = AddLabelFnt("", "fonts/yellow_bule_fnt.fnt", Vec2(0.14f, 0.185f), 3, 0);
  step->setAdditionalKerning(-5);
  step->setScale(0.7f);
  setLabelStep(step);
  AddSprite("play_light.png", Vec2(0.139f, 0.237f), 1, 0);
  AddSprite("play_pedestal.png", Vec2(0.137f, 0.274f), 1, 0);
  AddSprite("play_mirror_center.png", Vec2(0.8f, 0.193f), 1, 0);
  AddSprite("play_mirror_frame_1.png", Vec2(0.8f, 0.193f), 1, 0);
  AddSprite("play_flower_1.png", Vec2(0.693f, 0.208f), 1, 0);
  AddSprite("play_wing.png", Vec2(0.802f, 0.101f), 1, 0);

  // The gauge, its fill and the holder of the stars share this position, given as fractions of the
  // screen, so they have to move together.
  const Vec2 gaugeAt(0.82f, 0.185f);
  gauge_ = AddSprite("play_power_gauge_1.png", gaugeAt, 1, 0);
  Sprite* fillPicture = ui_detail::FrameSprite("play_power_gauge_2.png", "CSingleUI::AddPicToUI()");
  gaugeFill_ = ProgressTimer::create(fillPicture);
  gaugeFill_->setType(ProgressTimer::Type::RADIAL);
  gaugeFill_->setPercentage(kGaugeStartPercent);
  gaugeFill_->setReverseDirection(true);
  // Puts the centre of the radial sweep in a corner of the picture and not in its middle.
  gaugeFill_->setMidpoint(Vec2(0, 1));
  gaugeFill_->setRotation(180);
  gaugeFill_->setPosition(PointFromCoorTag(gaugeAt, 0));
  addChild(gaugeFill_.get(), 0);
  fillPercent_ = kGaugeStartPercent;
  // The stars ride on an invisible copy of the gauge, so they sit where the gauge's art has them.
  Sprite* starHolder = AddSprite("play_power_gauge_1.png", gaugeAt, 1, 0);
  starHolder->setOpacity(0);
  const Vec2 starAt[3] = {{145, 49}, {146, 159}, {72, 218}};
  for (int i = 0; i < 3; ++i) {
    Sprite* star = AddSpriteToNode(starHolder, "com_star_gray.png", starAt[i], 1, 1);
    star->setScale(0.55f);
    if (i == 0) star->setRotation(43);
    stars_[i] = star;
  }
  AddSprite("play_bg_1.png", Vec2(0.5f, 0.292f), 1, 0);
}

void CSingleUI::AddLabelToUI() {
  Sprite* caption = AddSprite("play_text_1.png", Vec2(0.043f, 0.022f), 1, 0);
  const Size captionSize = caption->getContentSize();
  Label* number = FntLabel("fonts/main_gold_fnt_2.fnt", std::to_string(level_));
  number->setAnchorPoint(Vec2(0, 0.5f));
  number->setPosition(captionSize.width - 3, captionSize.height / 2);
  number->setAdditionalKerning(-5);
  number->setScale(0.7f);
  caption->addChild(number);
  const Size numberSize = number->getContentSize();
  Sprite* tail = ui_detail::FrameSprite("play_text_2.png", "CSingleUI::AddLabelToUI()");
  tail->setAnchorPoint(Vec2(0, 0.5f));
  tail->setPosition(numberSize.width, numberSize.height / 2);
  // Undoes the scale the tail inherits from the number: 0.7 times 10/7 is 1, so the tail shows at
  // its own size.
  tail->setScale(10.0f / 7.0f);
  number->addChild(tail);

  Label* score = CSpriteFromPlist::Instance()->GetFntLabelFromPlist("score_fnt");
  const Vec2 at = caption->getPosition();
  // Centres the score below the level number, using the same 3-point overlap and 0.7 scale as
  // above. With a caption 100 wide and a number 40 wide, it lands 50 + 14 - 3 = 61 points right of
  // the caption's position.
  score->setPosition(at.x + captionSize.width * 0.5f + numberSize.width * 0.7f * 0.5f - 3, at.y - 30);
  score->setAdditionalKerning(-5);
  addChild(score, 3);
  setLabelScore(score);

  // Needs both labels in place, since the setters skip a missing label without a word.
  SetStep(MatrixData::sharedMatrix()->getStepSum(level_));
  SetScore(0);
}

void CSingleUI::AddBtToUI() {
  const Value& buttons = CSingleData::Instance()->GetSingleBtDict();
  for (const auto& [name, entry] : buttons.items()) {
    // Entries that aren't dictionaries describe no button and are passed over.
    if (!entry.isDict()) continue;
    CMineMenu* menu = CSpriteFromPlist::Instance()->AddBtMenu(entry["normal"].asString(), entry["select"].asString(),
                                                              ClickToOwner(), ParsePoint(entry["pos"].asString()),
                                                              entry["tag"].asInt(), entry["order"].asInt());
    addChild(menu);
  }
}

void CSingleUI::AddCtrlBtToUI() {
  const char* entries[3] = {"tool_1", "tool_2", "tool_3"};
  // Relies on the three tool values following one another, with ToolIndex mapping them onto the
  // slots. The arrays filled here are read by the tool functions below through the same index.
  for (int tool = HandleRealignment; tool <= HandleMagicWand; ++tool) {
    const int i = ToolIndex(tool);
    ControlButton* button = GetCtrlBt(entries[i]);
    addChild(button);
    ctrlBt_[i] = button;
    // The element list places its entries on the screen; on a button they go where the button's
    // art leaves room: the tool in the middle, the badge and its count at the upper right.
    const Size size = button->getContentSize();
    CSpriteFromPlist* factory = CSpriteFromPlist::Instance();
    Sprite* picture = factory->GetSprite(ToolPicture(tool));
    picture->setPosition(size.width / 2, size.height / 2);
    button->addChild(picture);
    Sprite* badge = factory->GetSprite("single_buy");
    badge->setPosition(size.width * 0.85f, size.height * 0.85f);
    button->addChild(badge);
    toolBadge_[i] = badge;
    Label* count = factory->GetLabelFromPlist("single_tool_label");
    count->setPosition(size.width * 0.85f, size.height * 0.85f);
    // The count needs an order of at least 1 to stay above the badge, which is added at the
    // default order in the same spot.
    button->addChild(count, std::max(1, count->getLocalZOrder()));
    toolLabel_[i] = count;
  }
  // Runs last, as it writes into the labels and badges stored by the loop.
  InitToolNumb();
}

// =============================================================================================
// 2. Steps, score and stars

void CSingleUI::SetStep(int n) {
  if (labelStep_) labelStep_->setString(std::to_string(n));
}

void CSingleUI::SetScore(int n) {
  if (labelScore_) labelScore_->setString(std::to_string(n));
}

void CSingleUI::ScrollBarGoWithScore(int score) {
  const int oneStar = MatrixData::sharedMatrix()->getOneStar(level_);
  const double fill = StarGaugeFill(score, oneStar);
  // Turns the share into a percentage and caps it: 0.5 gives 50, and 1.25 gives 100 and not 125.
  fillPercent_ = static_cast<float>(std::min(fill * 100, 100.0));
  if (gaugeFill_) {
    // A duration of 0 makes the gauge jump to the new value instead of gliding there.
    fillAction_ = ProgressTo::create(0, fillPercent_);
    gaugeFill_->runAction(fillAction_.get());
  }
  // Each star lights once, in order, however far one score jumps.
  const int reached = StarsOfScore(score, oneStar);
  while (starCounter_ < reached) ChangeStarFrame(starCounter_++);
}

void CSingleUI::ChangeStarFrame(int star) {
  Sprite* sprite = stars_[star].get();
  if (!sprite) return;
  sprite->setSpriteFrame("com_star_light.png");
  // Swells to three times and then twice the resting size, and ends at the 0.55 that AddPicToUI
  // gave the star.
  sprite->runAction(Sequence::create(ScaleTo::create(0.3f, 1.65f), ScaleTo::create(0.3f, 0.55f),
                                     ScaleTo::create(0.3f, 1.1f), ScaleTo::create(0.3f, 0.55f)));
}

void CSingleUI::RecoverStarStatus() {
  for (const RefPtr<Sprite>& star : stars_)
    if (star) star->setSpriteFrame("com_star_gray.png");
}

// =============================================================================================
// 3. Goals

void CSingleUI::CleanTaskEliments() {
  // The nodes leave the screen first and the lists are emptied after that. The tables by tag go
  // too, so no lookup can lead to a goal of the previous list.
  for (const RefPtr<Sprite>& sprite : taskSprites_) sprite->removeFromParentAndCleanup(true);
  for (const RefPtr<Label>& label : taskLabelList_) label->removeFromParentAndCleanup(true);
  taskSprites_.clear();
  taskLabelList_.clear();
  taskDone_.clear();
  taskLabels_.clear();
  taskHookPos_.clear();
  taskIcons_.clear();
  taskTags_.clear();
}

// Puts up an icon with its count for each goal of the level and files both under the goal's tag.
// The vectors serve the cleaning up, the maps the lookups while playing.
void CSingleUI::AddLvTask() {
  for (const _LvTaskStr& task : CSingleData::Instance()->GetLvTaskDataVect()) {
    Sprite* icon = CSpriteFromPlist::Instance()->AddPic(task.name, task.pos, task.scale, 1, 0);
    icon->setScale(0.32432f);
    addChild(icon, 1);
    Label* count = FntLabel("fonts/white_blue_fnt.fnt", std::to_string(task.numb));
    // The label hangs on the shrunken icon and inherits its scale: 0.32432 times 1.8 shows it at
    // about 0.58 of the font's size.
    count->setScale(1.8f);
    count->setAdditionalKerning(-5);
    count->setPosition(73, 40);
    icon->addChild(count, 3);
    taskIcons_[task.task_tag] = icon;
    taskLabels_[task.task_tag] = count;
    taskHookPos_[task.task_tag] = task.numb_pos - Vec2(0.005f, 0.015f);
    // Each goal needs its entry from the start, because ChangeTaskNumb decides that the level is
    // done by finding no false value in this map.
    taskDone_[task.task_tag] = false;
    // Keeps the order of the level's list, in which CheckFinishTaskStatus offers a value to the
    // goals.
    taskTags_.push_back(task.task_tag);
    taskSprites_.emplace_back(icon);
    taskLabelList_.emplace_back(count);
  }
}

void CSingleUI::CheckFinishTaskStatus(int value, int) {
  for (int tag : taskTags_) {
    if (!GoalTakesValue(tag, value)) continue;
    ChangeTaskNumb(tag);
    // The first goal that takes the value gets it, so one removed piece never counts for two
    // goals.
    break;
  }
  // Lowered on each call, also when no goal wanted the value.
  CSingleData::Instance()->FinishTaskElimentCounterMinusMinus();
}

// Takes one off a goal. With 2 left the label changes to 1; with 1 left the number disappears, a
// green hook is shown and the goal is marked as done. If that was the last open goal, the end of
// the level begins.
void CSingleUI::ChangeTaskNumb(int goalTag) {
  CSingleData* single = CSingleData::Instance();
  const int left = single->GetTaskTagNumb(goalTag);
  // A finished goal stops here, otherwise it would get a second hook and start the end of the
  // level again.
  if (left <= 0) return;
  single->SetTaskTagNumbToMap(goalTag, left - 1);
  // Asks count first, because indexing the map with an unknown tag would add an empty entry.
  Label* label = taskLabels_.count(goalTag) ? taskLabels_[goalTag] : nullptr;
  if (left - 1 > 0) {
    if (label) label->setString(std::to_string(left - 1));
    return;
  }
  if (label) label->setString("");
  Sprite* hook = AddSprite("com_green_hook.png", taskHookPos_[goalTag], 1, 0);
  // Filed with the icons so that CleanTaskEliments removes the hook as well.
  taskSprites_.emplace_back(hook);
  taskDone_[goalTag] = true;
  const bool all = std::all_of(taskDone_.begin(), taskDone_.end(), [](const auto& goal) { return goal.second; });
  if (!all) return;
  single->SetTaskFinishStatus(true);
  // The board may still be falling or clearing, so the bonus time is left to a timer that waits
  // for it.
  schedule([this](float dt) { CheckTaskAndStepTimer(dt); }, "CheckTaskAndStepTimer");
  if (single_play) single_play->GetStepForShow();
}

void CSingleUI::CheckTaskAndStepTimer(float) {
  // Tries again on the next tick until the board would accept a tool, which means it has come to
  // rest.
  if (!single_play || !single_play->IsCanClickTool()) return;
  CSingleData* single = CSingleData::Instance();
  single->TD_LEVEL(level_);
  single->TD_TASK_ST(1);
  single->TD_TASK_COUNT(static_cast<int>(taskTags_.size()));
  // The reports have room for three goals, picked by id 1 to 3; other ids are not reported.
  for (const auto& [id, task] : single->GetTaskIdMap()) {
    const int left = single->GetTaskTagNumb(task.task_tag);
    if (id == 1) single->TD_TASK1(task.task_tag, left);
    if (id == 2) single->TD_TASK2(task.task_tag, left);
    if (id == 3) single->TD_TASK3(task.task_tag, left);
  }
  // Stopped before the bonus starts, so that the bonus can't be started a second time by the next
  // tick.
  unschedule("CheckTaskAndStepTimer");
  single_play->BonousTime();
}

// Reached through the hook set in init. The success status is set before the success panel is
// opened.
void CSingleUI::FinishTask() {
  CSingleData* single = CSingleData::Instance();
  single->TD_SCORE(single->GetCurrentMatchScore());
  single->SetTaskSuccessSt(true);
  if (play_game) play_game->AddFinishTaskSuccess();
}

// =============================================================================================
// 4. Tools

int& CSingleUI::HeldOf(int tool) {
  switch (tool) {
    case HandleRealignment: return heldRe_;
    case HandleHammer: return heldHm_;
    default: return heldMw_;
  }
}

// Taking the const away is harmless here, since the count is only read and handed back as a copy.
int CSingleUI::GetHeld(int tool) const { return const_cast<CSingleUI*>(this)->HeldOf(tool); }

int CSingleUI::GetUseCount(int tool) const {
  switch (tool) {
    case HandleRealignment: return useRe_;
    case HandleHammer: return useHm_;
    default: return useMw_;
  }
}

namespace {

int StoredTool(int tool) {
  CSingleData* single = CSingleData::Instance();
  switch (tool) {
    case HandleRealignment: return single->GetReNumb();
    case HandleHammer: return single->GetHmNumb();
    default: return single->GetMwNumb();
  }
}

void StoreTool(int tool, int n) {
  CSingleData* single = CSingleData::Instance();
  switch (tool) {
    case HandleRealignment: single->SetRealignment(n); break;
    case HandleHammer: single->SetHammer(n); break;
    default: single->SetMagicWand(n); break;
  }
}

int CarriedTool(int tool) { return AskPlayLink(GetPlayLinks().entry.GetCarried, "CEntryData::GetReNumb()", 0, tool); }

}  // namespace

// The number on a button is the sum of both supplies: 1 carried and 2 stored show as 3. A sum of 0
// shows the buy picture instead.
void CSingleUI::InitToolNumb() {
  for (int tool = HandleRealignment; tool <= HandleMagicWand; ++tool) {
    HeldOf(tool) = CarriedTool(tool) + StoredTool(tool);
    SetToolNumb(tool, HeldOf(tool));
    ChangeToolTagSpriteFrame(tool, HeldOf(tool) > 0);
  }
}

void CSingleUI::SetToolNumb(int tool, int n) {
  // A count of 0 is not written; ChangeToolTagSpriteFrame hides the label in that case.
  if (tool < HandleRealignment || tool > HandleMagicWand || n == 0) return;
  if (Label* label = toolLabel_[ToolIndex(tool)].get()) label->setString(std::to_string(n));
}

void CSingleUI::ChangeToolTagSpriteFrame(int tool, bool held) {
  if (tool < HandleRealignment || tool > HandleMagicWand) return;
  const int i = ToolIndex(tool);
  if (toolLabel_[i]) toolLabel_[i]->setVisible(held);
  if (toolBadge_[i]) toolBadge_[i]->setSpriteFrame(held ? "single_numb_new.png" : "single_buy_new.png");
}

// Spends one unit, the carried ones first. With 1 carried and 2 stored, the first use leaves 0 and
// 2, the second 0 and 1. With neither, nothing changes, not even the number shown.
void CSingleUI::UseTool(int tool) {
  const int carried = CarriedTool(tool);
  const int stored = StoredTool(tool);
  if (carried > 0) {
    CallPlayLink(GetPlayLinks().entry.SetCarried, "CEntryData::SetReNumb()", tool, carried - 1);
  } else if (stored > 0) {
    StoreTool(tool, stored - 1);
  } else {
    return;
  }
  int& held = HeldOf(tool);
  // Lowers the count by the unit just spent and keeps it from going below 0.
  held = std::max(0, held - 1);
  SetToolNumb(tool, held);
  if (held == 0) ChangeToolTagSpriteFrame(tool, false);
}

void CSingleUI::BuyTool(int tool) {
  const int units = AskPlayLink(GetPlayLinks().tip.GetUnits, "CTipData::GetReNumb()", 0, tool);
  int& held = HeldOf(tool);
  held += units;
  // Bought units go into the stored supply and the held count grows by the same number, which
  // keeps it equal to carried plus stored.
  StoreTool(tool, StoredTool(tool) + units);
  ChangeToolTagSpriteFrame(tool, true);
  SetToolNumb(tool, held);
}

void CSingleUI::ClickHammer() {
  // Slot 1 is the hammer's button, from the order in which AddCtrlBtToUI filled the array; slot 2
  // is the wand's.
  if (ctrlBt_[1]) AddAperture(ctrlBt_[1]->getPosition());
}

void CSingleUI::ClickMagicWand() {
  if (ctrlBt_[2]) AddAperture(ctrlBt_[2]->getPosition());
}

void CSingleUI::AddAperture(Vec2 point) {
  // An existing ring means a tool is armed already, and a second one would leave the first on the
  // screen with nothing pointing to it.
  if (aperture_) return;
  // All three buttons are locked while a tool is armed, and RecoverBtClickState is what unlocks
  // them.
  for (const RefPtr<ControlButton>& button : ctrlBt_)
    if (button) button->setEnabled(false);
  Sprite* ring = CSpriteFromPlist::Instance()->GetSprite("click_tool_aperture");
  ring->setPosition(point);
  addChild(ring);
  ring->runAction(RepeatForever::create(Sequence::create(FadeOut::create(0.5f), FadeIn::create(0.5f))));
  aperture_ = ring;
}

void CSingleUI::RecoverBtClickState() {
  // With no ring there is nothing to undo, so callers may use this without knowing whether a tool
  // was armed.
  if (!aperture_) return;
  for (const RefPtr<ControlButton>& button : ctrlBt_)
    if (button) button->setEnabled(true);
  aperture_->removeFromParentAndCleanup(true);
  // Clearing the pointer is what lets AddAperture show a ring for the next tool.
  aperture_ = nullptr;
}

// Writes the panel's state as ordered JSON, with the goals in the level's order. Looking up a
// goal's done mark throws if the tag is unknown, so taskTags_ and taskDone_ must be filled and
// cleared together.
void CSingleUI::dumpFields(nlohmann::ordered_json& out) const {
  CCommonLayer::dumpFields(out);
  out["stars"] = starCounter_;
  out["gauge"] = fillPercent_;
  nlohmann::ordered_json goals = nlohmann::ordered_json::array();
  for (int tag : taskTags_)
    goals.push_back({{"tag", tag}, {"left", CSingleData::Instance()->GetTaskTagNumb(tag)}, {"done", taskDone_.at(tag)}});
  out["goals"] = goals;
  out["tools"] = {heldRe_, heldHm_, heldMw_};
  out["uses"] = {useRe_, useHm_, useMw_};
}
