// The automatic player through the play scene headless: packaged levels played from their goal
// introduction to the second mascot's win, every action stepped.
#include <gtest/gtest.h>

#include "play/PlayFixture.h"

using namespace play_testing;

namespace {

class AutoPlay : public PlayTest, public testing::WithParamInterface<int> {};

TEST_P(AutoPlay, WinsThePackagedLevelInThePlayScene) {
  CSingleData::Instance()->Reset();  // the packaged levels and goals
  engine::Scene* next = PlayGame::createLevelScene(GetParam());
  director()->replaceScene(next);
  const AutoResult result = PlayInScene([this] { frames(1); }, 60 * 600);
  ASSERT_TRUE(result.won) << "level " << GetParam();
  EXPECT_GT(result.movesUsed, 0);
  EXPECT_LE(result.movesUsed, MatrixData::sharedMatrix()->getStepSum(GetParam()));
  for (const auto& [tag, left] : result.left) EXPECT_EQ(left, 0) << "goal " << tag;
  EXPECT_TRUE(CSingleData::Instance()->GetTaskSuccessSt());
  EXPECT_EQ(play_game->GetLevelEnd(), PlayGame::LevelEnd::Won);
}

INSTANTIATE_TEST_SUITE_P(Levels, AutoPlay, testing::Values(1, 7, 12, 22));

}  // namespace
