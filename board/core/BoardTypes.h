#pragma once
// The board's shared vocabulary: geometry, piece kinds and looks, divider and cover kinds, and the
// scoring events. Plain values only: the rules, the sprites and the online match all use these.
#include <cstdint>

// ---- Geometry: 9 columns by 9 rows, cell index = row * 9 + column, row 0 at the bottom.
constexpr int kBoardColumns = 9;
constexpr int kBoardRows = 9;
constexpr int kBoardCells = kBoardColumns * kBoardRows;

constexpr bool IsBoardCell(int index) { return index >= 0 && index < kBoardCells; }
constexpr bool IsOnBoard(int row, int col) { return row >= 0 && row < kBoardRows && col >= 0 && col < kBoardColumns; }
constexpr int CellIndex(int row, int col) { return row * kBoardColumns + col; }
constexpr int RowOf(int cell) { return cell / kBoardColumns; }
constexpr int ColOf(int cell) { return cell % kBoardColumns; }
// The cell at (row, col), or -1 off the board: a neighbour never wraps into the next row.
constexpr int CellAt(int row, int col) { return IsOnBoard(row, col) ? CellIndex(row, col) : -1; }
// |row difference| + |column difference|.
constexpr int CellDistance(int a, int b) {
  const int dr = RowOf(a) - RowOf(b), dc = ColOf(a) - ColOf(b);
  return (dr < 0 ? -dr : dr) + (dc < 0 ? -dc : dc);
}
constexpr bool AreNeighbours(int a, int b) { return IsBoardCell(a) && IsBoardCell(b) && CellDistance(a, b) == 1; }

// ---- Piece kinds: colours 0 to 5, then these two.
constexpr int kKingKind = 6;
constexpr int kGiftBoxKind = 7;

// The special look of a piece.
enum DisplayMode {
  DisplayNormal = 0,
  DisplayHighlighted = 1,
  DisplayColumnClearer = 2,
  DisplayRowClearer = 3,
  DisplayBomb = 4,
  DisplayKing = 5,
  DisplayPlain = 6,  // a layout's starting special 5: no look at all, and no special to the rules
};

constexpr bool IsLineClearer(int mode) { return mode == DisplayColumnClearer || mode == DisplayRowClearer; }
// Column clearer, row clearer or bomb: the specials that fire a pattern of their own.
constexpr bool IsFiringSpecial(int mode) { return mode >= DisplayColumnClearer && mode <= DisplayBomb; }
// The four real specials (2 to 5). Highlighted and plain pieces swap and combine like normal ones.
constexpr bool IsRealSpecial(int mode) { return mode >= DisplayColumnClearer && mode <= DisplayKing; }

// The kind of a divider on the edge between two cells.
enum LineMode {
  LineVine = 0,
  LineMotherVine = 1,
  LineSonVine = 2,
  LineRope = 3,
};

enum FloatMode {
  FloatIce = 0,
  FloatSnow = 1,
};

// Layer pictures exist for 1 to 3 layers; counts from layouts are kept in that range.
constexpr int kMaxCoverLayers = 3;

// The ten scoring events; 4 to 9 also name the obstacle goals.
enum ScoreTag {
  ScorePieceRemoved = 0,
  ScoreLineMade = 1,
  ScoreBombMade = 2,
  ScoreKingMade = 3,
  ScoreLockOpened = 4,
  ScoreVineCut = 5,
  ScoreMotherVineCut = 6,
  ScoreSonVineCut = 7,
  ScoreIceBroken = 8,
  ScoreSnowCleared = 9,
};

// Points of a scoring event; 0 for a tag outside 0 to 9.
constexpr int ScoreOfTag(int tag) {
  constexpr int8_t kPoints[10] = {10, 30, 50, 100, 30, 40, 50, 15, 20, 25};
  return tag >= 0 && tag < 10 ? kPoints[tag] : 0;
}

// The ScoreTag a divider's removal scores: 6 a mother vine, 7 a son vine or rope, 5 anything else.
constexpr int DividerScoreTag(int mode) {
  return mode == LineMotherVine ? ScoreMotherVineCut : (mode == LineSonVine || mode == LineRope) ? ScoreSonVineCut : ScoreVineCut;
}
