// The board's cost: one run pass over a full 9x9 board, the whole-board run test, a move settled
// by the rules alone, and a move of a level played headless through the board layer with every
// action stepped at 1/60 s.
#include <benchmark/benchmark.h>

#include "bench/DragUntilStill.h"
#include "board/core/RunPass.h"
#include "board/core/Runs.h"
#include "board/core/Settle.h"
#include "board/core/Setup.h"
#include "board/core/Swap.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/data/FileUtils.h"
#include "play/LevelScene.h"
#include "play/SinglePlay.h"
#include "tests/board/BoardPictures.h"

using namespace board_testing;

namespace {

// The background with one move: (1,2) down makes three across the bottom row.
BoardLayout OneMoveLayout() {
  const std::vector<std::string> rows = Bottom({"..1......", "11......."});
  BoardLayout layout;
  for (int cell = 0; cell < 81; ++cell) layout.colours[cell] = PictureColour(rows, cell);
  for (int c = 72; c < 81; ++c) layout.spawns.push_back(c);
  layout.colourCount = 6;
  layout.steps = 20;
  return layout;
}

BoardModel BuiltBoard(const BoardLayout& layout) {
  BoardModel board;
  BoardEvents quiet;
  BoardContext ctx{board, quiet, ColourWithoutRun};
  BuildCells(ctx, layout);
  BuildPieces(ctx, layout);
  return board;
}

// A full board with no run: the pass clears its marks, finds no seed and removes nothing.
void BM_RunPassFullBoardStill(benchmark::State& state) {
  BoardModel board = BuiltBoard(OneMoveLayout());
  BoardEvents quiet;
  BoardContext ctx{board, quiet, ColourWithoutRun};
  for (auto _ : state) {
    benchmark::DoNotOptimize(RunPass(ctx));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RunPassFullBoardStill)->Unit(benchmark::kNanosecond);

// The same board right after the swap: one run of three found, marked and started leaving
// (the copy of the board is part of the figure).
void BM_RunPassFullBoardWithRun(benchmark::State& state) {
  BoardModel start = BuiltBoard(OneMoveLayout());
  TrySwap(start, Cell(1, 2), Cell(0, 2));
  BoardEvents quiet;
  for (auto _ : state) {
    BoardModel board = start;
    BoardContext ctx{board, quiet, ColourWithoutRun};
    benchmark::DoNotOptimize(RunPass(ctx));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RunPassFullBoardWithRun)->Unit(benchmark::kNanosecond);

void BM_IsAutoExplode(benchmark::State& state) {
  const BoardModel board = BuiltBoard(OneMoveLayout());
  for (auto _ : state) benchmark::DoNotOptimize(IsAutoExplode(board));
}
BENCHMARK(BM_IsAutoExplode)->Unit(benchmark::kNanosecond);

// The move settled by the rules alone: swap, pass, removal, refill, passes until still.
void BM_SettledMoveRulesOnly(benchmark::State& state) {
  BoardModel start = BuiltBoard(OneMoveLayout());
  BoardEvents quiet;
  for (auto _ : state) {
    BoardModel board = start;
    BoardContext ctx{board, quiet, ColourWithoutRun};
    TrySwap(board, Cell(1, 2), Cell(0, 2));
    benchmark::DoNotOptimize(SettleBoard(ctx));
  }
}
BENCHMARK(BM_SettledMoveRulesOnly)->Unit(benchmark::kMicrosecond);

// The move played on the level's board layer: a drag, then headless frames of 1/60 s until the
// board is still again (swap, removal, refill with its landing bounces). Building the layer is
// not counted.
void BM_SettledMoveHeadless(benchmark::State& state) {
  engine::setLogToStderr(false);
  engine::FileUtils::getInstance()->setSearchPaths({"animal"});
  LoadBoardSheets();
  engine::seedRandom(3);
  const BoardLayout layout = OneMoveLayout();
  int64_t frameCount = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::Director::reset();
    engine::Director* d = engine::Director::getInstance();
    d->setHeadless(true);
    d->setOpenGLView(engine::View::createHeadless("bench", 540, 960));
    engine::Scene* scene = engine::Scene::create();
    d->runWithScene(scene);
    CSinglePlay* board = CSinglePlay::createWithLayout(layout, ColourWithoutRun);
    board->setBoolFinishAddGoal(true);
    scene->addChild(board);
    for (int i = 0; i < 40; ++i) d->mainLoopFrame();  // the grow-in
    const engine::Vec2 from = board->positionOfItem(1, 2), to = board->positionOfItem(0, 2);
    state.ResumeTiming();

    frameCount += DragUntilStill(d, from, to, [board] {
      bool moving = false;
      for (int c = 0; c < kBoardCells; ++c)
        if (ElimentSprite* p = board->pieceAt(c); p && p->getNumberOfRunningActions() > 0) moving = true;
      return board->isIdle() && board->isSettled() && !board->board().needRefill && !moving;
    });
  }
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frameCount), benchmark::Counter::kAvgIterations);
  engine::Director::reset();
}
BENCHMARK(BM_SettledMoveHeadless)->Unit(benchmark::kMicrosecond);

}  // namespace
