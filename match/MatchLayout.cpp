/*
 * Reads a stored board layout and swaps a colour count the match does not take for the caller's
 * current one.
 */
#include "match/MatchLayout.h"

#include "board/BoardLayoutStore.h"
#include "engine/base/Log.h"

BoardLayout ReadMatchLayout(int id, int currentColours) {
  BoardLayout layout = ReadBoardLayout(id);
  if (!IsMatchColourCount(layout.colourCount)) {
    engine::log("CAdMode::initMatrixGrid() dw_sum %d is no colour count, keeping %d", layout.colourCount, currentColours);
    layout.colourCount = currentColours;
  }
  return layout;
}
