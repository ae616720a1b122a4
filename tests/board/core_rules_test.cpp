// The board's rules without any node: the model, the run tests against a plain walk, band
// firing's choice of piece, the king's fallback colour, and a whole move settled twice alike.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "board/BoardPictures.h"
#include "board/core/Hint.h"
#include "board/core/RunPass.h"
#include "board/core/Runs.h"
#include "board/core/Settle.h"
#include "board/core/Setup.h"
#include "board/core/Swap.h"

using namespace board_testing;

namespace {

// A board straight from a picture: no re-roll, new pieces without runs.
struct CoreBoard {
  BoardModel board;
  Recorder events;
  BoardContext ctx{board, events, ColourWithoutRun};

  explicit CoreBoard(const std::vector<std::string>& rows, const std::map<int, int>& specials = {},
                     std::vector<int> locks = {}) {
    BoardLayout layout;
    for (int cell = 0; cell < 81; ++cell) {
      const char ch = rows[8 - RowOf(cell)][ColOf(cell)];
      if (ch == '#') layout.holes.push_back(cell);
      if (ch == '_') layout.empty.push_back(cell);
      if (const int colour = PictureColour(rows, cell)) layout.colours[cell] = colour;
    }
    for (int c = 72; c < 81; ++c) layout.spawns.push_back(c);
    layout.specials = specials;
    layout.locks = std::move(locks);
    layout.colourCount = 6;
    BuildCells(ctx, layout);
    BuildPieces(ctx, layout);
  }
};

std::vector<int> Marked(const BoardModel& board) {
  std::vector<int> cells;
  for (int c = 0; c < 81; ++c)
    if (board.hasPiece(c) && board.piece(c).needRemove) cells.push_back(c);
  return cells;
}

// ---- Runs

TEST(BoardCore, RunsNeverWrapIntoTheNextRow) {
  // The end of the bottom row and the start of the next: three 4s in index order, no run.
  CoreBoard b(Bottom({"4........", ".......44"}));
  EXPECT_EQ(ColRun(b.board, Cell(0, 8)).size, 2);
  EXPECT_EQ(ColRun(b.board, Cell(1, 0)).size, 1);
  EXPECT_FALSE(IsAutoExplode(b.board));
  EXPECT_EQ(RunMembers(b.board), CellMask(0));
}

TEST(BoardCore, RunOrderIsThePieceThenBackwardsThenForwards) {
  CoreBoard b(Bottom({"...1.....", "...1.....", "..111....", "...1....."}));
  const RunList across = ColRun(b.board, Cell(1, 3));
  EXPECT_EQ(std::vector<int>(across.begin(), across.end()), (std::vector<int>{Cell(1, 3), Cell(1, 2), Cell(1, 4)}));
  const RunList up = RowRun(b.board, Cell(1, 3));
  EXPECT_EQ(std::vector<int>(up.begin(), up.end()), (std::vector<int>{Cell(1, 3), Cell(0, 3), Cell(2, 3), Cell(3, 3)}));
}

// The whole-board tests against walking out from every piece, on many random boards with marked,
// protected and king pieces.
TEST(BoardCore, WholeBoardRunTestsAgreeWithWalkingEveryPiece) {
  std::mt19937 random(42);
  for (int trial = 0; trial < 3000; ++trial) {
    BoardModel board;
    const int colours = 3 + trial % 4;
    for (int c = 0; c < 81; ++c) {
      if (random() % 13 == 0) continue;
      board.addPiece(c, random() % 17 == 0 ? kKingKind : static_cast<int>(random() % colours));
      BoardPiece& p = board.piece(c);
      p.needRemove = random() % 19 == 0;
      p.ignoreCheck = random() % 23 == 0;
    }
    bool explode = false, stable = true;
    CellMask members = 0;
    for (int c = 0; c < 81; ++c) {
      if (!board.hasPiece(c)) continue;
      const BoardPiece& p = board.piece(c);
      const bool run = ColRun(board, c).size >= 3 || RowRun(board, c).size >= 3;
      if (p.kind != kKingKind) explode |= run;
      if (p.kind != kKingKind && p.kind != kGiftBoxKind && (p.needRemove || run)) stable = false;
      if (run && !p.needRemove && !p.ignoreCheck) members |= CellBit(c);
    }
    ASSERT_EQ(IsAutoExplode(board), explode) << trial;
    ASSERT_EQ(IsStableStructure(board), stable) << trial;
    ASSERT_TRUE(RunMembers(board) == members) << trial;
  }
}

// ---- Band firing

TEST(BoardCore, BandFiresEachLineThroughItsFirstFreeNormalPiece) {
  // Column 0: a locked piece at the bottom, so the piece above it is chosen; the lock opens.
  CoreBoard b(Bottom({}), {}, {Cell(0, 0)});
  FireBand(b.ctx, true, -1, 0);  // a band reaching past the edge fires only what is on the board
  EXPECT_EQ(b.board.piece(Cell(1, 0)).mode, DisplayColumnClearer);
  EXPECT_FALSE(b.board.piece(Cell(0, 0)).locked);
  EXPECT_FALSE(b.board.piece(Cell(0, 0)).needRemove);  // opened, not removed
  std::vector<int> column;
  for (int r = 1; r < 9; ++r) column.push_back(Cell(r, 0));
  EXPECT_EQ(Marked(b.board), column);
  EXPECT_EQ(b.events.count(ScoreLockOpened), 1);
}

TEST(BoardCore, BandLineWithoutAFreeNormalPieceFiresThroughItsLastPiece) {
  // Column 1 holds only bombs and locked pieces; column 0 only holes.
  std::map<int, int> bombs;
  std::vector<int> locks;
  for (int r = 0; r < 9; ++r) {
    if (r % 2) {
      locks.push_back(Cell(r, 1));
    } else {
      bombs[Cell(r, 1)] = 3;
    }
  }
  CoreBoard b(Bottom({"#........", "#........", "#........", "#........", "#........", "#........", "#........",
                      "#........", "#........"}),
              bombs, locks);
  FireBand(b.ctx, true, 0, 1);
  EXPECT_EQ(b.board.piece(Cell(8, 1)).mode, DisplayColumnClearer);  // the topmost, a bomb before
  EXPECT_TRUE(b.board.piece(Cell(8, 1)).needRemove);
  EXPECT_EQ(b.events.blasts.size(), 4u);  // the other bombs of the column fire in turn
}

// ---- Kings

TEST(BoardCore, KingHitWithNoPieceOfTheColourLeftTakesTheFirstOtherColour) {
  CoreBoard b(Bottom({}), {{40, 4}});
  // Colour index 6 is on no piece: the king falls back to the colour of the piece on cell 0.
  MarkCleanWindRemove(b.ctx, 40, 6);
  const int colour = b.board.piece(0).kind;
  for (int c = 0; c < 81; ++c) {
    if (c == 40) continue;
    const BoardPiece& p = b.board.piece(c);
    EXPECT_EQ(p.needRemove, p.kind == colour) << c;
    EXPECT_EQ(p.blowFly, p.kind == colour) << c;
  }
  EXPECT_TRUE(b.board.piece(40).needRemove);
  EXPECT_EQ(b.events.swirls, std::vector<int>{40});
}

TEST(BoardCore, NoCombinationStartsWhileKingConversionsArePending) {
  CoreBoard b(Bottom({}), {{40, 1}, {41, 2}});
  ASSERT_EQ(TrySwap(b.board, 40, 41), SwapResult::Specials);
  b.board.pending.push_back({b.board.piece(60).id, DisplayBomb});
  EXPECT_FALSE(CheckSpecialSwap(b.ctx));
  EXPECT_TRUE(Marked(b.board).empty());
  b.board.pending.clear();
  EXPECT_TRUE(CheckSpecialSwap(b.ctx));
  EXPECT_EQ(Marked(b.board).size(), 17u);
}

// ---- A whole move

TEST(BoardCore, SettledMoveIsTheSameForTheSameSeeds) {
  auto play = [] {
    std::mt19937 colours(5);
    srand48(5);
    BoardModel board;
    Recorder events;
    BoardContext ctx{board, events, [&](const BoardModel&, int) { return static_cast<int>(colours() % 5); }};
    BoardLayout layout;
    layout.colourCount = 5;
    for (int c = 72; c < 81; ++c) layout.spawns.push_back(c);
    EXPECT_TRUE(BuildBoard(ctx, layout));
    // The first swap the hint's search would make: a piece with its left or lower neighbour.
    for (int c = 0; c < 81; ++c) {
      const int left = ColOf(c) > 0 ? c - 1 : -1, below = RowOf(c) > 0 ? c - 9 : -1;
      for (int n : {left, below}) {
        if (n < 0 || !CheckSwap(board, c, n)) continue;
        EXPECT_EQ(TrySwap(board, c, n), SwapResult::Run);
        const int passes = SettleBoard(ctx);
        EXPECT_GE(passes, 1);
        EXPECT_TRUE(IsStableStructure(board));
        return std::make_pair(board, events.points());
      }
    }
    return std::make_pair(board, 0);
  };
  const auto [first, firstPoints] = play();
  const auto [second, secondPoints] = play();
  EXPECT_GT(firstPoints, 0);
  EXPECT_EQ(firstPoints, secondPoints);
  for (int c = 0; c < 81; ++c) {
    EXPECT_EQ(first.piece(c).kind, second.piece(c).kind) << c;
    EXPECT_EQ(first.piece(c).mode, second.piece(c).mode) << c;
  }
}

}  // namespace
