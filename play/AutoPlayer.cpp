#include "play/AutoPlayer.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "board/BoardLayoutStore.h"
#include "board/MatrixData.h"
#include "board/core/Hint.h"
#include "board/core/MoveMasks.h"
#include "board/core/Obstacles.h"
#include "board/core/Reshuffle.h"
#include "board/core/Runs.h"
#include "board/core/Settle.h"
#include "board/core/Setup.h"
#include "board/core/Swap.h"
#include "data/SingleData.h"
#include "engine/automation/Numbers.h"
#include "engine/automation/Script.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "play/LevelRules.h"
#include "play/PlayGame.h"
#include "play/SinglePlay.h"

// ---------------------------------------------------------------------------------------------
// Moves
//
// A move is valued on bit masks of the board (one bit per cell): the pieces of each kind with the
// two swapped pieces exchanged, and the board's locks, ice, snow and firing specials.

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

constexpr CellMask ColumnMask(int col) {
  CellMask m = 0;
  for (int r = 0; r < kBoardRows; ++r) m |= CellBit(CellIndex(r, col));
  return m;
}
constexpr CellMask RowMask(int row) {
  CellMask m = 0;
  for (int c = 0; c < kBoardColumns; ++c) m |= CellBit(CellIndex(row, c));
  return m;
}
constexpr CellMask kBoardMask = (CellMask(1) << kBoardCells) - 1;
constexpr CellMask kFirstColumn = ColumnMask(0);
constexpr CellMask kLastColumn = ColumnMask(kBoardColumns - 1);
constexpr CellMask kRunStarts = kBoardMask & ~ColumnMask(7) & ~ColumnMask(8);  // a run across starts in columns 0 to 6

// The four neighbours of every cell of `m`.
CellMask Neighbours(CellMask m) {
  return ((m << kBoardColumns) | (m >> kBoardColumns) | ((m & ~kLastColumn) << 1) | ((m & ~kFirstColumn) >> 1)) & kBoardMask;
}

// Every piece in a run of three or more of its kind.
CellMask RunMembersOf(const CellMask (&kinds)[kMaskKinds]) {
  CellMask members = 0;
  for (CellMask m : kinds) {
    if (!m) continue;
    const CellMask h = m & (m >> 1) & (m >> 2) & kRunStarts;
    const CellMask v = m & (m >> kBoardColumns) & (m >> (2 * kBoardColumns));
    members |= h | (h << 1) | (h << 2) | v | (v << kBoardColumns) | (v << (2 * kBoardColumns));
  }
  return members;
}

// The length of the line of pieces of `m` through `cell`, across or up.
int LineThrough(CellMask m, int cell, bool across) {
  const int row = RowOf(cell), col = ColOf(cell);
  int n = 0;
  for (int i = 0;; ++i) {
    const int c = across ? CellAt(row, col - i) : CellAt(row - i, col);
    if (c < 0 || !HasCell(m, c)) break;
    ++n;
  }
  for (int i = 1;; ++i) {
    const int c = across ? CellAt(row, col + i) : CellAt(row + i, col);
    if (c < 0 || !HasCell(m, c)) break;
    ++n;
  }
  return n;
}

// The board as the valuation reads it; the cells and their obstacles do not change with a swap.
struct MoveValuer {
  const BoardModel& board;
  MoveBoard pieces;
  CellMask locked = 0, ice = 0, snow = 0, firing = 0;

  explicit MoveValuer(const BoardModel& b) : board(b) {
    BuildMoveBoard(b, pieces);
    for (int c = 0; c < kBoardCells; ++c) {
      if (b.cells[c].ice > 0) ice |= CellBit(c);
      if (b.cells[c].snow > 0) snow |= CellBit(c);
      if (!b.hasPiece(c)) continue;
      if (b.piece(c).locked) locked |= CellBit(c);
      if (IsFiringSpecial(b.piece(c).mode)) firing |= CellBit(c);
    }
  }
};

// What a move hits: the pieces of its runs, the cells its specials' patterns reach, and the
// rows and columns its line clears run along.
struct MoveHits {
  CellMask cells = 0;
  uint16_t rows = 0, columns = 0;  // one bit per row or column cleared
};

void AddPattern(int mode, int cell, MoveHits& hits) {
  const int row = RowOf(cell), col = ColOf(cell);
  switch (mode) {
    case DisplayColumnClearer:
      hits.columns |= 1 << col;
      hits.cells |= ColumnMask(col);
      break;
    case DisplayRowClearer:
      hits.rows |= 1 << row;
      hits.cells |= RowMask(row);
      break;
    case DisplayBomb:
      // The radius-2 diamond.
      for (int r = row - 2; r <= row + 2; ++r)
        for (int c = col - 2; c <= col + 2; ++c)
          if (const int t = CellAt(r, c); t >= 0 && CellDistance(t, cell) <= 2) hits.cells |= CellBit(t);
      break;
    default: break;
  }
}

// What the hits do for one goal.
int GoalHits(const MoveValuer& v, const CellMask (&kinds)[kMaskKinds], const MoveHits& hits, int tag) {
  const CellMask cells = hits.cells;
  if (tag >= 1 && tag <= 6) return Popcount(cells & kinds[tag - 1]);
  switch (tag) {
    case 13: return Popcount(cells & v.locked);  // a lock opens when its piece is hit
    case 14: return Popcount(cells & v.ice);     // ice breaks under a hit piece
    case 15: return Popcount((cells | Neighbours(cells)) & v.snow);  // snow hit or beside a leaving piece
    case 11:  // vines and mother vines break along a line clear
    case 12:
    case 16: {  // son vines also beside a leaving piece
      const int mode = tag == 11 ? LineVine : tag == 12 ? LineMotherVine : LineSonVine;
      int n = 0;
      for (const BoardDivider& d : v.board.dividers) {
        if (d.mode != mode) continue;
        const bool sameRow = RowOf(d.first) == RowOf(d.second);
        const bool alongLine = sameRow ? (hits.rows >> RowOf(d.first)) & 1 : (hits.columns >> ColOf(d.first)) & 1;
        const bool beside = tag == 16 && (HasCell(cells, d.first) || HasCell(cells, d.second));
        if (alongLine || beside) ++n;
      }
      return n;
    }
    default: return 0;
  }
}

long MoveValue(const MoveValuer& v, const AutoMove& m, const GoalCounts& goals) {
  const BoardModel& board = v.board;
  const BoardPiece& a = board.piece(m.from);
  const BoardPiece& b = board.piece(m.to);
  // The pieces of each kind with the two exchanged.
  CellMask kinds[kMaskKinds];
  for (int k = 0; k < kMaskKinds; ++k) kinds[k] = v.pieces.kinds[k] & ~CellBit(m.from) & ~CellBit(m.to);
  kinds[b.kind & (kMaskKinds - 1)] |= CellBit(m.from);
  kinds[a.kind & (kMaskKinds - 1)] |= CellBit(m.to);
  MoveHits hits;
  hits.cells = RunMembersOf(kinds);
  long value = Popcount(hits.cells) * 10;
  // The specials a move makes: a king from five in a line, a line clearer from four, a bomb
  // where two runs cross.
  for (int cell : {m.from, m.to}) {
    const CellMask same = kinds[(cell == m.from ? b.kind : a.kind) & (kMaskKinds - 1)];
    const int across = LineThrough(same, cell, true), up = LineThrough(same, cell, false);
    if (across >= 5 || up >= 5) {
      value += 200;
    } else if (across >= 3 && up >= 3) {
      value += 80;
    } else if (across == 4 || up == 4) {
      value += 60;
    }
  }
  // The modes as they stand after the exchange.
  const int modeFrom = b.mode, modeTo = a.mode;
  if (CombinationMove(board, m.from, m.to)) {
    // Two specials or a king: much of the board goes, the partner's colour at least.
    value += 1000;
    const int partnerKind = modeFrom == DisplayKing ? a.kind : b.kind;
    hits.cells |= kinds[partnerKind & (kMaskKinds - 1)];
    AddPattern(modeFrom, m.from, hits);
    AddPattern(modeTo, m.to, hits);
  }
  // The specials standing in the runs fire their patterns (and the specials those reach).
  CellMask firing = v.firing & ~CellBit(m.from) & ~CellBit(m.to);
  if (IsFiringSpecial(modeFrom)) firing |= CellBit(m.from);
  if (IsFiringSpecial(modeTo)) firing |= CellBit(m.to);
  for (int c = 0; c < kBoardCells; ++c) {
    if (!HasCell(firing, c) || !HasCell(hits.cells, c)) continue;
    AddPattern(c == m.from ? modeFrom : c == m.to ? modeTo : board.piece(c).mode, c, hits);
  }
  long progress = 0;
  for (const auto& [tag, left] : goals)
    if (left > 0) progress += std::min(left, GoalHits(v, kinds, hits, tag));
  value += progress * 100;
  // Moves low on the board leave more to fall and cascade.
  value += 8 - std::min(RowOf(m.from), RowOf(m.to));
  return value;
}

}  // namespace

std::vector<AutoMove> ListMoves(const BoardModel& board) {
  std::vector<AutoMove> moves;
  MoveBoard masks;
  const bool atRest = BuildMoveBoard(board, masks);
  const MoveMasks found = atRest ? FindMoves(masks) : MoveMasks{};
  BoardModel work = board;
  for (int cell = 0; cell < kBoardCells; ++cell) {
    if (!Free(work, cell)) continue;
    const int left = CellAt(RowOf(cell), ColOf(cell) - 1), below = CellAt(RowOf(cell) - 1, ColOf(cell));
    for (int n : {left, below}) {
      if (n < 0 || !Free(work, n) || work.dividerBetween(cell, n) >= 0) continue;
      const bool run = atRest ? HasCell(n == left ? found.left : found.below, cell) : CheckSwap(work, cell, n);
      if (run || CombinationMove(work, cell, n)) moves.push_back({cell, n});
    }
  }
  return moves;
}

AutoMove ChooseMove(const BoardModel& board, const GoalCounts& goals) {
  const MoveValuer valuer(board);
  AutoMove best;
  long bestValue = -1;
  for (const AutoMove& m : ListMoves(board)) {
    const long value = MoveValue(valuer, m, goals);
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

// A small, fast generator for core games (the set-up may draw a few hundred thousand times).
struct SplitMix {
  uint64_t state = 0;
  uint64_t next() {
    uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
};

// The rules' own draws for a core game: one generator per game, reached through a plain function.
SplitMix& CoreDraws() {
  static SplitMix draws;
  return draws;
}
long CoreDraw() { return static_cast<long>(CoreDraws().next() >> 33); }

}  // namespace

AutoResult PlayOnCore(const AutoLevel& level, uint32_t seed) {
  AutoResult result;
  CoreDraws().state = seed;
  SplitMix colours{static_cast<uint64_t>(seed) * 0x2545f4914f6cdd1dull + 1};
  BoardModel board;
  GoalCounter counter(board, level.goals);
  BoardContext ctx{board, counter,
                   [&colours](const BoardModel& b, int) { return static_cast<int>(colours.next() % std::max(1, b.colourCount)); },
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

bool AutoPlayInScene::Step() {
  PlayGame* play = play_game;
  CSinglePlay* board = play ? play->GetSinglePlay() : nullptr;
  if (!board) return true;
  const auto at = [board](int cell) { return board->positionOfItem(RowOf(cell), ColOf(cell)); };
  engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();
  // A move is a touch down on one piece, a move onto its neighbour and a lift, a frame apart.
  if (phase_ == Phase::Down) {
    input->touchMoved(0, at(move_.to));
    if (board->getIntStepForShow() < stepsBefore_) ++movesUsed_;
    phase_ = Phase::Moved;
    return false;
  }
  if (phase_ == Phase::Moved) {
    input->touchEnded(0, at(move_.to));
    phase_ = Phase::Look;
    return false;
  }
  if (play->GetLevelEnd() != PlayGame::LevelEnd::None || play->Get5StepCountDown() > 0) return true;
  const bool finished = CSingleData::Instance()->GetTaskFinishStatus();
  still_ = BoardAtRest(*board) && !finished && board->getIntStepForShow() > 0 ? still_ + 1 : 0;
  // Two still frames in a row: the end of the move has been worked out.
  if (still_ < 2) return false;
  still_ = 0;
  move_ = ChooseMove(board->board(), GoalsLeft());
  if (!move_.valid()) return false;
  stepsBefore_ = board->getIntStepForShow();
  input->touchBegan(0, at(move_.from));
  phase_ = Phase::Down;
  return false;
}

AutoResult AutoPlayInScene::Result() const {
  AutoResult result;
  PlayGame* play = play_game;
  CSinglePlay* board = play ? play->GetSinglePlay() : nullptr;
  result.won = play && play->GetLevelEnd() == PlayGame::LevelEnd::Won;
  result.movesUsed = movesUsed_;
  if (board) result.score = board->getIntTotalScore();
  result.left = GoalsLeft();
  return result;
}

AutoResult PlayInScene(const std::function<void()>& frame, int maxFrames) {
  AutoPlayInScene player;
  for (int i = 0; i < maxFrames; ++i) {
    frame();
    if (player.Step()) break;
  }
  return player.Result();
}

// ---------------------------------------------------------------------------------------------
// The runner's autoplay command

namespace {

constexpr double kAutoPlayDefaultSeconds = 600;

// The command's game and its frames left; one command runs at a time.
struct AutoPlayRun {
  AutoPlayInScene player;
  long framesLeft = 0;
};

AutoPlayRun& CurrentAutoPlay() {
  static AutoPlayRun run;
  return run;
}

bool ReadAutoPlaySeconds(const std::vector<std::string>& args, double& seconds) {
  seconds = kAutoPlayDefaultSeconds;
  if (args.empty()) return true;
  if (args.size() != 1) return false;
  return engine::readFiniteNumber(args[0], seconds) && seconds > 0 && seconds <= engine::kMaxGameSeconds;
}

void LogAutoPlayEnd(const AutoResult& result, bool outOfTime) {
  const PlayGame* play = play_game;
  const char* end = !play || !play->GetSinglePlay()                        ? "no level is being played"
                    : outOfTime                                            ? "out of time"
                    : result.won                                           ? "won"
                    : play->GetLevelEnd() == PlayGame::LevelEnd::Lost      ? "lost"
                                                                           : "the +5-step offer is up";
  engine::log("autoplay: %s after %d moves, score %d", end, result.movesUsed, result.score);
}

}  // namespace

void AddAutoPlayScriptCommand() {
  engine::ScriptExtension autoplay;
  autoplay.check = [](const std::vector<std::string>& args, std::string& error) {
    double seconds = 0;
    if (ReadAutoPlaySeconds(args, seconds)) return true;
    error = "autoplay takes [SECONDS]";
    return false;
  };
  autoplay.step = [](const std::vector<std::string>& args, bool first) {
    AutoPlayRun& run = CurrentAutoPlay();
    if (first) {
      double seconds = 0;
      ReadAutoPlaySeconds(args, seconds);
      run = AutoPlayRun{};
      run.framesLeft = std::lround(seconds / engine::Director::getInstance()->getAnimationInterval());
    }
    const bool over = run.player.Step();
    const bool outOfTime = !over && --run.framesLeft <= 0;
    if (!over && !outOfTime) return false;
    LogAutoPlayEnd(run.player.Result(), outOfTime);
    return true;
  };
  engine::addScriptCommand("autoplay", std::move(autoplay));
}
