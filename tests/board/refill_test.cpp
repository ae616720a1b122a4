// The refill on the node-free board: straight falls and new pieces with their timing, the
// diagonal slides around holes, snow and locks, and the hammer's question whether a freed piece
// can move on.
#include <gtest/gtest.h>

#include <cmath>

#include "board/core/Refill.h"
#include "board/core/Setup.h"
#include "board/RuleBoard.h"

using namespace board_testing;

namespace {

constexpr float kPitch = 60;
constexpr float kCell = kPitch / 450;

std::vector<RefillMove> Vertical(RuleBoard& b) {
  std::vector<RefillMove> moves;
  BoardContext ctx = b.ctx();
  FillVerticalVacances(ctx, moves);
  return moves;
}

RefillMove OneScan(RuleBoard& b) {
  RefillMove move;
  BoardContext ctx = b.ctx();
  EXPECT_TRUE(FillSpecialVacancies(ctx, move));
  return move;
}

TEST(Refill, AColumnClosesUpFromTheBottomAndItsSpawnCellDropsNewPiecesOneAfterAnother) {
  RuleBoard b(Bottom({
      "_........",
      "_........",
      "_........",
  }));
  b.SpawnTopRow();
  b.newColours = {4, 5, 0};
  uint16_t ids[9];
  for (int r = 3; r < 9; ++r) ids[r] = b.Id(Cell(r, 0));
  const std::vector<RefillMove> moves = Vertical(b);
  ASSERT_EQ(moves.size(), 9u);
  // Every piece falls three cells, all leaving together.
  for (int i = 0; i < 6; ++i) {
    const RefillMove& m = moves[i];
    EXPECT_EQ(m.id, ids[i + 3]);
    EXPECT_EQ(m.from, Cell(i + 3, 0));
    EXPECT_EQ(m.to, Cell(i, 0));
    EXPECT_FALSE(m.created);
    const RefillTiming t = RefillTimingOf(m, kPitch);
    EXPECT_FLOAT_EQ(t.delay, 0.001f);
    EXPECT_FLOAT_EQ(t.duration, 3 * kCell);
    EXPECT_FALSE(t.easeIn);
    EXPECT_TRUE(t.bounce);
    EXPECT_FALSE(t.dropSound);
  }
  // Three new pieces from above the spawn cell: 3, 2 and 1 cells, each a cell and 0.06 s later.
  for (int k = 0; k < 3; ++k) {
    const RefillMove& m = moves[6 + k];
    EXPECT_TRUE(m.created);
    EXPECT_EQ(m.order, k);
    EXPECT_EQ(m.from, Cell(8, 0));
    EXPECT_EQ(m.to, Cell(6 + k, 0));
    EXPECT_EQ(RefillFallCells(m), 3 - k);
    EXPECT_EQ(b.Kind(m.to), b.newColours[k]);
    const RefillTiming t = RefillTimingOf(m, kPitch);
    EXPECT_FLOAT_EQ(t.delay, k * (kCell + 0.06f));
    EXPECT_FLOAT_EQ(t.duration, (3 - k) * kCell);
    EXPECT_TRUE(t.easeIn);
    EXPECT_TRUE(t.bounce);
  }
  // Nothing is left for the diagonal phase.
  RefillMove none;
  BoardContext ctx = b.ctx();
  EXPECT_FALSE(FillSpecialVacancies(ctx, none));
}

TEST(Refill, HolesSnowAndLocksHoldUpEverythingAboveThemInTheVerticalPhase) {
  RuleBoard b({
      "....2....",
      "...._....",
      "....*....",
      ".........",
      "....#....",
      "...._....",
      ".........",
      "........_",
      "........_",
  });
  b.Lock(Cell(2, 4));
  b.Divider(Cell(1, 8), Cell(2, 8), LineVine);  // vines never stop a fall
  b.Ice(Cell(2, 8), 2);                          // nor does ice under a piece
  const uint16_t top = b.Id(Cell(8, 4));
  const std::vector<RefillMove> moves = Vertical(b);
  // The top piece of column 4 settles on the snow; below the hole nothing moves; column 8
  // closes up past its vine and ice.
  ASSERT_EQ(moves.size(), 8u);
  EXPECT_EQ(moves[0].from, Cell(8, 4));
  EXPECT_EQ(moves[0].to, Cell(7, 4));
  EXPECT_EQ(b.Id(Cell(7, 4)), top);
  for (int i = 1; i < 8; ++i) {
    EXPECT_EQ(moves[i].from, Cell(i + 1, 8));
    EXPECT_EQ(moves[i].to, Cell(i - 1, 8));
  }
  EXPECT_TRUE(b.board.isEmpty(Cell(3, 4)));
  EXPECT_TRUE(b.board.isEmpty(Cell(8, 4)));
  EXPECT_EQ(b.board.cells[Cell(2, 8)].ice, 2);
}

TEST(Refill, AroundAHoleTheUpperLeftPieceSlidesFirst) {
  RuleBoard b(Bottom({
      "....#....",
      "...._....",
      "...._....",
      "...._....",
      "...._....",
  }));
  b.SpawnTopRow();
  EXPECT_TRUE(Vertical(b).empty());
  const uint16_t upperLeft = b.Id(Cell(4, 3));
  const RefillMove m = OneScan(b);
  EXPECT_TRUE(m.diagonal);
  EXPECT_FALSE(m.created);
  EXPECT_EQ(m.id, upperLeft);
  EXPECT_EQ(m.from, Cell(4, 3));
  EXPECT_EQ(m.to, Cell(0, 4));
  // Down-right past the hole, then straight down three cells.
  EXPECT_EQ(m.path, (std::vector<int8_t>{2, 0, 0, 0}));
  EXPECT_EQ(b.Id(Cell(0, 4)), upperLeft);
  EXPECT_FALSE(b.board.hasPiece(Cell(4, 3)));
  const RefillTiming t = RefillTimingOf(m, kPitch);
  EXPECT_FLOAT_EQ(t.delay, 0);
  EXPECT_FLOAT_EQ(t.duration, (std::sqrt(2.0f) + 3) * kCell);
  EXPECT_TRUE(t.bounce);
  EXPECT_TRUE(t.dropSound);
  // The column beside it closes up by slides of one cell, and its spawn cell drops a new piece.
  const RefillMove next = OneScan(b);
  EXPECT_EQ(next.from, Cell(5, 3));
  EXPECT_EQ(next.to, Cell(4, 3));
  EXPECT_EQ(next.path, (std::vector<int8_t>{0}));
  std::vector<RefillMove> rest;
  BoardContext ctx = b.ctx();
  RefillBoard(ctx, &rest);
  bool spawned = false;
  for (const RefillMove& r : rest)
    if (r.created && r.diagonal && r.to == Cell(8, 3)) {
      spawned = true;
      const RefillTiming st = RefillTimingOf(r, kPitch);
      EXPECT_FLOAT_EQ(st.duration, kCell);
      EXPECT_FALSE(st.bounce);
      EXPECT_FALSE(st.dropSound);
    }
  EXPECT_TRUE(spawned);
  for (int cell = 0; cell < kBoardCells; ++cell)
    EXPECT_TRUE(b.board.cells[cell].hole || b.board.hasPiece(cell)) << cell;
}

TEST(Refill, ALockedOrSnowyUpperLeftSendsTheSearchUpperRight) {
  for (const char blocker : {'L', '*'}) {
    RuleBoard b(Bottom({
        "...X*....",
        "...._....",
        ".........",
        ".........",
        ".........",
    }));
    if (blocker == 'L') {
      b.board.addPiece(Cell(4, 3), 0);
      b.Lock(Cell(4, 3));
    } else {
      b.Snow(Cell(4, 3), 2);
    }
    const uint16_t upperRight = b.Id(Cell(4, 5));
    const RefillMove m = OneScan(b);
    EXPECT_EQ(m.id, upperRight) << blocker;
    EXPECT_EQ(m.to, Cell(3, 4));
    EXPECT_EQ(m.path, (std::vector<int8_t>{1}));
  }
}

TEST(Refill, ACellNothingCanReachStaysEmptyAndTheScanGoesOnAboveItsBlocker) {
  RuleBoard b(Bottom({
      "....#....",
      "...._....",
      "...#.#...",
      "...._....",
  }));
  b.Lock(Cell(1, 4));
  const uint16_t locked = b.Id(Cell(1, 4));
  // (0,4) sees a locked piece above and holes on both upper diagonals: the next target is the
  // empty cell above the lock, reached from the upper left.
  const uint16_t upperLeft = b.Id(Cell(3, 3));
  const RefillMove m = OneScan(b);
  EXPECT_EQ(m.id, upperLeft);
  EXPECT_EQ(m.to, Cell(2, 4));
  BoardContext ctx = b.ctx();
  RefillBoard(ctx);
  EXPECT_FALSE(b.board.hasPiece(Cell(0, 4)));
  EXPECT_EQ(b.Id(Cell(1, 4)), locked);
}

TEST(Refill, PortalsPlayNoPart) {
  const std::vector<std::string> picture = Bottom({
      "..#......",
      "..._.....",
      "..._.....",
      "......._.",
      "......._.",
      "......._.",
      ".........",
  });
  RuleBoard plain(picture), portal(picture);
  plain.SpawnTopRow();
  portal.SpawnTopRow();
  ASSERT_TRUE(PairEddy(portal.board, Cell(4, 3), Cell(1, 7)));
  std::vector<RefillMove> a, b;
  BoardContext ca = plain.ctx(), cb = portal.ctx();
  RefillBoard(ca, &a);
  RefillBoard(cb, &b);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].from, b[i].from);
    EXPECT_EQ(a[i].to, b[i].to);
    EXPECT_EQ(a[i].path, b[i].path);
  }
}

TEST(Refill, ASnowCellWhoseLastLayerWentIsFilledLikeAnyEmptyCell) {
  RuleBoard b(Bottom({
      "....*....",
      ".........",
      ".........",
      ".........",
      ".........",
  }));
  b.SpawnTopRow();
  b.Snow(Cell(4, 4), 0);
  const std::vector<RefillMove> moves = Vertical(b);
  ASSERT_EQ(moves.size(), 5u);  // four pieces fall one cell, then one new piece
  EXPECT_EQ(moves[0].from, Cell(5, 4));
  EXPECT_EQ(moves[0].to, Cell(4, 4));
  EXPECT_TRUE(moves[4].created);
}

// After a whole refill no empty cell could still be served: none has a free piece straight
// above it, no spawn cell is empty, no piece went up, no locked piece moved.
TEST(Refill, ARandomBoardRefillsDownwardUntilNothingCanMove) {
  for (long seed = 1; seed <= 300; ++seed) {
    RuleBoard b(Background(), seed);
    b.SpawnTopRow();
    for (int cell = 0; cell < kBoardCells; ++cell) {
      const long roll = lrand48() % 20;
      if (roll == 0) b.board.cells[cell] = BoardCell{.hole = true};
      if (roll == 1) b.board.cells[cell].snow = 1;
      if (roll < 9) b.board.takePiece(cell);
      if (roll == 9 && b.board.hasPiece(cell)) b.Lock(cell);
    }
    std::vector<uint16_t> lockedIds(kBoardCells, 0);
    for (int cell = 0; cell < kBoardCells; ++cell)
      if (b.board.hasPiece(cell) && b.board.piece(cell).locked) lockedIds[cell] = b.Id(cell);
    std::vector<RefillMove> moves;
    BoardContext ctx = b.ctx();
    RefillBoard(ctx, &moves);
    for (const RefillMove& m : moves) {
      EXPECT_TRUE(m.created || RowOf(m.to) < RowOf(m.from)) << seed;
      EXPECT_TRUE(m.created || lockedIds[m.from] == 0) << seed;
    }
    for (int cell = 0; cell < kBoardCells; ++cell) {
      EXPECT_TRUE(lockedIds[cell] == 0 || b.Id(cell) == lockedIds[cell]) << seed;
      if (!b.board.isEmpty(cell)) continue;
      EXPECT_FALSE(b.board.cells[cell].spawn) << seed << " cell " << cell;
      const int above = CellAt(RowOf(cell) + 1, ColOf(cell));
      EXPECT_TRUE(above < 0 || !b.board.hasPiece(above) || b.board.piece(above).locked) << seed << " cell " << cell;
    }
  }
}

struct SpecialFillCase {
  const char* name;
  const char* below;  // row 3, under the freed piece at (4, 4)
  int portalExit;     // a portal exit cell, or -1
  int expected;
};

TEST(Refill, AFreedPieceNeedsARefillOnlyWhenItHasRoomBelow) {
  const SpecialFillCase cases[] = {
      {"full", ".........", -1, 0},
      {"straight down", "...._....", -1, 1},
      {"down-left", "..._.....", -1, 2},
      {"down-right", "....._...", -1, 3},
      {"down-left before down-right", "..._._...", -1, 2},
      {"a portal exit below is passed over", "...._....", Cell(3, 4), 0},
  };
  for (const SpecialFillCase& k : cases) {
    std::vector<std::string> rows = Background();
    rows[8 - 3] = k.below;
    RuleBoard b(rows);
    if (k.portalExit >= 0) b.board.cells[k.portalExit].outEddy = 1;
    EXPECT_EQ(CheckSpecialFill(b.board, Cell(4, 4)), k.expected) << k.name;
  }
  RuleBoard bottom(Background());
  EXPECT_EQ(CheckSpecialFill(bottom.board, Cell(0, 4)), 0);
}

TEST(Refill, AFreedPieceOnAPortalEntranceAsksWhetherTheExitIsEmpty) {
  RuleBoard b(Background());
  ASSERT_TRUE(PairEddy(b.board, Cell(4, 4), Cell(1, 1)));
  EXPECT_EQ(CheckSpecialFill(b.board, Cell(4, 4)), 0);
  b.board.takePiece(Cell(1, 1));
  EXPECT_EQ(CheckSpecialFill(b.board, Cell(4, 4)), 4);
  b.board.takePiece(Cell(3, 4));  // the cell below does not matter to a portal entrance
  b.board.addPiece(Cell(1, 1), 0);
  EXPECT_EQ(CheckSpecialFill(b.board, Cell(4, 4)), 0);
}

}  // namespace
