// Every packaged level can refill every cell it has. The refill brings new pieces in at spawn
// cells only; a piece falls straight down or slides one column sideways around a hole into the
// cell below, and portals carry nothing. So a cell can be refilled when it is a spawn cell or
// when one of the three cells above it (above-left, above, above-right) can be. Holes stay for
// the whole level; locks and snow only hold a refill up until they are cleared.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "board/MatrixData.h"
#include "data/MatchData.h"
#include "data/PlayerData.h"
#include "engine/data/FileUtils.h"

namespace {

// The cells of the level that nothing can refill, in index order.
std::vector<int> cellsNothingRefills(const MatrixData& m, int id) {
  const std::vector<int> holeList = m.getInvalidGrid(id), spawnList = m.getCreateGrid(id);
  const std::set<int> holes(holeList.begin(), holeList.end()), spawns(spawnList.begin(), spawnList.end());
  bool fed[kBoardCells] = {};
  for (int row = kBoardRows - 1; row >= 0; --row) {
    for (int col = 0; col < kBoardColumns; ++col) {
      const int cell = row * kBoardColumns + col;
      if (holes.count(cell)) continue;
      bool fromAbove = false;
      for (int d = -1; d <= 1 && row + 1 < kBoardRows; ++d) {
        const int c = col + d;
        fromAbove = fromAbove || (c >= 0 && c < kBoardColumns && fed[(row + 1) * kBoardColumns + c]);
      }
      fed[cell] = spawns.count(cell) || fromAbove;
    }
  }
  std::vector<int> out;
  for (int cell = 0; cell < kBoardCells; ++cell)
    if (!holes.count(cell) && !fed[cell]) out.push_back(cell);
  return out;
}

class LevelRefill : public testing::Test {
 protected:
  void SetUp() override {
    engine::FileUtils::getInstance()->setSearchPaths({"animal"});
    CPlayerData::Instance()->SetModuelTag(0);
  }
};

TEST_F(LevelRefill, TheCheckFindsCellsUnderARowOfHolesWithoutSpawnCells) {
  // A row of holes across the board with spawn cells only on top: nothing reaches rows 0 to 3.
  // (No comma after the last cell: an empty last piece would read as cell 0.)
  auto row = [](int first, std::vector<int> cols) {
    std::string out;
    for (int col : cols) out += (out.empty() ? "" : ",") + std::to_string(first + col);
    return out;
  };
  _MapData record{};
  CopyFixedText(record.invalid, row(36, {0, 1, 2, 3, 4, 5, 6, 7, 8}).c_str());
  CopyFixedText(record.create, row(72, {0, 1, 2, 3, 4, 5, 6, 7, 8}).c_str());
  MatrixData::sharedMatrix()->SetMapDataForTest(record);
  CPlayerData::Instance()->SetModuelTag(1);
  EXPECT_EQ(cellsNothingRefills(*MatrixData::sharedMatrix(), 0).size(), 36u);
  // One open column in three lets pieces slide into every cell below the row.
  CopyFixedText(record.invalid, row(36, {0, 2, 3, 5, 6, 8}).c_str());
  MatrixData::sharedMatrix()->SetMapDataForTest(record);
  EXPECT_TRUE(cellsNothingRefills(*MatrixData::sharedMatrix(), 0).empty());
  CPlayerData::Instance()->SetModuelTag(0);
}

TEST_F(LevelRefill, EveryCellOfEveryRoadLevelCanBeRefilled) {
  for (int lv = 1; lv <= 51; ++lv) {
    GameInit::shareData()->setInitLv(0, lv);
    const MatrixData& m = *MatrixData::sharedMatrix();
    ASSERT_GT(m.getStepSum(lv), 0) << "no layout map" << lv;
    EXPECT_EQ(cellsNothingRefills(m, lv), std::vector<int>{}) << "map" << lv;
  }
}

TEST_F(LevelRefill, EveryCellOfEveryMatchBoardCanBeRefilled) {
  for (int lv = 0; lv <= 20; ++lv) {
    CPlayerData::Instance()->SetEnterWhichLv(lv);
    GameInit::shareData()->setInitLv(1, lv);
    const MatrixData& m = *MatrixData::sharedMatrix();
    ASSERT_GT(m.getStepSum(lv), 0) << "no layout " << m.layoutKey(lv);
    EXPECT_EQ(cellsNothingRefills(m, lv), std::vector<int>{}) << m.layoutKey(lv);
  }
}

}  // namespace
