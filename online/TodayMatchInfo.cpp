/*
 * Puts the player's match records from CMatchData on a board, as a table under a fixed row of
 * headings. Build lays out the frame, the table and the headings; the table then asks for the row
 * count and for its cells one at a time. Both answers fetch the records afresh and nothing is kept
 * here, so a changed list shows only in cells filled after the change.
 */
#include "online/TodayMatchInfo.h"

#include <vector>

#include "data/MatchData.h"
#include "engine/render/Create.h"
#include "online/MatchPopup.h"
#include "online/MatchScreenRules.h"

using namespace engine;

CTodayMatchInfo* CTodayMatchInfo::create(const char* background) {
  return createInitialised<CTodayMatchInfo>([background](CTodayMatchInfo* b) {
    return b->initBoard(background, {457, 631}, kCellSize, "today_match_info_text");
  });
}

void CTodayMatchInfo::Build() {
  // Detail buttons carry their row index as tag, so a close tag of 0 would be taken for the first
  // match.
  match_popup::AddCloseButton(this, {0.893f, 0.176f}, kTodayMatchCloseTag);
  AddSprite("sign_bg_4.png", {0.5f, 0.19f}, 0, 0);
  AddSprite("sign_text_3.png", {0.5f, 0.191f}, 0, 0);
  AddScale9Sprite("sign_bg_3.png", {0.5f, 0.511f}, {415, 530}, 1, -1, 0);
  AddTable({397, 469}, {0.131f, 0.777f}, 1);
  SetUI();
}

void CTodayMatchInfo::SetUI() {
  struct Head {
    const char* key;
    float x;
  };
  for (const Head& h : {Head{"time", 0.233f}, Head{"zone", 0.376f}, Head{"3", 0.511f}, Head{"status", 0.656f}}) {
    AddLabel(Text(h.key), "", {h.x, 0.266f}, Color3B(255, 255, 255), 25, 1, 0);
  }
}

ssize_t CTodayMatchInfo::numberOfCellsInTableView(TableView*) {
  std::vector<_HisRecord> rows;
  CMatchData::Instance()->GetHisRecordFromList(&rows);
  return static_cast<ssize_t>(rows.size());
}

TableViewCell* CTodayMatchInfo::tableCellAtIndex(TableView* table, ssize_t idx) {
  bool isNew = false;
  TableViewCell* cell = ShownOrNewCell(table, idx, isNew);
  // A cell that is not new already has its labels and button; filling it again would stack a
  // second set on top.
  if (!isNew) return cell;
  std::vector<_HisRecord> rows;
  CMatchData::Instance()->GetHisRecordFromList(&rows);
  const _HisRecord* row = RowAt(rows, idx);
  // Without a record at this index the cell goes back blank, not null.
  if (!row) return cell;
  const HistoryRowTexts texts = HistoryRow(texts_, *row);
  const float h = cellSize_.height;
  struct Column {
    const std::string& text;
    float x;
  };
  for (const Column& c : {Column{texts.time, 50}, Column{texts.zone, 132}, Column{texts.number, 204},
                          Column{texts.status, 280}}) {
    AddLabelToNode(cell, c.text, "", {c.x, h / 2}, 20, 1, 1);
  }
  AddMatchButton(cell, table, idx);
  return cell;
}

void CTodayMatchInfo::AddMatchButton(Node* cell, TableView* table, ssize_t idx) {
  // Tags from 1000 are the board's close: a row past 999 has no detail button.
  if (idx >= kTodayMatchRowTags) return;
  MenuItemSprite* bt = match_popup::AddCellButton(this, cell, table, "sign_text_4.png", {}, static_cast<int>(idx));
  const Size s = bt->getContentSize();
  // In the 46-high cell y is 38 less half the button's height: a button 30 high is put at 23.
  bt->setPosition(387.5f - s.width / 2, cellSize_.height / 2 + 15 - s.height / 2);
}
