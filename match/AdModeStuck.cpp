// The match board's hint, the dead-board procedure, its reshuffles and regeneration, and the
// tools' work on the board. The searches run on the board model (Hint.h, Reshuffle.h, Tools.h);
// the pieces then move to the cells it decided. A match never ends for want of a move: a dead
// board is reshuffled or, when no order of its pieces can help, made anew.
#include "board/core/Hint.h"
#include "board/core/Reshuffle.h"
#include "board/core/Tools.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "match/AdMode.h"
#include "play/BoardShow.h"

using namespace engine;

namespace {

// How long the automatic reshuffle's pieces have to land before the next move check.
constexpr float kReshuffleSeconds = 1.5f;

}  // namespace

// ---- Hint

void CAdMode::showSwapChainList() {
  if (anyPieceRunning()) return;
  if (board_.rules.hintWaitsForTool && PlayData::shareData()->getOnSkill() != SkillNone) return;
  RunList pulse;
  const bool found = FindHint(board_, pulse);
  board_.firstId = board_.secondId = 0;
  if (!found) return;
  for (int cell : pulse)
    if (ElimentSprite* piece = matrix[cell]) piece->TipForEliminate();
  // A king pulses alone and silently; a run comes with the prompt sound.
  if (pulse.size > 2) PlayEffectMusic(kMusicPrompt);
}

void CAdMode::DeleteTipForEliminateWayTwo() {
  for (ElimentSprite* piece : matrix)
    if (piece && piece->GetTipForEliminateStatus()) piece->DeleteTipForEliminate();
}

// ---- Dead board

bool CAdMode::checkNeverSwap() {
  const bool none = CheckNeverSwap(board_);
  board_.firstId = board_.secondId = 0;
  return none;
}

bool CAdMode::CheckHaveEliminateAnimal() {
  if (reshuffleWait_) return false;
  const DeadBoard verdict = CheckDeadBoard(board_);
  board_.firstId = board_.secondId = 0;
  if (verdict == DeadBoard::Playable) return true;
  if (verdict == DeadBoard::Lost && !board_.rules.deadBoardRegenerates) {
    feedback_.push_back("lost");
    return true;
  }
  AddTipForNoAnimalToEliminate();
  if (verdict == DeadBoard::Lost) {
    FillBlankSpaceWithEliment();
    return true;
  }
  // Pieces still marked leave with the next chain pass, which the wait would hold back: play
  // goes on, and the next settled move asks again.
  if (IsHaveRemoveFeature()) return true;
  reshuffleElimentOnceNew();
  return !reshuffleWait_;
}

void CAdMode::CheckHaveEliminateGroupTimer(float) {
  if (!CheckHaveEliminateAnimal()) return;
  deadBoardWait_ = false;
  unschedule("CheckHaveEliminateGroupTimer");
}

void CAdMode::AddTipForNoAnimalToEliminate() {
  feedback_.push_back("tip no_swap");
  ShowNoMoveTip(this, getVisibleSize());
}

// ---- Reshuffles and regeneration

void CAdMode::reshuffleElimentOnceNew() {
  std::vector<ReshuffleMove> moves;
  BoardContext ctx = context();
  if (ReshuffleElimentOnce(ctx, moves) == 0) {
    log("CAdMode::reshuffleElimentOnceNew() no order of the pieces gives a move: a new board");
    FillBlankSpaceWithEliment();
    return;
  }
  flyReshuffled(moves, kReshuffleSeconds, &CAdMode::SetReshuffTimeOverOnce);
}

void CAdMode::reshuffleEliment() {
  std::vector<ReshuffleMove> moves;
  BoardContext ctx = context();
  ReshuffleEliment(ctx, moves);
  flyReshuffled(moves, board_.rules.brushSeconds, &CAdMode::SetReshuffTimeOver);
}

void CAdMode::flyReshuffled(const std::vector<ReshuffleMove>& moves, float seconds, void (CAdMode::*done)()) {
  reshuffleWait_ = true;
  isAnimating = true;
  FlyReshuffled(this, sprites(), moves, seconds, [this](int cell) { ShowPiece(cell); }, [this, done] { (this->*done)(); });
}

void CAdMode::FillBlankSpaceWithEliment() {
  BoardContext ctx = context();
  const Regeneration made = ::FillBlankSpaceWithEliment(ctx);
  if (made.rounds < 0) log("CAdMode::FillBlankSpaceWithEliment() the new board keeps no move; play goes on");
  for (int cell : made.removed) {
    if (matrix[cell]) matrix[cell]->removeFromParentAndCleanup(true);
    matrix[cell] = nullptr;
  }
  for (int cell : made.created) makePieceSprite(cell);
  ShowAllPieces();
  showMatrix();
  isAnimating = true;
  feedback_.push_back("regenerated");
}

// ---- Tools on the board

bool CAdMode::ClickRealignment() {
  if (!IsCanClickTool()) return false;
  // The tool stays armed while it works, so the next board touch does nothing.
  if (board_.rules.realignmentStaysArmed) PlayData::shareData()->setOnSkill(SkillRealignment);
  if (haveClick_) DeleteClick(pointClick_);
  deadBoardWait_ = true;
  reshuffleEliment();
  DeleteAndMoveTool(HandleRealignment);
  hooks_->OnToolUsed(SkillRealignment);
  schedule([this](float dt) { CheckHaveEliminateGroupTimer(dt); }, "CheckHaveEliminateGroupTimer");
  return true;
}

void CAdMode::AddSmashEffect(Vec2 point) {
  ShowHammerSwing(this, point, [this, point] { HammerHit(point); });
}

void CAdMode::HammerHit(Vec2 point) {
  GridSprite* grid = gridOfPoint(&point);
  if (!grid || grid->getIsInvalid()) return;
  BoardContext ctx = context();
  if (!::HammerHit(ctx, CellIndex(grid->getRow(), grid->getCol()))) return;
  ShowAllPieces();
  RecoverBtClickState();
  DeleteAndMoveTool(HandleHammer);
  hooks_->OnToolUsed(SkillHammer);
  feedback_.push_back("hammer used");
}

void CAdMode::AddMagicWandEffect(Vec2 point, int mode) {
  ShowWandFlash(this, point, [this, point, mode] { MagicWandSwap(point, mode); });
}

void CAdMode::MagicWandSwap(Vec2 point, int mode) {
  GridSprite* grid = gridOfPoint(&point);
  BoardContext ctx = context();
  const bool used = grid && ::MagicWandSwap(ctx, CellIndex(grid->getRow(), grid->getCol()), mode);
  RecoverBtClickState();
  if (!used) return;
  DeleteAndMoveTool(HandleMagicWand);
  hooks_->OnToolUsed(SkillMagicWand);
  feedback_.push_back("wand used");
}
