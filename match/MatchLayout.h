#pragma once
// The match board's layout: the layout store's fields (in a live match read from the server's
// board record, cells off the board already dropped), with the colour count the match accepts.
#include "board/core/BoardModel.h"

// The colour counts a match board takes from its record: 2 to 8 (7 and 8 bring kings' kind 6
// and gift boxes, kind 7, among the new pieces).
constexpr bool IsMatchColourCount(int n) { return n >= 2 && n <= 8; }

// Layout `id` as the layout store answers it. A "dw_sum" outside 2 to 8 keeps `currentColours`
// (the count the match's layout file set), and says so in the log.
BoardLayout ReadMatchLayout(int id, int currentColours);
