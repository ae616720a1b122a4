/*
 * Copies one layout out of the MatrixData store into a BoardLayout, asking for every field with
 * the same id. The three vine lists go through Pairs first, which turns the store's own pair type
 * into plain integer pairs; the other answers are assigned as they come.
 */
#include "board/BoardLayoutStore.h"

#include "board/MatrixData.h"

namespace {

// Keeps the list's order and any duplicates; an empty list gives an empty vector.
std::vector<std::pair<int, int>> Pairs(const std::list<_PairNum>& list) {
  std::vector<std::pair<int, int>> out;
  for (const _PairNum& p : list) out.emplace_back(p.first, p.second);
  return out;
}

}  // namespace

BoardLayout ReadBoardLayout(int id) {
  const MatrixData* store = MatrixData::sharedMatrix();
  BoardLayout layout;
  layout.holes = store->getInvalidGrid(id);
  layout.locks = store->getLockGrid(id);
  layout.spawns = store->getCreateGrid(id);
  layout.ice = store->getIceGrid(id);
  layout.snow = store->getSnowGrid(id);
  layout.empty = store->getEmptyGrid(id);
  layout.iceLayers = store->getIceSum(id);
  layout.snowLayers = store->getSnowSum(id);
  layout.vines = Pairs(store->getCaneGrid(id));
  layout.motherVines = Pairs(store->getMomCaneGrid(id));
  layout.sonVines = Pairs(store->getSonCaneGrid(id));
  layout.portals = store->getEddyGrid(id);
  layout.colours = store->getAnimalMatrix(id);
  layout.specials = store->getAnimalEffect(id);
  layout.colourCount = store->getAnimalSum(id);
  layout.steps = store->getStepSum(id);
  return layout;
}
