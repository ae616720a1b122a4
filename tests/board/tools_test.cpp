// The hammer and the magic wand on the node-free board.
#include <gtest/gtest.h>

#include "board/core/Tools.h"
#include "board/RuleBoard.h"
#include "ui/Muisc.h"

using namespace board_testing;

namespace {

// Each case lays its obstacles on a fresh board and strikes once, so the expected values show
// which layer takes the blow and that the layers under it stay. With a lock over two layers of
// ice, the lock opens, the ice is still 2 and the piece is not marked.
TEST(Tools, TheHammerTakesALockThenSnowThenIceThenThePiece) {
  struct Case {
    const char* name;
    bool piece, locked;
    int snow, ice;
    bool counts;
    // What is left after one blow.
    bool pieceLeaving, lockedAfter;
    int snowHits, iceAfter;
  };
  const Case cases[] = {
      {"a locked piece on ice loses only its lock", true, true, 0, 2, true, false, false, 0, 2},
      {"snow is registered for the next pass", false, false, 2, 1, true, false, false, 1, 1},
      {"ice loses a layer and its piece stays", true, false, 0, 2, true, false, false, 0, 1},
      {"a plain piece is marked", true, false, 0, 0, true, true, false, 0, 0},
      {"an empty cell is a miss", false, false, 0, 0, false, false, false, 0, 0},
  };
  for (const Case& k : cases) {
    RuleBoard b(Background());
    const int cell = Cell(4, 4);
    if (!k.piece) b.board.takePiece(cell);
    if (k.locked) b.Lock(cell);
    b.Snow(cell, k.snow);
    b.Ice(cell, k.ice);
    // Asked before the blow, while the board is still untouched, because the hit changes what the
    // answer depends on. Both calls must agree with the same expected value.
    EXPECT_EQ(HammerCanHit(b.board, cell), k.counts) << k.name;
    BoardContext ctx = b.ctx();
    EXPECT_EQ(HammerHit(ctx, cell), k.counts) << k.name;
    // The hasPiece check comes first so that the cases without a piece compare as false here and
    // in the lock check below.
    EXPECT_EQ(b.board.hasPiece(cell) && b.board.piece(cell).needRemove, k.pieceLeaving) << k.name;
    EXPECT_EQ(b.board.hasPiece(cell) && b.board.piece(cell).locked, k.lockedAfter) << k.name;
    EXPECT_EQ(HasCell(b.board.snowHits, cell) ? 1 : 0, k.snowHits) << k.name;
    EXPECT_EQ(b.board.cells[cell].snow, k.snow) << k.name;  // snow goes in the pass, not now
    EXPECT_EQ(b.board.cells[cell].ice, k.iceAfter) << k.name;
  }
  // A hole with no piece and an index off the board, -1, are both refused as misses.
  RuleBoard b(Background());
  b.board.cells[Cell(0, 0)].hole = true;
  b.board.takePiece(Cell(0, 0));
  BoardContext ctx = b.ctx();
  EXPECT_FALSE(HammerCanHit(b.board, Cell(0, 0)));
  EXPECT_FALSE(HammerHit(ctx, Cell(0, 0)));
  EXPECT_FALSE(HammerHit(ctx, -1));
}

// Both halves open the same lock; only the gap differs. On the full board the freed piece has
// nowhere to go, so no refill is requested, though the lock still scores 30.
TEST(Tools, AnOpenedLockNeedsARefillOnlyWhenItsPieceHasRoomToMove) {
  RuleBoard full(Background());
  full.Lock(Cell(4, 4));
  BoardContext a = full.ctx();
  EXPECT_TRUE(HammerHit(a, Cell(4, 4)));
  EXPECT_FALSE(full.board.needRefill);
  EXPECT_EQ(full.events.points(), 30);

  RuleBoard room(Background());
  room.Lock(Cell(4, 4));
  // Row 0 is the bottom row, so this empties the cell diagonally below the locked piece: a gap
  // straight beneath is not required for a refill.
  room.board.takePiece(Cell(3, 5));
  BoardContext b = room.ctx();
  EXPECT_TRUE(HammerHit(b, Cell(4, 4)));
  EXPECT_TRUE(room.board.needRefill);
}

TEST(Tools, AHammeredKingFiresForARandomColourOfTheLevel) {
  RuleBoard b(Background(), 21);
  const int king = Cell(4, 4);
  b.board.piece(king).kind = kKingKind;
  b.Mode(king, DisplayKing);
  // The draw is made here first to learn the colour, then the generator is reseeded so that the
  // hammer draws the same number. Another draw between the second seeding and the hit would make
  // the expected colour wrong.
  srand48(21);
  const int colour = static_cast<int>(lrand48() % 6);
  srand48(21);
  BoardContext ctx = b.ctx();
  EXPECT_TRUE(HammerHit(ctx, king));
  EXPECT_TRUE(b.board.piece(king).needRemove);
  for (int cell = 0; cell < kBoardCells; ++cell) {
    const BoardPiece& p = b.board.piece(cell);
    // The equality checks both directions: pieces of the drawn colour must be marked, and pieces
    // of other colours must not be.
    EXPECT_TRUE(cell == king || !p.exists() || p.needRemove == (p.kind == colour)) << cell;
  }
}

// Offsets of 14 on both axes still give a bomb, while 15 on one axis is enough for a line. The
// longer axis then decides, sideways for a row and upright for a column; the tie at 20,20 goes to
// the column.
TEST(Tools, TheWandsGestureChoosesTheSpecial) {
  struct Case {
    float dx, dy;
    int kind;
  };
  const Case cases[] = {
      {0, 0, DisplayBomb},          {14, 14, DisplayBomb},          {15, 0, DisplayRowClearer},
      {40, 10, DisplayRowClearer},  {10, 40, DisplayColumnClearer}, {20, 20, DisplayColumnClearer},
      {0, 15, DisplayColumnClearer},
  };
  for (const Case& k : cases) EXPECT_EQ(MagicWandKind(k.dx, k.dy), k.kind) << k.dx << "," << k.dy;
}

TEST(Tools, TheWandTurnsOnlyAFreeOrdinaryPieceAndSaysSo) {
  struct Case {
    const char* name;
    int mode;
    bool locked;
    int wand;
    bool counts;
    int sound;
  };
  const Case cases[] = {
      {"a bomb from a plain piece", DisplayNormal, false, DisplayBomb, true, kMusicFormBomb},
      {"a row clearer", DisplayNormal, false, DisplayRowClearer, true, kMusicFormLine},
      {"a column clearer from a highlighted piece", DisplayHighlighted, false, DisplayColumnClearer, true, kMusicFormLine},
      {"a special stays", DisplayRowClearer, false, DisplayBomb, false, -1},
      {"a king stays", DisplayKing, false, DisplayBomb, false, -1},
      {"a locked piece stays", DisplayNormal, true, DisplayBomb, false, -1},
  };
  for (const Case& k : cases) {
    RuleBoard b(Background());
    const int cell = Cell(2, 2);
    b.Mode(cell, k.mode);
    if (k.locked) b.Lock(cell);
    BoardContext ctx = b.ctx();
    EXPECT_EQ(MagicWandSwap(ctx, cell, k.wand), k.counts) << k.name;
    // A refused wand must leave the mode as it was, so the expected mode falls back to the
    // starting one.
    EXPECT_EQ(b.board.piece(cell).mode, k.counts ? k.wand : k.mode) << k.name;
    // The whole list is compared: a change makes exactly one sound, and a refusal makes none.
    EXPECT_EQ(b.events.ruleSounds, k.sound < 0 ? std::vector<int>{} : std::vector<int>{k.sound}) << k.name;
    EXPECT_FALSE(b.board.piece(cell).needRemove) << k.name;  // the new special waits on the board
  }
  RuleBoard empty(Background());
  empty.board.takePiece(Cell(2, 2));
  BoardContext ctx = empty.ctx();
  EXPECT_FALSE(MagicWandCanTouch(empty.board, Cell(2, 2)));
  EXPECT_FALSE(MagicWandSwap(ctx, Cell(2, 2), DisplayBomb));
}

}  // namespace
