// The board rules' hot paths on the node-free board: the no-move check and the hint's search
// (both run while the board is stuck, every frame), the automatic reshuffle until the board is
// playable, and the refill of a board a bomb plus bomb has emptied.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "board/core/Hint.h"
#include "board/core/Refill.h"
#include "board/core/Reshuffle.h"
#include "board/core/RunPass.h"
#include "board/core/Setup.h"
#include "board/core/Swap.h"

namespace {

struct Silent : BoardEvents {};

int CycleColours(const BoardModel&, int cell) { return (cell * 7 + 3) % 6; }

// A full board of `colours` colours at rest: no ready run, at least one move.
BoardModel PlayableBoard(int colours, long seed) {
  srand48(seed);
  BoardModel board;
  Silent events;
  BoardContext ctx{board, events, [colours](const BoardModel&, int) { return static_cast<int>(lrand48() % colours); }};
  BoardLayout layout;
  layout.colourCount = colours;
  BuildBoard(ctx, layout);
  return board;
}

// A full board without a move: two colour sequences alternating row by row.
BoardModel DeadBoard(int colours) {
  BoardModel board;
  board.colourCount = colours;
  for (int cell = 0; cell < kBoardCells; ++cell) board.addPiece(cell, (ColOf(cell) + 3 * RowOf(cell)) % 6 % colours);
  return board;
}

// The piece checks run on many boards in turn so that no branch predictor learns one board.
std::vector<BoardModel> PlayableBoards() {
  std::vector<BoardModel> boards;
  for (long seed = 1; seed <= 64; ++seed) boards.push_back(PlayableBoard(6, seed));
  return boards;
}

void BM_NoMoveCheckPlayableBoard(benchmark::State& state) {
  std::vector<BoardModel> boards = PlayableBoards();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(CheckNeverSwap(boards[i]));
    i = (i + 1) % boards.size();
  }
}
BENCHMARK(BM_NoMoveCheckPlayableBoard);

// The worst case: every kind is searched and no move is found.
void BM_NoMoveCheckDeadBoard(benchmark::State& state) {
  BoardModel board = DeadBoard(6);
  for (auto _ : state) benchmark::DoNotOptimize(CheckNeverSwap(board));
}
BENCHMARK(BM_NoMoveCheckDeadBoard);

// The same check walked cell by cell, as it runs while a piece carries a pass mark.
void BM_NoMoveCheckDeadBoardByCells(benchmark::State& state) {
  BoardModel board = DeadBoard(6);
  board.addPiece(0, 0);
  board.piece(0).ignoreCheck = true;
  for (auto _ : state) benchmark::DoNotOptimize(CheckNeverSwap(board));
}
BENCHMARK(BM_NoMoveCheckDeadBoardByCells);

void BM_HintSearchPlayableBoard(benchmark::State& state) {
  std::vector<BoardModel> boards = PlayableBoards();
  size_t i = 0;
  RunList pulse;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FindHint(boards[i], pulse));
    i = (i + 1) % boards.size();
  }
}
BENCHMARK(BM_HintSearchPlayableBoard);

void BM_HintSearchDeadBoard(benchmark::State& state) {
  BoardModel board = DeadBoard(6);
  RunList pulse;
  for (auto _ : state) benchmark::DoNotOptimize(FindHint(board, pulse));
}
BENCHMARK(BM_HintSearchDeadBoard);

void BM_HintSearchDeadBoardByCells(benchmark::State& state) {
  BoardModel board = DeadBoard(6);
  board.piece(0).ignoreCheck = true;
  RunList pulse;
  for (auto _ : state) benchmark::DoNotOptimize(FindHint(board, pulse));
}
BENCHMARK(BM_HintSearchDeadBoardByCells);

// From a dead board of 6, 5 and 4 colours to a playable one; "draws" is the orders tried.
void BM_ReshuffleUntilPlayable(benchmark::State& state) {
  const int colours = static_cast<int>(state.range(0));
  const BoardModel dead = DeadBoard(colours);
  Silent events;
  std::vector<ReshuffleMove> moves;
  srand48(1);
  long draws = 0, reshuffles = 0;
  for (auto _ : state) {
    BoardModel board = dead;
    moves.clear();
    BoardContext ctx{board, events, nullptr};
    draws += ReshuffleElimentOnce(ctx, moves);
    ++reshuffles;
  }
  state.counters["draws"] = benchmark::Counter(static_cast<double>(draws) / reshuffles);
}
BENCHMARK(BM_ReshuffleUntilPlayable)->Arg(6)->Arg(5)->Arg(4)->Unit(benchmark::kMicrosecond);

// Two bombs swapped side by side in the middle of a full board, fired and removed: everything
// within four cells of either has gone. The refill brings the board back to full.
void BM_RefillAfterBombPlusBomb(benchmark::State& state) {
  BoardModel emptied = PlayableBoard(6, 3);
  Silent events;
  for (int c = 0; c < kBoardColumns; ++c) emptied.cells[CellIndex(kBoardRows - 1, c)].spawn = true;
  const int a = CellIndex(4, 4), b = CellIndex(4, 5);
  emptied.piece(a).mode = DisplayBomb;
  emptied.piece(b).mode = DisplayBomb;
  emptied.firstId = emptied.piece(a).id;
  emptied.secondId = emptied.piece(b).id;
  {
    BoardContext ctx{emptied, events, CycleColours};
    CheckSpecialSwap(ctx);
    RunPass(ctx);
    FinishRemovals(emptied);
  }
  int empty = 0;
  for (int cell = 0; cell < kBoardCells; ++cell) empty += !emptied.hasPiece(cell);
  long moves = 0;
  for (auto _ : state) {
    BoardModel board = emptied;
    BoardContext ctx{board, events, CycleColours};
    moves += RefillBoard(ctx);
    benchmark::DoNotOptimize(board);
  }
  state.counters["empty"] = empty;
  state.counters["moves"] = benchmark::Counter(static_cast<double>(moves) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RefillAfterBombPlusBomb)->Unit(benchmark::kMicrosecond);

}  // namespace
