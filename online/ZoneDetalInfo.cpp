/*
 * Shows fixed texts and a table with one line of the zone's description per row. The texts are
 * placed once through Build, while the lines are fetched from CMatchData for the count and again
 * for each new cell. Rows have no buttons, so the close tag 0 cannot clash with a row index.
 */
#include "online/ZoneDetalInfo.h"

#include <string>
#include <vector>

#include "data/MatchData.h"
#include "engine/render/Create.h"
#include "online/MatchPopup.h"

using namespace engine;

namespace {
constexpr Color3B kTextColour{171, 65, 44};
}  // namespace

CZoneDetalInfo* CZoneDetalInfo::create(const char* background) {
  return createInitialised<CZoneDetalInfo>([background](CZoneDetalInfo* b) {
    return b->initBoard(background, {457, 631}, kCellSize, "zone_detail_info_text");
  });
}

void CZoneDetalInfo::Build() {
  match_popup::AddCloseButton(this, {0.893f, 0.176f}, kCloseTag);
  AddSprite("sign_bg_4.png", {0.5f, 0.19f}, 1, 0);
  AddSprite("sign_text_5.png", {0.5f, 0.191f}, 3, 0);
  AddScale9Sprite("sign_bg_2.png", {0.5f, 0.369f}, {402, 264}, 1, -1, 0);
  AddScale9Sprite("sign_bg_3.png", {0.5f, 0.651f}, {413, 251}, 1, -1, 0);
  AddTable({401, 192}, {0.128f, 0.772f}, 1);
  SetUI();
}

void CZoneDetalInfo::SetUI() {
  AddLabel(Text("detail_title"), "", {0.5f, 0.55f}, Color3B(255, 255, 255), 30, 3, 0);
  // Both paragraphs get a box 377 wide, narrower than the panels of 402 and 413; longer texts have
  // to fit the box heights.
  AddLabel(Text("detail_text_1"), "", {0.5f, 0.34f}, {377, 165}, kTextColour, 22, 3, 0);
  AddLabel(Text("detail_text_2"), "", {0.5f, 0.476f}, {377, 125}, kTextColour, 22, 3, 0);
}

ssize_t CZoneDetalInfo::numberOfCellsInTableView(TableView*) {
  return static_cast<ssize_t>(CMatchData::Instance()->GetZoneDetailInfoFromList().size());
}

TableViewCell* CZoneDetalInfo::tableCellAtIndex(TableView* table, ssize_t idx) {
  bool isNew = false;
  TableViewCell* cell = ShownOrNewCell(table, idx, isNew);
  if (!isNew) return cell;
  // Kept in a local because the row pointer below points into it.
  const std::vector<std::string> lines = CMatchData::Instance()->GetZoneDetailInfoFromList();
  const std::string* line = RowAt(lines, idx);
  // An index without a line leaves the cell blank.
  if (!line) return cell;
  AddLabelToNode(cell, *line, "", {cellSize_.width / 2, cellSize_.height / 2}, 20, 1, 1);
  return cell;
}
