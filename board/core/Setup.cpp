/*
 * Builds a board in steps that rely on each other: BuildCells lays down cells and obstacles,
 * BuildPieces fills the cells left free and applies the layout's fixed pieces, and
 * RerollUntilPlayable recolours until the board can be played. Holes, snow and the colour count
 * must be set before the pieces, because the later steps read them. PutDivider and PairEddy add
 * single obstacles and refuse pairs that do not fit.
 */
#include "board/core/Setup.h"

#include <algorithm>
#include <array>

#include "board/core/Hint.h"
#include "board/core/Runs.h"

bool CheckWhetherGrowVine(const BoardModel& board, int a, int b) {
  return board.isCell(a) && board.isCell(b) && CellDistance(a, b) == 1 && board.dividerBetween(a, b) < 0;
}

int PutDivider(BoardContext& ctx, int a, int b, LineMode mode) {
  BoardModel& board = ctx.board;
  if (!CheckWhetherGrowVine(board, a, b)) return -1;
  board.dividers.push_back({static_cast<int8_t>(a), static_cast<int8_t>(b), static_cast<int8_t>(mode)});
  ctx.events.OnDividerPlaced(board.dividers.back());
  return static_cast<int>(board.dividers.size()) - 1;
}

bool PairEddy(BoardModel& board, int entrance, int exit) {
  if (entrance == exit || !board.isCell(entrance) || !board.isCell(exit)) return false;
  int id = 0;
  // The new id is one above the highest entrance id: with 1 and 2 in use the pair gets 3. 0 is
  // left to mean no portal.
  for (const BoardCell& cell : board.cells) id = std::max<int>(id, cell.inEddy);
  ++id;
  // A cell carries one portal mark: becoming an entrance ends being an exit, and the other way.
  board.cells[entrance].outEddy = 0;
  board.cells[entrance].inEddy = static_cast<int8_t>(id);
  board.cells[exit].inEddy = 0;
  board.cells[exit].outEddy = static_cast<int8_t>(id);
  return true;
}

void BuildCells(BoardContext& ctx, const BoardLayout& layout) {
  BoardModel& board = ctx.board;
  board.cells = {};
  board.dividers.clear();
  // Holes come first: this replaces the whole cell record, and the divider and portal steps refuse
  // holes.
  for (int cell : layout.holes) board.cells[cell] = BoardCell{.hole = true};
  const std::pair<const std::vector<std::pair<int, int>>*, LineMode> lines[] = {
      {&layout.vines, LineVine}, {&layout.motherVines, LineMotherVine}, {&layout.sonVines, LineSonVine}};
  // An edge holds one divider, so where the lists overlap a vine wins over a mother vine, and that
  // over a son vine.
  for (const auto& [pairs, mode] : lines)
    for (const auto& [a, b] : *pairs) PutDivider(ctx, a, b, mode);
  for (const auto& [entrance, exit] : layout.portals) PairEddy(board, entrance, exit);
  for (int cell : layout.spawns) board.cells[cell].spawn = true;
  // A layer count below 1 covers nothing: no record and no cover picture.
  const int8_t ice = static_cast<int8_t>(std::min(layout.iceLayers, kMaxCoverLayers));
  const int8_t snow = static_cast<int8_t>(std::min(layout.snowLayers, kMaxCoverLayers));
  if (ice >= 1)
    for (int cell : layout.ice)
      if (!board.cells[cell].hole) board.cells[cell].ice = ice;
  if (snow >= 1)
    for (int cell : layout.snow)
      if (!board.cells[cell].hole) board.cells[cell].snow = snow;
  // No colour count reads as seven, as the layout store answers it.
  board.colourCount = layout.colourCount <= 0 ? 7 : std::min(layout.colourCount, 8);
}

void BuildPieces(BoardContext& ctx, const BoardLayout& layout) {
  BoardModel& board = ctx.board;
  board.pieces = {};
  for (int cell = 0; cell < kBoardCells; ++cell)
    if (!board.cells[cell].hole && board.cells[cell].snow == 0) board.addPiece(cell, ctx.colours(board, cell));
  for (const auto& [cell, value] : layout.colours) {
    // Layout colours count from 1: with four colours, value 4 becomes kind 3, while value 5 is
    // skipped and the supplied colour stays.
    if (!board.hasPiece(cell) || value < 1 || value > 6 || value - 1 >= board.colourCount) continue;
    BoardPiece& p = board.piece(cell);
    p.kind = static_cast<int8_t>(value - 1);
    p.mode = DisplayNormal;
  }
  // Comes after the colours, whose loop resets the mode to normal; values 1 to 5 become modes 2 to
  // 6.
  for (const auto& [cell, value] : layout.specials)
    if (board.hasPiece(cell) && value >= 1 && value <= 5) SetPieceMode(board.piece(cell), value + 1);
  for (int cell : layout.empty)
    if (board.hasPiece(cell)) board.takePiece(cell);
  for (int cell : layout.locks)
    if (board.hasPiece(cell)) board.piece(cell).locked = true;
}

// Takes one draw per recoloured piece in index order, locked pieces included. The colour count
// must not be 0, which BuildCells ensures.
void UpdateImgIndex(BoardContext& ctx) {
  for (BoardPiece& p : ctx.board.pieces)
    if (p.exists() && p.mode < DisplayColumnClearer) p.kind = static_cast<int8_t>(ctx.draw() % ctx.board.colourCount);
}

int RerollUntilPlayable(BoardContext& ctx, int maxRounds) {
  BoardModel& board = ctx.board;
  // The last colouring without a ready run: a board kept after the limit must not clear (and
  // score) on its own before the player has touched it.
  std::array<int8_t, kBoardCells> calm{};
  bool haveCalm = false;
  int rounds = 0;
  for (;;) {
    const bool ready = IsAutoExplode(board);
    if (!ready && !IsNeverSwap(board)) return rounds;
    if (!ready) {
      // The kinds are enough to bring this board back, as a re-roll changes nothing else.
      for (int cell = 0; cell < kBoardCells; ++cell) calm[cell] = board.pieces[cell].kind;
      haveCalm = true;
    }
    // Tested after the board is judged, so the last re-roll counts too: with maxRounds 2, up to
    // three boards are looked at.
    if (rounds == maxRounds) break;
    UpdateImgIndex(ctx);
    ++rounds;
  }
  if (haveCalm)
    for (int cell = 0; cell < kBoardCells; ++cell) board.pieces[cell].kind = calm[cell];
  return -1;
}

// 0 rounds means the first board was playable, so it counts as success; on false the board is
// still built and filled.
bool BuildBoard(BoardContext& ctx, const BoardLayout& layout, int maxRounds) {
  BuildCells(ctx, layout);
  BuildPieces(ctx, layout);
  return RerollUntilPlayable(ctx, maxRounds) >= 0;
}
