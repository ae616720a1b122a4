// Moves on the node-free board: the swap test, the hint's first move and the question whether
// any move is left, checked against the plain cell-by-cell reading of the rule.
#include <gtest/gtest.h>

#include "board/core/Hint.h"
#include "board/core/MoveMasks.h"
#include "board/RuleBoard.h"

using namespace board_testing;

namespace {

// ---- The rule read cell by cell, as the reference

bool Free(const BoardModel& b, int a, int n) {
  return n >= 0 && b.hasPiece(a) && b.hasPiece(n) && !b.piece(a).locked && !b.piece(n).locked && b.dividerBetween(a, n) < 0;
}

bool KingMoves(const BoardModel& b, int cell) {
  if (!b.hasPiece(cell) || b.piece(cell).mode != DisplayKing) return false;
  const int r = RowOf(cell), c = ColOf(cell);
  for (int n : {CellAt(r + 1, c), CellAt(r - 1, c), CellAt(r, c - 1), CellAt(r, c + 1)})
    if (Free(b, cell, n)) return true;
  return false;
}

bool ReferenceHint(BoardModel& b, RunList& pulse) {
  pulse = {};
  for (int cell = 0; cell < kBoardCells; ++cell) {
    if (!b.hasPiece(cell)) continue;
    if (KingMoves(b, cell)) {
      pulse.push(cell);
      return true;
    }
    if (ColOf(cell) > 0 && CheckSwap(b, cell, cell - 1, &pulse)) return true;
    if (RowOf(cell) > 0 && CheckSwap(b, cell, cell - 9, &pulse)) return true;
  }
  return false;
}

bool ReferenceHasMove(BoardModel& b) {
  for (int cell = 0; cell < kBoardCells; ++cell)
    for (int n : {CellAt(RowOf(cell), ColOf(cell) - 1), CellAt(RowOf(cell) - 1, ColOf(cell))}) {
      if (!Free(b, cell, n)) continue;
      const int m1 = b.piece(cell).mode, m2 = b.piece(n).mode;
      if (m1 == DisplayKing || m2 == DisplayKing || (IsRealSpecial(m1) && IsRealSpecial(m2))) return true;
      if (CheckSwap(b, cell, n)) return true;
    }
  return false;
}

// A random board at rest: a few colours, holes, empty cells, locks, specials, kings and dividers.
RuleBoard RandomBoard(long seed) {
  RuleBoard b(Background(), seed);
  const int colours = 3 + static_cast<int>(lrand48() % 4);
  for (int cell = 0; cell < kBoardCells; ++cell) {
    b.board.takePiece(cell);
    const long roll = lrand48() % 40;
    if (roll == 0) {
      b.board.cells[cell].hole = true;
      continue;
    }
    if (roll == 1) continue;
    b.board.addPiece(cell, static_cast<int>(lrand48() % colours));
    if (roll == 2) b.Lock(cell);
    if (roll == 3) b.Mode(cell, DisplayColumnClearer + static_cast<int>(lrand48() % 3));
    if (roll == 4) {
      b.board.piece(cell).kind = kKingKind;
      b.Mode(cell, DisplayKing);
    }
    if (roll == 5) b.Mode(cell, DisplayHighlighted);
    if (roll == 6) b.Mode(cell, DisplayPlain);
  }
  for (int i = 0; i < 6; ++i) {
    const int cell = static_cast<int>(lrand48() % kBoardCells);
    const int other = lrand48() % 2 ? CellAt(RowOf(cell), ColOf(cell) + 1) : CellAt(RowOf(cell) + 1, ColOf(cell));
    if (other >= 0 && b.board.isCell(cell) && b.board.isCell(other)) b.Divider(cell, other, static_cast<LineMode>(i % 4));
  }
  return b;
}

std::vector<int> Cells(const RunList& r) { return std::vector<int>(r.begin(), r.end()); }

bool SamePieces(const BoardModel& a, const BoardModel& b) {
  for (int cell = 0; cell < kBoardCells; ++cell) {
    const BoardPiece &p = a.pieces[cell], &q = b.pieces[cell];
    if (p.id != q.id || p.kind != q.kind || p.mode != q.mode || p.locked != q.locked) return false;
  }
  return a.firstId == b.firstId && a.secondId == b.secondId;
}

// ---- The masks answer what the swap test answers, for every pair of every board

TEST(Moves, TheMasksAgreeWithTheSwapTestOnEveryPairOfRandomBoards) {
  for (long seed = 1; seed <= 2000; ++seed) {
    RuleBoard b = RandomBoard(seed);
    MoveBoard mb;
    ASSERT_TRUE(BuildMoveBoard(b.board, mb));
    const MoveMasks m = FindMoves(mb);
    for (int cell = 0; cell < kBoardCells; ++cell) {
      const int r = RowOf(cell), c = ColOf(cell);
      EXPECT_EQ(HasCell(m.left, cell), c > 0 && CheckSwap(b.board, cell, cell - 1)) << seed << " cell " << cell;
      EXPECT_EQ(HasCell(m.below, cell), r > 0 && CheckSwap(b.board, cell, cell - 9)) << seed << " cell " << cell;
      EXPECT_EQ(HasCell(m.kingMoves, cell), KingMoves(b.board, cell)) << seed << " cell " << cell;
    }
    const BoardModel before = b.board;
    EXPECT_EQ(IsNeverSwap(b.board), !ReferenceHasMove(b.board)) << seed;
    RunList hint, reference;
    const bool found = FindHint(b.board, hint);
    EXPECT_EQ(found, ReferenceHint(b.board, reference)) << seed;
    EXPECT_EQ(Cells(hint), Cells(reference)) << seed;
    EXPECT_TRUE(SamePieces(b.board, before)) << seed;  // every tried swap is undone
  }
}

// While pieces carry the marks of a run pass the searches walk the cells; they answer the same.
TEST(Moves, ABoardInTheMiddleOfAPassIsSearchedCellByCell) {
  int flagged = 0;
  for (long seed = 1; seed <= 300; ++seed) {
    RuleBoard b = RandomBoard(seed);
    const int cell = static_cast<int>(lrand48() % kBoardCells);
    if (!b.board.hasPiece(cell)) continue;
    (seed % 2 ? b.board.piece(cell).needRemove : b.board.piece(cell).ignoreCheck) = true;
    MoveBoard mb;
    EXPECT_FALSE(BuildMoveBoard(b.board, mb));
    ++flagged;
    EXPECT_EQ(IsNeverSwap(b.board), !ReferenceHasMove(b.board)) << seed;
    RunList hint, reference;
    EXPECT_EQ(FindHint(b.board, hint), ReferenceHint(b.board, reference)) << seed;
    EXPECT_EQ(Cells(hint), Cells(reference)) << seed;
  }
  EXPECT_GT(flagged, 200);
}

// ---- The hint

TEST(Moves, TheHintPulsesTheRunASwapWouldMakeTheMovingPieceIncluded) {
  RuleBoard b(Bottom({
      "11.1.....",
  }));
  RunList pulse;
  ASSERT_TRUE(FindHint(b.board, pulse));
  // The piece at (0,3) moves left onto (0,2): it, then the two to its left.
  EXPECT_EQ(Cells(pulse), (std::vector<int>{Cell(0, 3), Cell(0, 1), Cell(0, 0)}));
}

TEST(Moves, TheFirstKingThatCanMovePulsesAlone) {
  RuleBoard b(Background());
  b.board.piece(Cell(0, 0)).kind = kKingKind;
  b.Mode(Cell(0, 0), DisplayKing);
  b.Lock(Cell(0, 0));  // a locked king is no move
  b.board.piece(Cell(5, 6)).kind = kKingKind;
  b.Mode(Cell(5, 6), DisplayKing);
  RunList pulse;
  ASSERT_TRUE(FindHint(b.board, pulse));
  EXPECT_EQ(Cells(pulse), (std::vector<int>{Cell(5, 6)}));
  // A king whose every neighbour is locked or behind a divider has no move either.
  for (int n : {Cell(6, 6), Cell(4, 6), Cell(5, 7)}) b.Lock(n);
  b.Divider(Cell(5, 6), Cell(5, 5), LineRope);
  EXPECT_FALSE(FindHint(b.board, pulse));
  EXPECT_TRUE(IsNeverSwap(b.board));
}

// ---- One notion of a move

struct MoveCase {
  const char* name;
  int modeA, modeB;     // display modes of the pieces at (4,4) and (4,5)
  bool lockB, divider;  // (4,5) locked; a divider between them
  bool move;
};

TEST(Moves, KingsAndTwoNeighbouringSpecialsAreMovesForEveryCheck) {
  const MoveCase cases[] = {
      {"two line clearers", DisplayColumnClearer, DisplayRowClearer, false, false, true},
      {"a bomb and a clearer", DisplayBomb, DisplayColumnClearer, false, false, true},
      {"a king and a plain piece", DisplayKing, DisplayNormal, false, false, true},
      {"two specials across a vine", DisplayBomb, DisplayBomb, false, true, false},
      {"a special beside a locked special", DisplayBomb, DisplayBomb, true, false, false},
      {"a special and a plain piece", DisplayBomb, DisplayNormal, false, false, false},
      {"a special and a highlighted piece", DisplayBomb, DisplayHighlighted, false, false, false},
      {"a special and a plain-look piece", DisplayRowClearer, DisplayPlain, false, false, false},
  };
  for (const MoveCase& k : cases) {
    RuleBoard b(Background());
    const int a = Cell(4, 4), n = Cell(4, 5);
    b.Mode(a, k.modeA);
    if (k.modeA == DisplayKing) b.board.piece(a).kind = kKingKind;
    b.Mode(n, k.modeB);
    if (k.lockB) b.Lock(n);
    if (k.divider) b.Divider(a, n, LineVine);
    EXPECT_EQ(IsNeverSwap(b.board), !k.move) << k.name;
    EXPECT_EQ(CheckNeverSwap(b.board), !k.move) << k.name;
  }
}

TEST(Moves, TheBackgroundHasNoMoveAndTheSwapTestDoesNotWrapAcrossRows) {
  RuleBoard b(Background());
  EXPECT_TRUE(IsNeverSwap(b.board));
  RunList pulse;
  EXPECT_FALSE(FindHint(b.board, pulse));
  // Two of a kind at the end of row 0 and one at the start of row 1 make no run.
  b.board.piece(Cell(0, 7)).kind = 2;
  b.board.piece(Cell(0, 8)).kind = 2;
  b.board.piece(Cell(1, 1)).kind = 2;
  EXPECT_FALSE(CheckSwap(b.board, Cell(1, 0), Cell(1, 1)));
  MoveBoard mb;
  ASSERT_TRUE(BuildMoveBoard(b.board, mb));
  EXPECT_FALSE(HasCell(FindMoves(mb).left, Cell(1, 1)));
}

}  // namespace
