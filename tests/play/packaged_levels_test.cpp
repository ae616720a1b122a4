// Every packaged level played by the automatic player on the board rules, with a few seeds: each
// must be won for most seeds, and the road must get harder along its length. The table of
// levels, seeds, moves used and wins is printed with the test's output.
#include <gtest/gtest.h>

#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "board/MatrixData.h"
#include "data/PlayerData.h"
#include "data/SingleData.h"
#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "enginedata/TempDir.h"
#include "play/AutoPlayer.h"

namespace {

constexpr int kLevels = 51;
constexpr uint32_t kSeeds[] = {1, 2, 3, 4, 5, 6};
constexpr int kSeedCount = static_cast<int>(std::size(kSeeds));

struct LevelRow {
  int level = 0;
  int wins = 0;
  std::vector<int> moves;  // per seed; -1 for a lost game
  std::string missing;     // what the first lost game still needed: "tag:left" per goal
  int steps = 0;
  double meanMovesOfWins() const {
    int sum = 0, n = 0;
    for (int m : moves)
      if (m >= 0) sum += m, ++n;
    return n ? static_cast<double>(sum) / n : 0;
  }
};

class PackagedLevels : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine::setLogToStderr(false);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoots({M3_RESOURCE_DIR});
    files->setSearchPaths({"animal"});
    files->setWritablePath(data_.path());
    CSingleData::Instance()->Reset();
    for (int level = 1; level <= kLevels; ++level) {
      const AutoLevel setup = ReadAutoLevel(level);
      LevelRow row;
      row.level = level;
      row.steps = setup.layout.steps;
      for (uint32_t seed : kSeeds) {
        const AutoResult r = PlayOnCore(setup, seed);
        row.moves.push_back(r.won ? r.movesUsed : -1);
        if (r.won) ++row.wins;
        if (!r.won && row.missing.empty()) {
          for (const auto& [tag, left] : r.left) row.missing += std::to_string(tag) + ":" + std::to_string(left) + " ";
          if (r.dead) row.missing += "(no move)";
        }
      }
      rows_.push_back(row);
    }
    std::printf("level  steps  wins/%d  moves used per seed (- lost)        mean of wins\n", kSeedCount);
    for (const LevelRow& row : rows_) {
      std::printf("%5d  %5d  %6d  ", row.level, row.steps, row.wins);
      for (int m : row.moves) m < 0 ? std::printf("   -") : std::printf(" %3d", m);
      std::printf("   %8.1f  %s\n", row.meanMovesOfWins(), row.missing.c_str());
    }
  }

  static std::vector<LevelRow> rows_;
  static testing_support::TempDir data_;
};

std::vector<LevelRow> PackagedLevels::rows_;
testing_support::TempDir PackagedLevels::data_;

TEST_F(PackagedLevels, EachIsWonForMostSeeds) {
  for (const LevelRow& row : rows_) EXPECT_GT(row.wins * 2, kSeedCount) << "level " << row.level << " is lost too often";
}

// A handful: six moves or fewer.
TEST_F(PackagedLevels, NoLevelAfterTheFirstFewIsWonInAHandfulOfMoves) {
  for (const LevelRow& row : rows_) {
    if (row.level <= 5) continue;
    for (int m : row.moves) EXPECT_TRUE(m < 0 || m > 6) << "level " << row.level << " won in " << m << " moves";
  }
}

TEST_F(PackagedLevels, TheRoadGetsHarderAlongItsLength) {
  // A won game takes more moves, third by third of the road.
  double thirds[3] = {};
  for (int t = 0; t < 3; ++t) {
    const int from = t * kLevels / 3, to = (t + 1) * kLevels / 3;
    double sum = 0;
    for (int i = from; i < to; ++i) sum += rows_[i].meanMovesOfWins();
    thirds[t] = sum / (to - from);
  }
  EXPECT_LT(thirds[0] + 2, thirds[1]);
  EXPECT_LT(thirds[1] + 2, thirds[2]);
}

}  // namespace
