/*
 * Runs the scrolling level road: six tall cells are filled from the road tables and the player's
 * saved progress, and the portrait stands on one of the levels. Entering the scene rebuilds the
 * table, which asks back for its cells and then gets its opening offset. If the next-level flag
 * was set, a walk follows: a timer scrolls the table while actions move the portrait, and the end
 * step opens a popup through the hub's links. The walk's methods share the level walked from, the
 * walking flag and the current portrait. The flag must be set before the scroll starts, because
 * cells built on the way look at it.
 */
#include "lobby/SliderRoad.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/AnimalData.h"
#include "data/MatchData.h"
#include "data/ParseText.h"
#include "data/PlayerData.h"
#include "data/RoadData.h"
#include "data/SingleData.h"
#include "data/StateMachine.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/render/Animation.h"
#include "lobby/LobbyLinks.h"
#include "lobby/LobbyPopup.h"
#include "ui/CustomTableViewCell.h"
#include "ui/MineMenu.h"
#include "ui/UiLinks.h"

using namespace engine;

CSliderRoad* g_pSliderRoad = nullptr;

namespace {

constexpr Size kCellSize{CSliderRoad::kCellWidth, CSliderRoad::kCellHeight};
// Marks the endless bob so that it can be stopped by itself; a walk's move then has the portrait's
// position to itself.
constexpr int kBobTag = 7001;

// The treasure box of each cell.
struct BoxStr {
  // The ratio is measured from the cell's top-left, and CellPoint turns it over. The first box,
  // {0.387, 0.809}, lands at x = 0.387 x 460 = 178 and y = 0.191 x 597 = 114 points.
  Vec2 pos;  // ratio of the cell
  float scale;
};
// The place in this table is the cell index, counted from the bottom of the road, and it also
// gives the click tag: entry 0 answers with 10001, entry 5 with 10006. Reordering the entries
// moves the boxes without moving their tags.
constexpr BoxStr kBoxes[CSliderRoad::kCells] = {
    {{0.387f, 0.809f}, 0.6f},  {{0.43f, 0.561f}, 0.51f}, {{0.391f, 0.469f}, 0.591f},
    {{0.428f, 0.424f}, 0.54f}, {{0.38f, 0.168f}, 0.721f}, {{0.574f, 0.146f}, 0.732f},
};

// The portrait bobs up and down for ever while it stands at a level.
void Bob(Node* portrait) {
  // The three moves add up to zero (5 - 10 + 5), so the portrait does not drift however many times
  // the loop of 1.5 seconds repeats.
  Action* bob = portrait->runAction(RepeatForever::create(
      Sequence::create(MoveBy::create(0.5f, {0, 5}), MoveBy::create(0.5f, {0, -10}), MoveBy::create(0.5f, {0, 5}))));
  bob->setTag(kBobTag);
}

}  // namespace

// =============================================================================================
// 1. Life and slide

CSliderRoad* CSliderRoad::create(const char*) { return createAutoreleased<CSliderRoad>(); }

bool CSliderRoad::init() {
  if (!CCommonLayer::init()) return false;
  InitFunc();
  tables_ = RoadTables::Read(*CRoadData::Instance());
  // Without the text the member keeps its empty dictionary, so later lookups by key still work on
  // a dictionary.
  if (const Value* texts = GetSceneTextDict().find("main_interface_text"); texts && texts->isDict())
    mainInterfaceText_ = *texts;
  g_pSliderRoad = this;
  // Claims every touch without swallowing it: the table and the buttons under it still get
  // theirs, while nothing falls through to the hub behind the road.
  ClaimAllTouches();
  return true;
}

CSliderRoad::~CSliderRoad() {
  // Another road may have been made before this one dies, and its init() has then taken the
  // pointer over; only the road's own entry is cleared.
  if (g_pSliderRoad == this) g_pSliderRoad = nullptr;
  // The table holds plain links back to this object. They are cut here because the table is
  // reference counted and could outlive the road.
  if (tableMatchArea_) {
    tableMatchArea_->setDataSource(nullptr);
    tableMatchArea_->setDelegate(nullptr);
  }
}

void CSliderRoad::onEnter() {
  CCommonLayer::onEnter();
  // The host's answers reach the hub's counters while the main interface or the road is up.
  CStateMachine::Instance()->HoldMainInterface(true);
  // The fixed pictures and labels are made once, on the first entry. The steps after this block
  // run on every entry, and they come second because they write into the labels made here.
  if (!built_) {
    built_ = true;
    AddUi();
  }
  SetPowerNumb(CSingleData::Instance()->GetPowerNumb());
  StartPowerClocks();
  // Rebuilt on each entry, so stars, button pictures and the portrait follow the progress made
  // since the last one.
  AddMatchArea();
}

void CSliderRoad::onExit() {
  CStateMachine::Instance()->HoldMainInterface(false);
  CCommonLayer::onExit();
}

void CSliderRoad::AddUi() {
  AddScale9Sprite("slider_bg_1.png", {0.5f, 0.429f}, {485, 620}, 10, -1, 0);
  AddSprite("slider_bg_2.png", {0.246f, 0.147f}, 1, 0);
  AddSprite("slider_love.png", {0.141f, 0.147f}, 1, 0);
  AddButton("slider_plus.png", "slider_plus.png", {0.356f, 0.147f}, "", 0, kTagPlus, 0);
  // Both labels start empty: SetPowerNumb fills this one, and the recovery countdown fills the
  // other.
  setLabelPower(AddLabelFnt("", "fonts/main_gold_fnt_2.fnt", {0.246f, 0.145f}, 1, 0));
  setLabelAddPower(AddLabelTTF(
      lobby::OutlinedText("", "fonts/tengxiangjialidayuanjian.ttf", 20, {0.246f, 0.18f}, {27, 135, 220, 255}, 1), 1));
}

void CSliderRoad::OpenUiEffect(AllUiStartTag) {
  CStateMachine::Instance()->SetOpenUiFinish(false);
  setPosition(visibleSize_.width, 0);
  // The swing settles by smaller and smaller steps and ends exactly in place: x goes to 20, -20,
  // 10, -10 and then 0. The whole slide takes 0.9 seconds, and only its last step raises the
  // finish flag again.
  runAction(Sequence::create(MoveTo::create(0.5f, {20, 0}), MoveBy::create(0.1f, {-40, 0}), MoveBy::create(0.1f, {30, 0}),
                             MoveBy::create(0.1f, {-20, 0}), MoveBy::create(0.1f, {10, 0}),
                             CallFunc::create([] { CStateMachine::Instance()->SetOpenUiFinish(true); })));
}

void CSliderRoad::CloseUiEffect(AllUiStartTag) {
  // The next sub-screen is started before this one leaves, so both are on stage during the half
  // second of the slide. The owner is told only after the slide, since it removes the road on that
  // call.
  CallLink(GetLobbyLinks().hub.StartUiWithTag, "CSliderRoad::CloseUiEffect()");
  setCloseUiEffectTag(true);
  runAction(Sequence::create(MoveTo::create(0.5f, {visibleSize_.width, 0}),
                             CallFunc::create([this] { buttonCallback(this); })));
}

// =============================================================================================
// 3. Table

void CSliderRoad::AddMatchArea() { AddTableView(); }

void CSliderRoad::AddTableView() {
  // An old table is cut off from this object before it is removed, and the kept cells go with it;
  // otherwise GetCellFromIdx could be asked about cells of a table that is gone.
  if (tableMatchArea_) {
    tableMatchArea_->setDataSource(nullptr);
    tableMatchArea_->setDelegate(nullptr);
    tableMatchArea_->removeFromParent();
    setTableMatchArea(nullptr);
    cells_.clear();
  }
  // Read before the table exists: every offset the new table takes is saved as it comes.
  CRoadData* road = CRoadData::Instance();
  const int passed = CSingleData::Instance()->GetLvNumb();
  const bool nextLv = road->GetClickNextLv();
  const bool fromPlay = CMatchData::Instance()->GetSceneToScene() != 0;
  const float savedOffset = road->GetRoadOffset();

  TableView* table = TableView::create(this, kCellSize);
  table->setDirection(ScrollDirection::Vertical);
  table->setPosition(PointFromCoorTag({0.076f, 0.735f}, 0));
  table->setDelegate(this);
  addChild(table, 0);
  table->setVerticalFillOrder(VerticalFillOrder::BottomUp);
  table->reloadData();
  setTableMatchArea(table);

  // Up to this point the next-level flag is still set, so cells built so far put the portrait on
  // the finished level, where the walk begins. It is cleared only below, just before the walk
  // takes over.
  table->setContentOffset({0, GetStartOffset(tables_, passed, nextLv, fromPlay, savedOffset)});
  if (nextLv && passed < kLastLevel) {
    road->SetClickNextLv(false);
    ClickNextLvExecute();
  }
  CallLink(GetLobbyLinks().hub.DeleteLoginBg, "CSliderRoad::AddTableView()");
}

// With 7 levels passed, a first hub opens at level 8, or at level 7 when the next-level flag asks
// for a walk from there. Coming from another scene without the flag keeps the saved offset. With
// all 51 passed there is no level 52 to look up, so that case is settled first.
float CSliderRoad::GetStartOffset(const RoadTables& tables, int passed, bool nextLv, bool sceneToScene,
                                  float savedOffset) {
  if (passed >= kLastLevel) return sceneToScene ? savedOffset : tables.LvPos(kLastLevel);
  if (!sceneToScene) {
    if (passed == 0) return 0;
    return tables.LvPos(nextLv ? passed : passed + 1);
  }
  return nextLv ? tables.LvPos(passed) : savedOffset;
}

float CSliderRoad::ClampOffset(float offset) { return std::clamp(offset, kMinOffset, 0.0f); }

// Every change is saved as it came (the hub reopens the road where the player left it); the
// table itself is kept between cell 0 and cell 5.
void CSliderRoad::scrollViewDidScroll(ScrollView* view) {
  if (clamping_) return;
  const float y = view->getContentOffset().y;
  // The raw value is stored, not the corrected one. A drag to -3000 saves -3000 and the table is
  // then set back to -2985; a saved value may therefore lie outside the range.
  CRoadData::Instance()->SetRoadOffset(y);
  const float clamped = ClampOffset(y);
  if (clamped == y) return;
  clamping_ = true;
  view->setContentOffset({0, clamped});
  clamping_ = false;
}

Size CSliderRoad::tableCellSizeForIndex(TableView*, ssize_t) { return kCellSize; }

TableViewCell* CSliderRoad::tableCellAtIndex(TableView* table, ssize_t idx) {
  // A cell already on show is handed back as it is, so asking twice does not build a second set of
  // buttons and a second portrait.
  if (TableViewCell* shown = table->cellAtIndex(idx)) return shown;
  const int i = static_cast<int>(idx);
  // Never from the reuse queue: a cell that comes back is built anew, portrait included.
  CustomTableViewCell* cell = CustomTableViewCell::create();
  cell->setContentSize(kCellSize);
  cell->setLocalZOrder(-i);  // a lower cell draws over the one above, so the portrait can cross
  cells_[i] = cell;
  const Value stars = CRoadData::Instance()->GetLvStarDataDict();
  AddCellBox(cell, i);
  AddRoadPicForCell(cell, i);
  AddLevelBtForCell(cell, i, stars);
  AddLevelNumbForCell(cell, i);
  return cell;
}

TableViewCell* CSliderRoad::GetCellFromIdx(int idx) const {
  const auto it = cells_.find(idx);
  if (it == cells_.end() || !it->second || !tableMatchArea_) return nullptr;
  // The map's reference keeps a cell alive after the table has let it go, so being in the map does
  // not mean being in view. Only a cell whose parent is the table's container counts as shown.
  return it->second->getParent() == tableMatchArea_->getContainer() ? it->second.get() : nullptr;
}

// =============================================================================================
// 4. Cells

Vec2 CSliderRoad::CellPoint(Vec2 ratio) { return {ratio.x * kCellWidth, (1 - ratio.y) * kCellHeight}; }

MenuItemSprite* CSliderRoad::AddCellButton(Node* cell, const std::string& frame, Vec2 at, int tag, int z) {
  // Two sprites are made from the one frame because a node can have only one parent and the
  // pressed picture has its own scale.
  Sprite* normal = ui_detail::FrameSprite(frame, "CSliderRoad::AddCellButton()");
  Sprite* pressed = ui_detail::FrameSprite(frame, "CSliderRoad::AddCellButton()");
  pressed->setScale(1.1f);
  MenuItemSprite* item = MenuItemSprite::create(normal, pressed, nullptr, ClickToOwner());
  ui_detail::CentreItemImages(item);
  item->setTag(tag);
  item->setPosition(at);
  CMineMenu* menu = CMineMenu::create(item, nullptr);
  // The menu sits at the cell's origin, so the button's position can be given directly in cell
  // points.
  menu->setPosition(0, 0);
  menu->setTag(kCellMenuTag);
  menu->setTouchlimit(getTableMatchArea());
  cell->addChild(menu, z);
  return item;
}

void CSliderRoad::AddCellBox(Node* cell, int idx) {
  if (idx < 0 || idx >= kCells) return;
  const BoxStr& box = kBoxes[idx];
  const Vec2 at = CellPoint(box.pos);
  Sprite* aperture = AddSpriteToNode(cell, "slider_aperture_3.png", at, 1, 1);
  // Both halos are sized from the box's own scale, so they keep their proportion to it: a box at
  // 0.6 gets about 0.8 here and 0.29 for the light below.
  aperture->setScale(box.scale * 1.333f);
  aperture->runAction(RepeatForever::create(RotateBy::create(6, 360)));
  Sprite* light = AddSpriteToNode(cell, "update_score_ligth_1.png", at, 1, 1);
  light->setScale(box.scale * 0.486f);
  light->runAction(RepeatForever::create(RotateBy::create(3, 360)));
  MenuItemSprite* button = AddCellButton(cell, "slider_box_bt.png", at, kTagFirstBox + idx, 1);
  button->setScale(box.scale);
  button->runAction(RepeatForever::create(CPlayerData::Instance()->GetButtonAction_2(box.scale, 2)));

  if (idx == kCells - 1) {  // the top of the road
    AddSpriteToNode(cell, "slider_cloud.png", CellPoint({0.498f, 0.074f}), 10, 1)->setOpacity(150);
    AddSpriteToNode(cell, "slider_lock.png", CellPoint({0.47f, 0.065f}), 10, 1)->setOpacity(100);
    AddSpriteToNode(cell, "slider_text.png", CellPoint({0.476f, 0.064f}), 10, 1);
  }
}

void CSliderRoad::AddRoadPicForCell(Node* cell, int idx) {
  // Files count from 1 and cells from 0, so cell 0 loads drag_bg_1.jpg. If the picture cannot be
  // made, the cell simply goes without it and still gets its road pieces.
  if (Sprite* bg = Sprite::create("drag_bg_" + std::to_string(idx + 1) + ".jpg")) {
    bg->setPosition(kCellWidth / 2, kCellHeight / 2);
    cell->addChild(bg, -1);
  }
  for (const _RoadPicStr& pic : tables_.PicturesOfCell(idx))
    AddSpriteToNode(cell, pic.name, PointFromCoorTag(pic.pos, 0), pic.order, 1);
}

std::string CSliderRoad::GetLvBtImage(int lv, const Value& stars, int& starNumb) const {
  if (const Value* entry = stars.find(std::to_string(lv)); entry && entry->isDict()) {
    // The stored value is one more than the stars lit: 0 draws no stars, 1 draws three gray ones,
    // and 4 lights all three. The clamp keeps a damaged record inside that range.
    starNumb = std::clamp(ReadLeadingDigits((*entry)["star_numb"].asString()), 0, 4);
    return (*entry)["is_finish"].asString() == "1" ? "slider_bt_blue.png" : "slider_bt_gray.png";
  }
  starNumb = 0;
  // Without a record only the level to play next is blue: with 7 passed, level 8 is blue and level
  // 9 gray.
  return lv == CSingleData::Instance()->GetLvNumb() + 1 ? "slider_bt_blue.png" : "slider_bt_gray.png";
}

void CSliderRoad::AddLevelBtForCell(Node* cell, int idx, const Value& stars) {
  for (const _RoadLevelStr& level : tables_.LevelsOfCell(idx)) {
    int starNumb = 0;
    const std::string picture = GetLvBtImage(level.lv, stars, starNumb);
    AddCellButton(cell, picture, CellPoint(level.pos), level.lv, 0);
    if (starNumb > 0) AssembleStars(cell, CellPoint(level.pos), starNumb);
    InitPortrait(cell, level.lv, level.pos);
  }
}

// Three stars in an arc over the button; the first starNumb - 1 of them lit.
void CSliderRoad::AssembleStars(Node* cell, Vec2 at, int starNumb) {
  struct StarPlace {
    Vec2 pos;
    float rotation;
  };
  static constexpr StarPlace kPlaces[3] = {{{-30, 33}, -42.6f}, {{-1, 43}, 0}, {{26, 33}, 42.6f}};
  Node* arc = Node::create();
  arc->setPosition(at);
  cell->addChild(arc, 3);
  for (int i = 0; i < 3; ++i) {
    Sprite* star = AddSpriteToNode(arc, i < starNumb - 1 ? "slider_start_light.png" : "slider_star_gray.png",
                                   kPlaces[i].pos, 0, 1);
    star->setRotation(kPlaces[i].rotation);
  }
}

void CSliderRoad::AddLevelNumbForCell(Node* cell, int idx) {
  for (const _RoadLevelStr& level : tables_.LevelsOfCell(idx)) {
    // The number is shifted up by 0.02 of the cell, about 12 points, from the button's centre. Its
    // order of 10 puts it over the stars (3) and under the portrait (11).
    _TTFConfigStr numb = lobby::OutlinedText(std::to_string(level.lv), "fonts/fangzhengshuiyun.TTF", 22,
                                             CellPoint({level.pos.x - 0.002f, level.pos.y - 0.02f}),
                                             {222, 83, 91, 255}, 1, 1);
    numb.shadow = true;
    AddLabelTTFToNode(cell, numb, 10);
  }
}

void CSliderRoad::InitPortrait(Node* cell, int lv, Vec2 at) {
  if (walking_) return;  // the walking portrait is the one
  const int passed = CSingleData::Instance()->GetLvNumb();
  if (CRoadData::Instance()->GetClickNextLv()) {
    // Here the portrait waits on the finished level for its walk. No glow is added, because the
    // end of the walk puts it on the next level.
    if (lv == passed) AddPortraitToCell(cell, {at.x, at.y - 0.045f});
    return;
  }
  // After the last level there is no next one, so the portrait stays on level 51. The rise of
  // 0.095 here and the 0.025 added by AddPortraitToCell make 0.12, the same spot as RestingPlace,
  // where a walk ends.
  if (lv == passed + 1 || (lv == kLastLevel && passed >= kLastLevel)) {
    AddPortraitToCell(cell, {at.x - 0.002f, at.y - 0.095f});
    AddLvEffect(cell, {at.x - 0.002f, at.y - 0.02f});
  }
}

void CSliderRoad::AddPortraitToCell(Node* cell, Vec2 at) {
  Sprite* portrait = AddSpriteToNode(cell, "portrait_bg_1.png", CellPoint({at.x, at.y - 0.025f}), 11, 1);
  portrait->setScale(0.8f);
  AddSpriteToNode(portrait, "main_portrait_2.png", {34.5f, 52}, 0, 1);
  Bob(portrait);
  // Only the latest portrait is remembered, and the walk moves that one.
  setSpritePortrait(portrait);
}

void CSliderRoad::AddLvEffect(Node* cell, Vec2 at) {
  Sprite* glow = AddSpriteToNode(cell, "lv_ef_1.png", CellPoint(at), 5, 1);
  glow->runAction(RepeatForever::create(Animate::create(CAnimalData::getInstance()->imageAnimation("lv_ef_%d.png", 14, 0.15f))));
}

bool CSliderRoad::GetAccordWithTurntable(int lv) {
  return lv == 1 || lv == 10 || lv == 20 || lv == 30 || lv == 40 || lv == 50;
}

// =============================================================================================
// 5. Walk

void CSliderRoad::ClickNextLvExecute() {
  walkFrom_ = CSingleData::Instance()->GetLvNumb();
  // Set before any scrolling, so that a cell built on the way does not get a second portrait. The
  // duration must also be known before PortraitMove, which uses it for a walk inside one cell.
  walking_ = true;
  TableViewMove();
  const _RoadLevelStr* from = tables_.Level(walkFrom_);
  const _RoadLevelStr* to = tables_.Level(walkFrom_ + 1);
  walkDuration_ = from && to ? GetWalkDuration(from->pos, to->pos) : 0;
  PortraitMove();
}

// One point per frame, however long the frame.
void CSliderRoad::TableViewMove() {
  walkCurrentOffset_ = tables_.LvPos(walkFrom_);
  walkTargetOffset_ = tables_.LvPos(walkFrom_ + 1);
  schedule(&CSliderRoad::TableViewMoveTimer);
}

void CSliderRoad::TableViewMoveTimer(float) {
  // Offsets fall as the road climbs. From -10 to -12 the table is set to -10, then -11, and the
  // next tick stops the timer; equal offsets stop it at the first tick.
  if (walkCurrentOffset_ > walkTargetOffset_ && tableMatchArea_) {
    tableMatchArea_->setContentOffset({0, walkCurrentOffset_});
    walkCurrentOffset_ -= 1;
    return;
  }
  unschedule(&CSliderRoad::TableViewMoveTimer);
}

// From {0.3, 0.5} to {0.5, 0.4} the step is 108 across and 96 up, a distance of about 144.5. That
// gives 0.48 seconds by distance and 1.07 by rise, so the walk takes 1.07.
float CSliderRoad::GetWalkDuration(Vec2 from, Vec2 to) {
  const float dx = (to.x - from.x) * 540, dy = (to.y - from.y) * 960;
  return std::max(std::sqrt(dx * dx + dy * dy) / 300, std::fabs(dy) / 90);
}

Vec2 CSliderRoad::GetCPointForCoorOne(Vec2 from) { return {from.x * kCellWidth, (1 - from.y) * kCellHeight}; }

// The result is in the upper cell's own points; GetCrossingX adds the cell height. A level at y
// 0.9 gives (1.095 - 0.9) x 597, about 116 points above that cell's bottom.
Vec2 CSliderRoad::GetCPointForCoorTwo(Vec2 to) { return {(to.x - 0.002f) * kCellWidth, (1.095f - to.y) * kCellHeight}; }

float CSliderRoad::GetCrossingX(Vec2 one, Vec2 two) {
  const float h = kCellHeight;
  // Linear interpolation at height 597. From (100, 497) to (300, 100) the full rise is 200 and the
  // top is reached after 100 of it, so x is 200.
  return one.x + (two.x - one.x) * (h - one.y) / (two.y + h - one.y);
}

void CSliderRoad::HoldPortrait() {
  if (Sprite* p = getSpritePortrait()) p->stopActionByTag(kBobTag);
}

void CSliderRoad::PortraitMove() {
  const _RoadLevelStr* from = tables_.Level(walkFrom_);
  const _RoadLevelStr* to = tables_.Level(walkFrom_ + 1);
  Sprite* portrait = getSpritePortrait();
  // If the portrait is missing or not in a cell on show, the walk is skipped and the end step runs
  // at once, so the popup still opens. A cell index of -1 finds no cell and so adds no glow.
  if (!from || !to || !portrait || !GetCellFromIdx(from->cell) || portrait->getParent() != GetCellFromIdx(from->cell)) {
    PortraitMoveToEndCallback(to ? to->cell : -1);
    return;
  }
  HoldPortrait();
  const int toCell = to->cell;
  if (from->cell == to->cell) {
    portrait->runAction(Sequence::create(MoveTo::create(walkDuration_, CellPoint(RestingPlace(to->pos))),
                                         CallFunc::create([this, toCell] { PortraitMoveToEndCallback(toCell); })));
    return;
  }
  if (from->pos.y < 0) {
    // The level stands above the top of its own cell: the walk starts in the cell above.
    walkCrossingX_ = from->pos.x * kCellWidth;
    PortraitMoveCallback();
    return;
  }
  walkCrossingX_ = GetCrossingX(GetCPointForCoorOne(from->pos), GetCPointForCoorTwo(to->pos));
  // Timed at 60 points a second, which matches the table's one point per frame at 60 frames a
  // second. A level at y 0.1 takes 0.145 x 597 / 60, about 1.4 seconds.
  const float seconds = (from->pos.y + 0.045f) * kCellHeight / 60;
  portrait->runAction(Sequence::create(MoveTo::create(seconds, {walkCrossingX_, 1.045f * kCellHeight}),
                                       CallFunc::create([this] { PortraitMoveCallback(); })));
}

// Over the top of the lower cell: the portrait goes on in the cell above.
void CSliderRoad::PortraitMoveCallback() {
  const _RoadLevelStr* from = tables_.Level(walkFrom_);
  const _RoadLevelStr* to = tables_.Level(walkFrom_ + 1);
  if (!from || !to) return;
  Node* above = GetCellFromIdx(to->cell);
  if (!above && tableMatchArea_) {
    // The scroll keeps pace with the walk, so the cell is normally in view by now.
    tableMatchArea_->setContentOffset({0, walkTargetOffset_});
    above = GetCellFromIdx(to->cell);
  }
  // A sprite belongs to one cell, so the old portrait is dropped and a new one is made in the cell
  // above instead of being carried over.
  if (Sprite* old = getSpritePortrait()) old->removeFromParent();
  setSpritePortrait(nullptr);
  if (!above) {
    PortraitMoveToEndCallback(to->cell);
    return;
  }
  float seconds = 0;
  if (from->pos.y < 0) {
    // Adding 1 turns a ratio of the lower cell into one of the cell above, and the missing 0.045
    // is the portrait's lift. A level at -0.05 starts at 0.905 there.
    AddPortraitToCell(above, {from->pos.x, from->pos.y + 0.955f});
    seconds = (from->pos.y + 1 - to->pos.y) * kCellHeight / 60;
  } else {
    AddPortraitToCell(above, {walkCrossingX_ / kCellWidth, 0.955f});
    seconds = (1.05f - to->pos.y) * kCellHeight / 60;
  }
  // The new portrait began to bob as soon as it was made; without this stop the bob and the move
  // would both shift it.
  HoldPortrait();
  const int toCell = to->cell;
  getSpritePortrait()->runAction(Sequence::create(MoveTo::create(seconds, CellPoint(RestingPlace(to->pos))),
                                                  CallFunc::create([this, toCell] { PortraitMoveToEndCallback(toCell); })));
}

void CSliderRoad::PortraitMoveToEndCallback(int cellIdx) {
  // Every finished or skipped walk comes through here, so cells built from now on may carry a
  // portrait again.
  walking_ = false;
  if (Sprite* p = getSpritePortrait()) {
    // A skipped walk never stopped the bob, so it is stopped before a new one starts; two at once
    // would double the swing.
    p->stopActionByTag(kBobTag);
    Bob(p);
  }
  const _RoadLevelStr* to = tables_.Level(walkFrom_ + 1);
  if (Node* cell = GetCellFromIdx(cellIdx); cell && to) AddLvEffect(cell, {to->pos.x - 0.003f, to->pos.y - 0.0105f});
  if (walkFrom_ > kLastLevel - 1) return;
  CPlayerData* player = CPlayerData::Instance();
  player->SetModuelTag(0);
  // The entry link carries no level number, so the level to enter is left in the player data
  // before the hub is called.
  player->SetEnterWhichLv(walkFrom_ + 1);
  const LobbyLinks::Hub& hub = GetLobbyLinks().hub;
  // The finished level decides, not the next one: after level 10 the treasure box opens, after
  // level 7 the entry for level 8.
  if (GetAccordWithTurntable(walkFrom_))
    CallLink(hub.OpenTreasureBox, "CSliderRoad::PortraitMoveToEndCallback()", walkFrom_);
  else
    CallLink(hub.AddEntry, "CSliderRoad::PortraitMoveToEndCallback()");
}
