/*
 * Builds and runs the pop-up that stands before a level: its goals, three tools with prices or
 * locks, and the begin button. On entering the stage it reads the level, clears the earlier tool
 * choice, builds its children once, then marks free tools and plays the opening. The tool arrays
 * share one index, Index(kind), so a tool's button, lock, price and icon must stay in the same
 * slot. Choices live in CEntryData, and Exchange and Recover change them together with the
 * picture. Starting a level ends in a heart animation whose last step calls the hub.
 */
#include "lobby/Entry.h"

#include <string>

#include "data/PlayerData.h"
#include "data/SingleData.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/render/SpriteFrameCache.h"
#include "lobby/LobbyLinks.h"
#include "lobby/LobbyPopup.h"
#include "ui/FormatText.h"

using namespace engine;

namespace {

constexpr Color3B kWhite{255, 255, 255};
constexpr float kGoalScale = 0.358f;
constexpr const char* kBoardSheet = "eliment_0.plist";

// The singleton that supplies the layout also holds the tool choices, so this is the same object
// the selection code changes.
const CEntryData& Layout() { return *CEntryData::Instance(); }

}  // namespace

CEntry* CEntry::create() { return createAutoreleased<CEntry>(); }

bool CEntry::init() {
  if (!CCommonLayer::init()) return false;
  InitFunc();
  CentreOnScreen();
  SwallowAllTouches();
  return true;
}

void CEntry::onEnter() {
  CCommonLayer::onEnter();
  // Read before anything is built, because the title and the tool locks depend on it. ClearChoice
  // also has to precede HaveGiftOfTool, which records new choices.
  enteredLv_ = CPlayerData::Instance()->GetEnterWhichLv();
  CEntryData::Instance()->ClearChoice();
  // Entering the stage can happen more than once; the flag keeps a second entry from adding every
  // child again.
  if (!built_) {
    built_ = true;
    AddPicToUI();
    AddLableToUI();
    AddBtToUI();
    AddLvTask();
  }
  HaveGiftOfTool();
  OpenEffect();
}

void CEntry::OpenEffect() { PopOpen(); }
void CEntry::CloseEffect() { ShrinkAway(); }

// ---- Building

void CEntry::AddPicToUI() {
  AddScale9Sprite("power_bg_1.png", {0.5f, 0.5f}, {455, 630}, 1, -1, 0);
  AddButton("com_close_green.png", "com_close_green.png", {0.893f, 0.178f}, "", 0, kTagClose, 0);
  AddSprite("entry_bg_1.png", {0.5f, 0.191f}, 1, 0);
  AddSprite("entry_bg_2.png", {0.5f, 0.351f}, 1, 0);
  AddSprite("entry_text_1.png", {0.5f, 0.354f}, 1, 0);
  AddSprite("entry_star.png", {0.294f, 0.307f}, 1, 0)->setRotation(27.7f);
  AddSprite("entry_star.png", {0.5f, 0.27f}, 1, 0);
  AddSprite("entry_star.png", {0.706f, 0.307f}, 1, 0)->setRotation(42.6f);
  AddScale9Sprite("sign_bg_2.png", {0.5f, 0.594f}, {403, 215}, 1, -1, 0);
  const char* locks[] = {"entry_lock_1", "entry_lock_2", "entry_lock_3"};
  const char* icons[] = {"price_icon_1", "price_icon_2", "price_icon_3"};
  const float tileX[] = {0.276f, 0.5f, 0.724f};
  for (size_t i = 0; i < 3; ++i) {
    Sprite* lock = Layout().GetSprite(locks[i]);
    // Hidden by default; AddBtToUI shows the lock only for a tool the entered level has not
    // reached.
    lock->setVisible(false);
    addChild(lock, lock->getLocalZOrder());
    spriteLock_[i] = lock;
    Sprite* tile = AddSprite("com_min_bg_1.png", {tileX[i], 0.673f}, 1, 0);
    tile->setScale(0.75f, 0.84f);
    Sprite* icon = Layout().GetSprite(icons[i]);
    icon->setScale(0.9f);
    addChild(icon, icon->getLocalZOrder());
    spritePriceIcon_[i] = icon;
  }
  Sprite* fly = Layout().GetSprite("entry_power_red");
  fly->setVisible(false);
  addChild(fly, fly->getLocalZOrder());
  setSpriteFlyIcon(fly);
}

void CEntry::AddLableToUI() {
  AddLabelTTF(lobby::PopupTitle(FormatText(lobby::LayoutText(Layout(), "title"), {enteredLv_})), 3);

  Label* caption = Layout().GetLabelFromPlist("label_1");
  caption->setTextColor({100, 0, 0, 255});
  caption->setString(lobby::LayoutText(Layout(), "text_1"));
  addChild(caption, caption->getLocalZOrder());
  const char* prices[] = {"price_label_1", "price_label_2", "price_label_3"};
  for (size_t i = 0; i < 3; ++i) {
    Label* price = Layout().GetLabelFromPlist(prices[i]);
    price->setTextColor(Color4B(kWhite, 255));
    addChild(price, price->getLocalZOrder());
    labelPrice_[i] = price;
  }
}

void CEntry::AddBtToUI() {
  CControlButton* begin = lobby::AddLayoutCtrlBt(this, Layout(), "begin");
  Node* inside = lobby::InsideOf(begin);
  AddSpriteToNode(inside, "entry_text_2.png", {57, 37}, 1, 1);
  setSpritePowerIcon(AddSpriteToNode(inside, "entry_green_love.png", {113, 37}, 1, 1));
  // Only the text is chosen here, 5 for a new level and 3 for a replay; nothing is deducted.
  const bool isNew = CSingleData::Instance()->IsChallengeNewLv();
  Label* cost = AddLabelFntToNode(inside, isNew ? "-5" : "-3", "fonts/white_green_fnt.fnt", {158, 40}, 1, 1);
  cost->setAdditionalKerning(-2);  // our bitmap font is narrower than the spacing the art was laid out for
  cost->setScale(0.8f);

  for (const _EntryToolStr& t : CEntryData::Tools()) {
    // The slot must be 0 to 2. The price labels and locks used below come from AddLableToUI and
    // AddPicToUI, so both must have run first.
    const size_t i = Index(t.kind);
    CControlButton* button = lobby::AddLayoutCtrlBt(this, Layout(), t.button);
    Sprite* picture = Layout().GetSprite(t.picture);
    lobby::AddHeld(this, button, picture, picture->getLocalZOrder());
    toolButtons_[i] = button;
    // The test uses the level being entered, and the unlock level itself counts as open: with
    // unlockLv 10, level 10 shows the price, while level 9 disables the button and shows the lock.
    if (enteredLv_ >= t.unlockLv) {
      labelPrice_[i]->setString(std::to_string(t.price));
    } else {
      lobby::SetCtrlBtEnabled(button, false);
      spriteLock_[i]->setVisible(true);
      labelPrice_[i]->setString(FormatText(lobby::LayoutText(Layout(), "lock"), {t.unlockLv}));
    }
  }
}

// Picks a slot from a row centred on 0.5. With two goals, task 2 reads kX[1][1] and lands at
// 0.564. Task ids start at 1, and the range check keeps the zero-filled ends of the shorter rows
// from being read. On false, out is left untouched.
bool CEntry::GetTaskPos(int goalCount, int taskId, Vec2& out) {
  static constexpr float kY = 0.406f;
  static constexpr float kX[3][3] = {{0.5f}, {0.436f, 0.564f}, {0.372f, 0.5f, 0.628f}};
  if (goalCount < 1 || goalCount > 3 || taskId < 1 || taskId > goalCount) return false;
  out = {kX[goalCount - 1][taskId - 1], kY};
  return true;
}

void CEntry::AddLvTask() {
  const std::vector<_LvTaskStr> goals = CSingleData::Instance()->GetLvTaskDataVect();
  SpriteFrameCache* frames = SpriteFrameCache::getInstance();
  for (const _LvTaskStr& goal : goals) {
    Vec2 slot;
    // The slot follows task_id, not the order in the list. An id out of range drops that goal
    // alone, but more than three goals drop them all.
    if (!GetTaskPos(static_cast<int>(goals.size()), goal.task_id, slot)) continue;
    // Obstacle goals are board pictures, whose sheet the hub does not load before a level.
    if (!frames->getSpriteFrameByName(goal.name) && !frames->isSpriteFramesWithFileLoaded(kBoardSheet))
      frames->addSpriteFramesWithFile(kBoardSheet);
    AddSprite(goal.name, slot, 2, 0)->setScale(kGoalScale);
  }
}

// Applies on new levels only. The count is set here because Exchange does not set it, and passing
// false leaves the button disabled while the tool shows as chosen.
void CEntry::HaveGiftOfTool() {
  if (!CSingleData::Instance()->IsChallengeNewLv()) return;
  CEntryData* data = CEntryData::Instance();
  for (const _EntryToolStr& t : CEntryData::Tools()) {
    if (!data->IsFreeTool(t.kind)) continue;
    data->SetToolNumb(t.kind, 1);
    Exchange(t.kind, false);
  }
}

// ---- Selection

void CEntry::Exchange(_TOOL_TYPE kind, bool enable) {
  const size_t i = Index(kind);
  CEntryData::Instance()->SetExSt(kind, true);
  lobby::SetCtrlBtEnabled(toolButtons_[i].get(), enable);
  if (labelPrice_[i]) labelPrice_[i]->setString(lobby::LayoutText(Layout(), "alread_select"));
  ChangePriceIconFrame(kind, true);
}

// Reverses the mark, text and icon set by Exchange and also zeroes the count. The button's enabled
// state is not touched, so one that Exchange disabled stays disabled.
void CEntry::Recover(_TOOL_TYPE kind) {
  const size_t i = Index(kind);
  CEntryData* data = CEntryData::Instance();
  data->SetExSt(kind, false);
  data->SetToolNumb(kind, 0);
  if (labelPrice_[i]) labelPrice_[i]->setString(std::to_string(CEntryData::Tool(kind).price));
  ChangePriceIconFrame(kind, false);
}

void CEntry::ChangePriceIconFrame(_TOOL_TYPE kind, bool selected) {
  Sprite* icon = spritePriceIcon_[Index(kind)].get();
  if (!icon) return;
  icon->setSpriteFrame(selected ? "com_hook.png" : "com_gold.png");
  // The two pictures need different scales, so each swap sets its own; 0.9 repeats the value
  // AddPicToUI gives the coin.
  icon->setScale(selected ? 0.7f : 0.9f);
}

// ---- Start

void CEntry::DisplayRedHeartFly() {
  Sprite* heart = getSpriteFlyIcon();
  if (!heart) return;
  heart->setVisible(true);
  // Position and scale are reset because an earlier flight leaves the heart at its end point,
  // shrunk to 0.92.
  heart->setPosition(PointFromCoorTag({0.143f, 0.143f}, 0));
  heart->setScale(1.0f);
  // Half a second of flight, the icon swap on landing, then half a second's pause: the hub is
  // called about one second after the start. Removing the heart or stopping its actions before
  // then means the level is not entered.
  heart->runAction(Sequence::create(
      Spawn::create(MoveTo::create(0.5f, PointFromCoorTag({0.53f, 0.762f}, 0)), ScaleTo::create(0.5f, 0.92f)),
      CallFunc::create([this] { ChangePowerIncoFrame(true); }), DelayTime::create(0.5f),
      CallFunc::create([this] { DisplayRedHeartFlyCallback(); })));
}

void CEntry::ChangePowerIncoFrame(bool paid) {
  Sprite* icon = getSpritePowerIcon();
  if (!icon) return;
  icon->setSpriteFrame(paid ? "entry_power_2.png" : "entry_power_1.png");
  icon->setScale(0.92f);
}

void CEntry::DisplayRedHeartFlyCallback() {
  CallLink(GetLobbyLinks().hub.EnterPlayGame, "CEntry::DisplayRedHeartFlyCallback()");
}
