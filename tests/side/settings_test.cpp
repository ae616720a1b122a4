// The settings panel: switches shown from the stored settings (stored true means off), what a
// switch changes at once, the buttons' tags, and closing.
#include <gmock/gmock.h>

#include "SideFixture.h"
#include "data/UserDefaultTest.h"
#include "lobby/Settings.h"

using namespace engine;
using side_testing::all;
using side_testing::textsUnder;
using side_testing::withTag;

namespace {

// Each test opens a settings panel on the shared scene, works its switches and buttons by
// simulated taps, and compares three places that must agree: the stored setting, the CStateMachine
// flag and the audio volume. A tap travels from the panel to the owner, which records the tag and
// hands switches on to CSettings::ApplySwitch. Stored values are inverted, so true means the
// switch is off. Values that should affect how the panel looks have to be stored before open().
class SettingsTest : public side_testing::SideTest {
 protected:
  // The audio engine is a singleton, so both volumes start at 1 whatever ran before; the
  // expectations of 1.0f after switching back on rely on that.
  void SetUp() override {
    SideTest::SetUp();
    AudioEngine::getInstance()->setBackgroundMusicVolume(1);
    AudioEngine::getInstance()->setEffectsVolume(1);
  }
  // Some tests finish muted: the one driving ApplySwitch directly ends with effects off. Restoring
  // both volumes here keeps that from leaking into other tests.
  void TearDown() override {
    AudioEngine::getInstance()->setBackgroundMusicVolume(1);
    AudioEngine::getInstance()->setEffectsVolume(1);
    SideTest::TearDown();
  }
  // The panel, its switches applied by the owner as the hub applies them.
  CSettings* open() {
    panel = CSettings::create("set_bg_1.png");
    panel->setCallbackFunc(owner.get(), &screen_testing::Owner::Clicked);
    // The cast lets only switches through, so a tap on close, log out or quit is recorded without
    // touching a setting.
    owner->onClick = [](Node* n) {
      if (auto* sw = dynamic_cast<ControlSwitch*>(n)) CSettings::ApplySwitch(n->getTag(), sw->isOn());
    };
    scene->addChild(panel, 2);
    // Twenty frames let the panel reach full scale, which the closing test checks straight after
    // this call.
    frames(20);
    return panel;
  }
  ControlSwitch* switchOf(int tag) const { return withTag<ControlSwitch>(panel, tag); }

  CSettings* panel = nullptr;
};

TEST_F(SettingsTest, WithNothingStoredEverySwitchIsOn) {
  open();
  // Tag 2 is music, 4 is effects and 6 is vibration.
  for (int tag : {2, 4, 6}) {
    ASSERT_NE(switchOf(tag), nullptr) << tag;
    EXPECT_TRUE(switchOf(tag)->isOn()) << tag;
  }
  EXPECT_THAT(textsUnder(panel), testing::IsSupersetOf({"Settings", "On", "Off", "Help: support@example.invalid"}));
  EXPECT_TRUE(owner->tags.empty());
}

TEST_F(SettingsTest, AStoredSettingShowsItsSwitchOffWithoutTellingTheOwner) {
  UserDefaultTest::Instance()->SetCloseEffectSettings(true);
  UserDefaultTest::Instance()->SetCloseVibrateSettings(true);
  open();
  EXPECT_TRUE(switchOf(2)->isOn());
  EXPECT_FALSE(switchOf(4)->isOn());
  EXPECT_FALSE(switchOf(6)->isOn());
  // Setting a switch to its stored state while building must not count as a click, or opening the
  // panel would write settings again.
  EXPECT_TRUE(owner->tags.empty());
}

TEST_F(SettingsTest, TurningMusicOffStoresTrueAndSilencesItAtOnceAndBack) {
  open();
  AudioEngine* audio = AudioEngine::getInstance();
  tap(screen_testing::centreOf(switchOf(2)));
  ASSERT_THAT(owner->tags, testing::ElementsAre(2));
  EXPECT_TRUE(UserDefaultTest::Instance()->GetCloseMuiscSettings());
  EXPECT_EQ(audio->getBackgroundMusicVolume(), 0.0f);
  EXPECT_FALSE(CStateMachine::Instance()->GetPlayMusicSt());
  frames(30);
  tap(screen_testing::centreOf(switchOf(2)));
  EXPECT_FALSE(UserDefaultTest::Instance()->GetCloseMuiscSettings());
  EXPECT_EQ(audio->getBackgroundMusicVolume(), 1.0f);
  EXPECT_TRUE(CStateMachine::Instance()->GetPlayMusicSt());
}

TEST_F(SettingsTest, EachSwitchChangesItsOwnSoundFlagAndStoredSetting) {
  struct Case {
    int tag;
    bool on;
  };
  UserDefaultTest* stored = UserDefaultTest::Instance();
  CStateMachine* flags = CStateMachine::Instance();
  AudioEngine* audio = AudioEngine::getInstance();
  // All three go off before any comes back on, so both directions are checked. For {4, false} the
  // stored value becomes true, the flag false and the effects volume 0.
  for (const Case& c : {Case{2, false}, Case{4, false}, Case{6, false}, Case{2, true}, Case{4, true}, Case{6, true}}) {
    SCOPED_TRACE(testing::Message() << c.tag << (c.on ? " on" : " off"));
    ASSERT_TRUE(CSettings::ApplySwitch(c.tag, c.on));
    const float volume = c.on ? 1.0f : 0.0f;
    switch (c.tag) {
      case 2:
        EXPECT_EQ(stored->GetCloseMuiscSettings(), !c.on);
        EXPECT_EQ(flags->GetPlayMusicSt(), c.on);
        EXPECT_EQ(audio->getBackgroundMusicVolume(), volume);
        break;
      case 4:
        EXPECT_EQ(stored->GetCloseEffectSettings(), !c.on);
        EXPECT_EQ(flags->GetPlayEffectSt(), c.on);
        EXPECT_EQ(audio->getEffectsVolume(), volume);
        break;
      // Vibration has no volume, so only its stored value and flag are compared.
      default:
        EXPECT_EQ(stored->GetCloseVibrateSettings(), !c.on);
        EXPECT_EQ(flags->GetVibrateSt(), c.on);
        break;
    }
  }
  // Switching effects off leaves the music alone.
  CSettings::ApplySwitch(4, false);
  // The loop left everything on, so a music volume still at 1 shows that tag 4 touched the effects
  // alone.
  EXPECT_EQ(audio->getBackgroundMusicVolume(), 1.0f);
  EXPECT_FALSE(stored->GetCloseMuiscSettings());
  // Tags that belong to no switch are refused with false; 1 is the close button.
  EXPECT_FALSE(CSettings::ApplySwitch(3, true));
  EXPECT_FALSE(CSettings::ApplySwitch(1, false));
}

TEST_F(SettingsTest, TheStoredSwitchesOutliveTheStore) {
  open();
  tap(screen_testing::centreOf(switchOf(6)));
  // What a new run reads.
  SettingsStore::getInstance()->reload();
  EXPECT_TRUE(UserDefaultTest::Instance()->GetCloseVibrateSettings());
  // open() overwrites the panel pointer, so the old panel leaves the scene first.
  panel->removeFromParent();
  open();
  EXPECT_FALSE(switchOf(6)->isOn());
  EXPECT_TRUE(switchOf(2)->isOn());
}

TEST_F(SettingsTest, CloseLogOutAndQuitReportTheirTags) {
  open();
  for (int tag : {1, 7, 8}) tap(screen_testing::centreOf(withTag<MenuItemSprite>(panel, tag)));
  EXPECT_THAT(owner->tags, testing::ElementsAre(1, 7, 8));
}

TEST_F(SettingsTest, ClosingShrinksThePanelAwayAndRemovesIt) {
  open();
  EXPECT_NEAR(panel->getScale(), 1.0f, 1e-3);
  panel->CloseEffect();
  // After 6 frames the panel is still shrinking and attached; 8 more finish the animation and
  // detach it.
  frames(6);
  EXPECT_LT(panel->getScale(), 1.0f);
  EXPECT_EQ(panel->getParent(), scene);
  frames(8);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(SettingsTest, ThePanelTakesEveryTouch) {
  ExpectCoversTouchesAt({270, 48}, [this] { open(); });
}

}  // namespace
