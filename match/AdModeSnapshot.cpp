// Reconnect snapshots of the match board and the re-match in the same layer.
//
// Every settled move leaves a snapshot keyed by the plain total score it reached. After a lost
// connection the game server tells the total it accepted last; the board rolls back to the
// snapshot taken right after that one (the move the server never heard of is played again from
// its settled board, and reported once more).
//
// The nine stores always change together: a save writes all nine entries of its key (an empty
// list too, so a restore never mixes two boards) and dropping a snapshot erases all nine.
#include <algorithm>
#include <limits>

#include "data/MatchData.h"
#include "data/PlayerData.h"
#include "data/StateMachine.h"
#include "engine/base/Log.h"
#include "match/AdMode.h"
#include "play/BoardShow.h"
#include "play/PlayGame.h"

using namespace engine;

namespace {

int Protect(int plain) { return CMatchData::Instance()->GetSecretCode().Encode(plain); }
int Plain(int stored) { return CMatchData::Instance()->GetSecretCode().Decode(stored); }

}  // namespace

// ---- Saving

void CAdMode::saveAnimalMatrix() {
  const int key = winScore_.get();
  mapSequence[key] = ++saveCounter;
  mapStep[key] = Plain(CPlayerData::Instance()->GetStep());
  mapTool[key] = HeldTools();
  SaveAnimalMatrix(key);
  SaveSnowMatrix(key);
  SaveIceMatrix(key);
  SaveAllCaneWithStep(key);
  // The oldest goes: after a reconnect the server's total is the latest it accepted, so the
  // recent snapshots are the ones a roll-back needs.
  while (SnapshotCount() > kMaxSnapshots) {
    int oldest = mapAnimal.begin()->first;
    for (const auto& [k, pieces] : mapAnimal)
      if (SequenceOf(k) < SequenceOf(oldest)) oldest = k;
    dropSnapshot(oldest);
  }
}

int CAdMode::SequenceOf(int key) const {
  const auto it = mapSequence.find(key);
  return it == mapSequence.end() ? 0 : it->second;
}

void CAdMode::SaveAnimalMatrix(int key) {
  AnimalSnapshot snapshot;
  snapshot.moveScore = Protect(moveScore_.get());
  snapshot.totalScore = Protect(winScore_.get());
  for (int cell = 0; cell < kBoardCells; ++cell) {
    if (!board_.hasPiece(cell)) continue;
    const BoardPiece& p = board_.piece(cell);
    _AnimalMatrix saved;
    saved.row = RowOf(cell);
    saved.col = ColOf(cell);
    saved.kind = p.kind;
    saved.lock = p.locked ? 1 : 0;
    saved.mode = p.mode;
    saved.moveScore = snapshot.moveScore;
    saved.totalScore = snapshot.totalScore;
    snapshot.pieces.push_back(saved);
  }
  mapAnimal[key] = std::move(snapshot);
  board_.firstId = board_.secondId = 0;
}

void CAdMode::SaveSnowMatrix(int key) {
  std::vector<int> cells;
  for (int cell = 0; cell < kBoardCells; ++cell)
    if (board_.cells[cell].snow > 0) cells.push_back(cell);
  mapSnow[key] = std::move(cells);
}

void CAdMode::SaveIceMatrix(int key) {
  std::vector<_IceStr> cells;
  for (int cell = 0; cell < kBoardCells; ++cell)
    if (board_.cells[cell].ice > 0) cells.push_back({cell, board_.cells[cell].ice});
  mapIce[key] = std::move(cells);
}

void CAdMode::SaveAllCaneWithStep(int key) {
  std::list<_PairNum> vines, sons, mothers;
  for (int cell = 0; cell < kBoardCells; ++cell) {
    if (board_.cells[cell].hole) continue;
    const int row = RowOf(cell), col = ColOf(cell);
    for (const int other : {CellAt(row + 1, col), CellAt(row, col + 1)}) {
      if (other < 0) continue;
      const int i = board_.dividerBetween(cell, other);
      if (i < 0) continue;
      switch (board_.dividers[i].mode) {
        case LineVine: vines.push_back({cell, other}); break;
        case LineSonVine: sons.push_back({cell, other}); break;
        case LineMotherVine: mothers.push_back({cell, other}); break;
        default: break;  // ropes are not kept
      }
    }
  }
  RecoverAlreadyHave(mapCane, key, std::move(vines));
  RecoverAlreadyHave(mapSonCane, key, std::move(sons));
  RecoverAlreadyHave(mapMonCane, key, std::move(mothers));
}

void CAdMode::RecoverAlreadyHave(std::map<int, std::list<_PairNum>>& store, int key, std::list<_PairNum> vines) {
  store[key] = std::move(vines);
}

void CAdMode::dropSnapshot(int key) {
  DeleteAnimalFromMap(key);
  DeleteSnowFromMap(key);
  DeleteIceFromMap(key);
  DeleteCaneFromMap(key);
  mapSequence.erase(key);
  mapStep.erase(key);
  mapTool.erase(key);
}

void CAdMode::DeleteAnimalFromMap(int key) { mapAnimal.erase(key); }
void CAdMode::DeleteSnowFromMap(int key) { mapSnow.erase(key); }
void CAdMode::DeleteIceFromMap(int key) { mapIce.erase(key); }

void CAdMode::DeleteCaneFromMap(int key) {
  mapCane.erase(key);
  mapSonCane.erase(key);
  mapMonCane.erase(key);
}

// ---- Finding the snapshot

int CAdMode::GetLastScore(int total) const {
  const auto own = mapSequence.find(total);
  if (own == mapSequence.end()) return 0;
  // The next save after it. A key saved twice took a new counter, so the counters may skip:
  // the smallest one above is the snapshot that followed.
  int next = 0, nextSequence = std::numeric_limits<int>::max();
  for (const auto& [key, sequence] : mapSequence)
    if (sequence > own->second && sequence < nextSequence && HasSnapshot(key)) {
      next = key;
      nextSequence = sequence;
    }
  return nextSequence == std::numeric_limits<int>::max() ? 0 : next;
}

int CAdMode::GetStepFromScore(int key) const {
  const auto it = mapStep.find(key);
  return it == mapStep.end() ? -1 : it->second;
}

// The snapshot a roll-back to `total` uses: the one after it; failing that the one after the
// largest key (as a rule the one keyed 0 of a match that began at 0 points); failing that the
// newest. None when nothing is held.
std::optional<int> CAdMode::snapshotToRestore(int total) const {
  if (mapAnimal.empty()) return std::nullopt;
  const int after = GetLastScore(total);
  if (HasSnapshot(after)) return after;
  const int afterLargest = GetLastScore(mapAnimal.rbegin()->first);
  if (HasSnapshot(afterLargest)) return afterLargest;
  int newest = mapAnimal.begin()->first;
  for (const auto& [key, snapshot] : mapAnimal)
    if (SequenceOf(key) > SequenceOf(newest)) newest = key;
  return newest;
}

// ---- Restoring

void CAdMode::restoreAnimalMatrix(int total) {
  // The cover sprites and the flying numbers of the abandoned board go first: the board's own
  // clean-up only takes the cells' layers.
  RemoveFloatSpriteWithVect();
  DeleteLabelFromScoreLabelArray();
  CleanMatrixAndMatrixGrid();
  ClearPendingBoardState();
  // The falling pieces went with the old board, and with them the landing that would have let
  // the driver check again: the snapshot is of a settled board.
  isCheckEnable = true;
  board_.needRefill = false;
  const std::optional<int> found = snapshotToRestore(total);
  if (!found) {
    log("CAdMode::restoreAnimalMatrix() no snapshot is held; the board refills");
    board_.needRefill = true;
    return;
  }
  const int key = *found;
  RecoverAnimalFromMap(key);
  RecoverSnowFromMap(key);
  RecoverIceFromMap(key);
  RecoverCaneFromMap(key);
  const auto tools = mapTool.find(key);
  if (tools != mapTool.end()) {
    auto held = [&](int kind) { return std::find(tools->second.begin(), tools->second.end(), kind) != tools->second.end(); };
    RecoverTool(held(HandleRealignment), held(HandleHammer), held(HandleMagicWand));
  }
  ShowAllPieces();
  isAnimating = true;
}

void CAdMode::RecoverAnimalFromMap(int key) {
  const auto found = mapAnimal.find(key);
  if (found == mapAnimal.end()) return;
  const AnimalSnapshot& snapshot = found->second;
  for (const _AnimalMatrix& saved : snapshot.pieces) {
    const int cell = CellAt(saved.row, saved.col);
    if (cell < 0 || board_.cells[cell].hole || board_.hasPiece(cell)) continue;
    board_.addPiece(cell, saved.kind);
    BoardPiece& p = board_.piece(cell);
    p.mode = static_cast<int8_t>(saved.mode);
    p.locked = saved.lock != 0;
    makePieceSprite(cell);
  }
  const int moveScore = Plain(snapshot.moveScore), totalScore = Plain(snapshot.totalScore);
  moveScore_.set(moveScore);
  winScore_.set(totalScore);
  shownScore_.set(totalScore);
  // Without a steps entry the count the server sent stays.
  const int steps = GetStepFromScore(key);
  if (steps < 0) return;
  stepForShow_.set(steps);
  CMatchData::Instance()->SetSaveStep(Protect(steps));
  CPlayerData::Instance()->SetStep(Protect(steps));
}

void CAdMode::RecoverSnowFromMap(int key) {
  const auto found = mapSnow.find(key);
  if (found == mapSnow.end()) return;
  for (int cell : found->second) {
    if (!IsBoardCell(cell) || board_.cells[cell].hole || layout_.snowLayers < 1) continue;
    board_.cells[cell].snow = static_cast<int8_t>(layout_.snowLayers);
    putSnow(matrixGrid[cell], layout_.snowLayers);
  }
}

void CAdMode::RecoverIceFromMap(int key) {
  const auto found = mapIce.find(key);
  if (found == mapIce.end()) return;
  for (const _IceStr& ice : found->second) {
    if (!IsBoardCell(ice.cell) || board_.cells[ice.cell].hole || ice.layers < 1) continue;
    board_.cells[ice.cell].ice = static_cast<int8_t>(ice.layers);
    putIce(matrixGrid[ice.cell], ice.layers);
  }
}

void CAdMode::RecoverCaneFromMap(int key) {
  const std::pair<const std::map<int, std::list<_PairNum>>*, LineMode> stores[] = {
      {&mapCane, LineVine}, {&mapMonCane, LineMotherVine}, {&mapSonCane, LineSonVine}};
  for (const auto& [store, mode] : stores) {
    const auto found = store->find(key);
    if (found == store->end()) continue;
    for (const _PairNum& vine : found->second) putDivider(matrixGrid[vine.first], matrixGrid[vine.second], mode);
  }
}

void CAdMode::RecoverTool(bool realignment, bool hammer, bool wand) {
  DeleteAllTool();
  std::vector<int> kinds;
  if (realignment) kinds.push_back(HandleRealignment);
  if (hammer) kinds.push_back(HandleHammer);
  if (wand) kinds.push_back(HandleMagicWand);
  placeTools(kinds);
  // The count is the tools held, and a roll-back may give back a tool used after the snapshot.
  CMatchData::Instance()->SetTempToolCount(static_cast<int>(kinds.size()));
}

void CAdMode::ClearPendingBoardState() {
  board_.pending.clear();
  board_.snowHits = 0;
  board_.firstId = board_.secondId = 0;
  unschedule("markCleanTimer");
  conversionsEnd_ = 0;
  dropArray.clear();
  if (haveClick_) DeleteClick(pointClick_);
  haveClick_ = false;
  pointClick_ = Vec2();
  PlayData::shareData()->setOnSkill(SkillNone);
  needRecoverToolButton = false;
  wandStart_ = Vec2(-1, -1);
  if (SpriteAperture) {
    EnableAllCtrlBt();
    SpriteAperture->removeFromParentAndCleanup(true);
    SpriteAperture = nullptr;
  }
  unschedule("CheckHaveEliminateGroupTimer");
  deadBoardWait_ = reshuffleWait_ = false;
  // A hammer swing or wand flash still under way would strike the board that replaced its own.
  CancelToolEffects(this);
}

// ---- After a reconnect

void CAdMode::SynchronDataForRetryConnect() {
  const _LocalMatchInfo server = CMatchData::Instance()->GetLocalMatchInfo();
  const int total = Plain(server.totalScore);
  SynchroNowStepAndTotalScore(total, server.step);
  restoreAnimalMatrix(total);
  SetWinScore(getIntWinScoreForSet());
  SetStepNumb(getIntStepForShow());
  // The restored board settles once on the next still frame and is reported again, without a
  // step (the dispatcher's reconnect marker says the step was counted).
  stepShown_ = false;
  isMoveSettled = false;
}

// ---- Re-match

void CAdMode::ReMatch() {
  CMatchData* match = CMatchData::Instance();
  if (play_game) {
    play_game->RemoveSignUp();
    play_game->RemoveFinishGame();
  }
  DeleteLabelFromScoreLabelArray();
  reshuffleWait_ = deadBoardWait_ = false;
  CStateMachine::Instance()->SetGameEndSt(false);
  DeleteCountDown();
  GameInit::shareData()->setInitLv(1, CPlayerData::Instance()->GetEnterWhichLv());
  match->SetUseTool(0);

  // The new run's figures, written under the keys the reply brought.
  const _SignUpInfo info = match->GetSignUpInfo();
  stepLimit_ = info.stepLimit;
  setIntStepForShow(stepLimit_);
  match->SetTotalStep(stepLimit_);
  match->SetSaveStep(Protect(stepLimit_));
  // The record's time is 64 bits wide, of which the low 32 carry the seconds.
  remainingSeconds_ = static_cast<int32_t>(static_cast<uint32_t>(info.remainSeconds));
  if (remainingSeconds_ != -1) AddCountDown(remainingSeconds_);
  setIntWinScoreForSet(0);
  setIntAddstepscore(0);
  setIntWinScore(0);
  // A reconnect before the first settle compares with this run's start, not the last run's.
  match->SetSOriginScore(Protect(0));
  stepShown_ = false;
  SetRank(info.rank);
  match->SetLastRank(info.rank);
  match->SetCurrentRank(info.rank);
  SetWinScore(0);
  ChangeRankUpdateScroll(0);
  SetStepNumb(stepLimit_);

  // Nothing of the old run can be rolled back to; the save counter goes on, so the order of
  // saves stays strict.
  mapAnimal.clear();
  mapSnow.clear();
  mapIce.clear();
  mapCane.clear();
  mapSonCane.clear();
  mapMonCane.clear();
  mapSequence.clear();
  mapStep.clear();
  mapTool.clear();
  toolScoreSet.clear();
  // The rank banners go on in the new run (stopping the clock stopped them).
  schedule([this](float dt) { CheckRankUpTimer(dt); }, "CheckRankUpTimer", 30.0f);

  GameBegin();
  saveAnimalMatrix();
}
