#pragma once
// What the hammer and the magic wand do to the board.
#include "board/core/BoardModel.h"

// The hammer at `cell`: a lock opens, else a snow layer, else an ice layer, else the piece is
// marked (a king fires for a random colour). True when the use counts.
bool HammerHit(BoardContext& ctx, int cell);
// The wand turns the normal piece at `cell` into `mode` (2, 3 or 4). True when the use counts.
bool MagicWandSwap(BoardContext& ctx, int cell, int mode);
