#include "play/AutoPlayer.h"

#include <algorithm>
#include <bit>
#include <random>

#include "board/BoardLayoutStore.h"
#include "board/MatrixData.h"
#include "board/core/Hint.h"
#include "board/core/Obstacles.h"
#include "board/core/Reshuffle.h"
#include "board/core/Runs.h"
#include "board/core/Settle.h"
#include "board/core/Setup.h"
#include "board/core/Swap.h"
#include "data/SingleData.h"
#include "engine/core/Director.h"
#include "play/LevelRules.h"
#include "play/PlayGame.h"
#include "play/SinglePlay.h"

// ---------------------------------------------------------------------------------------------
// Moves

namespace {

bool Free(const BoardModel& board, int cell) { return board.hasPiece(cell) && !board.piece(cell).locked; }

// A king or two specials: the swap plays whatever the colours.
bool CombinationMove(const BoardModel& board, int a, int b) {
  const int am = board.piece(a).mode, bm = board.piece(b).mode;
  return am == DisplayKing || bm == DisplayKing || (IsRealSpecial(am) && IsRealSpecial(bm));
}

int Popcount(CellMask m) {
  return std::popcount(static_cast<uint64_t>(m)) + std::popcount(static_cast<uint64_t>(m >> 64));
}

// What a move hits: the pieces of its runs, the cells its specials' patterns reach, and the
// rows and columns its line clears run along.
struct MoveHits {
  CellMask cells = 0;
  uint16_t rows = 0, columns = 0;  // one bit per row or column cleared
};

void AddPattern(const BoardModel& board, int cell, MoveHits& hits) {
  const int row = RowOf(cell), col = ColOf(cell);
  switch (board.piece(cell).mode) {
    case DisplayColumnClearer:
      hits.columns |= 1 << col;
      for (int r = 0; r < kBoardRows; ++r) hits.cells |= CellBit(CellIndex(r, col));
      break;
    case DisplayRowClearer:
      hits.rows |= 1 << row;
      for (int c = 0; c < kBoardColumns; ++c) hits.cells |= CellBit(CellIndex(row, c));
      break;
    case DisplayBomb:
      for (int r = row - 2; r <= row + 2; ++r)
        for (int c = col - 2; c <= col + 2; ++c)
          if (const int t = CellAt(r, c); t >= 0 && CellDistance(t, cell) <= 2) hits.cells |= CellBit(t);
      break;
    default: break;
  }
}

// What the hits do for one goal.
int GoalHits(const BoardModel& board, const MoveHits& hits, int tag) {
  const CellMask cells = hits.cells;
  int n = 0;
  if (tag >= 1 && tag <= 6) {
    for (int c = 0; c < kBoardCells; ++c)
      if (HasCell(cells, c) && board.hasPiece(c) && board.piece(c).kind == tag - 1) ++n;
    return n;
  }
  CellMask near = 0;  // the hit cells' neighbours
  for (int c = 0; c < kBoardCells; ++c) {
    if (!HasCell(cells, c)) continue;
    const int r = RowOf(c), col = ColOf(c);
    for (int x : {CellAt(r + 1, col), CellAt(r - 1, col), CellAt(r, col - 1), CellAt(r, col + 1)})
      if (x >= 0) near |= CellBit(x);
  }
  switch (tag) {
    case 13:  // a lock opens when its piece is hit
      for (int c = 0; c < kBoardCells; ++c)
        if (HasCell(cells, c) && board.hasPiece(c) && board.piece(c).locked) ++n;
      break;
    case 14:  // ice breaks under a hit piece
      for (int c = 0; c < kBoardCells; ++c)
        if (HasCell(cells, c) && board.cells[c].ice > 0) ++n;
      break;
    case 15:  // snow loses a layer when hit or beside a leaving piece
      for (int c = 0; c < kBoardCells; ++c)
        if (HasCell(cells | near, c) && board.cells[c].snow > 0) ++n;
      break;
    case 11:  // vines and mother vines break along a line clear
    case 12:
    case 16:  // son vines also beside a leaving piece
      for (const BoardDivider& d : board.dividers) {
        const int mode = tag == 11 ? LineVine : tag == 12 ? LineMotherVine : LineSonVine;
        if (d.mode != mode) continue;
        const bool sameRow = RowOf(d.first) == RowOf(d.second);
        const bool alongLine = sameRow ? (hits.rows >> RowOf(d.first)) & 1 : (hits.columns >> ColOf(d.first)) & 1;
        const bool beside = tag == 16 && (HasCell(cells, d.first) || HasCell(cells, d.second));
        if (alongLine || beside) ++n;
      }
      break;
    default: break;
  }
  return n;
}

long MoveValue(const BoardModel& board, const AutoMove& m, const GoalCounts& goals) {
  BoardModel work = board;
  const bool combination = CombinationMove(work, m.from, m.to);
  work.exchangePieces(m.from, m.to);
  MoveHits hits;
  hits.cells = RunMembers(work);
  const int size = Popcount(hits.cells);
  long value = size * 10;
  // The specials a move makes: a king from five in a line, a line clearer from four, a bomb
  // where two runs cross.
  for (int cell : {m.from, m.to}) {
    const int across = ColRun(work, cell).size, up = RowRun(work, cell).size;
    if (across >= 5 || up >= 5) {
      value += 200;
    } else if (across >= 3 && up >= 3) {
      value += 80;
    } else if (across == 4 || up == 4) {
      value += 60;
    }
  }
  if (combination) {
    // Two specials or a king: much of the board goes, the partner's colour at least.
    value += 1000;
    const int partner = work.piece(m.from).mode == DisplayKing ? m.to : m.from;
    for (int c = 0; c < kBoardCells; ++c)
      if (work.hasPiece(c) && work.piece(c).kind == work.piece(partner).kind) hits.cells |= CellBit(c);
    AddPattern(work, m.from, hits);
    AddPattern(work, m.to, hits);
  }
  // The specials standing in the runs fire their patterns.
  for (int c = 0; c < kBoardCells; ++c)
    if (HasCell(hits.cells, c) && work.hasPiece(c) && IsFiringSpecial(work.piece(c).mode)) AddPattern(work, c, hits);
  long progress = 0;
  for (const auto& [tag, left] : goals)
    if (left > 0) progress += std::min(left, GoalHits(work, hits, tag));
  value += progress * 100;
  // Moves low on the board leave more to fall and cascade.
  value += 8 - std::min(RowOf(m.from), RowOf(m.to));
  return value;
}

}  // namespace

std::vector<AutoMove> ListMoves(const BoardModel& board) {
  BoardModel work = board;
  std::vector<AutoMove> moves;
  for (int cell = 0; cell < kBoardCells; ++cell) {
    if (!Free(work, cell)) continue;
    const int left = CellAt(RowOf(cell), ColOf(cell) - 1), below = CellAt(RowOf(cell) - 1, ColOf(cell));
    for (int n : {left, below}) {
      if (n < 0 || !Free(work, n) || work.dividerBetween(cell, n) >= 0) continue;
      if (CombinationMove(work, cell, n) || CheckSwap(work, cell, n)) moves.push_back({cell, n});
    }
  }
  return moves;
}

AutoMove ChooseMove(const BoardModel& board, const GoalCounts& goals) {
  AutoMove best;
  long bestValue = -1;
  for (const AutoMove& m : ListMoves(board)) {
    const long value = MoveValue(board, m, goals);
    if (value > bestValue) {
      bestValue = value;
      best = m;
    }
  }
  return best;
}

// ---------------------------------------------------------------------------------------------
// A level on the board rules alone

AutoLevel ReadAutoLevel(int level) {
  AutoLevel out;
  out.level = level;
  GameInit::shareData()->setInitLv(0, level);
  out.layout = ReadBoardLayout(GameInit::shareData()->getInitMatrixID());
  CSingleData* single = CSingleData::Instance();
  single->initLvTaskData(level);
  for (const _LvTaskStr& task : single->GetLvTaskDataVect()) out.goals.emplace_back(task.task_tag, task.numb);
  return out;
}

namespace {

// Counts goals and points the way the level's display does, as the pieces leave.
class GoalCounter : public BoardEvents {
 public:
  GoalCounter(const BoardModel& board, GoalCounts goals) : board_(board), goals_(std::move(goals)) {}

  void OnScore(int tag, BoardPoint) override { score += ScoreOfTag(tag); }
  void OnPieceLeaving(int cell) override {
    const int kind = board_.piece(cell).kind;
    if (Has(kind + 1)) CountDown(kind);
  }
  void OnObstacleGoal(int scoreTag, BoardPoint) override {
    const int tag = TaskTagOfScoreTag(scoreTag);
    if (Has(tag)) CountDown(tag);
  }
  bool done() const {
    return std::all_of(goals_.begin(), goals_.end(), [](const auto& g) { return g.second <= 0; });
  }
  const GoalCounts& goals() const { return goals_; }
  int score = 0;

 private:
  bool Has(int tag) const {
    return std::any_of(goals_.begin(), goals_.end(), [tag](const auto& g) { return g.first == tag; });
  }
  void CountDown(int value) {
    for (auto& [tag, left] : goals_) {
      if (!GoalTakesValue(tag, value)) continue;
      if (left > 0) --left;
      return;
    }
  }
  const BoardModel& board_;
  GoalCounts goals_;
};

// The rules' own draws for a core game: one generator per game, reached through a plain function.
std::mt19937& CoreDraws() {
  static std::mt19937 draws;
  return draws;
}
long CoreDraw() { return static_cast<long>(CoreDraws()() >> 1); }

}  // namespace

AutoResult PlayOnCore(const AutoLevel& level, uint32_t seed) {
  AutoResult result;
  CoreDraws().seed(seed);
  std::mt19937 colours(seed ^ 0x9e3779b9u);
  BoardModel board;
  GoalCounter counter(board, level.goals);
  BoardContext ctx{board, counter,
                   [&colours](const BoardModel& b, int) { return static_cast<int>(colours() % std::max(1, b.colourCount)); },
                   CoreDraw};
  if (!BuildBoard(ctx, level.layout)) {
    result.dead = true;
    return result;
  }
  int steps = level.layout.steps;
  while (steps > 0 && !counter.done()) {
    const AutoMove move = ChooseMove(board, counter.goals());
    if (!move.valid()) {
      std::vector<ReshuffleMove> moved;
      if (CheckDeadBoard(board) == DeadBoard::Lost || ReshuffleElimentOnce(ctx, moved) == 0) {
        result.dead = true;
        break;
      }
      ++result.reshuffles;
      continue;
    }
    board.verticalSwap = move.vertical();
    board.cascade = 0;
    const SwapResult swap = TrySwap(board, move.from, move.to);
    if (swap == SwapResult::None || swap == SwapResult::Blocked || swap == SwapResult::Bounce) break;
    --steps;
    ++result.movesUsed;
    SettleBoard(ctx);
    // The end of the move: mother vines grow when nothing was cut.
    if (board.noVineCut) FindOriginalVines(ctx);
    board.noVineCut = true;
  }
  result.won = counter.done();
  result.score = counter.score;
  result.left = counter.goals();
  return result;
}

// ---------------------------------------------------------------------------------------------
// A level through the play scene

namespace {

bool BoardAtRest(const CSinglePlay& board) {
  const BoardModel& m = board.board();
  if (!board.isIdle() || !board.isSettled() || board.isStuck() || m.needRefill || !m.pending.empty()) return false;
  for (int c = 0; c < kBoardCells; ++c)
    if (ElimentSprite* p = board.pieceAt(c); p && p->getNumberOfRunningActions() > 0) return false;
  return board.getBoolFinishAddGoal();
}

GoalCounts GoalsLeft() {
  GoalCounts goals;
  const CSingleData* single = CSingleData::Instance();
  for (const _LvTaskStr& task : single->GetLvTaskDataVect()) goals.emplace_back(task.task_tag, single->GetTaskTagNumb(task.task_tag));
  return goals;
}

}  // namespace

AutoResult PlayInScene(const std::function<void()>& frame, int maxFrames) {
  AutoResult result;
  engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();
  int still = 0;
  for (int i = 0; i < maxFrames; ++i) {
    frame();
    PlayGame* play = play_game;
    CSinglePlay* board = play ? play->GetSinglePlay() : nullptr;
    if (!board) break;
    if (play->GetLevelEnd() != PlayGame::LevelEnd::None || play->Get5StepCountDown() > 0) break;
    const bool finished = CSingleData::Instance()->GetTaskFinishStatus();
    still = BoardAtRest(*board) && !finished && board->getIntStepForShow() > 0 ? still + 1 : 0;
    // Two still frames in a row: the end of the move has been worked out.
    if (still < 2) continue;
    still = 0;
    const AutoMove move = ChooseMove(board->board(), GoalsLeft());
    if (!move.valid()) continue;
    const auto at = [board](int cell) { return board->positionOfItem(RowOf(cell), ColOf(cell)); };
    const int steps = board->getIntStepForShow();
    input->touchBegan(0, at(move.from));
    frame();
    input->touchMoved(0, at(move.to));
    if (board->getIntStepForShow() < steps) ++result.movesUsed;
    frame();
    input->touchEnded(0, at(move.to));
    i += 2;
  }
  PlayGame* play = play_game;
  CSinglePlay* board = play ? play->GetSinglePlay() : nullptr;
  result.won = play && play->GetLevelEnd() == PlayGame::LevelEnd::Won;
  if (board) result.score = board->getIntTotalScore();
  result.left = GoalsLeft();
  return result;
}
