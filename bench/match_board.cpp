// The board under the match's rules beside the level's, on the same boards: the run pass, the
// no-move check, the hint's search and one settled move, by the rules alone and played headless
// through each board layer (every action stepped at 1/60 s). Argument 0 runs the level's rules
// (and CSinglePlay), 1 the match's (and CAdMode).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/DragUntilStill.h"
#include "board/MatrixData.h"
#include "board/core/Hint.h"
#include "board/core/RunPass.h"
#include "board/core/Settle.h"
#include "board/core/Setup.h"
#include "board/core/Swap.h"
#include "data/PlayerData.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/data/FileUtils.h"
#include "match/AdMode.h"
#include "play/LevelScene.h"
#include "play/SinglePlay.h"
#include "tests/board/BoardPictures.h"

using namespace board_testing;

namespace {

// Any argument but 0 picks the match's rules; each benchmark here is registered once with 0 and
// once with 1.
const BoardRules& RulesOf(const benchmark::State& state) { return state.range(0) ? MatchRules() : LevelRules(); }

// The background with one move: (1,2) down makes three across the bottom row.
const std::vector<std::string>& OneMoveRows() {
  // Built on the first call and kept, so the returned reference stays valid and the 81 lookups of
  // a layout don't build the picture again.
  static const std::vector<std::string> rows = Bottom({"..1......", "11......."});
  return rows;
}

BoardLayout OneMoveLayout() {
  BoardLayout layout;
  for (int cell = 0; cell < 81; ++cell) layout.colours[cell] = PictureColour(OneMoveRows(), cell);
  // The board is 9 wide and row 0 is the bottom, so cells 72 (8 * 9) to 80 are the top row, where
  // new pieces enter.
  for (int c = 72; c < 81; ++c) layout.spawns.push_back(c);
  layout.colourCount = 6;
  layout.steps = 20;
  return layout;
}

// The same board as the server's record.
_MapData OneMoveRecord() {
  _MapData m;
  // The record holds as text what OneMoveLayout holds as numbers: the picture, the spawn cells 72
  // to 80, six colours and 20 steps. The two must be changed together, or the level and the match
  // no longer play the same board.
  const std::string gmap = GMap(OneMoveRows()), create = "72,73,74,75,76,77,78,79,80";
  std::memcpy(m.g_map, gmap.data(), std::min(gmap.size(), sizeof m.g_map));
  std::memcpy(m.create, create.data(), create.size());
  m.dw_sum = 6;
  m.step = 20;
  return m;
}

BoardModel BuiltBoard(const BoardRules& rules) {
  BoardModel board;
  // The rules are set before the cells and pieces are built, so the building already runs under
  // them. The context only refers to the board and the local events, so each caller makes its own
  // for the returned copy.
  board.rules = rules;
  BoardEvents quiet;
  BoardContext ctx{board, quiet, ColourWithoutRun};
  BuildCells(ctx, OneMoveLayout());
  BuildPieces(ctx, OneMoveLayout());
  return board;
}

// Full boards of six colours at rest, many of them so that no branch predictor learns one.
std::vector<BoardModel> PlayableBoards(const BoardRules& rules) {
  std::vector<BoardModel> boards;
  for (long seed = 1; seed <= 64; ++seed) {
    // Seeding for each board restarts the colour draws, so board 5 gets the same draws whichever
    // benchmark or argument asks for it.
    srand48(seed);
    BoardModel board;
    board.rules = rules;
    BoardEvents quiet;
    BoardContext ctx{board, quiet, [](const BoardModel&, int) { return static_cast<int>(lrand48() % 6); }};
    BoardLayout layout;
    layout.colourCount = 6;
    BuildBoard(ctx, layout);
    boards.push_back(board);
  }
  return boards;
}

void BM_RunPassStill(benchmark::State& state) {
  BoardModel board = BuiltBoard(RulesOf(state));
  BoardEvents quiet;
  BoardContext ctx{board, quiet, ColourWithoutRun};
  // The board has no run for the pass to remove, so one board serves all iterations without a
  // copy.
  for (auto _ : state) {
    benchmark::DoNotOptimize(RunPass(ctx));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RunPassStill)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

void BM_RunPassWithRun(benchmark::State& state) {
  BoardModel start = BuiltBoard(RulesOf(state));
  // The swap brings the 1 at (1,2) down to (0,2), turning the bottom row from 11. into 111. It is
  // done once, outside the timing.
  TrySwap(start, Cell(1, 2), Cell(0, 2));
  BoardEvents quiet;
  for (auto _ : state) {
    // The pass changes the board, so each iteration starts from a fresh copy, whose cost is part
    // of the figure.
    BoardModel board = start;
    BoardContext ctx{board, quiet, ColourWithoutRun};
    benchmark::DoNotOptimize(RunPass(ctx));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RunPassWithRun)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

void BM_NoMoveCheck(benchmark::State& state) {
  std::vector<BoardModel> boards = PlayableBoards(RulesOf(state));
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(CheckNeverSwap(boards[i]));
    // Walks the 64 boards in a ring: after index 63 comes 0 again.
    i = (i + 1) % boards.size();
  }
}
BENCHMARK(BM_NoMoveCheck)->Arg(0)->Arg(1);

void BM_HintSearch(benchmark::State& state) {
  std::vector<BoardModel> boards = PlayableBoards(RulesOf(state));
  size_t i = 0;
  // Kept outside the loop so that constructing the list is not timed.
  RunList pulse;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FindHint(boards[i], pulse));
    i = (i + 1) % boards.size();
  }
}
BENCHMARK(BM_HintSearch)->Arg(0)->Arg(1);

void BM_SettledMoveRulesOnly(benchmark::State& state) {
  const BoardModel start = BuiltBoard(RulesOf(state));
  BoardEvents quiet;
  for (auto _ : state) {
    BoardModel board = start;
    BoardContext ctx{board, quiet, ColourWithoutRun};
    // Unlike in BM_RunPassWithRun, the swap is inside the loop and counts, along with the copy of
    // the board.
    TrySwap(board, Cell(1, 2), Cell(0, 2));
    benchmark::DoNotOptimize(SettleBoard(ctx));
  }
}
BENCHMARK(BM_SettledMoveRulesOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The move played on each policy's board layer: a drag, then headless frames until the board
// is still again. Building the layer is not counted.
void BM_SettledMoveHeadless(benchmark::State& state) {
  const bool match = state.range(0) != 0;
  engine::setLogToStderr(false);
  engine::FileUtils::getInstance()->setSearchPaths({"animal"});
  LoadBoardSheets();
  // Seeded once before the loop, so later iterations carry on the same random sequence instead of
  // repeating the first.
  engine::seedRandom(3);
  int64_t frameCount = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::Director::reset();
    engine::Director* d = engine::Director::getInstance();
    d->setHeadless(true);
    d->setOpenGLView(engine::View::createHeadless("bench", 540, 960));
    engine::Scene* scene = engine::Scene::create();
    d->runWithScene(scene);
    // Exactly one of the two is set in each iteration; the lambdas below choose by match and so
    // never touch the null one.
    CSinglePlay* level = nullptr;
    CAdMode* adMode = nullptr;
    if (match) {
      CPlayerData::Instance()->SetModuelTag(1);
      GameInit::shareData()->setInitLv(1, 1);
      // CAdMode::create is given no layout, so the record has to be in MatrixData before the layer
      // is created.
      MatrixData::sharedMatrix()->SetMapDataForTest(OneMoveRecord());
      adMode = CAdMode::create(ColourWithoutRun);
      scene->addChild(adMode);
    } else {
      CPlayerData::Instance()->SetModuelTag(0);
      level = CSinglePlay::createWithLayout(OneMoveLayout(), ColourWithoutRun);
      level->setBoolFinishAddGoal(true);
      scene->addChild(level);
    }
    // Forty frames of 1/60 s are two thirds of a second, stepped while the timer is paused.
    for (int i = 0; i < 40; ++i) d->mainLoopFrame();  // the grow-in
    auto at = [&](int cell) {
      return match ? adMode->positionOfItem(RowOf(cell), ColOf(cell)) : level->positionOfItem(RowOf(cell), ColOf(cell));
    };
    auto still = [&] {
      bool moving = false;
      for (int c = 0; c < kBoardCells; ++c) {
        // An empty cell may give null. Any piece with an action still running keeps the board from
        // counting as still, so the landing bounces belong to the move.
        ElimentSprite* p = match ? adMode->pieceAt(c) : level->pieceAt(c);
        if (p && p->getNumberOfRunningActions() > 0) moving = true;
      }
      if (match) return adMode->getIsTouchEnable() && !adMode->needFillVacancies() && !moving;
      return level->isIdle() && level->isSettled() && !level->board().needRefill && !moving;
    };
    // Read only after the grow-in, for the same downward swap as in the benchmarks on the rules
    // alone.
    const engine::Vec2 from = at(Cell(1, 2)), to = at(Cell(0, 2));
    state.ResumeTiming();

    // The count includes the two still frames that end the wait: if frame 50 is the last with
    // movement, it is 52. The frame between touch down and touch move is timed but not counted.
    frameCount += DragUntilStill(d, from, to, still);
  }
  // kAvgIterations divides the sum by the iterations: 520 frames over 10 iterations show as 52.
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frameCount), benchmark::Counter::kAvgIterations);
  engine::Director::reset();
  // The player data outlives the director's reset, so the tag is put back to the level's value for
  // whatever runs next.
  CPlayerData::Instance()->SetModuelTag(0);
}
BENCHMARK(BM_SettledMoveHeadless)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
