#pragma once
// The board as plain values: the cells with their obstacles, the pieces with their looks and the
// marks of a run pass, the dividers, and the little state the rules keep between calls (the swap
// pair, the pending king conversions, the snow hits of a pass, the cascade count).
//
// This is the one copy of the board's state. The sprites of the single-level layer and of the
// online match only show it; tests, benchmarks and the match engine use it without any node.
//
//   BoardPiece, BoardCell, BoardDivider   what stands on one cell or edge
//   BoardModel                            the whole board
//   BoardLayout                           a level's layout fields, already parsed and checked
//   ColourSupplier                        where the colours of new pieces come from
//   BoardEvents                           what the rules report while they run (sounds, scores,
//                                         effects), in the order they happen
//   BoardContext                          one call's model, event sink, colour supplier and
//                                         random source
#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "board/core/BoardRules.h"
#include "board/core/BoardTypes.h"

// A set of cells, one bit per cell index (81 of 128 bits used).
using CellMask = unsigned __int128;
constexpr CellMask CellBit(int cell) { return CellMask(1) << cell; }
constexpr bool HasCell(CellMask m, int cell) { return (m >> cell) & 1; }

struct BoardPiece {
  uint16_t id = 0;  // 0: no piece; otherwise unique on this board for the board's whole life
  int8_t kind = 0;  // colour 0 to 5, kKingKind, kGiftBoxKind
  int8_t mode = DisplayNormal;
  bool locked = false;
  // Marks of a run pass.
  bool needRemove = false;      // leaves the board when the pass ends; ends every run reaching it
  bool ignoreCheck = false;     // protected for the rest of the pass: no seed, no mark, ends runs
  bool horizontalSign = false;  // member of the horizontal run of an L or T
  bool verticalSign = false;    // member of the vertical run of an L or T
  bool blowFly = false;         // flies into the king at flyCell instead of shrinking
  int8_t flyCell = -1;
  int8_t flyDelay = 0;          // index within its run: staggers the goal fly-out
  // The piece runs a movement of its own (the layer's actions; never set without nodes): it is
  // no run seed and takes part in no swap combination until it rests.
  bool busy = false;

  bool exists() const { return id != 0; }
};

// Changes a piece's look the way its sprite does: a line clearer or bomb never turns back into a
// normal or highlighted piece, a king asked to be normal stays a king, and mode 5 makes a king.
inline void SetPieceMode(BoardPiece& p, int mode) {
  if (IsFiringSpecial(p.mode) && (mode == DisplayNormal || mode == DisplayHighlighted)) return;
  if (mode == DisplayNormal && p.kind == kKingKind) {
    p.mode = DisplayKing;
    return;
  }
  p.mode = static_cast<int8_t>(mode);
  if (mode == DisplayKing) p.kind = kKingKind;
}

struct BoardCell {
  bool hole = false;   // the cell does not exist on this board
  bool spawn = false;  // new pieces enter the board here
  int8_t ice = 0;      // ice layers under the piece
  int8_t snow = 0;     // snow layers; a snowy cell holds no piece
  int8_t inEddy = 0;   // portal id whose entrance this cell is; 0 none
  int8_t outEddy = 0;  // portal id whose exit this cell is; 0 none
};

// A divider on the common edge of two orthogonally neighbouring cells, in the layout's order.
struct BoardDivider {
  int8_t first = 0;
  int8_t second = 0;
  int8_t mode = LineVine;
  int scoreTag() const { return DividerScoreTag(mode); }
  bool joins(int a, int b) const { return (first == a && second == b) || (first == b && second == a); }
};

// A piece a king + special combination is turning into a special: it fires as `mode` when the
// conversions are over. The king itself is listed first with its own mode.
struct PendingSpecial {
  uint16_t id = 0;
  int8_t mode = DisplayNormal;
};

// Where an event happens: a cell's centre, or the midpoint of two cells (a divider).
struct BoardPoint {
  int cell = -1;
  int other = -1;
};

struct BoardModel {
  std::array<BoardCell, kBoardCells> cells{};
  std::array<BoardPiece, kBoardCells> pieces{};
  std::vector<BoardDivider> dividers;
  int colourCount = 6;  // colours new pieces and re-rolls are drawn from (1 to 8)
  BoardRules rules;     // what the board is played under: a level's unless a match says so

  // The swap pair: the piece grabbed or tapped first and the neighbour it was swapped with
  // (0: none). Kept until a combination is handled or a removed piece leaves the board.
  uint16_t firstId = 0;
  uint16_t secondId = 0;
  bool verticalSwap = true;  // the last swap went up or down: a line special made by it clears columns

  std::vector<PendingSpecial> pending;  // king + special conversions waiting to fire together
  CellMask snowHits = 0;                // cells that lose one snow layer when the pass ends
  int cascade = 0;                      // run passes that found runs since the player last grabbed a piece
  int bombsRemoved = 0;                 // removed bombs not yet heard (the bomb sound monitor)
  bool needRefill = false;              // pieces left the board or a cell opened up
  bool noVineCut = true;                // no vine was cut since the end of the last move

  uint16_t lastPieceId = 0;

  // ---- Pieces
  BoardPiece& piece(int cell) { return pieces[cell]; }
  const BoardPiece& piece(int cell) const { return pieces[cell]; }
  bool hasPiece(int cell) const { return IsBoardCell(cell) && pieces[cell].exists(); }
  // The piece at (row, col), or null off the board or on an empty cell.
  BoardPiece* pieceAt(int row, int col) {
    const int c = CellAt(row, col);
    return c >= 0 && pieces[c].exists() ? &pieces[c] : nullptr;
  }
  // The cell of the piece with this id, or -1 when it is no longer on the board.
  int cellOf(uint16_t id) const {
    if (id == 0) return -1;
    for (int c = 0; c < kBoardCells; ++c)
      if (pieces[c].id == id) return c;
    return -1;
  }
  // Puts a new piece of `kind` on an empty cell and returns its id.
  uint16_t addPiece(int cell, int kind) {
    BoardPiece p;
    p.id = ++lastPieceId;
    p.kind = static_cast<int8_t>(kind);
    pieces[cell] = p;
    return p.id;
  }
  // Takes the piece off its cell (the end of its removal).
  void takePiece(int cell) { pieces[cell] = BoardPiece{}; }
  // Moves a piece to an empty cell.
  void movePiece(int from, int to) {
    pieces[to] = pieces[from];
    pieces[from] = BoardPiece{};
  }
  void exchangePieces(int a, int b) { std::swap(pieces[a], pieces[b]); }

  // ---- Cells
  // A cell that exists: on the board and not a hole.
  bool isCell(int cell) const { return IsBoardCell(cell) && !cells[cell].hole; }
  // The cell exists, has no snow and holds no piece.
  bool isEmpty(int cell) const { return isCell(cell) && cells[cell].snow == 0 && !pieces[cell].exists(); }
  // The piece is a gift box the rules keep out of touches, swaps, runs and searches.
  bool isGiftBox(const BoardPiece& p) const { return rules.giftBoxes && p.kind == kGiftBoxKind; }

  // ---- Dividers
  // The index of the divider on the common edge of two existing neighbouring cells, or -1.
  int dividerBetween(int a, int b) const {
    if (!isCell(a) || !isCell(b) || CellDistance(a, b) != 1) return -1;
    for (size_t i = 0; i < dividers.size(); ++i)
      if (dividers[i].joins(a, b)) return static_cast<int>(i);
    return -1;
  }
};

// A level's layout, parsed at the edge: every cell index is on the board. Pairs, colour and
// special values are as written: the set-up keeps only pairs of existing neighbours and skips
// values outside their range.
struct BoardLayout {
  std::vector<int> holes;   // "invalid"
  std::vector<int> locks;   // "lock"
  std::vector<int> spawns;  // "create"
  std::vector<int> ice;     // "ice", with iceLayers each
  std::vector<int> snow;    // "snow", with snowLayers each
  std::vector<int> empty;   // "empty": existing cells that start without a piece
  int iceLayers = 0;        // "ice_sum"
  int snowLayers = 0;       // "snow_sum"
  std::vector<std::pair<int, int>> vines;        // "cane"
  std::vector<std::pair<int, int>> motherVines;  // "m_cane"
  std::vector<std::pair<int, int>> sonVines;     // "z_cane"
  std::map<int, int> portals;   // "eddy": entrance -> exit
  std::map<int, int> colours;   // "g_map": cell -> 1 to 6 (colour 0 to 5)
  std::map<int, int> specials;  // "effect": cell -> 1 to 5 (display mode 2 to 6)
  int colourCount = 0;          // "dw_sum"; 0 keeps the board's current count
  int steps = 0;                // "step"
};

// The colour of a new piece for a cell. The single-level board draws it from the engine's random
// source; a test fixes it; the online match adds its own draws through the same hook.
using ColourSupplier = std::function<int(const BoardModel& board, int cell)>;

// The rules' own random draws (line direction of a cascade special, the colour a king fires for,
// re-rolls): the process's 48-bit generator unless a caller brings its own.
using BoardRandom = long (*)();

// What the rules report while they run, in the order it happens. The single-level layer turns
// these into sounds, flying numbers, beams and explosions; a test records them. Calls are made
// in the middle of a rule: a receiver may read the board but must not change it.
class BoardEvents {
 public:
  virtual ~BoardEvents() = default;
  // A scoring event (ScoreTag) at a point.
  virtual void OnScore(int tag, BoardPoint at) {}
  // A board sound (MusicEnum), to be played through the board's sound blocks.
  virtual void OnSound(int music) {}
  // The phone should vibrate (when the player allows it).
  virtual void OnVibrate() {}
  // A row (vertical false) or column beam shown from a cell.
  virtual void OnLineBeam(int cell, bool vertical) {}
  // A bomb fired at a cell: its explosion picture.
  virtual void OnBombBlast(int cell) {}
  // A king fired or combined at a cell: its cyclone and absorb swirls.
  virtual void OnKingSwirl(int cell) {}
  // A special was made, or a piece changed its look or kind (a king made, a lock opened).
  virtual void OnPieceChanged(int cell) {}
  // A marked piece starts leaving the board: it shrinks, or flies into its king. It stays on its
  // cell (needRemove set) until the caller takes it off at the end of its removal.
  virtual void OnPieceLeaving(int cell) {}
  // An obstacle was cleared: ScoreTag 4 to 9, for the level's goals.
  virtual void OnObstacleGoal(int scoreTag, BoardPoint at) {}
  virtual void OnLockOpened(int cell) {}
  virtual void OnIceBroken(int cell) {}
  virtual void OnSnowCleared(int cell) {}
  // A divider leaves the board: cut by a line clear along its line (`byLineClear`), or a son
  // vine cut by the removal of a piece beside it. Its breaking animation differs.
  virtual void OnDividerCut(const BoardDivider& divider, bool byLineClear) {}
  virtual void OnDividerPlaced(const BoardDivider& divider) {}
  // A king + special combination turns the piece at `cell` into `mode`, the order-th of its
  // conversions (1, 2, ...), starting from the king at `kingCell`.
  virtual void OnKingConversion(int kingCell, int cell, int mode, int order) {}
};

// The cell of the piece a board layer shows over the centre of `cell` (-1: none), for the rules
// that find pieces by position (BoardRules::bandByPosition).
using PieceLocator = std::function<int(int cell)>;

// One rule call's surroundings.
struct BoardContext {
  BoardModel& board;
  BoardEvents& events;
  ColourSupplier colours;           // needed by the set-up and the refill only
  BoardRandom draw = ::lrand48;
  PieceLocator locate = nullptr;    // null: pieces are found on their cells
};
