#pragma once
// What the hammer and the magic wand do to the board (the brush is the reshuffle's single draw,
// ReshuffleEliment).
#include "board/core/BoardModel.h"

// An armed hammer's touch finds something on this cell: snow, ice or a piece.
bool HammerCanHit(const BoardModel& board, int cell);
// The hammer at `cell`, one layer at a time: a lock opens (the board needs a refill when the
// freed piece has room to move on), else a snow layer is registered for the next pass, else an
// ice layer breaks, else the piece is marked for the next pass (a king fires for a random colour
// of the level). True when the use counts.
bool HammerHit(BoardContext& ctx, int cell);

// The wand's gesture from its start to its end point (absolute differences, in points): a tap
// under 15 points both ways makes a bomb, a stroke wider than high a row clearer, anything else
// a column clearer.
int MagicWandKind(float dx, float dy);
// The wand may start on this cell: it holds a piece without a lock.
bool MagicWandCanTouch(const BoardModel& board, int cell);
// The wand turns the piece at `cell` (not special, not locked, no snow) into `mode` (2, 3 or 4),
// with its sound. True when the use counts; nothing changes otherwise.
bool MagicWandSwap(BoardContext& ctx, int cell, int mode);
