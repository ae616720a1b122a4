// The hint, the board without a move and the reshuffles as the player sees them. The searches
// run on the board model (Hint.h, Reshuffle.h); the pieces then fly to the cells it decided.
#include "board/MatrixData.h"
#include "board/core/Hint.h"
#include "board/core/Reshuffle.h"
#include "data/SingleData.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Director.h"
#include "play/PlayGame.h"
#include "play/SinglePlay.h"
#include "ui/CommonCode.h"
#include "ui/Loading.h"
#include "ui/UiLinks.h"

using namespace engine;

namespace {

// How long the board waits for the automatic reshuffle's pieces before the next move check (the
// brush's wait is the rules').
constexpr float kAutomaticSeconds = 1.5f;

}  // namespace

// ---- Hint

void CSinglePlay::showSwapChainList() {
  if (anyPieceRunning() || (board_.rules.hintWaitsForTool && PlayData::shareData()->getOnSkill() != SkillNone)) return;
  RunList pulse;
  const bool found = FindHint(board_, pulse);
  clearSwapPair();
  if (!found) return;
  for (int cell : pulse)
    if (ElimentSprite* piece = matrix_[cell]) piece->TipForEliminate();
  // A king pulses alone and silently; a run comes with the prompt sound.
  if (pulse.size >= 3) PlayEffectMusic(kMusicPrompt);
}

// ---- Dead board

bool CSinglePlay::CheckHaveEliminateAnimal() {
  if (reshuffling_) return false;
  const DeadBoard verdict = CheckDeadBoard(board_);
  clearSwapPair();
  switch (verdict) {
    case DeadBoard::Playable: return true;
    case DeadBoard::Lost: TaskFail(); return true;
    case DeadBoard::Reshuffle: break;
  }
  if (IsHaveRemoveFeature(board_)) {
    AddTipForNoAnimalToEliminate();
    return false;
  }
  // A board no order of its free pieces can save is lost like one without enough pieces.
  if (!reshuffleElimentOnce()) {
    TaskFail();
    return true;
  }
  AddTipForNoAnimalToEliminate();
  return false;
}

void CSinglePlay::CheckHaveEliminateGroupTimer(float) {
  if (!CheckHaveEliminateAnimal()) return;
  stuck_ = false;
  unschedule("CheckHaveEliminateGroupTimer");
}

void CSinglePlay::AddTipForNoAnimalToEliminate() {
  feedback_.push_back("tip no_swap");
  ShowNoMoveTip(this, getVisibleSize());
}

void CSinglePlay::TaskFail() {
  CSingleData* single = CSingleData::Instance();
  if (single->GetTaskFailureSt()) return;
  single->SetTaskFailureSt(true);
  moveInProgress_ = false;
  feedback_.push_back("level lost");
  if (play_game) play_game->AddFinishTaskFail();
}

// ---- Reshuffles

bool CSinglePlay::reshuffleElimentOnce() {
  std::vector<ReshuffleMove> moves;
  BoardContext ctx = context();
  if (ReshuffleElimentOnce(ctx, moves) == 0) return false;
  flyReshuffled(moves, kAutomaticSeconds, &CSinglePlay::SetReshuffTimeOverOnce);
  return true;
}

void CSinglePlay::reshuffleEliment() {
  std::vector<ReshuffleMove> moves;
  BoardContext ctx = context();
  ReshuffleEliment(ctx, moves);
  flyReshuffled(moves, board_.rules.brushSeconds, &CSinglePlay::SetReshuffTimeOver);
}

void CSinglePlay::flyReshuffled(const std::vector<ReshuffleMove>& moves, float seconds, void (CSinglePlay::*done)()) {
  reshuffling_ = true;
  animating_ = true;
  FlyReshuffled(this, sprites(), moves, seconds, [this](int cell) { ShowPiece(cell); }, [this, done] { (this->*done)(); });
}
