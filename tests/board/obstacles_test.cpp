// Obstacles on the node-free board: locks open instead of their piece leaving, ice and snow lose
// one layer per hit (snow one per pass), vines are cut by the removals and line clears the levels
// expect, and mother vines grow after a move that cut nothing.
#include <gtest/gtest.h>

#include "board/core/Obstacles.h"
#include "board/core/RunPass.h"
#include "board/RuleBoard.h"

using namespace board_testing;

namespace {

// A run of three of kind 0 on row 0, columns 0 to 2 (the background holds no other).
RuleBoard RunOnRowZero() {
  return RuleBoard(Bottom({
      "111......",
  }));
}

void Pass(RuleBoard& b) {
  BoardContext ctx = b.ctx();
  RunPass(ctx);
}

TEST(Obstacles, ALockedPieceInARunOpensAndStays) {
  RuleBoard b = RunOnRowZero();
  b.Lock(Cell(0, 1));
  Pass(b);
  EXPECT_TRUE(b.board.hasPiece(Cell(0, 1)));
  EXPECT_FALSE(b.board.piece(Cell(0, 1)).locked);
  EXPECT_FALSE(b.board.piece(Cell(0, 1)).needRemove);
  EXPECT_EQ(b.events.locksOpened, (std::vector<int>{Cell(0, 1)}));
  EXPECT_EQ(b.events.goals, (std::vector<int>{ScoreLockOpened}));
  EXPECT_EQ(b.events.count(ScoreLockOpened), 1);
  EXPECT_EQ(b.events.leaving, (std::vector<int>{Cell(0, 0), Cell(0, 2)}));
  // A piece without a lock is not hit by OpenLock.
  BoardContext ctx = b.ctx();
  OpenLock(ctx, Cell(0, 1));
  EXPECT_EQ(b.events.locksOpened.size(), 1u);
}

TEST(Obstacles, IceLosesOneLayerPerHitAndNoneWhileSnowCoversIt) {
  RuleBoard b(Background());
  b.Ice(Cell(3, 3), 2);
  BoardContext ctx = b.ctx();
  BreakIce(ctx, Cell(3, 3));
  EXPECT_EQ(b.board.cells[Cell(3, 3)].ice, 1);
  BreakIce(ctx, Cell(3, 3));
  BreakIce(ctx, Cell(3, 3));
  EXPECT_EQ(b.board.cells[Cell(3, 3)].ice, 0);
  EXPECT_EQ(b.events.iceBroken.size(), 2u);
  EXPECT_EQ(b.events.points(), 2 * 20);
  // Ice under snow stays until the snow is gone.
  b.board.takePiece(Cell(5, 5));
  b.Snow(Cell(5, 5), 1);
  b.Ice(Cell(5, 5), 1);
  BreakIce(ctx, Cell(5, 5));
  EXPECT_EQ(b.board.cells[Cell(5, 5)].ice, 1);
  CheckCleanSnow(ctx, Cell(5, 5));
  CleanSnow(ctx);
  EXPECT_EQ(b.board.cells[Cell(5, 5)].snow, 0);
  BreakIce(ctx, Cell(5, 5));
  EXPECT_EQ(b.board.cells[Cell(5, 5)].ice, 0);
}

TEST(Obstacles, ARemovedPieceBreaksTheIceUnderIt) {
  RuleBoard b = RunOnRowZero();
  b.Ice(Cell(0, 0), 3);
  Pass(b);
  EXPECT_EQ(b.board.cells[Cell(0, 0)].ice, 2);
  EXPECT_EQ(b.events.count(ScoreIceBroken), 1);
}

TEST(Obstacles, SnowLosesOneLayerPerPassHoweverOftenItIsHitAndOpensAfterTheLast) {
  // A snowy cell above the middle of the run: the piece below it hits it once per pass.
  RuleBoard b = RunOnRowZero();
  b.board.takePiece(Cell(1, 1));
  b.Snow(Cell(1, 1), 3);
  for (int pass = 1; pass <= 3; ++pass) {
    b.board.needRefill = false;
    Pass(b);
    FinishRemovals(b.board);
    EXPECT_EQ(b.board.cells[Cell(1, 1)].snow, 3 - pass);
    EXPECT_EQ(b.events.count(ScoreSnowCleared), pass);
    EXPECT_EQ(b.events.snowCleared.size(), static_cast<size_t>(pass));
    EXPECT_TRUE(b.board.needRefill);  // the pieces of the run left
    for (int c = 0; c < 3; ++c) b.board.addPiece(Cell(0, c), 0);
  }
  EXPECT_TRUE(b.board.isEmpty(Cell(1, 1)));
  // The last layer alone opens the cell for the refill.
  RuleBoard s(Background());
  s.board.takePiece(Cell(4, 4));
  s.Snow(Cell(4, 4), 2);
  BoardContext ctx = s.ctx();
  ComCleanSnow(ctx, 4, 4);
  ComCleanSnow(ctx, 4, 4);
  CleanSnow(ctx);
  EXPECT_EQ(s.board.cells[Cell(4, 4)].snow, 1);
  EXPECT_FALSE(s.board.needRefill);
  ComCleanSnow(ctx, 3, 4);  // a hit beside it counts too
  CleanSnow(ctx);
  EXPECT_TRUE(s.board.needRefill);
  EXPECT_EQ(s.events.goals, (std::vector<int>{ScoreSnowCleared, ScoreSnowCleared}));
}

struct CutCase {
  const char* name;
  LineMode mode;
  bool cut;
};

TEST(Obstacles, APieceLeavingCutsOnlyTheSonVinesOnItsEdges) {
  const CutCase cases[] = {
      {"son vine", LineSonVine, true},
      {"vine", LineVine, false},
      {"mother vine", LineMotherVine, false},
      {"rope", LineRope, false},
  };
  for (const CutCase& k : cases) {
    RuleBoard b = RunOnRowZero();
    b.Divider(Cell(0, 1), Cell(1, 1), k.mode);
    Pass(b);
    EXPECT_EQ(b.board.dividers.empty(), k.cut) << k.name;
    EXPECT_EQ(b.board.noVineCut, !k.cut) << k.name;
    EXPECT_EQ(b.events.count(ScoreSonVineCut), k.cut ? 1 : 0) << k.name;
    EXPECT_EQ(b.events.cutByLine, k.cut ? std::vector<bool>{false} : std::vector<bool>{}) << k.name;
  }
}

TEST(Obstacles, ALineClearCutsEveryDividerAlongItsLineButRopes) {
  const CutCase cases[] = {
      {"vine", LineVine, true},
      {"mother vine", LineMotherVine, true},
      {"son vine", LineSonVine, true},
      {"rope", LineRope, false},
  };
  for (const CutCase& k : cases) {
    RuleBoard b(Background());
    // On the horizontal edge between (3,4) and (4,4): a column clearer in column 4 runs along
    // it; a row clearer on row 3 or 4 crosses it and leaves it.
    b.Divider(Cell(3, 4), Cell(4, 4), k.mode);
    BoardContext ctx = b.ctx();
    CheckAndRemoveHorizontalCane(ctx, 3);
    CheckAndRemoveHorizontalCane(ctx, 4);
    CheckAndRemoveVerticalCane(ctx, 5);
    EXPECT_EQ(b.board.dividers.size(), 1u) << k.name;
    CheckAndRemoveVerticalCane(ctx, 4);
    EXPECT_EQ(b.board.dividers.empty(), k.cut) << k.name;
    EXPECT_EQ(b.board.noVineCut, !k.cut) << k.name;
    if (!k.cut) continue;
    const int tag = DividerScoreTag(k.mode);
    EXPECT_EQ(b.events.goals, (std::vector<int>{tag})) << k.name;
    EXPECT_EQ(b.events.points(), ScoreOfTag(tag)) << k.name;
    EXPECT_EQ(b.events.cutByLine, (std::vector<bool>{true})) << k.name;
  }
}

TEST(Obstacles, AColumnClearerFiredByTheRunPassCutsTheMotherVineInItsColumn) {
  RuleBoard b = RunOnRowZero();
  b.Mode(Cell(0, 1), DisplayColumnClearer);
  b.Divider(Cell(5, 1), Cell(6, 1), LineMotherVine);
  Pass(b);
  EXPECT_TRUE(b.board.dividers.empty());
  EXPECT_EQ(b.events.count(ScoreMotherVineCut), 1);
  EXPECT_FALSE(b.board.noVineCut);
}

TEST(Obstacles, MotherVinesGrowOneSonVineOnEachSideAlongTheirLine) {
  RuleBoard b(Background());
  // A mother vine on the vertical edge between (4,3) and (4,4) grows up and down; one on the
  // horizontal edge between (1,6) and (2,6) grows right and left.
  b.Divider(Cell(4, 3), Cell(4, 4), LineMotherVine);
  b.Divider(Cell(1, 6), Cell(2, 6), LineMotherVine);
  BoardContext ctx = b.ctx();
  FindOriginalVines(ctx);
  ASSERT_EQ(b.events.placed.size(), 4u);
  EXPECT_TRUE(b.events.placed[0].joins(Cell(5, 3), Cell(5, 4)));
  EXPECT_TRUE(b.events.placed[1].joins(Cell(3, 3), Cell(3, 4)));
  EXPECT_TRUE(b.events.placed[2].joins(Cell(1, 7), Cell(2, 7)));
  EXPECT_TRUE(b.events.placed[3].joins(Cell(1, 5), Cell(2, 5)));
  for (const BoardDivider& d : b.events.placed) EXPECT_EQ(d.mode, LineSonVine);
  // The next growth passes over the son vines already there.
  FindOriginalVines(ctx);
  ASSERT_EQ(b.events.placed.size(), 8u);
  EXPECT_TRUE(b.events.placed[4].joins(Cell(6, 3), Cell(6, 4)));
  EXPECT_TRUE(b.events.placed[5].joins(Cell(2, 3), Cell(2, 4)));
  EXPECT_TRUE(b.events.placed[6].joins(Cell(1, 8), Cell(2, 8)));
  EXPECT_TRUE(b.events.placed[7].joins(Cell(1, 4), Cell(2, 4)));
  // The board's edge ends a line: to the right the second mother vine grows no more.
  FindOriginalVines(ctx);
  ASSERT_EQ(b.events.placed.size(), 11u);
  EXPECT_TRUE(b.events.placed[8].joins(Cell(7, 3), Cell(7, 4)));
  EXPECT_TRUE(b.events.placed[9].joins(Cell(1, 3), Cell(1, 4)));
  EXPECT_TRUE(b.events.placed[10].joins(Cell(1, 3), Cell(2, 3)));
}

TEST(Obstacles, AMotherVineBoxedInByHolesAndOtherDividersGrowsNothing) {
  RuleBoard b(Background());
  b.Divider(Cell(4, 3), Cell(4, 4), LineMotherVine);
  b.board.cells[Cell(5, 4)] = BoardCell{.hole = true};
  b.board.takePiece(Cell(5, 4));
  b.Divider(Cell(3, 3), Cell(3, 4), LineRope);
  BoardContext ctx = b.ctx();
  FindOriginalVines(ctx);
  EXPECT_TRUE(b.events.placed.empty());
  EXPECT_EQ(b.board.dividers.size(), 2u);
}

TEST(Obstacles, EachKindOfDividerBreaksWithItsOwnPictures) {
  struct Case {
    LineMode mode;
    bool byLine;
    const char* format;
    int frames;
    float delay;
  };
  const Case cases[] = {
      {LineMotherVine, true, "ef_mon_cane_d_%d.png", 12, 0.15f},
      {LineSonVine, true, "ef_son_cane_d_%d.png", 12, 0.15f},
      {LineSonVine, false, "ef_son_cane_d_%d.png", 12, 0.07f},
      {LineVine, true, "ef_cane_d_v_%d.png", 5, 0.15f},
  };
  for (const Case& k : cases) {
    const VineBreak v = VineBreakOf(BoardDivider{0, 1, static_cast<int8_t>(k.mode)}, k.byLine);
    EXPECT_STREQ(v.format, k.format);
    EXPECT_EQ(v.frames, k.frames);
    EXPECT_FLOAT_EQ(v.delay, k.delay);
  }
}

}  // namespace
