// Sheets: frames read from the property list, drawn from the right part of the texture, changed
// in place, and removed with their sheet.
#include <nlohmann/json.hpp>

#include <fstream>

#include "RenderFixture.h"
#include "engine/render/Sprite.h"

using namespace engine;
using namespace render_test;

namespace {

// Writes a small sheet, a picture and its property list, and follows its frames through the shared
// SpriteFrameCache onto sprites. Each test loads the list first, then asks for frames by name and
// checks the cache, the sprite's size or the drawn pixels. The cache is keyed by frame name, so a
// later sheet or a frame added by hand takes over a name, and removal depends on who holds it
// then. The sheet also carries two unusable entries for the test of skipped frames.
class SpriteFrameTest : public RenderTest {
 protected:
  // A 64 x 32 sheet: "red.png" at (0,0) 20x10, "blue.png" at (30,0) 10x20, "turned.png" stored
  // turned clockwise at (0,12): upright 16 wide and 8 high, left half green, right half red.
  std::string writeSheet(const std::string& name = "sheet") {
    writePNG(name + ".png", 64, 32, [](int x, int y) {
      if (x < 20 && y < 10) return kRed;
      if (x >= 30 && x < 40 && y < 20) return kBlue;
      // Turned region: 8 wide (upright height) x 16 high (upright width); upright left half (top
      // of the region) green.
      if (x < 8 && y >= 12 && y < 28) return y < 20 ? kGreen : kRed;
      return kClear;
    });
    // The stream closes when the function returns, so the caller loads a completely written list.
    std::ofstream out(dir + name + ".plist");
    // A turned frame gives its upright size, {16,8}, though it takes up 8 x 16 in the picture.
    // outside.png would reach x 60 + 20 = 80 in a picture 64 wide, and bad.png has a negative
    // width and a height that is no number.
    out << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>frames</key><dict>
  <key>red.png</key><dict><key>frame</key><string>{{0,0},{20,10}}</string><key>offset</key><string>{0,0}</string>
    <key>rotated</key><string>0</string><key>sourceSize</key><string>{20,10}</string></dict>
  <key>blue.png</key><dict><key>frame</key><string>{{30,0},{10,20}}</string><key>offset</key><string>{0,0}</string>
    <key>rotated</key><string>0</string><key>sourceSize</key><string>{10,20}</string></dict>
  <key>turned.png</key><dict><key>frame</key><string>{{0,12},{16,8}}</string><key>offset</key><string>{0,0}</string>
    <key>rotated</key><string>1</string><key>sourceSize</key><string>{16,8}</string></dict>
  <key>outside.png</key><dict><key>frame</key><string>{{60,0},{20,10}}</string></dict>
  <key>bad.png</key><dict><key>frame</key><string>{{0,0},{-3,x}}</string></dict>
</dict>
<key>metadata</key><dict><key>format</key><string>m3sheet-1</string><key>textureFileName</key><string>)"
        << name << R"(.png</string><key>size</key><string>{64,32}</string></dict>
</dict></plist>)";
    return dir + name + ".plist";
  }
  // Within this class the name hides the frames(n) that other render tests call to run frames.
  SpriteFrameCache* frames() { return SpriteFrameCache::getInstance(); }
};

TEST_F(SpriteFrameTest, SheetFramesDrawTheirOwnPartOfTheTexture) {
  const std::string plist = writeSheet();
  ASSERT_TRUE(frames()->addSpriteFramesWithFile(plist));
  EXPECT_TRUE(frames()->isSpriteFramesWithFileLoaded(plist));
  Sprite* red = Sprite::createWithSpriteFrameName("red.png");
  Sprite* blue = Sprite::createWithSpriteFrameName("blue.png");
  ASSERT_NE(red, nullptr);
  ASSERT_NE(blue, nullptr);
  EXPECT_EQ(red->getContentSize(), Size(20, 10));
  EXPECT_EQ(blue->getContentSize(), Size(10, 20));
  scene->addChild(red);
  scene->addChild(blue);
  red->setPosition(100, 100);
  blue->setPosition(300, 100);
  draw();
  // 20 * 10 and 10 * 20 are both 200; sampling past a frame's edge would change one of the counts.
  EXPECT_EQ(count(kRed), 200);
  EXPECT_EQ(count(kBlue), 200);
  // Centred on (100, 100), the red sprite spans x 90..110 and y 95..105, so this is its
  // bottom-left pixel. The next check does the same for blue.
  EXPECT_COLOR(at(90, 95), kRed);
  EXPECT_COLOR(at(295, 90), kBlue);
}

TEST_F(SpriteFrameTest, TurnedFramesAreDrawnUpright) {
  ASSERT_TRUE(frames()->addSpriteFramesWithFile(writeSheet()));
  Sprite* s = Sprite::createWithSpriteFrameName("turned.png");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->getContentSize(), Size(16, 8));
  scene->addChild(s);
  s->setPosition(100, 100);
  draw();
  Box b = inkBox();
  EXPECT_FLOAT_EQ(b.x1 - b.x0, 16);
  EXPECT_FLOAT_EQ(b.y1 - b.y0, 8);
  // The sprite spans x 92..108. Green on the left and red on the right show that it was turned
  // back the right way; turning it the other way would swap them.
  EXPECT_COLOR(at(93, 100), kGreen);
  EXPECT_COLOR(at(107, 100), kRed);
}

TEST_F(SpriteFrameTest, FramesOutsideTheTextureOrUnreadableAreSkipped) {
  // Loading still succeeds: a bad entry costs only its own frame, and red.png from the same list
  // stays usable.
  ASSERT_TRUE(frames()->addSpriteFramesWithFile(writeSheet()));
  EXPECT_EQ(frames()->getSpriteFrameByName("outside.png"), nullptr);
  EXPECT_EQ(frames()->getSpriteFrameByName("bad.png"), nullptr);
  EXPECT_NE(frames()->getSpriteFrameByName("red.png"), nullptr);
}

TEST_F(SpriteFrameTest, ChangingTheFrameKeepsPositionAndSwapsPicture) {
  ASSERT_TRUE(frames()->addSpriteFramesWithFile(writeSheet()));
  Sprite* s = Sprite::createWithSpriteFrameName("red.png");
  scene->addChild(s);
  s->setPosition(100, 100);
  s->setScale(2);
  ASSERT_TRUE(s->setSpriteFrame("blue.png"));
  // An unknown name is refused and leaves the blue frame in place, as the size and pixels below
  // confirm.
  EXPECT_FALSE(s->setSpriteFrame("nothing.png"));
  EXPECT_EQ(s->getContentSize(), Size(10, 20));
  draw();
  EXPECT_EQ(count(kRed), 0);
  // At scale 2 the 10 x 20 frame covers 20 x 40 = 800 pixels, so the scale outlives the change of
  // frame.
  EXPECT_EQ(count(kBlue), 800);
  Box b = inkBox();
  EXPECT_FLOAT_EQ(b.x0, 90);
  // Half the scaled height above the unchanged position: 100 + 40 / 2 = 120.
  EXPECT_FLOAT_EQ(b.y1, 120);
}

TEST_F(SpriteFrameTest, SheetWithAnAlreadyLoadedTextureUsesThatTexture) {
  const std::string plist = writeSheet();
  // sheet.png is on disk too, so finding this texture in the frame proves that the one passed in
  // wins over the one the list names.
  Texture2D* other = Texture2D::createWithBitmap(makeBitmap(64, 32));  // all transparent
  ASSERT_TRUE(frames()->addSpriteFramesWithFile(plist, other));
  EXPECT_EQ(frames()->getSpriteFrameByName("red.png")->getTexture(), other);
}

TEST_F(SpriteFrameTest, RemovingASheetRemovesOnlyTheFramesItStillOwns) {
  const std::string first = writeSheet("first");
  const std::string second = writeSheet("second");
  ASSERT_TRUE(frames()->addSpriteFramesWithFile(first));
  ASSERT_TRUE(frames()->addSpriteFramesWithFile(second));  // replaces every name
  // Takes red.png away from the second sheet, which keeps the other names it replaced.
  frames()->addSpriteFrame(SpriteFrame::createWithTexture(TextureCache::getInstance()->addImage(dir + "first.png"),
                                                          Rect(0, 0, 4, 4)),
                           "red.png");
  frames()->removeSpriteFramesFromFile(second);
  EXPECT_FALSE(frames()->isSpriteFramesWithFileLoaded(second));
  // The first sheet's blue.png does not come back: it was replaced when the second sheet loaded,
  // not set aside.
  EXPECT_EQ(frames()->getSpriteFrameByName("blue.png"), nullptr);
  EXPECT_NE(frames()->getSpriteFrameByName("red.png"), nullptr);  // added by hand since
  frames()->removeSpriteFramesFromFile(first);
  // The hand-added frame belongs to neither sheet, even though it uses the first sheet's picture,
  // so removing that sheet leaves it too.
  EXPECT_NE(frames()->getSpriteFrameByName("red.png"), nullptr);
}

TEST_F(SpriteFrameTest, MissingSheetOrTextureFailsCleanly) {
  EXPECT_FALSE(frames()->addSpriteFramesWithFile(dir + "none.plist"));
  const std::string plist = writeSheet();
  // The list itself stays readable, so the failure comes from the texture alone, and a sheet that
  // failed this way must not be counted as loaded.
  std::filesystem::remove(dir + "sheet.png");
  EXPECT_FALSE(frames()->addSpriteFramesWithFile(plist));
  EXPECT_FALSE(frames()->isSpriteFramesWithFileLoaded(plist));
}

TEST_F(SpriteFrameTest, DumpNamesTheFrame) {
  ASSERT_TRUE(frames()->addSpriteFramesWithFile(writeSheet()));
  Sprite* s = Sprite::createWithSpriteFrameName("red.png");
  nlohmann::ordered_json j;
  s->dumpFields(j);
  EXPECT_EQ(j["frame"], "red.png");
  s->setSpriteFrame("blue.png");
  // Emptied so that the second name cannot be left over from the first dump.
  j = {};
  s->dumpFields(j);
  EXPECT_EQ(j["frame"], "blue.png");
}

}  // namespace
