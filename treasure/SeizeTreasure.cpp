/*
 * Drives the lottery popup, whose tabs, lists and detail pages replace one another inside one
 * layer. A tap reaches a callback, which records the choice in CSeizeTreasureData and, where data
 * is needed, sends a request through CSeizeTreasureServer under a loading mark; the slots in
 * SeizeTreasureTargets then call back to build the next view. RemoveAllUI takes the old view down
 * before NewComNode makes the new one and notes its kind in view_. model_.tableMode selects the
 * cell size, count and contents, so it has to be set before a table is built.
 */
#include "treasure/SeizeTreasure.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "data/StateMachine.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/data/FileUtils.h"
#include "engine/render/ProgressTimer.h"
#include "treasure/DownloadSTreasureRes.h"
#include "treasure/SeizeTreasureData.h"
#include "treasure/SeizeTreasureServer.h"
#include "treasure/SeizeTreasureTargets.h"
#include "ui/CustomTableViewCell.h"
#include "ui/FormatText.h"
#include "ui/MineMenu.h"
#include "ui/Muisc.h"
#include "ui/UIEditBoxTest.h"

using namespace engine;

// The popup that is linked to the slots, or null. init sets it; CloseEffect and the destructor
// clear it only when it still points to the popup being closed, so an old popup going away does
// not unlink a newer one.
CSeizeTreasure* g_seize_treasure = nullptr;

namespace {

constexpr const char* kWho = "CSeizeTreasure";
constexpr const char* kFont = "fonts/fangzhengshuiyun.TTF";
constexpr const char* kSoldOutMark = "lottery_underway.png";
constexpr const char* kSuccessFlashFile = "animation/effect_st_sucess.sam";
constexpr Color3B kRed{255, 0, 0};
constexpr Color3B kBrown{165, 48, 21};
constexpr Color3B kDark{51, 26, 4};
constexpr Color3B kYellow{255, 255, 0};
// 168 dots: "....................." doubled three times.
const std::string kDottedRule(168, '.');

CSeizeTreasureData* Data() { return CSeizeTreasureData::Instance(); }
CSeizeTreasureServer* Server() { return CSeizeTreasureServer::Instance(); }

std::string Text(const char* key) {
  std::string out;
  Data()->GetText(key, out);
  return out;
}
std::string Format(const char* key, std::initializer_list<FormatArg> args) { return FormatText(Text(key), args); }

// Both loading helpers do nothing without a game scene, so the views can be built when there is
// none.
void AddLoading(const char* key) {
  if (game_scene) game_scene->AddBeingLoading(key, 1.5f);
}
void EndLoading() {
  if (game_scene) game_scene->EndBeingLoading();
}
void ClickSound() { CMuisc::Instance()->PlayEffectWithId(kMusicButtonPress); }

// Gives -1 for a null sender or one that is not a Node. The callbacks whose tag is a record or
// treasure id leave on tags of 0 or less, so -1 counts as no item there.
int TagOf(Ref* sender) {
  auto* node = dynamic_cast<Node*>(sender);
  return node ? node->getTag() : -1;
}

// A label in the system font; `box` 0 by 0 leaves it unboxed.
Label* AddText(Node* parent, const std::string& text, Vec2 at, int size, Color3B color, Size box = {},
               TextHAlignment h = TextHAlignment::LEFT, TextVAlignment v = TextVAlignment::CENTER, int z = 1) {
  Label* l = ui_detail::SystemLabel(text, "", size);
  l->setTextColor(Color4B(color.r, color.g, color.b, 255));
  // Alignment is set together with the box, so `h` and `v` have no effect on an unboxed label.
  if (box.width > 0) {
    l->setDimensions(box.width, box.height);
    l->setAlignment(h, v);
  }
  l->setPosition(at);
  parent->addChild(l, z);
  return l;
}

// The period style: the TTF font at 20, yellow with a brown outline.
Label* AddPeriod(Node* parent, int runtimes, Vec2 at) {
  const std::string text = Format("which_period", {runtimes});
  Label* l = Label::createWithTTF(text, kFont, 20);
  // The system font stands in when the TTF label cannot be made, so the styling calls below have a
  // label to work on.
  if (!l) l = ui_detail::SystemLabel(text, "", 20);
  l->setTextColor(Color4B(kYellow.r, kYellow.g, kYellow.b, 255));
  l->enableOutline(Color4B(192, 80, 5, 255), 2);
  l->setPosition(at);
  parent->addChild(l, 1);
  return l;
}

Sprite* AddFrame(Node* parent, const std::string& frame, Vec2 at, float scale = 1, int z = 1) {
  Sprite* s = ui_detail::FrameSprite(frame, kWho);
  s->setPosition(at);
  s->setScale(scale);
  parent->addChild(s, z);
  return s;
}

// A button of one frame (pressed at 0.95) in a menu of its own in `parent`. Inside a table,
// `limit` is the table, so a button scrolled out of view takes no tap.
MenuItemSprite* AddOneButton(Node* parent, const std::string& frame, Vec2 at, int tag, MenuItem::Callback click,
                             Node* limit = nullptr, int z = 1) {
  // Two sprites of the same frame, because the pressed state has a scale of its own.
  Sprite* normal = ui_detail::FrameSprite(frame, kWho);
  Sprite* selected = ui_detail::FrameSprite(frame, kWho);
  selected->setScale(0.95f);
  MenuItemSprite* item = MenuItemSprite::create(normal, selected, std::move(click));
  ui_detail::CentreItemImages(item);
  item->setTag(tag);
  item->setPosition(at);
  CMineMenu* menu = CMineMenu::create(item, nullptr);
  // With the menu at the parent's origin, `at` is read in the parent's coordinates.
  menu->setPosition(0, 0);
  if (limit) menu->setTouchlimit(limit);
  parent->addChild(menu, z);
  return item;
}

// A caption picture on both images of a button, at `at` in points.
void AddCaption(MenuItemSprite* item, const std::string& frame, Vec2 at) {
  // The caption is made once for each image as its child, so it shrinks together with the pressed
  // picture.
  for (Node* image : {item->getNormalImage(), item->getSelectedImage()}) {
    if (image) AddFrame(image, frame, at, 1, 3);
  }
}

}  // namespace

// =============================================================================================
// 1. Making, entering, leaving

CSeizeTreasure* CSeizeTreasure::create() { return createAutoreleased<CSeizeTreasure>(); }

bool CSeizeTreasure::init() {
  if (!CCommonLayer::init()) return false;
  visibleOrigin_ = Director::getInstance()->getVisibleOrigin();
  visibleSize_ = Director::getInstance()->getVisibleSize();
  // MakeTab adds the tabs to this menu, so it has to exist before onEnter builds them.
  InitFunc();  // also the empty menu at (0, 0), z 2, stored as MenuButton
  // From here on the slots lead to this popup. A popup made later takes over both the pointer and
  // the slots.
  g_seize_treasure = this;
  LinkSlots();
  // Nothing under the popup may be touched while it is up.
  SwallowAllTouches();
  return true;
}

CSeizeTreasure::~CSeizeTreasure() {
  // The flash has this layer as its listener, so it is detached before the layer is gone;
  // otherwise it could call into a destroyed object.
  if (successFlash_) successFlash_->setListener(nullptr);
  // The slots are emptied only while they belong to this popup. After CloseEffect the pointer is
  // already null, and with a newer popup it differs, so that one's links stay.
  if (g_seize_treasure == this) {
    g_seize_treasure = nullptr;
    UnlinkSlots();
  }
}

// The lambdas capture `this`, so UnlinkSlots has to run before the popup is destroyed. The picture
// chains of CDownloadSTreasureRes end by calling AddShop, AddFormula or one of the two record
// tables through these slots.
void CSeizeTreasure::LinkSlots() {
  SeizeTreasureTargets::Screen& s = GetSeizeTreasureTargets().screen;
  s.AddShop = [this] { AddShop(); };
  s.AddFormula = [this] { AddFormula(); };
  s.AddShopDetail = [this] { AddShopDetail(); };
  s.HandleBuyTreasure = [this] { HandleBuyTreasure(); };
  s.AddRecordRunningTableView = [this] { AddRecordRunningTableView(); };
  s.AddRecordEndTableView = [this] { AddRecordEndTableView(); };
  s.AddLookupNumbOfRecordRunningTableView = [this] { AddLookupNumbOfRecordRunningTableView(); };
  s.AddLookupNumbOfRecordEndTableView = [this] { AddLookupNumbOfRecordEndTableView(); };
  s.AddPastLottery = [this] { AddPastLottery(); };
  s.AddPastLotteryDetail = [this] { AddPastLotteryDetail(); };
}

// Replaces the whole set with a default one, so a slot added in LinkSlots needs no line of its own
// here.
void CSeizeTreasure::UnlinkSlots() { GetSeizeTreasureTargets().screen = SeizeTreasureTargets::Screen{}; }

void CSeizeTreasure::onEnter() {
  CCommonLayer::onEnter();
  // Set on each entry and cleared in onExit, so it stands before the built_ check, which lets the
  // contents be built on the first entry only.
  CStateMachine::Instance()->SetSeizeTreasureSt(true);
  if (built_) return;
  built_ = true;

  if (Sprite* back = Sprite::create("seize_treasure_bg.jpg")) {
    back->setPosition(PointFromCoorTag({0.5f, 0.5f}, 0));
    addChild(back, 0);
  }
  AddButton("seize_bt_4.png", "seize_bt_4.png", {0.889f, 0.176f}, "", 0, SeizeTagClose, 0);
  AddScale9Sprite("seize_bg_1.png", {0.5f, 0.5f}, Size(453, 632), 0, -1, 0);
  AddSprite("seize_bg_13.png", {0.5f, 0.19f}, 1, 0);
  AddSprite("seize_text_3.png", {0.5f, 0.19f}, 1, 0);

  shopTab_ = MakeTab("com_light_blue_bt_3.png", "com_yellow_bt_2.png", "seize_text_7.png", "seize_text_6.png",
                     {66, 36}, true, SeizeTagShopTab, {0.239f, 0.266f});
  recordTab_ = MakeTab("com_light_blue_bt_3.png", "com_yellow_bt_2.png", "seize_text_4.png", "seize_text_5.png",
                       {66, 36}, true, SeizeTagRecordTab, {0.5f, 0.266f});
  readmeTab_ = MakeTab("com_light_blue_bt_3.png", "com_yellow_bt_2.png", "seize_text_15.png", "seize_text_14.png",
                       {66, 36}, true, SeizeTagReadmeTab, {0.761f, 0.266f});
  SetAllSpecailBtUnselected();
  // After the three tabs were shown as off, this lights the shop tab and also records it in the
  // store and the model, so the next tab tap is compared with it.
  SetShopSt(true);

  // Goes straight to the store instead of through InquireSeizeTreasureShopInfo, so this call puts
  // up no loading mark of its own.
  Data()->SeizeTreasureShop();

  // Grows out of the hub's seize button.
  const Vec2 anchor{0.865f, 0.069f};
  // Scaling leaves the anchor point in place. The position uses the same fractions of the visible
  // area as the anchor does of the content, so at full scale the layer covers that area exactly:
  // with a width of 640 and origin 0 the anchor lies at 553.6, and the left edge at 553.6 - 0.865
  // * 640 = 0. The content size is needed because the anchor is a fraction of it.
  setContentSize(visibleSize_);
  setIgnoreAnchorPointForPosition(false);
  setAnchorPoint(anchor);
  setPosition(visibleOrigin_.x + visibleSize_.width * anchor.x, visibleOrigin_.y + visibleSize_.height * anchor.y);
  setScale(0.1f);
  runAction(EaseElasticInOut(ScaleTo::create(0.3f, 1.0f)));
}

void CSeizeTreasure::onExit() {
  CStateMachine::Instance()->SetSeizeTreasureSt(false);
  CCommonLayer::onExit();
}

void CSeizeTreasure::CloseEffect() {
  // The slots are emptied before the shrink starts, so an answer that arrives during its 0.1 s
  // does not build a view in a popup that is on its way out.
  if (g_seize_treasure == this) {
    g_seize_treasure = nullptr;
    UnlinkSlots();
  }
  if (successFlash_) successFlash_->setListener(nullptr);
  // The opening action scales the same node, so it has to stop before the closing one takes the
  // scale to 0. RemoveSelf then takes the layer out of its parent.
  stopAllActions();
  runAction(Sequence::create(ScaleTo::create(0.1f, 0), RemoveSelf::create()));
}

void CSeizeTreasure::dumpFields(nlohmann::ordered_json& out) const {
  // Indexed by the value of view_, so the names have to follow the order of the View enum, and a
  // new View needs a name at the same place here.
  static const char* const kViews[] = {"none",    "shop",            "detail",       "formula",      "readme",
                                       "records", "running_numbers", "end_numbers",  "past_lottery", "calculation"};
  out["view"] = kViews[static_cast<int>(view_)];
  out["table_mode"] = model_.tableMode;
  out["record_mode"] = static_cast<int>(model_.recordMode);
}

// =============================================================================================
// 2. Tabs

MenuItemToggle* CSeizeTreasure::MakeTab(const std::string& normal, const std::string& selected,
                                        const std::string& cap1, const std::string& cap2, Vec2 capAt, bool backdrop,
                                        int tag, Vec2 at) {
  // Builds a toggle with two states: index 0 is the normal picture with `cap1`, index 1 the
  // selected picture with `cap2`. ShowTabSelected relies on this order.
  Sprite* off = ui_detail::FrameSprite(normal, kWho);
  Sprite* on = ui_detail::FrameSprite(selected, kWho);
  // Only the selected picture gets the backdrop, at z -1 so that it lies behind the tab's face. It
  // therefore comes and goes with the selected state.
  if (backdrop) {
    Sprite* under = AddFrame(on, "seize_bg_4.png", {66, 27}, 1, -1);
    under->setScaleY(1.02f);
  }
  AddFrame(off, cap1, capAt);
  AddFrame(on, cap2, capAt);
  MenuItemSprite* offItem = MenuItemSprite::create(off, nullptr);
  MenuItemSprite* onItem = MenuItemSprite::create(on, nullptr);
  ui_detail::CentreItemImages(offItem);
  ui_detail::CentreItemImages(onItem);
  // Opacity has to cascade from the toggle through the images to the captions. The record sub-tabs
  // depend on it: they are hidden by setting the toggle's opacity to 0.
  for (Node* n : {static_cast<Node*>(off), static_cast<Node*>(on)}) n->setCascadeOpacityEnabled(true);
  MenuItemToggle* tab = MenuItemToggle::createWithCallback([this](Ref* sender) { SpecialBtCallback(sender); },
                                                           std::vector<MenuItem*>{offItem, onItem});
  tab->setCascadeOpacityEnabled(true);
  tab->setTag(tag);
  tab->setPosition(PointFromCoorTag(at, 0));
  getMenuButton()->addChild(tab);
  return tab;
}

void CSeizeTreasure::ShowTabSelected(MenuItemToggle* tab, bool selected) {
  // A null tab is skipped, which covers the record sub-tabs after RemoveAllUI has cleared their
  // pointers.
  if (tab) tab->setSelectedIndex(selected ? 1 : 0);
}

// Turning the tab off changes its look and nothing else. Turning it on also writes the tag to the
// store, where SpecialBtCallback reads it at the next tap, and tells the model. SetRecordSt and
// SetReadmeSt work the same way.
void CSeizeTreasure::SetShopSt(bool on) {
  ShowTabSelected(shopTab_, on);
  if (!on) return;
  Data()->SetClickWhickSpecailBt(SeizeTagShopTab);
  model_.TabTurnedOn(SeizeTagShopTab);
}

void CSeizeTreasure::SetRecordSt(bool on) {
  ShowTabSelected(recordTab_, on);
  if (!on) return;
  Data()->SetClickWhickSpecailBt(SeizeTagRecordTab);
  model_.TabTurnedOn(SeizeTagRecordTab);
}

void CSeizeTreasure::SetReadmeSt(bool on) {
  ShowTabSelected(readmeTab_, on);
  if (!on) return;
  Data()->SetClickWhickSpecailBt(SeizeTagReadmeTab);
  model_.TabTurnedOn(SeizeTagReadmeTab);
}

// Leaves the stored tab tag alone, so the last choice stays on record until one of the tabs is
// turned on.
void CSeizeTreasure::SetAllSpecailBtUnselected() {
  SetShopSt(false);
  SetRecordSt(false);
  SetReadmeSt(false);
}

void CSeizeTreasure::SpecialBtCallback(Ref* sender) {
  const int tag = TagOf(sender);
  // The model decides from the tapped tag and the tag stored last. Reselect and Nothing return at
  // once; the other steps break out of the switch and end with the click sound.
  switch (CSeizeTreasureModel::OnSpecialBt(tag, Data()->GetClickWhickSpecailBt())) {
    case SeizeTabStep::Reselect:
      // The toggle flipped under the finger: it shows selected again, and nothing else happens.
      ShowTabSelected(dynamic_cast<MenuItemToggle*>(sender), true);
      return;
    case SeizeTabStep::OpenShop:
      SetAllSpecailBtUnselected();
      SetShopSt(true);
      // RemoveAllUI is not called here: the present view stays up under the loading mark until
      // AddShop replaces it.
      InquireSeizeTreasureShopInfo();
      break;
    case SeizeTabStep::OpenRecords:
      SetAllSpecailBtUnselected();
      SetRecordSt(true);
      RemoveAllUI();
      // Has to be set before AddSeizeRecord, which picks the list to ask for by this mode. The
      // records tab therefore opens on the running list.
      model_.recordMode = RecordModeRunning;
      AddSeizeRecord();
      break;
    case SeizeTabStep::OpenReadme:
      RemoveAllUI();
      SetAllSpecailBtUnselected();
      SetReadmeSt(true);
      AddReadme();
      break;
    case SeizeTabStep::RefreshRunning:
      // The sub-tabs serve as plain buttons: their index goes back to 0 after a tap, and opacity
      // alone shows which list is open.
      ShowTabSelected(runningSubTab_, false);
      RefreshRecordRunningTableView();
      break;
    case SeizeTabStep::RefreshEnd:
      ShowTabSelected(endSubTab_, false);
      RefreshRecordEndTableView();
      break;
    case SeizeTabStep::Nothing:
      return;
  }
  ClickSound();
}

// =============================================================================================
// 3. Tables

void CSeizeTreasure::AddTableView(Size size, Vec2 at) {
  TableView* table = TableView::create(this, size);
  table->setDirection(ScrollDirection::Vertical);
  table->setVerticalFillOrder(VerticalFillOrder::TopDown);
  table->setDelegate(this);
  table->setPosition(PointFromCoorTag(at, 0));
  addChild(table, 3);
  table->reloadData();
  setComTableView(table);
}

// Clears the pages but keeps the background and the three main tabs. The pointers to the arrow,
// the sub-tabs and the purchase box are dropped along with their nodes, so no later call reaches a
// removed one. view_ becomes None, which makes late answers for record and number tables stop at
// their view checks.
void CSeizeTreasure::RemoveAllUI() {
  if (TableView* t = getComTableView()) t->removeFromParent();
  setComTableView(nullptr);
  if (Node* n = getComNode()) n->removeFromParent();
  setComNode(nullptr);
  arrow_ = nullptr;
  // The sub-tabs hang in the shared button menu and not under the content node, so removing that
  // node would leave them on screen.
  if (Menu* menu = getMenuButton()) {
    for (int tag : {SeizeTagRunningSubTab, SeizeTagEndSubTab}) {
      if (Node* sub = menu->getChildByTag(tag)) sub->removeFromParent();
    }
  }
  runningSubTab_ = endSubTab_ = nullptr;
  purchaseBox_ = nullptr;
  view_ = View::None;
}

// The table argument is not looked at: one list is on show at a time, and the table mode stands
// for it.
Size CSeizeTreasure::cellSizeForTable(TableView*) {
  const SeizeCellSize s = CSeizeTreasureModel::CellSize(model_.tableMode);
  return {s.width, s.height};
}

ssize_t CSeizeTreasure::numberOfCellsInTableView(TableView*) {
  CSeizeTreasureData* d = Data();
  // The sizes of the seven lists are gathered here and the model picks the one that fits the mode,
  // so it can work without access to the store.
  CSeizeTreasureModel::ListSizes sizes;
  sizes.shop = static_cast<int>(d->GetTreasureInfoList().size());
  sizes.past = static_cast<int>(d->GetPastLotteryInfoList().size());
  sizes.running = static_cast<int>(d->GetRecordRunningList().size());
  sizes.runningNumbers = static_cast<int>(d->GetLookupNumbOfRecordRunningList().size());
  sizes.ended = static_cast<int>(d->GetRecordEndList().size());
  sizes.calculation = static_cast<int>(d->GetPastLotteryDetailList().size());
  sizes.endNumbers = static_cast<int>(d->GetLookupNumbOfRecordEndList().size());
  return CSeizeTreasureModel::CellCount(model_.tableMode, sizes);
}

TableViewCell* CSeizeTreasure::tableCellAtIndex(TableView* table, ssize_t idx) {
  // A cell already on show is handed back as it is, without being filled again. Changed data
  // therefore needs a new table, which is how the refresh methods go about it.
  if (TableViewCell* shown = table->cellAtIndex(idx)) return shown;
  SeizeTreasureCell* cell = createAutoreleased<SeizeTreasureCell>();
  // The fill methods check the index against the upper end and then cast it to size_t, so a
  // negative one has to stop here. The caller still gets a cell, though an empty one.
  if (idx < 0) return cell;
  switch (model_.tableMode) {
    case SeizeTableShop: FillShopCell(cell, idx); break;
    case SeizeTablePastLottery: FillPastCell(cell, idx); break;
    case SeizeTableRecordRunning: FillRunningCell(cell, idx); break;
    case SeizeTableRunningNumbers: FillNumbCell(cell, idx, true); break;
    case SeizeTableRecordEnd: FillEndCell(cell, idx); break;
    case SeizeTableCalculation: FillCalculationCell(cell, idx); break;
    case SeizeTableEndNumbers: FillNumbCell(cell, idx, false); break;
    default: break;
  }
  return cell;
}

void CSeizeTreasure::scrollViewDidScroll(ScrollView* view) {
  if (!view) return;
  bool arrowVisible = false;
  // OnScroll stands first in the condition, so the model sees the offset even in views without an
  // arrow. arrow_ is set in the shop view alone.
  if (model_.OnScroll(view->getContentOffset().y, arrowVisible) && arrow_) arrow_->setVisible(arrowVisible);
}

// Puts a new table back where the player left the old one. Callers switch recording off before
// they build the table, so movements while it is set up do not overwrite the saved value. With
// -320 saved, the table is moved to y -320 first and recording starts after that. It starts again
// even when there was nothing to restore.
void CSeizeTreasure::RestoreOffset(SeizeSavedOffset& offset, bool restore) {
  if (restore && offset.IsSaved()) {
    if (TableView* t = getComTableView()) t->setContentOffset({0, offset.value});
  }
  offset.recording = true;
}

// =============================================================================================
// 4. Shop, formula, instructions

void CSeizeTreasure::InquireSeizeTreasureShopInfo() {
  AddLoading("loading_resource");
  Server()->InquireSeizeTreasureShopInfo();
}

void CSeizeTreasure::AddShop() {
  RemoveAllUI();
  model_.tableMode = SeizeTableShop;
  EndLoading();
  // Recording stays off until RestoreOffset at the end, so building the table cannot replace the
  // remembered place.
  model_.shopOffset.recording = false;
  model_.arrowShown = false;
  Node* node = NewComNode(1, {0.5f, 0.545f}, Size(430, 458), View::Shop);
  arrow_ = AddFrame(node, "seize_icon_1.png", PointFromCoorTag({0.5f, 0.799f}, 0));
  arrow_->setTag(0);
  // The arrow sinks 5 points in 0.8 s and jumps back in a move of zero length. The two moves
  // cancel out, so it does not wander however long it repeats.
  arrow_->runAction(RepeatForever::create(
      Sequence::create(MoveBy::create(0.8f, {0, -5}), MoveBy::create(0, {0, 5}))));
  AddTableView(Size(430, 446), {0.104f, 0.778f});
  RestoreOffset(model_.shopOffset, true);
}

void CSeizeTreasure::FillShopCell(Node* cell, ssize_t idx) {
  // The list is copied for the call, so `t` stays valid, and the index is checked again because
  // the list may have become shorter since the table counted its cells. The other fill methods do
  // the same.
  const std::vector<_TreasureInfo> shop = Data()->GetTreasureInfoList();
  if (idx >= static_cast<ssize_t>(shop.size())) return;
  const _TreasureInfo& t = shop[static_cast<size_t>(idx)];
  const SeizeCellSize size = CSeizeTreasureModel::CellSize(SeizeTableShop);
  // The whole cell is one button, and its tag is the treasure id. That is how
  // SeizeTreasureShopCallback learns what was tapped.
  MenuItemSprite* button =
      AddOneButton(cell, "seize_bg_7.png", {size.width / 2, size.height / 2}, t.treasureId,
                   [this](Ref* sender) { SeizeTreasureShopCallback(sender); }, getComTableView());
  AddFrame(button, "seize_min_bg_3.png", {68, 67}, 0.62f);
  AddNetImage(button, t.goodsUrl, {68, 67}, 0.41f);
  // Equal counts mean that no share is left: 500 of 500 puts the mark on, 499 of 500 does not.
  if (t.alreadyBuyTimes == t.totalTimesNeed) AddFrame(button, kSoldOutMark, {77, 80}, 1, 2);
  AddPeriod(button, t.runtimes, {350, 115});
  AddText(button, t.goodsName, {269, 81}, 30, kRed);
  AddText(button, Format("already_signup_numb", {t.alreadyBuyTimes, t.totalTimesNeed}), {250, 41}, 18, kBrown,
          Size(210, 25));
  AddScroll(button, {270, 18}, t.totalTimesNeed, t.alreadyBuyTimes, 0.675f, 1);
}

void CSeizeTreasure::SeizeTreasureShopCallback(Ref* sender) {
  const int tag = TagOf(sender);
  if (tag <= 0) return;
  RemoveAllUI();
  // The choice travels through the store: AskTreasureInfo takes no argument, and AddShopDetail
  // later looks the treasure up by this id.
  Data()->SetTreasureId(tag);
  AddLoading("loading_resource");
  Server()->AskTreasureInfo();
  ClickSound();
}

void CSeizeTreasure::AddFormula() {
  RemoveAllUI();
  EndLoading();
  Node* node = NewComNode(1, {0.5f, 0.557f}, Size(430, 478), View::Formula);
  AddOneButton(node, "seize_icon_3.png", PointFromCoorTag({0.163f, 0.339f}, 0), SeizeTagBack,
               [this](Ref* sender) { FormulaCallback(sender); });
  // This view also opens when the picture could not be fetched. AddNetImage then adds nothing, and
  // the page has just its frame and the back button.
  AddNetImage(node, Data()->GetFormulaUrl(), PointFromCoorTag({0.5f, 0.47f}, 0), 0.9f);
}

void CSeizeTreasure::FormulaCallback(Ref* sender) {
  if (TagOf(sender) != SeizeTagBack) return;
  RemoveAllUI();
  // Builds the detail page again from the stored data, with no request and no loading mark.
  AddShopDetail();
  ClickSound();
}

void CSeizeTreasure::AddReadme() {
  RemoveAllUI();
  EndLoading();
  Node* node = NewComNode(1, {0.5f, 0.56f}, Size(430, 488), View::Readme);
  // The packaged picture; the login reply's instructions address is kept but not shown.
  AddFrame(node, "seize_readme.png", PointFromCoorTag({0.5f, 0.56f}, 0), 0.9f);
}

// =============================================================================================
// 5. Records and share-number pages

void CSeizeTreasure::AddSeizeRecord() {
  // Builds the page around the list named by model_.recordMode, which callers set beforehand. It
  // puts up the frame and the sub-tabs and sends the request; the table follows when
  // AddRecordRunningTableView or AddRecordEndTableView is called.
  RemoveAllUI();
  EndLoading();
  Node* node = NewComNode(1, {0.5f, 0.56f}, Size(430, 488), View::Records);
  AddFrame(node, "seize_min_bg_4.png", PointFromCoorTag({0.5f, 0.333f}, 0));
  // These two captions lie at the same places as the sub-tabs. Where a sub-tab is hidden by
  // opacity 0, the caption underneath shows through and labels the list that is not open.
  AddFrame(node, "seize_text_12.png", PointFromCoorTag({0.369f, 0.333f}, 0));
  AddFrame(node, "seize_text_18.png", PointFromCoorTag({0.631f, 0.333f}, 0));
  runningSubTab_ = MakeTab("seize_bt_1.png", "seize_bt_1.png", "seize_text_11.png", "seize_text_11.png", {74, 21},
                           false, SeizeTagRunningSubTab, {0.369f, 0.333f});
  endSubTab_ = MakeTab("seize_bt_1.png", "seize_bt_1.png", "seize_text_17.png", "seize_text_17.png", {74, 21}, false,
                       SeizeTagEndSubTab, {0.631f, 0.333f});
  const bool running = model_.recordMode == RecordModeRunning;
  SetRecordRunningBtOpacity(!running);
  SetRecordEndBtOpacity(running);
  if (running) {
    InquireRecordRunning();
  } else {
    InquireRecordEnd();
  }
}

void CSeizeTreasure::SetRecordRunningBtOpacity(bool transparent) {
  if (runningSubTab_) runningSubTab_->setOpacity(transparent ? 0 : 255);
}

void CSeizeTreasure::SetRecordEndBtOpacity(bool transparent) {
  if (endSubTab_) endSubTab_->setOpacity(transparent ? 0 : 255);
}

void CSeizeTreasure::RefreshRecordRunningTableView() {
  // A refresh drops the remembered scroll place, so the new table is not moved after it is built.
  model_.runningOffset.Forget();
  model_.recordMode = RecordModeRunning;
  SetRecordRunningBtOpacity(false);
  SetRecordEndBtOpacity(true);
  // Only the table goes. The content node and the sub-tabs stay and view_ remains Records, so the
  // table of the coming answer is accepted.
  if (TableView* t = getComTableView()) t->removeFromParent();
  setComTableView(nullptr);
  InquireRecordRunning();
}

void CSeizeTreasure::RefreshRecordEndTableView() {
  // The ended list has a scroll place of its own; the running one's is left untouched by this
  // refresh.
  model_.endOffset.Forget();
  model_.recordMode = RecordModeEnd;
  SetRecordRunningBtOpacity(true);
  SetRecordEndBtOpacity(false);
  if (TableView* t = getComTableView()) t->removeFromParent();
  setComTableView(nullptr);
  InquireRecordEnd();
}

void CSeizeTreasure::InquireRecordRunning() {
  AddLoading("loading_resource");
  Server()->InquireSeizeRecordRunning();
}

void CSeizeTreasure::InquireRecordEnd() {
  AddLoading("loading_resource");
  Server()->InquireSeizeRecordEnd();
}

void CSeizeTreasure::AddRecordRunningTableView() {
  // Comes before the view check, so an answer that is too late to show its table still ends the
  // loading mark.
  EndLoading();
  // The records' pictures may finish after the player went elsewhere: no table over that view.
  if (view_ != View::Records) return;
  model_.runningOffset.recording = false;
  model_.tableMode = SeizeTableRecordRunning;
  if (TableView* t = getComTableView()) t->removeFromParent();
  AddTableView(Size(416, 430), {0.107f, 0.805f});
  // The place is restored from two records on; with a single record or none the table stays where
  // it starts.
  RestoreOffset(model_.runningOffset, Data()->GetRecordRunningList().size() > 1);
}

void CSeizeTreasure::AddRecordEndTableView() {
  EndLoading();
  // Same rule as for the running table: without the records page on show there is no place for
  // this one. The loading mark has already been ended above.
  if (view_ != View::Records) return;
  model_.endOffset.recording = false;
  model_.tableMode = SeizeTableRecordEnd;
  if (TableView* t = getComTableView()) t->removeFromParent();
  AddTableView(Size(416, 430), {0.107f, 0.805f});
  RestoreOffset(model_.endOffset, true);
}

void CSeizeTreasure::FillRunningCell(Node* cell, ssize_t idx) {
  const std::vector<_TreasureInfo> list = Data()->GetRecordRunningList();
  if (idx >= static_cast<ssize_t>(list.size())) return;
  const _TreasureInfo& t = list[static_cast<size_t>(idx)];
  const SeizeCellSize size = CSeizeTreasureModel::CellSize(SeizeTableRecordRunning);
  AddFrame(cell, "seize_bg_11.png", {size.width / 2, size.height / 2}, 1, 0);
  AddPeriod(cell, t.runtimes, {367, 125});
  // Made at size 30 and scaled by 0.7, which comes to about 21.
  AddText(cell, t.goodsName, {236, 125}, 30, kRed)->setScale(0.7f);
  AddFrame(cell, "seize_min_bg_3.png", {79, 74}, 0.6f);
  AddNetImage(cell, t.goodsUrl, {79, 74}, 0.386f);
  if (t.alreadyBuyTimes == t.totalTimesNeed) AddFrame(cell, kSoldOutMark, {79, 74}, 1, 2);
  AddText(cell, Format("you_particate_times", {t.playerBuyTimes}), {232, 85}, 20, kBrown, Size(172, 25));
  Node* table = getComTableView();
  // Both buttons of the cell carry the treasure id. This one leads to the player's share numbers,
  // the one below it to the purchase page.
  AddCaption(AddOneButton(cell, "seize_bt_2.png", {363, 90}, t.treasureId,
                          [this](Ref* s) { SeizeRecordRunningCallback(s); }, table),
             "seize_text_2.png", {49, 19});
  AddCaption(AddOneButton(cell, "seize_bt_3.png", {363, 50}, t.treasureId,
                          [this](Ref* s) { BuyBtOfRecordRunningCallback(s); }, table),
             "seize_text_9.png", {49, 19});
  AddText(cell, Format("already_signup_numb", {t.alreadyBuyTimes, t.totalTimesNeed}), {235, 45}, 20, kBrown,
          Size(172, 25));
  AddScroll(cell, {272, 18}, t.totalTimesNeed, t.alreadyBuyTimes, 0.68f, 1);
}

void CSeizeTreasure::FillEndCell(Node* cell, ssize_t idx) {
  const std::vector<_PlayerStRec> list = Data()->GetRecordEndList();
  if (idx >= static_cast<ssize_t>(list.size())) return;
  const _PlayerStRec& r = list[static_cast<size_t>(idx)];
  const SeizeCellSize size = CSeizeTreasureModel::CellSize(SeizeTableRecordEnd);
  AddFrame(cell, "seize_bg_11.png", {size.width / 2, size.height / 2}, 1, 0);
  AddPeriod(cell, r.runtimes, {367, 125});
  AddFrame(cell, "seize_min_bg_3.png", {79, 74}, 0.6f);
  AddNetImage(cell, r.goodsUrl, {79, 74}, 0.386f);
  // Only a value of exactly 1 counts as a win; another value leaves the goods picture unmarked.
  if (r.isWin == 1) AddFrame(cell, "lottery_win.png", {79, 74}, 1, 2);
  AddText(cell, Format("you_particate_times", {r.playerTimes}), {232, 123}, 16, kDark, Size(165, 25));
  Node* table = getComTableView();
  // Ended records are told apart by saveNo and not by treasure id, so both buttons of this cell
  // carry it as their tag and their callbacks store it as such.
  AddCaption(AddOneButton(cell, "seize_bt_2.png", {363, 90}, r.saveNo,
                          [this](Ref* s) { RecordEndLookupNumbCallback(s); }, table),
             "seize_text_2.png", {49, 19});
  AddText(cell, Text("reward_title"), {280, 101}, 16, kDark, Size(266, 25));
  AddText(cell, r.winnerName, {315, 101}, 16, kRed, Size(190, 40));
  AddText(cell, Format("other_particate_times", {r.winnerTimes}), {280, 79}, 16, kDark, Size(266, 25));
  AddText(cell, Format("lucky_numb", {r.luckyNumb}), {280, 57}, 16, kDark, Size(266, 25));
  AddText(cell, Text("reveal_time"), {280, 35}, 16, kDark, Size(266, 25));
  AddText(cell, r.revealTime, {280, 13}, 16, kDark, Size(266, 25));
  AddCaption(AddOneButton(cell, "seize_bt_3.png", {363, 50}, r.saveNo,
                          [this](Ref* s) { RecordEndDetailInfoCallback(s); }, table),
             "seize_text_8.png", {49, 19});
  AddFrame(cell, "seize_cutoff.png", {208, 0})->setScaleX(1.05f);
}

void CSeizeTreasure::SeizeRecordRunningCallback(Ref* sender) {
  const int tag = TagOf(sender);
  if (tag <= 0) return;
  // Stored before the question below, which takes no argument and so has to find the chosen record
  // in the store.
  Data()->SetTreasureIdOfRecordRunning(tag);
  if (Data()->IsRewardingRecordRunning()) {
    // The reply raises the drawn or drawing prompt; the running table stays.
    InquireLookupNumbOfRecordRunning();
  } else {
    AddLookupNumbOfRecordRunning();
  }
  ClickSound();
}

void CSeizeTreasure::BuyBtOfRecordRunningCallback(Ref* sender) {
  const int tag = TagOf(sender);
  if (tag <= 0) return;
  // Both selections are set: the one for the running records, and the shop's, by which
  // AddShopDetail finds the treasure to show.
  Data()->SetTreasureIdOfRecordRunning(tag);
  Data()->SetTreasureId(tag);
  // The purchase page belongs to the shop tab, so the tab changes here without asking for the shop
  // list. The running table stays up until AddShopDetail clears it.
  SetAllSpecailBtUnselected();
  SetShopSt(true);
  AddLoading("loading_resource");
  Server()->AskTreasureInfo();
  ClickSound();
}

void CSeizeTreasure::RecordEndLookupNumbCallback(Ref* sender) {
  const int tag = TagOf(sender);
  if (tag <= 0) return;
  // The page built next reads its period and name from the store without an argument, so the
  // record has to be chosen first.
  Data()->SetSaveNoFromRecordEnd(tag);
  AddLookupNumbOfRecordEnd();
  ClickSound();
}

void CSeizeTreasure::RecordEndDetailInfoCallback(Ref* sender) {
  const int tag = TagOf(sender);
  if (tag <= 0) return;
  // The same number is stored twice: as the chosen ended record, from which the lucky number is
  // read, and as the draw whose details are asked for.
  Data()->SetSaveNoFromRecordEnd(tag);
  Data()->SetDetailSaveId(tag);
  // Remembered for the calculation page: it decides which lucky number is shown there and where
  // the back button leads.
  model_.detailSource = ClickDetailFromRecordEnd;
  InquirePastLotteryDetail();
  ClickSound();
}

// Lays out the page that running and ended records share: back button, heading, column titles,
// four page buttons and an empty page label. The label is found by its tag and filled by the
// ShowPageNumber methods, and the table is added when the numbers arrive.
void CSeizeTreasure::AddLookupNumbFrame(int runtimes, const std::string& name, int firstTag, View view) {
  Node* node = NewComNode(1, {0.5f, 0.537f}, Size(430, 444), view);
  // Worked out here and captured by value, because the click handler outlives this call.
  const bool running = view == View::RunningNumbers;
  auto click = [this, running](Ref* s) {
    if (running) {
      LookupNumbOfRecordRunningCallback(s);
    } else {
      LookupNumbOfRecordEndCallback(s);
    }
  };
  AddOneButton(node, "seize_icon_3.png", PointFromCoorTag({0.163f, 0.339f}, 0), SeizeTagBack, click);
  AddPeriod(node, runtimes, PointFromCoorTag({0.278f, 0.336f}, 0));
  AddText(node, name, PointFromCoorTag({0.62f, 0.336f}, 0), 25, kRed);
  AddText(node, Text("numb_st_title"), PointFromCoorTag({0.293f, 0.381f}, 0), 25, kDark);
  AddText(node, Text("time_st_title"), PointFromCoorTag({0.628f, 0.381f}, 0), 25, kDark);
  AddFrame(node, "seize_cutoff.png", PointFromCoorTag({0.5f, 0.397f}, 0));
  // first, last, previous, next: tags firstTag .. firstTag + 3
  AddOneButton(node, "seize_begin_page.png", PointFromCoorTag({0.25f, 0.794f}, 0), firstTag, click);
  // From left to right the buttons are first, previous, next, last, while the tags follow another
  // order: with a firstTag of 100 they are 100, 102, 103 and 101. LookupNumbCallback subtracts
  // firstTag again, so the offsets have to agree with PageButton.
  AddOneButton(node, "seize_arrow.png", PointFromCoorTag({0.378f, 0.794f}, 0), firstTag + 2, click);
  // The next button uses the same arrow picture as the previous one, turned half round.
  AddOneButton(node, "seize_arrow.png", PointFromCoorTag({0.609f, 0.794f}, 0), firstTag + 3, click)
      ->setRotation(180);
  AddOneButton(node, "seize_end_page.png", PointFromCoorTag({0.744f, 0.794f}, 0), firstTag + 1, click);
  AddText(node, "", PointFromCoorTag({0.5f, 0.794f}, 0), 20, kDark)->setTag(SeizeTagPageLabel);
}

void CSeizeTreasure::AddLookupNumbOfRecordRunning() {
  RemoveAllUI();
  EndLoading();
  // Despite its name this is the page on show, starting at 0; PageStep reads it as the current
  // page. It is reset before the label and the request, which would otherwise start from the page
  // of the record opened before.
  Data()->SetRecordRunningPageCount(0);
  AddLookupNumbFrame(Data()->GetRuntimesFromRecordRunningInfo(), Data()->GetNameOfTreasureFromRecordRunning(),
                     SeizeTagRunningFirst, View::RunningNumbers);
  // Needs the frame built above, since it writes into the label found under the content node.
  ShowPageNumberOfRecordRunning();
  // By now view_ is RunningNumbers, which this call checks before it switches the table mode.
  InquireLookupNumbOfRecordRunning();
}

void CSeizeTreasure::AddLookupNumbOfRecordEnd() {
  RemoveAllUI();
  EndLoading();
  // The ended records keep a page position of their own, reset here for the same reason as the
  // running one.
  Data()->SetRecordEndPageCount(0);
  AddLookupNumbFrame(Data()->GetRuntimesFromRecordEnd(), Data()->GetNameOfTreasureFromRecordEnd(), SeizeTagEndFirst,
                     View::EndNumbers);
  ShowPageNumberOfRecordEnd();
  InquireLookupNumbOfRecordEnd();
}

void CSeizeTreasure::ShowPageNumberOfRecordRunning() {
  Node* node = getComNode();
  auto* label = node ? dynamic_cast<Label*>(node->getChildByTag(SeizeTagPageLabel)) : nullptr;
  // Without a content node or a page label, as on the other views, there is nothing to update.
  if (!label) return;
  label->setString(CSeizeTreasureModel::PageLabel(Data()->GetRecordRunningPageCount(),
                                                  Data()->GetPageNumbsFromRecordRunning(),
                                                  Data()->GetNumbOfPurchaseFromRecordRunning()));
}

void CSeizeTreasure::ShowPageNumberOfRecordEnd() {
  Node* node = getComNode();
  auto* label = node ? dynamic_cast<Label*>(node->getChildByTag(SeizeTagPageLabel)) : nullptr;
  if (!label) return;
  label->setString(CSeizeTreasureModel::PageLabel(Data()->GetRecordEndPageCount(), Data()->GetPageNumbsFromRecordEnd(),
                                                  Data()->GetNumbOfPurchaseFromRecordEnd()));
}

void CSeizeTreasure::InquireLookupNumbOfRecordRunning() {
  // A record being drawn asks from the running table, which stays: its cells are still the
  // records', so the mode changes only on the number pages.
  if (view_ == View::RunningNumbers) model_.tableMode = SeizeTableRunningNumbers;
  AddLoading("loading_data");
  Server()->LookupNumbOfRecordRunning();
}

void CSeizeTreasure::InquireLookupNumbOfRecordEnd() {
  // No view check here, unlike for the running records: the request is sent while the number page
  // is being opened or from its page buttons, so no record table is on show.
  model_.tableMode = SeizeTableEndNumbers;
  AddLoading("loading_data");
  Server()->LookupNumbOfRecordEnd();
}

// Serves the page buttons of both number pages; `running` picks whose position is read, stored and
// shown. When the model sees no need to ask, the table stays and only the position and the label
// are written again.
void CSeizeTreasure::PageStep(CSeizeTreasureModel::PageButton button, bool running) {
  CSeizeTreasureData* d = Data();
  const int page = running ? d->GetRecordRunningPageCount() : d->GetRecordEndPageCount();
  const int last = running ? d->GetPageNumbsFromRecordRunning() : d->GetPageNumbsFromRecordEnd();
  const SeizePageStep step = CSeizeTreasureModel::OnPageButton(button, page, last);
  // The page on show goes as soon as another is asked for, so an old page never stands under
  // a new page's label.
  if (step.ask) {
    if (TableView* t = getComTableView()) t->removeFromParent();
    setComTableView(nullptr);
  }
  if (running) {
    // Stored before the request, which takes no page argument, and before the label, which reads
    // the position back.
    d->SetRecordRunningPageCount(step.page);
    if (step.ask) InquireLookupNumbOfRecordRunning();
    ShowPageNumberOfRecordRunning();
  } else {
    d->SetRecordEndPageCount(step.page);
    if (step.ask) InquireLookupNumbOfRecordEnd();
    ShowPageNumberOfRecordEnd();
  }
}

void CSeizeTreasure::LookupNumbOfRecordRunningCallback(Ref* sender) { LookupNumbCallback(sender, true); }

void CSeizeTreasure::LookupNumbOfRecordEndCallback(Ref* sender) { LookupNumbCallback(sender, false); }

// The page buttons play no click sound.
void CSeizeTreasure::LookupNumbCallback(Ref* sender, bool running) {
  const int tag = TagOf(sender);
  if (tag == SeizeTagBack) {
    RemoveAllUI();
    // Going back opens the records page on the list the player came from, so the mode has to be
    // set before AddSeizeRecord reads it.
    model_.recordMode = running ? RecordModeRunning : RecordModeEnd;
    AddSeizeRecord();
    return;
  }
  // first, last, previous, next follow each other from the view's first page tag
  const int first = running ? SeizeTagRunningFirst : SeizeTagEndFirst;
  // Lets through the four page tags and nothing else. With a first tag of 200 these are 200 to
  // 203, and the cast turns 203 into PageNext.
  if (tag >= first && tag <= first + CSeizeTreasureModel::PageNext) {
    PageStep(static_cast<CSeizeTreasureModel::PageButton>(tag - first), running);
  }
}

void CSeizeTreasure::AddNumbTable() {
  EndLoading();
  // The old table is usually gone by now, through PageStep or RemoveAllUI. Should a second answer
  // arrive for the same page, this keeps it from laying one table over another.
  if (TableView* t = getComTableView()) t->removeFromParent();
  setComTableView(nullptr);
  AddTableView(Size(425, 342), {0.106f, 0.755f});
}

void CSeizeTreasure::AddLookupNumbOfRecordRunningTableView() {
  // The player has left the number page, so the answer only ends the loading mark. Going on would
  // put a table of numbers over another view.
  if (view_ != View::RunningNumbers) {
    EndLoading();
    return;
  }
  // Set again because other requests may have changed the mode between question and answer.
  model_.tableMode = SeizeTableRunningNumbers;
  AddNumbTable();
}

void CSeizeTreasure::AddLookupNumbOfRecordEndTableView() {
  // Tests for its own page, so an answer for ended records does not put its table on the running
  // records' number page.
  if (view_ != View::EndNumbers) {
    EndLoading();
    return;
  }
  model_.tableMode = SeizeTableEndNumbers;
  AddNumbTable();
}

void CSeizeTreasure::FillNumbCell(Node* cell, ssize_t idx, bool running) {
  // Both lists have the same row type, so one method fills the cells of both and `running` just
  // selects the source.
  const std::vector<_PlayerPurNo> list =
      running ? Data()->GetLookupNumbOfRecordRunningList() : Data()->GetLookupNumbOfRecordEndList();
  if (idx >= static_cast<ssize_t>(list.size())) return;
  const _PlayerPurNo& n = list[static_cast<size_t>(idx)];
  AddText(cell, FormatText("%d", {n.numb}), {91, 13}, 18, kDark, Size(100, 30), TextHAlignment::CENTER);
  AddText(cell, n.time, {283, 13}, 18, kDark, Size(320, 30), TextHAlignment::CENTER);
  AddText(cell, kDottedRule, {215, 0}, 20, kDark, Size(388, 30));
}

// =============================================================================================
// 6. Treasure detail and purchase

void CSeizeTreasure::AddShopDetail() {
  // Besides being opened by its slot, this page is the way back from the formula and the past
  // draws, so it builds everything from the store and relies on nothing left by the former view.
  RemoveAllUI();
  EndLoading();
  // The place in the past draws is kept for the trip to a calculation and back. It ends here,
  // since the next list opened may belong to another treasure.
  model_.pastOffset.Forget();
  // Comes before the label further down that shows GetTotalRemainTimesOfHuman.
  Data()->InitTotalRemainTimesOfHuman();
  Node* node = NewComNode(1, {0.5f, 0.518f}, Size(430, 407), View::Detail);
  AddScale9SpriteToNode(node, "seize_bg_3.png", {0.5f, 0.484f}, Size(409, 242), 1, -1, 0);
  auto click = [this](Ref* s) { ShopDetailCallback(s); };
  AddOneButton(node, "seize_icon_3.png", PointFromCoorTag({0.163f, 0.339f}, 0), SeizeTagDetailBack, click);

  const std::vector<_TreasureInfo> shop = Data()->GetTreasureInfoList();
  const _TreasureInfo* t = nullptr;
  // `t` points into the local copy `shop`, which therefore has to live as long as `t` is used. If
  // an id occurred twice, the later entry would be taken.
  for (const _TreasureInfo& each : shop) {
    if (each.treasureId == Data()->GetTreasureId()) t = &each;
  }
  // A treasure gone from the shop leaves the frame and the back button: nothing to buy.
  if (!t) return;
  auto at = [this](float x, float y) { return PointFromCoorTag({x, y}, 0); };
  AddPeriod(node, t->runtimes, at(0.772f, 0.379f));
  Label* name = AddText(node, t->goodsName, at(0.5f, 0.335f), 30, kRed, {}, TextHAlignment::LEFT,
                        TextVAlignment::CENTER, 2);
  // The backing is measured from the finished label: a name of 120 by 36 gets one of 140 by 42. It
  // is added at z 1 and the label at z 2, so the text stays in front although it was added first.
  const Size nameSize = name->getContentSize();
  Scale9Sprite* nameBack = ui_detail::FrameScale9("seize_min_bg_1.png", kWho);
  nameBack->setContentSize(Size(nameSize.width + 20, nameSize.height + 6));
  nameBack->setPosition(name->getPosition());
  node->addChild(nameBack, 1);
  AddFrame(node, "seize_min_bg_3.png", at(0.324f, 0.459f), 0.898f);
  AddNetImage(node, t->goodsUrl, at(0.324f, 0.458f), 0.61f);
  if (t->alreadyBuyTimes == t->totalTimesNeed) AddRewardingIcon();
  AddCaption(AddOneButton(node, "com_light_blue_bt_1.png", at(0.711f, 0.432f), SeizeTagPastLottery, click),
             "seize_text_16.png", {62, 29});
  AddCaption(AddOneButton(node, "com_light_blue_bt_1.png", at(0.711f, 0.504f), SeizeTagFormula, click),
             "seize_text_10.png", {62, 29});
  AddText(node, Format("total_need_numb", {t->totalTimesNeed}), at(0.357f, 0.572f), 20, kBrown, Size(220, 25));
  // Added empty with a tag and filled by the next line. A purchase updates it the same way, so the
  // wording is made in one place.
  AddText(node, "", at(0.665f, 0.572f), 20, kBrown, Size(190, 25), TextHAlignment::RIGHT)->setTag(SeizeTagRemainLabel);
  SetRemainNumbOfShopDetail(Data()->GetTotalRemainTimesOfHuman());
  AddScroll(node, at(0.5f, 0.593f), t->totalTimesNeed, t->alreadyBuyTimes, 1, 1);

  UIEditBoxTest* box = UIEditBoxTest::create();
  box->AddSeizeTreasureInput();
  node->addChild(box, 2);
  // A borrowed pointer to a child of `node`. RemoveAllUI clears it, and the plus and minus
  // handlers check it for null.
  purchaseBox_ = box;
  model_.sharesInBox = 1;

  AddCaption(AddOneButton(node, "seize_plus_minus_bg.png", at(0.343f, 0.646f), SeizeTagMinus, click),
             "seize_minus.png", {22, 24});
  AddCaption(AddOneButton(node, "seize_plus_minus_bg.png", at(0.657f, 0.646f), SeizeTagPlus, click),
             "seize_plus.png", {22, 24});
  AddFrame(node, "seize_bg_14.png", at(0.5f, 0.702f));
  // This coupon gets a picture and a tagged label, which SetRemainStCouponOfShopDetail can find
  // again after a purchase. The choice goes by comparing the coupon's name with a text from the
  // store, so the two have to match exactly.
  if (t->couponName == Text("seize_treasure_name")) {
    AddFrame(node, "seize_text_1.png", at(0.42f, 0.703f), 0.3f, 2)->setRotation(25.3f);
    AddText(node, Format("per_human_time_image", {t->couponNumbPerTime}), at(0.19f, 0.703f), 20, kDark,
            Size(190, 25), TextHAlignment::RIGHT);
    AddText(node, "", at(0.67f, 0.703f), 20, kDark, Size(210, 25))->setTag(SeizeTagCouponLabel);
    SetRemainStCouponOfShopDetail(Data()->GetPlayerSeizeCoupon());
  } else {
    // Another kind of coupon: one line, not refreshed after a purchase.
    AddText(node,
            Format("other_coupon", {t->couponNumbPerTime, t->couponName, Data()->GetPlayerSeizeCoupon(),
                                    t->couponName}),
            at(0.5f, 0.74f), 20, kDark, Size(540, 25), TextHAlignment::CENTER);
  }
  AddCaption(AddOneButton(node, "com_green_big_bt.png", at(0.5f, 0.775f), SeizeTagBuy, click), "seize_text_13.png",
             {98, 36});
}

void CSeizeTreasure::ShopDetailCallback(Ref* sender) {
  switch (TagOf(sender)) {
    // Back to the shop asks the server for a new list, unlike the back buttons of the formula and
    // past-draw pages, which use the stored data.
    case SeizeTagDetailBack: InquireSeizeTreasureShopInfo(); break;
    case SeizeTagPastLottery: InquirePastLottery(); break;
    case SeizeTagFormula: DownloadFormulaImage(); break;
    case SeizeTagBuy: BuyTreasure(); break;
    case SeizeTagPlus: PlusBuyCouponNumb(); break;
    case SeizeTagMinus: MinusBuyCouponNumb(); break;
    // An unknown tag returns here, before the click sound.
    default: return;
  }
  ClickSound();
}

void CSeizeTreasure::DownloadFormulaImage() {
  // The loading mark has to go up first. When the picture is already there, the download call
  // opens the formula view at once, and AddFormula ends the mark within that call; put up
  // afterwards, the mark would stay.
  AddLoading("loading_resource");
  CDownloadSTreasureRes::getInstance()->DownloadFormulaImageFromUrl();
}

int CSeizeTreasure::PurchaseCap() const {
  // Worked out anew for each tap and purchase, because buying changes the coupons the player
  // holds.
  return CSeizeTreasureModel::PurchaseCap(Data()->TimeOfHumanOfPlayerCanBuy(), Data()->GetPlayerSeizeCoupon());
}

void CSeizeTreasure::PlusBuyCouponNumb() {
  if (!purchaseBox_) return;
  // Starts from the number in the box and not from model_.sharesInBox, so a number the player
  // typed is what gets raised.
  SetEditBoxText(CSeizeTreasureModel::PlusValue(purchaseBox_->GetBuyTreasureCoupon(), PurchaseCap()));
}

void CSeizeTreasure::MinusBuyCouponNumb() {
  if (!purchaseBox_) return;
  SetEditBoxText(CSeizeTreasureModel::MinusValue(purchaseBox_->GetBuyTreasureCoupon()));
}

void CSeizeTreasure::SetEditBoxText(int shares) {
  if (!purchaseBox_) return;
  // The model and the box are written together, so both hold the same number after a tap on plus
  // or minus.
  model_.sharesInBox = shares;
  purchaseBox_->SetBuyTreasureCoupon(shares);
}

void CSeizeTreasure::BuyTreasure() {
  CSeizeTreasureData* d = Data();
  // The figures are checked before anything is sent, and the Send case alone reaches the server.
  // The other cases raise a prompt or tip, or do nothing.
  switch (CSeizeTreasureModel::CheckBuy(d->GetHumanTimesOfInput(), PurchaseCap(), d->GetTotalRemainTimesOfHuman(),
                                        d->GetCouponNumbPerTimeOfHuman(), d->GetPlayerSeizeCoupon())) {
    case SeizeBuyStep::Nothing: break;
    case SeizeBuyStep::MorePeoplePrompt:
      if (game_scene) game_scene->AddPromptForMorePeopleNumbOfSeizeTreasure();
      break;
    case SeizeBuyStep::RewardingPrompt:
      if (game_scene) game_scene->AddPromptForSeizeTreasureRewarding();
      break;
    case SeizeBuyStep::NoMoneyTip:
      if (game_scene) game_scene->AddTipForNoMoneyForSizeTreasure();
      break;
    case SeizeBuyStep::Send:
      // This mark stays up until the reply comes in and HandleBuyTreasure ends it.
      AddLoading("seize_treasure_buying");
      Server()->BuySeizeTreasure();
      break;
  }
}

void CSeizeTreasure::SetRemainNumbOfShopDetail(int remaining) {
  Node* node = getComNode();
  // The label is missing when another view is up or when the treasure was no longer in the shop;
  // the call then changes nothing.
  if (auto* l = node ? dynamic_cast<Label*>(node->getChildByTag(SeizeTagRemainLabel)) : nullptr) {
    l->setString(Format("remain_numb", {remaining}));
  }
}

void CSeizeTreasure::SetRemainStCouponOfShopDetail(int coupons) {
  Node* node = getComNode();
  // The label exists for the seize coupon alone. The line for another coupon has no tag, so it
  // keeps the text it was built with.
  if (auto* l = node ? dynamic_cast<Label*>(node->getChildByTag(SeizeTagCouponLabel)) : nullptr) {
    l->setString(Format("total_coupon", {coupons, Data()->GetNameOfCoupon()}));
  }
}

void CSeizeTreasure::AddRewardingIcon() {
  // At z 2 the mark lies over the goods picture, which AddNetImage adds at z 1.
  if (Node* node = getComNode()) AddFrame(node, kSoldOutMark, PointFromCoorTag({0.324f, 0.46f}, 0), 1.34f, 2);
}

void CSeizeTreasure::HandleBuyTreasure() {
  // Ended for each reply, whatever its result, so a refused purchase does not leave the mark on
  // screen.
  EndLoading();
  CSeizeTreasureData* d = Data();
  const _BuyTreasureRespond reply = d->GetBuyTreasureInfo();
  switch (CSeizeTreasureModel::OnBuyReply(reply.result)) {
    case SeizeBuyReplyStep::Bought: {
      // A negative count is taken as 0: a reply of -1 is stored and shown as 0 and puts the
      // sold-out mark up.
      const int remaining = reply.remainTimes < 0 ? 0 : reply.remainTimes;
      d->SetTotalRemainTimesOfHuman(remaining);
      // In place only while the detail is the view; the store keeps the figures either way.
      const bool detail = view_ == View::Detail;
      if (detail) {
        SetRemainNumbOfShopDetail(remaining);
        if (remaining == 0) AddRewardingIcon();
        SetRemainStCouponOfShopDetail(reply.coupon);
      }
      d->SetPlayerSeizeCoupon(reply.coupon);
      if (detail) {
        // The bar shows what is sold, not what is left: with 500 shares in all and 120 remaining
        // it is set to 380 of 500.
        const int total = d->GetTotalTimesNeedOfPerReward();
        SetScrollValue(total - remaining, total);
      }
      if (CSeizeTreasureModel::IsPartSuccess(reply.successBuyTimes, d->GetHumanTimesOfInput())) {
        // Only noted here. onAnimSectionEnd raises the prompt once the flash is over, so the two
        // do not cover each other, and the note has to be made before the flash starts.
        model_.successPromptPending = true;
      }
      // Plays whichever view is up, since the flash is added to the layer itself and not to the
      // content node.
      AddFlashOfSuccessBuyTreasure();
      break;
    }
    case SeizeBuyReplyStep::TreasureGone:
      if (game_scene) game_scene->AddPromptForSeizeTreasureNoEixst();
      break;
    case SeizeBuyReplyStep::NoSharesLeft:
      if (game_scene) game_scene->AddPromptForRemainZeroTimesOfHuman();
      break;
    case SeizeBuyReplyStep::PurchasesUsedUp:
      if (game_scene) game_scene->AddPromptForRunOutTimes();
      break;
    case SeizeBuyReplyStep::Nothing: break;
  }
}

void CSeizeTreasure::AddFlashOfSuccessBuyTreasure() {
  SamAnimation* flash = AddFlashSam(kSuccessFlashFile, PointFromCoorTag({0.5f, 0.5f}, 0), {0.49f, 0.469f});
  // AddFlashSam returns null when the animation cannot be made; nothing is played then.
  if (flash) flash->play("a");
}

SamAnimation* CSeizeTreasure::AddFlashSam(const std::string& file, Vec2 at, Vec2 anchor) {
  // One flash at a time: a second purchase replaces the first.
  if (Node* old = getChildByTag(SeizeTagSuccessFlash)) old->removeFromParent();
  // The tag serves as the animation's id as well. onAnimSectionEnd gets the id back and uses it to
  // find the node.
  SamAnimation* flash = SamAnimation::create(file, SeizeTagSuccessFlash, this);
  if (!flash) return nullptr;
  flash->setPosition(at);
  flash->setAnchorPoint(anchor);
  // z 10 puts the flash above the content nodes at 1 and 2 and the table at 3.
  addChild(flash, 10, SeizeTagSuccessFlash);
  successFlash_ = flash;
  return flash;
}

void CSeizeTreasure::onAnimSectionEnd(int id, const std::string&) {
  if (id == SeizeTagSuccessFlash) {
    if (Node* flash = getChildByTag(id)) {
      flash->removeFromParent();
      // Cleared together with the node, so CloseEffect and the destructor do not call into a flash
      // that has been removed.
      successFlash_ = nullptr;
    }
  }
  if (model_.successPromptPending) {
    // Cleared before the prompt is raised, so one purchase leads to one prompt.
    model_.successPromptPending = false;
    if (game_scene) game_scene->AddPromptForSuccessOfBuyHumanTimes();
  }
}

// =============================================================================================
// 7. Past draws and the draw calculation

void CSeizeTreasure::InquirePastLottery() {
  // Replaces the stored tab tag with this page's own value. SpecialBtCallback passes it to the
  // model at the next tab tap, so the model can tell this page from the plain shop.
  Data()->SetClickWhickSpecailBt(SeizeTreasurePastLotteryBt);
  model_.tableMode = SeizeTablePastLottery;
  AddLoading("loading_resource");
  Server()->InquirePastLotteryInfo();
}

void CSeizeTreasure::AddPastLottery() {
  // Switched off before the old view is torn down and on again by RestoreOffset, so the place
  // survives the trip to a calculation and back.
  model_.pastOffset.recording = false;
  RemoveAllUI();
  EndLoading();
  // Set at the request and again here, because the player may have opened another list in between.
  model_.tableMode = SeizeTablePastLottery;
  // This page's node lies at z 2 and the other views' at 1; the table at 3 is still in front of
  // it.
  Node* node = NewComNode(2, {0.5f, 0.545f}, Size(430, 458), View::PastLottery);
  AddFrame(node, "seize_min_bg_2.png", PointFromCoorTag({0.5f, 0.336f}, 0));
  Label* title = Label::createWithTTF(Text("past_unveil"), kFont, 20);
  if (!title) title = ui_detail::SystemLabel(Text("past_unveil"), "", 20);
  title->setTextColor(Color4B(255, 255, 255, 255));
  title->enableOutline(Color4B(255, 0, 0, 255), 1);
  title->setPosition(PointFromCoorTag({0.5f, 0.336f}, 0));
  node->addChild(title, 2);
  AddOneButton(node, "seize_icon_3.png", PointFromCoorTag({0.163f, 0.339f}, 0), SeizeTagBack,
               [this](Ref* s) { PastLotteryCallback(s); }, nullptr, 2);
  AddTableView(Size(425, 390), {0.106f, 0.766f});
  RestoreOffset(model_.pastOffset, true);
}

void CSeizeTreasure::FillPastCell(Node* cell, ssize_t idx) {
  const std::vector<_PastStInfo> list = Data()->GetPastLotteryInfoList();
  if (idx >= static_cast<ssize_t>(list.size())) return;
  const _PastStInfo& p = list[static_cast<size_t>(idx)];
  const SeizeCellSize size = CSeizeTreasureModel::CellSize(SeizeTablePastLottery);
  const Size box(270, 30);
  AddFrame(cell, "seize_bg_9.png", {size.width / 2, size.height / 2}, 1, 0);
  AddPeriod(cell, p.runtimes, {361, 162});
  AddFrame(cell, "seize_min_bg_3.png", {76, 118}, 0.6f);
  // Every period shows the open treasure's picture.
  AddNetImage(cell, Data()->GetGoodsUrl(), {76, 118}, 0.4f);
  AddText(cell, Text("reward_title"), {284, 128}, 25, kDark, box);
  AddText(cell, p.winnerName, {325, 128}, 25, kRed, Size(180, 30));
  AddText(cell, Format("this_time_particate_numb", {p.winnerTimes}), {284, 102}, 25, kDark, box);
  AddText(cell, Format("lucky_numb", {p.luckyNumb}), {284, 76}, 25, kDark, box);
  AddText(cell, Text("reveal_time"), {284, 50}, 25, kDark, box);
  AddText(cell, p.revealTime, {284, 24}, 25, kDark, box);
  // The tag is the draw's saveId, which PastLotteryTableViewCallback stores as the one to ask
  // details for.
  AddCaption(AddOneButton(cell, "seize_bt_3.png", {76, 37}, p.saveId,
                          [this](Ref* s) { PastLotteryTableViewCallback(s); }, getComTableView()),
             "seize_text_8.png", {49, 19});
}

void CSeizeTreasure::PastLotteryCallback(Ref* sender) {
  if (TagOf(sender) != SeizeTagBack) return;
  RemoveAllUI();
  // Needs no request, as the treasure is still chosen in the store. AddShopDetail also drops the
  // scroll place of the list just left.
  AddShopDetail();
  ClickSound();
}

void CSeizeTreasure::PastLotteryTableViewCallback(Ref* sender) {
  const int tag = TagOf(sender);
  if (tag <= 0) return;
  Data()->SetDetailSaveId(tag);
  // Sends the calculation page's back button to the past draws and makes that page take its lucky
  // number from there.
  model_.detailSource = ClickDetailFromPast;
  InquirePastLotteryDetail();
  ClickSound();
}

void CSeizeTreasure::PastLotteryDetailCallback(Ref* sender) {
  if (TagOf(sender) != SeizeTagBack) return;
  // Back leads to the page the calculation was opened from. The past draws are asked for again and
  // return to their saved scroll place, which RemoveAllUI does not touch. For an ended record the
  // records page opens with the ended list. Without a known source the button does nothing and
  // stays silent.
  switch (model_.detailSource) {
    case ClickDetailFromPast:
      RemoveAllUI();
      InquirePastLottery();
      break;
    case ClickDetailFromRecordEnd:
      RemoveAllUI();
      model_.recordMode = RecordModeEnd;
      AddSeizeRecord();
      break;
    default: return;
  }
  ClickSound();
}

void CSeizeTreasure::InquirePastLotteryDetail() {
  Data()->SetClickWhickSpecailBt(SeizeTreasureCalculateBt);
  model_.tableMode = SeizeTableCalculation;
  AddLoading("loading_resource");
  Server()->InquirePastLotteryDetail();
}

// The two ways into the calculation page keep the lucky number in different parts of the store, so
// detailSource has to be set before the page is built. 0 stands for no known source.
int CSeizeTreasure::GetLuckyNumbFromPastShowOrRecordEnd() const {
  switch (model_.detailSource) {
    case ClickDetailFromPast: return Data()->GetThisTimeLuckyNumb();
    case ClickDetailFromRecordEnd: return Data()->GetLuckyNumbFromRecordEnd();
    default: return 0;
  }
}

void CSeizeTreasure::AddPastLotteryDetail() {
  RemoveAllUI();
  EndLoading();
  // Has to be in place before AddTableView at the end, which loads the cells at once.
  model_.tableMode = SeizeTableCalculation;
  Node* node = NewComNode(1, {0.5f, 0.557f}, Size(430, 478), View::Calculation);
  auto at = [this](float x, float y) { return PointFromCoorTag({x, y}, 0); };
  AddOneButton(node, "seize_icon_3.png", at(0.163f, 0.339f), SeizeTagBack,
               [this](Ref* s) { PastLotteryDetailCallback(s); });
  AddText(node, Format("this_time_lucky_numb", {GetLuckyNumbFromPastShowOrRecordEnd()}), at(0.435f, 0.342f), 20,
          kRed, Size(246, 30));
  AddText(node, Text("calculate_process"), at(0.756f, 0.342f), 20, kDark, Size(150, 30));
  AddFrame(node, "seize_bg_8.png", at(0.5f, 0.428f));
  std::string lines[3];
  Data()->GetCalculateProcess(lines[0], lines[1], lines[2]);
  // The three lines of the calculation stand at equal steps of 0.034.
  const float ys[3] = {0.404f, 0.438f, 0.472f};
  for (int i = 0; i < 3; ++i) AddText(node, lines[i], at(0.55f, ys[i]), 16, kDark, Size(420, 30));
  AddText(node, Format("last_buy_numb", {Data()->GetLastBuyNumb()}), at(0.443f, 0.52f), 25, kYellow, Size(364, 35));
  AddFrame(node, "seize_cutoff.png", at(0.5f, 0.535f))->setScaleX(1.105f);
  AddTableView(Size(427, 248), {0.106f, 0.795f});
}

void CSeizeTreasure::FillCalculationCell(Node* cell, ssize_t idx) {
  const std::vector<_PurStDetail> list = Data()->GetPastLotteryDetailList();
  if (idx >= static_cast<ssize_t>(list.size())) return;
  const _PurStDetail& row = list[static_cast<size_t>(idx)];
  AddText(cell, CSeizeTreasureModel::CutName(row.name), {54, 18}, 18, kDark, Size(100, 30));
  // A left text of "ab" and a right text of "12" read "ab->12".
  AddText(cell, FormatText("%s->%s", {row.leftText, row.rightText}), {265, 18}, 18, kDark, Size(340, 30));
  AddText(cell, kDottedRule, {213.5f, 5}, 20, kDark, Size(427, 30));
}

// =============================================================================================
// 8. Shared view pieces

Node* CSeizeTreasure::NewComNode(int z, Vec2 frameAt, Size frameSize, View view) {
  // Gives each kind of view a node class of its own, adds it to the layer with the common frame
  // and makes it the current content node. The former node is not removed, so callers run
  // RemoveAllUI first. That order matters for view_ too: RemoveAllUI sets it to None, and calling
  // it afterwards would undo the value set here.
  Node* node = nullptr;
  switch (view) {
    case View::Shop: node = createAutoreleased<SeizeShopView>(); break;
    case View::Detail: node = createAutoreleased<SeizeDetailView>(); break;
    case View::Formula: node = createAutoreleased<SeizeFormulaView>(); break;
    case View::Readme: node = createAutoreleased<SeizeReadmeView>(); break;
    case View::Records: node = createAutoreleased<SeizeRecordsView>(); break;
    case View::RunningNumbers: node = createAutoreleased<SeizeRunningNumbersView>(); break;
    case View::EndNumbers: node = createAutoreleased<SeizeEndNumbersView>(); break;
    case View::PastLottery: node = createAutoreleased<SeizePastLotteryView>(); break;
    case View::Calculation: node = createAutoreleased<SeizeCalculationView>(); break;
    case View::None: node = Node::create(); break;
  }
  addChild(node, z);
  setComNode(node);
  AddScale9SpriteToNode(node, "seize_bg_2.png", frameAt, frameSize, 0, -1, 0);
  view_ = view;
  return node;
}

Sprite* CSeizeTreasure::AddNetImage(Node* parent, const std::string& url, Vec2 at, float scale) {
  // Null is an ordinary result, for an empty address, a file that is not there or a picture that
  // cannot be loaded. The callers ignore it, and the page then shows its frame without the
  // picture.
  if (!parent || url.empty()) return nullptr;
  const std::string name = CSeizeTreasureData::GetImageNameFromNetPath(url);
  // Checked before Sprite::create, because a download that failed lets the view open without its
  // file.
  if (!CDownloadSTreasureRes::IsFileExist(name)) return nullptr;
  Sprite* picture = Sprite::create(CSeizeTreasureData::GetImagePathOfLocal(url));
  if (!picture) return nullptr;
  picture->setPosition(at);
  picture->setScale(scale);
  parent->addChild(picture, 1);
  return picture;
}

// `total` comes before `sold` here, while SetScrollValue takes `sold` first; both are int, so the
// compiler does not notice a swap.
void CSeizeTreasure::AddScroll(Node* parent, Vec2 at, int total, int sold, float scaleX, float scaleY) {
  Sprite* back = AddFrame(parent, "seize_item_2.png", at);
  back->setScale(scaleX, scaleY);
  auto* bar = ProgressTimer::create(ui_detail::FrameSprite("seize_item_1.png", kWho));
  bar->setType(ProgressTimer::Type::BAR);
  // With the midpoint at 0 and a change rate of 1 in x and 0 in y, the bar grows from its left end
  // at full height.
  bar->setMidpoint({0, 0});
  bar->setBarChangeRate({1, 0});
  bar->setScale(scaleX, scaleY);
  bar->setPosition(at);
  bar->setTag(0);
  parent->addChild(bar, 1);
  // The value is set through the parent, so the bar has to be added to it first.
  SetScrollValue(parent, sold, total);
}

void CSeizeTreasure::SetScrollValue(Node* parent, int sold, int total) {
  if (!parent) return;
  // Finds bars by type among the direct children and sets each one, so a parent is meant to hold a
  // single bar. Bars deeper down, such as those inside table cells, are not reached.
  for (Node* c : parent->getChildren()) {
    if (auto* bar = dynamic_cast<ProgressTimer*>(c)) bar->setPercentage(float(CSeizeTreasureData::GetSoldPercent(sold, total)));
  }
}

// Works on the current content node; when there is none, the other overload returns at its null
// check.
void CSeizeTreasure::SetScrollValue(int sold, int total) { SetScrollValue(getComNode(), sold, total); }
