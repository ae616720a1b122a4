#pragma once
// Refilling the board after removals: pieces fall straight down, spawn cells make new ones, and
// the cells nothing reaches from above are filled by diagonal slides.
//
// The refill runs in two phases. The vertical phase moves every piece that has empty cells
// straight below it and lets every empty spawn cell drop new pieces. Once they have all landed,
// the diagonal phase fills the cells left over one at a time: each full scan finds the first
// empty cell (column by column from the left, bottom row first) and a path up to a piece or a
// spawn cell, straight up before upper-left before upper-right. A slide starts the next scan as
// soon as it starts; a new piece on a spawn cell starts it when it has landed. Portals play no
// part: pieces pass through portal cells like any other.
#include <vector>

#include "board/core/BoardModel.h"

// One movement the refill starts. The board already holds the piece at `to` when it is reported
// (a piece's cell changes when its movement starts, not when it lands).
struct RefillMove {
  uint16_t id = 0;       // the moving piece
  int from = -1;         // the cell it leaves; for a new piece, the spawn cell it enters above
  int to = -1;           // the cell it ends in
  bool created = false;  // a new piece, entering from the cell above `from`
  int order = 0;         // a new piece of a spawn cell: how many of that cell's pieces leave before it
  bool diagonal = false;            // a movement of the diagonal phase
  std::vector<int8_t> path;         // a slide's one-cell steps, nearest the piece first:
                                    // 0 straight down, 1 down-left, 2 down-right
};

// The vertical phase: in every column the pieces above empty cells fall and spawn cells make new
// pieces (colours from the supplier). Reports every movement in the order it starts.
void FillVerticalVacances(BoardContext& ctx, std::vector<RefillMove>& out);
// One full scan of the diagonal phase: fills at most one empty cell (a slide, or a new piece on
// an empty spawn cell). False when no empty cell can be served.
bool FillSpecialVacancies(BoardContext& ctx, RefillMove& out);
// The whole refill at once, as a board without nodes plays it: the vertical phase, then scans
// until none serves a cell. Returns the movements made (appended to `out` when given).
int RefillBoard(BoardContext& ctx, std::vector<RefillMove>* out = nullptr);
// After the hammer opened the lock at `cell`: may the freed piece move on (0 no; 1 down,
// 2 down-left, 3 down-right, 4 through its portal)?
int CheckSpecialFill(const BoardModel& board, int cell);

// ---- Timing: every refill movement runs at 450 points a second along its path.

constexpr float kRefillSpeed = 450.0f;
// A falling piece waits this long before it moves.
constexpr float kFallDelay = 0.001f;
// Between two new pieces of one spawn cell, on top of one cell's fall.
constexpr float kSpawnGap = 0.06f;

struct RefillTiming {
  float delay = 0;          // before the movement starts
  float duration = 0;       // the movement itself
  bool easeIn = false;      // sine-in easing (the new pieces of the vertical phase)
  bool bounce = false;      // ends with the landing bounce
  bool dropSound = false;   // ends with the drop sound (the slides of the diagonal phase)
};
// How a movement plays on a board of cell pitch `pitch` (points).
RefillTiming RefillTimingOf(const RefillMove& move, float pitch);
// The seconds of one slide step (0 straight down, 1 down-left, 2 down-right).
float RefillStepSeconds(int code, float pitch);
// Cells a movement of the vertical phase falls (a new piece starts one cell above its spawn cell).
int RefillFallCells(const RefillMove& move);
