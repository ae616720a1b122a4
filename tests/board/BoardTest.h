#pragma once
// A headless scene with the board's sprite sheets loaded and six colours to draw pieces from.
#include "board/MatrixData.h"
#include "engine/data/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "support/Headless.h"

namespace testing_support {

class BoardTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    engine::FileUtils::getInstance()->setSearchPaths({"animal"});
    auto* sheets = engine::SpriteFrameCache::getInstance();
    for (const char* sheet : {"eliment_0.plist", "eliment_1.plist", "eliment_2.plist", "eliment_3.plist", "eliment_4.plist",
                              "eliment_5.plist", "eliment_6.plist", "king.plist", "UI/ui_25_effect.plist"})
      sheets->addSpriteFramesWithFile(sheet);
    GameInit::shareData()->setImgSum(6);
  }
};

}  // namespace testing_support
