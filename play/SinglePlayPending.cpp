// Stand-ins for the board work that comes with the refill, obstacle, hint and tool rules: the
// straight-down refill is played with its real timing, a hint pulses the move the swap test
// finds, a board without a move stays stuck, and obstacles only lose their pictures. This file
// goes when those rules land.
#include "board/core/Hint.h"
#include "board/core/Obstacles.h"
#include "board/core/Refill.h"
#include "board/MatrixData.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "play/SinglePlay.h"

using namespace engine;

namespace {

// Refill movements run at 450 points a second along their path.
constexpr float kDropSpeed = 450;

}  // namespace

// Turns the rules' decisions into falling sprites. FillVerticalVacances works on the model and
// lists the moves, and each move is then played on its sprite while matrix_ is updated to match.
// The landings report to VerticalDropFinishCallback, which hands over to the diagonal step. With
// an empty list no landing would ever report, so that step is called directly at the end.
void CSinglePlay::FillVerticalVacancesMethod2() {
  animating_ = true;
  const float w = ElimentSprite::getContentWidth();
  std::vector<RefillMove> moves;
  BoardContext ctx = context();
  FillVerticalVacances(ctx, moves);
  for (const RefillMove& m : moves) {
    // Rows count upward. An old piece going from row 8 to row 6 falls 8 - 6 = 2 cells, while a new
    // one with the same rows falls 3, because it is placed one row higher.
    const int cells = RowOf(m.from) + (m.created ? 1 : 0) - RowOf(m.to);  // a new piece starts above its spawn cell
    ElimentSprite* piece = nullptr;
    FiniteTimeAction* start = nullptr;
    FiniteTimeAction* fall = nullptr;
    if (m.created) {
      // The sprite takes its kind from the target cell, since the model already holds the new
      // piece there.
      piece = ElimentSprite::createWithKind(RowOf(m.to), ColOf(m.to), board_.piece(m.to).kind);
      piece->setPosition(positionOfItem(RowOf(m.from) + 1, ColOf(m.from)));
      clipping_->addChild(piece, 0);
      // New pieces of one spawn cell leave one after another.
      start = DelayTime::create(m.order * (w / kDropSpeed + 0.06f));
      // The time grows with the distance, which keeps the average speed the same: with cells 45
      // points wide, a fall of three cells covers 135 points in 0.3 seconds.
      fall = EaseSineIn(MoveBy::create(cells * w / kDropSpeed, Vec2(0, -cells * w)));
    } else {
      piece = matrix_[m.from];
      // The old entry is emptied at the start and not on landing. A later move in the list may put
      // its own piece there, and a late clear would wipe that piece out.
      matrix_[m.from] = nullptr;
      piece->stopAllActions();
      // A tiny wait gives this branch a start action too, so both kinds of piece share the
      // sequence below.
      start = DelayTime::create(0.001f);
      fall = MoveBy::create(cells * w / kDropSpeed, Vec2(0, -cells * w));
    }
    // From here matrix_ shows where the piece will land, although the sprite is still in the air.
    matrix_[m.to] = piece;
    piece->setRow(RowOf(m.to));
    piece->setCol(ColOf(m.to));
    // The list holds a reference to the piece until its landing callback, and its size is the
    // number of pieces still falling.
    falling_.emplace_back(piece);
    piece->runAction(Sequence::create(start, fall, CallFunc::create([piece] { piece->SetMoveFinishAction(); }),
                                      CallFunc::create([this, piece] { VerticalDropFinishCallback(piece); })));
  }
  if (moves.empty()) FillSpecialVacanciesNew();
}

// With five pieces in the air, the first four callbacks just shorten the list; the fifth empties
// it and starts the diagonal step.
void CSinglePlay::VerticalDropFinishCallback(ElimentSprite* piece) {
  std::erase_if(falling_, [piece](const RefPtr<ElimentSprite>& p) { return p.get() == piece; });
  if (falling_.empty()) FillSpecialVacanciesNew();
}

// Asks the rules for one slide at a time. The chain goes on because startSlide calls back here,
// and it ends when FillSpecialVacancies finds nothing more.
void CSinglePlay::FillSpecialVacanciesNew() {
  animating_ = true;
  RefillMove move;
  BoardContext ctx = context();
  if (FillSpecialVacancies(ctx, move)) startSlide(move);
}

// Plays one slide. The first step of the sequence already asks for the next slide, so matrix_ and
// the piece's row and column have to be settled before the action starts.
void CSinglePlay::startSlide(const RefillMove& move) {
  const float w = ElimentSprite::getContentWidth();
  ElimentSprite* piece = nullptr;
  if (move.created) {
    piece = ElimentSprite::createWithKind(RowOf(move.to), ColOf(move.to), board_.piece(move.to).kind);
    piece->setPosition(positionOfItem(RowOf(move.to) + 1, ColOf(move.to)));
    clipping_->addChild(piece, 0);
  } else {
    piece = matrix_[move.from];
    matrix_[move.from] = nullptr;
  }
  matrix_[move.to] = piece;
  piece->setRow(RowOf(move.to));
  piece->setCol(ColOf(move.to));
  std::vector<FiniteTimeAction*> steps{CallFunc::create([this] { FillSpecialVacanciesNew(); })};
  // A move without a path is played as one step straight down.
  const std::vector<int8_t> path = move.path.empty() ? std::vector<int8_t>{0} : move.path;
  for (int8_t code : path) {
    // Code 1 goes down and left, 2 down and right, and other codes straight down. A diagonal step
    // is about 1.41 times as long as a straight one and takes that much more time.
    const Vec2 by = code == 1 ? Vec2(-w, -w) : code == 2 ? Vec2(w, -w) : Vec2(0, -w);
    steps.push_back(MoveBy::create(by.length() / kDropSpeed, by));
  }
  steps.push_back(CallFunc::create([piece] { piece->SetMoveFinishAction(); }));
  steps.push_back(CallFunc::create([this] { ElimentDropMusicCallback(); }));
  piece->runAction(Sequence::create(steps));
}

void CSinglePlay::showSwapChainList() {
  if (anyPieceRunning() || PlayData::shareData()->getOnSkill() != SkillNone) return;
  RunList pulse;
  if (!FindHint(board_, pulse)) return;
  for (int cell : pulse)
    if (ElimentSprite* piece = matrix_[cell]) piece->TipForEliminate();
  if (pulse.size >= 3) PlayEffectMusic(kMusicPrompt);
}

bool CSinglePlay::CheckHaveEliminateAnimal() { return !CheckNeverSwap(board_); }

// Repeats until the board has a move, then clears stuck_, which IsCanClickTool checks before it
// allows a tool. The name given to unschedule must be the one the timer was scheduled under.
void CSinglePlay::CheckHaveEliminateGroupTimer(float) {
  if (!CheckHaveEliminateAnimal()) return;
  stuck_ = false;
  unschedule("CheckHaveEliminateGroupTimer");
}

void CSinglePlay::findOriginalVines() {
  BoardContext ctx = context();
  FindOriginalVines(ctx);
}

void CSinglePlay::OnObstacleGoal(int scoreTag, BoardPoint at) {
  if (observer_) observer_->OnObstacleGoal(scoreTag, at);
}

void CSinglePlay::OnLockOpened(int cell) {
  ShowPiece(cell);
  if (observer_) observer_->OnLockOpened(cell);
}

void CSinglePlay::OnIceBroken(int cell) {
  cells_[cell]->removeIce();
  RemoveFloatSprite(RowOf(cell), ColOf(cell), FloatIce);
  if (observer_) observer_->OnIceBroken(cell);
}

void CSinglePlay::OnSnowCleared(int cell) {
  cells_[cell]->removeSnow();
  RemoveFloatSprite(RowOf(cell), ColOf(cell), FloatSnow);
  // Once the cell has no snow left the board is flagged as moving; while some remains the flag is
  // left as it was.
  if (board_.cells[cell].snow == 0) animating_ = true;
  if (observer_) observer_->OnSnowCleared(cell);
}

void CSinglePlay::OnDividerCut(const BoardDivider& divider, bool byLineClear) {
  if (observer_) observer_->OnDividerCut(divider, byLineClear);
}
