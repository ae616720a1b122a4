// A board without a move on the node-free board: lost or reshuffled, and what the two
// reshuffles leave.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/core/Hint.h"
#include "board/core/Reshuffle.h"
#include "board/core/Runs.h"
#include "board/core/Setup.h"
#include "board/RuleBoard.h"

using namespace board_testing;

namespace {

// A board of holes with pieces of the given kinds on the listed cells.
RuleBoard Sparse(const std::vector<std::pair<int, int>>& pieces) {
  RuleBoard b(std::vector<std::string>(kBoardRows, "#########"));
  for (const auto& [cell, kind] : pieces) {
    b.board.cells[cell].hole = false;
    b.board.addPiece(cell, kind);
  }
  return b;
}

std::vector<int> SortedKinds(const BoardModel& board) {
  std::vector<int> kinds;
  for (const BoardPiece& p : board.pieces)
    if (p.exists()) kinds.push_back(p.kind * 16 + p.mode);
  std::sort(kinds.begin(), kinds.end());
  return kinds;
}

TEST(DeadBoard, ABoardWithAMoveIsPlayableAndADeadOneIsLostOrReshuffled) {
  struct Case {
    const char* name;
    RuleBoard board;
    DeadBoard expected;
  };
  RuleBoard playable(Background());
  playable.board.piece(Cell(0, 1)).kind = 0;
  playable.board.piece(Cell(0, 3)).kind = 0;  // (0,3) to (0,2) lines up three
  RuleBoard fewOfEach = Sparse({{Cell(0, 0), 0}, {Cell(0, 1), 1}, {Cell(0, 2), 0}, {Cell(1, 0), 1}, {Cell(1, 1), 2}});
  RuleBoard allLocked(Background());
  for (int cell = 0; cell < kBoardCells; ++cell) allLocked.Lock(cell);
  RuleBoard allSpecial(Background());
  for (int cell = 0; cell < kBoardCells; ++cell) allSpecial.Mode(cell, cell % 2 ? DisplayColumnClearer : DisplayPlain);
  Case cases[] = {
      {"a move", playable, DeadBoard::Playable},
      {"at most two of each kind", fewOfEach, DeadBoard::Lost},
      {"every piece locked", allLocked, DeadBoard::Lost},
      {"no plain piece with a plain neighbour", allSpecial, DeadBoard::Lost},
      {"plenty of pieces, no move", RuleBoard(Background()), DeadBoard::Reshuffle},
  };
  for (Case& k : cases) EXPECT_EQ(CheckDeadBoard(k.board.board), k.expected) << k.name;
}

TEST(DeadBoard, ThreeOfAKindAmongFreePiecesIsEnoughToHope) {
  RuleBoard b = Sparse({{Cell(0, 0), 0}, {Cell(0, 1), 1}, {Cell(0, 2), 0}, {Cell(1, 0), 1}, {Cell(1, 1), 0}});
  EXPECT_FALSE(IsElimentUnderThree(b.board));
  b.Lock(Cell(1, 1));
  EXPECT_TRUE(IsElimentUnderThree(b.board));
}

TEST(DeadBoard, TheShapeTestLooksOnlyAtNeighboursOnTheBoard) {
  // Three in a line at the end of row 0 and a fourth piece at the start of row 1: the cell
  // "after" the line is on the next row, not beside it.
  RuleBoard row = Sparse({{Cell(0, 6), 0}, {Cell(0, 7), 1}, {Cell(0, 8), 2}, {Cell(1, 0), 3}});
  EXPECT_FALSE(IsHaveSwapStyle(row.board));
  // The same beside the line is a shape.
  RuleBoard beside = Sparse({{Cell(0, 6), 0}, {Cell(0, 7), 1}, {Cell(0, 8), 2}, {Cell(1, 8), 3}});
  EXPECT_TRUE(IsHaveSwapStyle(beside.board));
  // A column at the top of the board sees no cell above row 8.
  RuleBoard column = Sparse({{Cell(6, 0), 0}, {Cell(7, 0), 1}, {Cell(8, 0), 2}});
  EXPECT_FALSE(IsHaveSwapStyle(column.board));
  // A divider between the fourth piece and the line takes it away.
  beside.Divider(Cell(1, 8), Cell(0, 8), LineRope);
  EXPECT_FALSE(IsHaveSwapStyle(beside.board));
  // A locked or special fourth piece does not count.
  RuleBoard locked = Sparse({{Cell(4, 2), 0}, {Cell(4, 3), 1}, {Cell(4, 4), 2}, {Cell(5, 3), 3}});
  EXPECT_TRUE(IsHaveSwapStyle(locked.board));
  locked.Lock(Cell(5, 3));
  EXPECT_FALSE(IsHaveSwapStyle(locked.board));
}

TEST(Reshuffle, TheAutomaticReshuffleLeavesAMoveAndNoReadyRunAndMovesOnlyFreePlainPieces) {
  for (long seed = 1; seed <= 50; ++seed) {
    RuleBoard b(Background(), seed);
    // Four colours, the hardest the levels have; locks, specials and a hole stay put.
    for (int cell = 0; cell < kBoardCells; ++cell) b.board.piece(cell).kind = static_cast<int8_t>(BackgroundKind(cell) % 4);
    b.Lock(Cell(2, 2));
    b.Mode(Cell(6, 6), DisplayBomb);
    b.Mode(Cell(7, 1), DisplayHighlighted);
    b.board.takePiece(Cell(4, 4));
    b.board.cells[Cell(4, 4)].hole = true;
    const uint16_t locked = b.Id(Cell(2, 2)), bomb = b.Id(Cell(6, 6));
    const std::vector<int> kinds = SortedKinds(b.board);
    const std::vector<int> movable = ReshuffleCells(b.board);
    EXPECT_EQ(movable.size(), 78u);
    std::vector<ReshuffleMove> moves;
    BoardContext ctx = b.ctx();
    EXPECT_GT(ReshuffleElimentOnce(ctx, moves), 0) << seed;
    EXPECT_FALSE(IsAutoExplode(b.board)) << seed;
    EXPECT_FALSE(IsNeverSwap(b.board)) << seed;
    EXPECT_EQ(b.Id(Cell(2, 2)), locked);
    EXPECT_EQ(b.Id(Cell(6, 6)), bomb);
    EXPECT_EQ(SortedKinds(b.board), kinds);
    ASSERT_EQ(moves.size(), movable.size());
    for (size_t j = 0; j < moves.size(); ++j) {
      EXPECT_EQ(moves[j].from, movable[j]);
      EXPECT_EQ(b.Id(moves[j].to), moves[j].id);
    }
  }
}

TEST(Reshuffle, TheSameSeedGivesTheSameOrder) {
  RuleBoard a(Background(), 99);
  std::vector<ReshuffleMove> ma, mb;
  BoardContext ca = a.ctx();
  const int drawsA = ReshuffleElimentOnce(ca, ma);
  RuleBoard b(Background(), 99);
  BoardContext cb = b.ctx();
  const int drawsB = ReshuffleElimentOnce(cb, mb);
  EXPECT_EQ(drawsA, drawsB);
  EXPECT_EQ(a.Picture(), b.Picture());
}

TEST(Reshuffle, ABoardNoOrderCanSaveIsLeftAsItWasAfterTheBound) {
  // Three of one kind in an L and nothing else: no order has a move.
  RuleBoard b = Sparse({{Cell(0, 0), 0}, {Cell(0, 1), 0}, {Cell(1, 0), 0}});
  const std::vector<std::string> before = b.Picture();
  std::vector<ReshuffleMove> moves;
  BoardContext ctx = b.ctx();
  EXPECT_EQ(ReshuffleElimentOnce(ctx, moves, 500), 0);
  EXPECT_TRUE(moves.empty());
  EXPECT_EQ(b.Picture(), before);
  EXPECT_FALSE(IsAutoExplode(b.board));
}

// A board whose pieces still carry a pass mark is tried cell by cell, by the same rules.
TEST(Reshuffle, APassMarkOnAFixedPieceSendsTheReshuffleCellByCell) {
  RuleBoard b(Background(), 5);
  b.Mode(Cell(6, 6), DisplayBomb);
  b.board.piece(Cell(6, 6)).ignoreCheck = true;
  std::vector<ReshuffleMove> moves;
  BoardContext ctx = b.ctx();
  EXPECT_GT(ReshuffleElimentOnce(ctx, moves), 0);
  EXPECT_FALSE(IsAutoExplode(b.board));
  EXPECT_FALSE(IsNeverSwap(b.board));
  EXPECT_TRUE(b.board.piece(Cell(6, 6)).ignoreCheck);
}

TEST(Reshuffle, TheBrushTakesTheFirstOrderItDraws) {
  RuleBoard b(Background(), 3);
  b.Lock(Cell(0, 0));
  const std::vector<int> kinds = SortedKinds(b.board);
  std::vector<ReshuffleMove> moves;
  BoardContext ctx = b.ctx();
  srand48(3);
  ReshuffleEliment(ctx, moves);
  // One order: one draw for every moved piece but the first.
  const long next = lrand48();
  srand48(3);
  for (int i = 0; i < 79; ++i) lrand48();
  EXPECT_EQ(lrand48(), next);
  EXPECT_EQ(moves.size(), 80u);
  EXPECT_EQ(SortedKinds(b.board), kinds);
  EXPECT_EQ(b.board.piece(Cell(0, 0)).locked, true);
}

// Three pieces in a line and holes all around: no colouring has a move, and a quarter of them
// have a ready run. The set-up gives up after its limit with a board that will not clear itself.
TEST(Reshuffle, TheSetUpGivesUpWithABoardWithoutAReadyRun) {
  for (long seed = 1; seed <= 40; ++seed) {
    RuleBoard b = Sparse({{Cell(4, 3), 0}, {Cell(4, 4), 0}, {Cell(4, 5), 0}});
    b.board.colourCount = 2;
    srand48(seed);
    BoardContext ctx = b.ctx();
    EXPECT_EQ(RerollUntilPlayable(ctx, 25), -1);
    EXPECT_FALSE(IsAutoExplode(b.board)) << seed;
  }
}

}  // namespace
