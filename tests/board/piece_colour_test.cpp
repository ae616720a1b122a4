// A new piece's colour: the sixth of six draws from the engine's source, modulo the colour
// count, so a seed deals the same pieces on every build.
#include "board/ElimentSprite.h"
#include "board/MatrixData.h"
#include "engine/base/Random.h"
#include "engine/data/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "support/Headless.h"

using namespace engine;

namespace {

class PieceColour : public testing_support::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    FileUtils::getInstance()->setSearchPaths({"animal"});
    for (const char* sheet : {"eliment_0.plist", "eliment_1.plist", "eliment_2.plist", "eliment_3.plist", "eliment_4.plist",
                              "eliment_5.plist", "eliment_6.plist", "king.plist"})
      SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
  }
  void TearDown() override {
    GameInit::shareData()->setImgSum(0);
    HeadlessTest::TearDown();
  }
};

TEST_F(PieceColour, SeedTwentySixteenDealsTheseRows) {
  struct Case {
    int colours;
    std::vector<int> row;
  };
  const Case cases[] = {
      {6, {2, 5, 3, 4, 3, 0, 4, 5, 0}},
      {7, {1, 4, 3, 1, 1, 4, 1, 4, 5}},
  };
  for (const Case& c : cases) {
    GameInit::shareData()->setImgSum(c.colours);
    seedRandom(2016);
    std::vector<int> row;
    for (int col = 0; col < 9; ++col) {
      ElimentSprite* piece = ElimentSprite::create(0, col);
      ASSERT_NE(piece, nullptr);
      row.push_back(piece->getImgIndex());
    }
    EXPECT_EQ(row, c.row) << c.colours << " colours";
  }
}

}  // namespace
