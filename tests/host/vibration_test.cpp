// The phone vibrates only while the vibration switch is on: switched off, the host hears no
// SetVibrate at all.
#if M3_HAVE_JNI && defined(M3_HOST_TEST_JAR)
#include <gtest/gtest.h>

#include "app/HostBridge.h"
#include "board/ElimentSprite.h"
#include "board/MatrixData.h"
#include "data/StateMachine.h"
#include "engine/data/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "host/HostJvm.h"
#include "support/Headless.h"

namespace {

// Reading also empties the host's record: the last case below expects no calls right after one
// that made a call.
std::vector<std::string> TakeCalls() { return host_testing::CallStrings(kHostClass, "takeCalls"); }

class Vibration : public testing_support::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    engine::FileUtils::getInstance()->setSearchPaths({"animal"});
    for (const char* sheet : {"eliment_0.plist", "eliment_1.plist", "eliment_2.plist", "eliment_3.plist", "eliment_4.plist",
                              "eliment_5.plist", "king.plist", "UI/ui_25_effect.plist"})
      ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet)) << sheet;
    GameInit::shareData()->setImgSum(6);
    // Drops whatever was recorded before the test body, so the first case starts from an empty
    // list.
    TakeCalls();
  }
  void TearDown() override {
    // The switch and the image sum sit in shared singletons that outlast the test, and the last
    // case leaves the switch off.
    CStateMachine::Instance()->SetVibrateSt(true);
    GameInit::shareData()->setImgSum(0);
    HeadlessTest::TearDown();
  }
};

TEST_F(Vibration, APieceBecomingAKingShakesThePhoneOnlyWhileTheSwitchIsOn) {
  struct Case {
    bool switchOn;
    std::vector<std::string> calls;
  };
  // The second "off" shows that the switch also silences the phone after it has already vibrated.
  const Case cases[] = {{false, {}}, {true, {"SetVibrate(1)"}}, {false, {}}};
  for (const Case& c : cases) {
    CStateMachine::Instance()->SetVibrateSt(c.switchOn);
    // A new piece for each case, so that each one really changes into a king.
    ElimentSprite* piece = ElimentSprite::create(4, 4);
    ASSERT_NE(piece, nullptr);
    scene->addChild(piece);
    piece->setDisplayMode(DisplayKing);
    // Without this check the "off" cases would also pass if the piece never became a king.
    EXPECT_EQ(piece->getImgIndex(), ElimentSprite::getKingImgIndex());
    EXPECT_EQ(TakeCalls(), c.calls) << "switch " << (c.switchOn ? "on" : "off");
  }
}

}  // namespace

#endif  // M3_HAVE_JNI && M3_HOST_TEST_JAR
