#pragma once
// Refilling the board after removals: pieces fall straight down, spawn cells make new ones, and
// the cells nothing reaches from above are filled by diagonal slides.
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
  bool diagonal = false;            // a slide of the diagonal phase
  std::vector<int8_t> path;         // a slide's one-cell steps, nearest the piece first:
                                    // 0 straight down, 1 down-left, 2 down-right
};

// The vertical phase: in every column the pieces above empty cells fall and spawn cells make new
// pieces (colours from the supplier). Reports every movement in the order it starts.
void FillVerticalVacances(BoardContext& ctx, std::vector<RefillMove>& out);
// One full scan of the diagonal phase: fills at most one empty cell (a slide, or a new piece on
// an empty spawn cell). False when no empty cell can be served.
bool FillSpecialVacancies(BoardContext& ctx, RefillMove& out);
// After the hammer opened the lock at `cell`: may the freed piece move on (0 no; 1 down,
// 2 down-left, 3 down-right, 4 through its portal)?
int CheckSpecialFill(const BoardModel& board, int cell);
