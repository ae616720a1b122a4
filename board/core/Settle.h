#pragma once
// A move played to a still board without any node: what the single-level layer does frame by
// frame, in the same order, with every movement finished at once. For the online match's
// checks, tests and benchmarks.
#include "board/core/BoardModel.h"

// Runs combinations, run passes, removals and refills until nothing is left to do; king
// conversions fire as soon as they are handed out. Returns the run passes that found runs.
int SettleBoard(BoardContext& ctx);
