#pragma once
// The layout store's fields of one layout, gathered into the board's plain layout record.
#include "board/core/BoardModel.h"

// Every field of layout `id` as MatrixData answers it (cells off the board already dropped).
BoardLayout ReadBoardLayout(int id);
