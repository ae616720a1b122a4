/*
 * Shows the running match's top-ten list as a popup board fed from CMatchData. Build places the
 * fixed parts and the table, which then asks for a row count and for cells; both answers read the
 * store's list afresh. Closing runs an animation that ends in the board's own button callback.
 */
#include "online/RankTenTop.h"

#include <vector>

#include "data/MatchData.h"
#include "data/StateMachine.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/render/Create.h"
#include "online/MatchPopup.h"

using namespace engine;

CRankTenTop* CRankTenTop::create(const char* background) {
  return createInitialised<CRankTenTop>(
      [background](CRankTenTop* b) { return b->initBoard(background, {455, 629}, kCellSize, nullptr); });
}

void CRankTenTop::onEnter() {
  // A board that enters the stage again must not still count as closing.
  closeUiEffect_ = false;
  CMatchBoard::onEnter();
}

void CRankTenTop::Build() {
  match_popup::AddCloseButton(this, {0.893f, 0.195f}, kCloseTag);
  AddSprite("sign_bg_4.png", {0.5f, 0.204f}, 0, 0);
  AddSprite("rank_text_1.png", {0.5f, 0.202f}, 0, 0);
  CStateMachine* flags = CStateMachine::Instance();
  // Read before it is cleared: firstForm_ keeps the old value for IsFirstForm, while a board built
  // later finds false unless the flag is raised again.
  firstForm_ = flags->GetIsAutoPopTenTopRank();
  flags->SetIsAutoPopTenTopRank(false);
  AddRankHeader(!firstForm_, CMatchData::Instance()->GetCurrentRank());
  AddTable({408, 443}, {0.122f, 0.74f}, 2);
}

void CRankTenTop::OpenEffect() {
  // Grows out of the mirror button's corner of the screen.
  match_popup::CentreForScaling(this, {0.8f, 0.807f});
  setScale(0.1f);
  runAction(Sequence::create(ScaleTo::create(0.1f, 1.1f), ScaleTo::create(0.05f, 1.0f)));
}

void CRankTenTop::CloseUiEffect() {
  setCloseUiEffectTag(true);
  // Ends an opening animation still running, which would otherwise compete with the closing one
  // for the scale.
  stopAllActions();
  // The callback comes last, 0.65 s after the call (0.15 + 0.5), when the board has shrunk to
  // nothing.
  runAction(Sequence::create(ScaleTo::create(0.15f, 1.1f), ScaleTo::create(0.5f, 0.0f),
                             CallFunc::create([this] { buttonCallback(this); })));
}

ssize_t CRankTenTop::numberOfCellsInTableView(TableView*) {
  std::vector<_TopTenRank> rows;
  CMatchData::Instance()->GetTopTenRankFromList(&rows);
  return static_cast<ssize_t>(rows.size());
}

TableViewCell* CRankTenTop::tableCellAtIndex(TableView* table, ssize_t idx) {
  bool isNew = false;
  TableViewCell* cell = ShownOrNewCell(table, idx, isNew);
  // Only a new cell is filled below; filling a shown one again would add its labels twice.
  if (!isNew) return cell;
  std::vector<_TopTenRank> rows;
  CMatchData::Instance()->GetTopTenRankFromList(&rows);
  const _TopTenRank* row = RowAt(rows, idx);
  // An index without a row gives back the cell unfilled.
  if (!row) return cell;
  // The store keeps top-ten scores protected; the row shows the plain figure.
  const int score = CMatchData::Instance()->GetSecretCode().Decode(row->score);
  FillRankRow(cell, idx, FixedText(row->nickname), score);
  return cell;
}
