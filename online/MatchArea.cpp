/*
 * Builds the popup that lists one area's rooms. init copies the area number and its rooms once,
 * onEnter builds the title, buttons and table from them, and the table callbacks read that same
 * copy, so row count and row index stay in step even if the published list changes while the popup
 * is up. Room buttons get their tags from MatchAreaRoomTag, which keeps them apart from the two
 * buttons built here.
 */
#include "online/MatchArea.h"

#include <string>

#include "app/MatchInfoData.h"
#include "data/PlayerData.h"
#include "engine/render/Create.h"
#include "online/MatchAreaData.h"
#include "online/MatchPopup.h"
#include "online/MatchScreenRules.h"
#include "ui/CustomTableViewCell.h"
#include "ui/FormatText.h"

using namespace engine;

CMatchArea* CMatchArea::create(const char*) { return createAutoreleased<CMatchArea>(); }

bool CMatchArea::init() {
  if (!CCommonLayer::init()) return false;
  InitFunc();
  area_ = CPlayerData::Instance()->GetEnterWhichLv();
  rooms_ = CMatchAreaData::Instance()->GetRoomsOfArea(area_);
  match_popup::ClaimTouches(this, true);
  return true;
}

void CMatchArea::onEnter() {
  CCommonLayer::onEnter();
  // A second entry into a scene must not add the pictures, buttons and table again or replay the
  // opening pop.
  if (built_) return;
  built_ = true;
  CMatchAreaData* data = CMatchAreaData::Instance();
  data->AddPicToUI(this);
  match_popup::AddCentredBackground(this, "match_bg_1.png", {479, 614}, 0, -1);
  AddSprite("match_bg_3.png", {0.5f, 0.224f}, 0, 0);
  // The downloaded area names win over the plain numbered one.
  std::string title = CMatchInfoData::Instance()->GetMatchAreaName(area_);
  if (title.empty()) {
    std::string zone;
    data->GetText("zone", zone);
    title = FormatText(zone, {area_});
  }
  AddLabelTTF(match_popup::TitleText(title, 30, {0.5f, 0.224f}, match_popup::kRoomOutline), 1);
  match_popup::AddCloseButton(this, {0.893f, 0.2f}, kMatchAreaCloseTag);
  std::string allRooms;
  data->GetText("all_rooms", allRooms);
  AddButton("com_yellow_bt_1.png", "com_yellow_bt_1.png", {0.5f, 0.76f}, allRooms, 26, kMatchAreaRoomListTag, 0);

  TableView* table = TableView::create(this, {455, 400});
  table->setDirection(ScrollDirection::Vertical);
  table->setVerticalFillOrder(VerticalFillOrder::TopDown);
  table->setDelegate(this);
  table->setPosition(PointFromCoorTag({0.08f, 0.7f}, 0));
  addChild(table, 1);
  table->reloadData();
  // The anchor moves to the middle before the pop starts, because the pop only changes the scale
  // and grows about whatever anchor is set.
  match_popup::CentreForScaling(this);
  match_popup::RunOpenPop(this);
}

ssize_t CMatchArea::numberOfCellsInTableView(TableView*) { return static_cast<ssize_t>(rooms_.size()); }

TableViewCell* CMatchArea::tableCellAtIndex(TableView* table, ssize_t idx) {
  // A row already on show keeps its cell; filling it again would stack a second button and name on
  // it.
  if (TableViewCell* shown = table->cellAtIndex(idx)) return shown;
  CustomTableViewCell* cell = CustomTableViewCell::create();
  if (idx < 0 || idx >= static_cast<ssize_t>(rooms_.size())) return cell;
  const _QZRoom& room = rooms_[static_cast<size_t>(idx)];
  const int tag = MatchAreaRoomTag(room.maxrequest);
  // A negative tag comes from a negative key or from one too large to shift by 10000. Such a row
  // stays blank but still counts, so the rows after it keep their indices.
  if (tag >= 0) match_popup::FillRoomCell(this, cell, table, room, tag);
  return cell;
}
