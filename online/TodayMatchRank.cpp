/*
 * Shows a match's ranking as a table under a header with the player's own rank. Build works that
 * rank out once, so the ranking must be in CMatchData before the board is built; the table fetches
 * the same list again for its count and for each new cell.
 */
#include "online/TodayMatchRank.h"

#include <vector>

#include "data/MatchData.h"
#include "engine/render/Create.h"
#include "online/MatchPopup.h"
#include "online/MatchScreenRules.h"

using namespace engine;

CTodayMatchRank* CTodayMatchRank::create(const char* background) {
  return createInitialised<CTodayMatchRank>([background](CTodayMatchRank* b) {
    return b->initBoard(background, {455, 629}, kCellSize, "today_match_rank_text");
  });
}

// Looks the nickname up in a fresh copy of the rows. The inner call needs its leading :: because
// the plain name would find this two-argument member and not compile.
void CTodayMatchRank::GetMyRankAndScore(int& rank, int& score) const {
  std::vector<_DetailRank> rows;
  CMatchData::Instance()->GetDetailRankFromList(&rows);
  ::GetMyRankAndScore(rows, CMatchData::Instance()->GetNickname(), rank, score);
}

void CTodayMatchRank::Build() {
  match_popup::AddCloseButton(this, {0.893f, 0.195f}, kCloseTag);
  AddSprite("sign_bg_4.png", {0.5f, 0.204f}, 0, 0);
  AddLabelTTF(match_popup::TitleText(Text("title"), 30, {0.5f, 0.202f}, match_popup::kTitleOutline), 3);
  // The zeros stand when the nickname is not in the ranking, since the call then writes neither.
  int rank = 0, score = 0;
  GetMyRankAndScore(rank, score);
  AddRankHeader(false, rank);
  AddTable({408, 443}, {0.122f, 0.74f}, 2);
}

ssize_t CTodayMatchRank::numberOfCellsInTableView(TableView*) {
  std::vector<_DetailRank> rows;
  CMatchData::Instance()->GetDetailRankFromList(&rows);
  return static_cast<ssize_t>(rows.size());
}

TableViewCell* CTodayMatchRank::tableCellAtIndex(TableView* table, ssize_t idx) {
  bool isNew = false;
  TableViewCell* cell = ShownOrNewCell(table, idx, isNew);
  if (!isNew) return cell;
  std::vector<_DetailRank> rows;
  CMatchData::Instance()->GetDetailRankFromList(&rows);
  if (const _DetailRank* row = RowAt(rows, idx)) FillRankRow(cell, idx, FixedText(row->nickname), row->score);
  return cell;
}
