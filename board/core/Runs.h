#pragma once
// Runs of one colour: how they are collected from a piece, and the two whole-board questions
// the driver asks (is a run ready, is the board still).
#include <array>
#include <cstdint>
#include <utility>

#include "board/core/BoardModel.h"

// A run in collection order: the starting piece, then its extensions one way, then the other.
// The order decides where a special lands. At most a whole row or column.
struct RunList {
  std::array<int8_t, kBoardColumns> cells{};
  int size = 0;

  void push(int cell) { cells[size++] = static_cast<int8_t>(cell); }
  int operator[](int i) const { return cells[i]; }
  const int8_t* begin() const { return cells.data(); }
  const int8_t* end() const { return cells.data() + size; }
  bool contains(int cell) const {
    for (int i = 0; i < size; ++i)
      if (cells[i] == cell) return true;
    return false;
  }
  void erase(int i) {
    for (int j = i + 1; j < size; ++j) cells[j - 1] = cells[j];
    --size;
  }
  void reverse() {
    for (int i = 0, j = size - 1; i < j; ++i, --j) std::swap(cells[i], cells[j]);
  }
};

// The horizontal run through the piece at `cell`: the piece, then each extending piece to its
// left, then to its right. A piece extends the run when it has the same kind and is neither
// marked to leave nor protected; an empty cell, another kind or a marked piece ends the walk.
RunList ColRun(const BoardModel& board, int cell);
// The vertical run: the piece, then down, then up.
RunList RowRun(const BoardModel& board, int cell);
// The horizontal run when it has 3 or more pieces, else the vertical run (which may be short).
RunList FirstRun(const BoardModel& board, int cell);
// The first run of 3 or more that crosses `first` at one of its members (in list order), its
// crossing member first; empty when there is none or `first` is neither a row nor a column.
RunList CrossRun(const BoardModel& board, const RunList& first);
// The first two members share a row.
bool IsHorizontalRun(const RunList& run);

// A piece other than a king (or a gift box the rules keep out of runs) has a run of 3 or more:
// the board will explode by itself.
bool IsAutoExplode(const BoardModel& board);
// No piece is marked to leave and no run of 3 or more stands (kings and gift boxes aside).
bool IsStableStructure(const BoardModel& board);
// Every piece that stands in a horizontal or vertical run of 3 or more of its kind (marked and
// protected pieces neither count nor extend; gift boxes the rules keep out of runs neither).
// Used to skip pieces that cannot seed a run.
CellMask RunMembers(const BoardModel& board);
