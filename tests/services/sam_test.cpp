/*
 * Plays sections of a small animation file and checks three things: which picture is shown, what
 * the listener hears and which files are refused. The fixture writes the file before each test and
 * unloads its data afterwards. Some tests put the player on the scene and let whole frames pass;
 * others keep it off the scene and call update() with chosen steps, so that the time reached is
 * exact. A Recorder passed to create() collects the reports as lines of text, so order, id and
 * count can be compared at once.
 */
#include "engine/anim/SamAnimation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimFixture.h"
#include "engine/base/Log.h"

using engine::SamAnimation;

namespace {

// Section "xx" lasts 0.1 + 0.2 + 0.1 = 0.4 s, and "mid" at 0.15 falls inside the green frame,
// which runs from 0.1 to 0.3. Section "a" gives no duration and so gets the default of 1/24 s.
// Changing these numbers changes the expected values in the tests below.
const char* kFlash = R"({
  "sheets": ["anim/mascot.plist"],
  "sections": [
    { "name": "xx",
      "frames": [ { "frame": "m_red.png", "duration": 0.1 },
                  { "frame": "m_green.png", "duration": 0.2 },
                  { "frame": "m_blue.png", "duration": 0.1 } ],
      "events": [ { "time": 0, "name": "go" }, { "time": 0.15, "name": "mid" } ] },
    { "name": "a", "frames": [ { "frame": "m_blue.png" } ] }
  ]
})";

// Records what a player reports, with the frame it happened in; can remove the player at the
// section's end, as the game's popups do.
struct Recorder : engine::SamListener {
  void onAnimSectionEnd(int id, const std::string& section) override {
    heard.push_back("end " + std::to_string(id) + " " + section);
    // The line is recorded before the removal, so the report is kept even when the player goes
    // away inside this call.
    if (removeOnEnd && player) player->removeFromParent();
  }
  void onTimeEvent(int id, const std::string& section, const std::string& event) override {
    heard.push_back("event " + std::to_string(id) + " " + section + " " + event);
  }
  std::vector<std::string> heard;
  bool removeOnEnd = false;
  // Needed only with removeOnEnd; a test sets it after create(), since the recorder has to exist
  // first.
  SamAnimation* player = nullptr;
};

class SamTest : public services_test::AnimTest {
 protected:
  void SetUp() override {
    AnimTest::SetUp();
    write("anim/flash.sam", kFlash);
  }
  // gtest calls this after a failed ASSERT too, so the data is unloaded whichever way a test ends.
  void TearDown() override {
    engine::unloadSamData("anim/flash.sam");
    AnimTest::TearDown();
  }
  // Gives an empty string when no frame is set, so a comparison fails with a message instead of
  // following a null pointer.
  std::string shownFrame(SamAnimation* s) {
    return s->getSpriteFrame() ? s->getSpriteFrame()->getName() : "";
  }
};

TEST_F(SamTest, SectionPlaysItsFramesInOrderAndEndsOnce) {
  Recorder rec;
  SamAnimation* s = SamAnimation::create("anim/flash.sam", 101, &rec);
  ASSERT_NE(s, nullptr);
  scene->addChild(s, 10, 101);
  frames(1);
  ASSERT_TRUE(s->play("xx"));
  // Starts with the picture play() itself has put up, before any time passes; the loop's back()
  // also needs this first entry.
  std::vector<std::string> shown{shownFrame(s)};
  int endFrame = -1;
  for (int f = 1; f <= 60; ++f) {
    frames(1);
    // Only changes are noted, so 60 frames shrink to three names, and a flicker back to an earlier
    // picture would show as an extra one.
    if (shownFrame(s) != shown.back()) shown.push_back(shownFrame(s));
    // rfind with position 0 tests for the prefix "end"; the check for a negative endFrame keeps
    // the first frame in which it was heard.
    if (endFrame < 0 && !rec.heard.empty() && rec.heard.back().rfind("end", 0) == 0) endFrame = f;
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"m_red.png", "m_green.png", "m_blue.png"}));
  EXPECT_EQ(rec.heard, (std::vector<std::string>{"event 101 xx go", "event 101 xx mid", "end 101 xx"}));
  EXPECT_NEAR(endFrame, 24, 1);  // 0.4 s of 1/60 s frames
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(shownFrame(s), "m_blue.png");  // stays on the last frame
  EXPECT_EQ(s->getContentSize(), engine::Size(10, 10));
}

TEST_F(SamTest, FramesChangeAtTheirDurations) {
  SamAnimation* s = SamAnimation::create("anim/flash.sam", 7);
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(s->play("xx"));
  s->update(0.05f);
  EXPECT_EQ(shownFrame(s), "m_red.png");
  s->update(0.1f);  // 0.15: inside the 0.2 s green frame
  EXPECT_EQ(shownFrame(s), "m_green.png");
  s->update(0.1f);  // 0.25
  EXPECT_EQ(shownFrame(s), "m_green.png");
  s->update(0.1f);  // 0.35: the last frame
  EXPECT_EQ(shownFrame(s), "m_blue.png");
  // 0.35 s is still short of the section's 0.4 s.
  EXPECT_TRUE(s->isPlaying());
}

// The game's popups remove the player from its own section-end report.
TEST_F(SamTest, ListenerMayRemoveThePlayerAtTheEnd) {
  Recorder rec;
  rec.removeOnEnd = true;
  SamAnimation* s = SamAnimation::create("anim/flash.sam", 101, &rec);
  ASSERT_NE(s, nullptr);
  rec.player = s;
  scene->addChild(s, 10, 101);
  ASSERT_TRUE(s->play("a"));
  // Ten frames are about 0.17 s, well past the 1/24 s of "a", so the scene also runs on for some
  // frames without the player. The checks then go through the scene and the recorder, not through
  // s, which may no longer exist.
  frames(10);
  EXPECT_EQ(scene->getChildByTag(101), nullptr);
  EXPECT_EQ(rec.heard, std::vector<std::string>{"end 101 a"});
}

TEST_F(SamTest, PlayingAgainStartsOverAndUnknownSectionsPlayNothing) {
  Recorder rec;
  SamAnimation* s = SamAnimation::create("anim/flash.sam", 3, &rec);
  ASSERT_NE(s, nullptr);
  engine::setLogToStderr(false);
  EXPECT_FALSE(s->play("no_such"));
  engine::setLogToStderr(true);
  s->update(1.0f);
  EXPECT_TRUE(rec.heard.empty());

  ASSERT_TRUE(s->play("a"));
  s->update(1.0f);
  ASSERT_TRUE(s->play("a"));
  s->update(1.0f);
  // A step after the end must not add a third report.
  s->update(1.0f);
  EXPECT_EQ(rec.heard, (std::vector<std::string>{"end 3 a", "end 3 a"}));
  EXPECT_EQ(s->getCurrentSection(), "a");
}

// A single long step still reports every event of the section, then its end.
TEST_F(SamTest, OneLongStepReportsEverything) {
  Recorder rec;
  SamAnimation* s = SamAnimation::create("anim/flash.sam", 1, &rec);
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(s->play("xx"));
  // 5 s overshoots the 0.4 s section, so both events and the end fall into one update and must
  // still come in time order.
  s->update(5.0f);
  EXPECT_EQ(rec.heard, (std::vector<std::string>{"event 1 xx go", "event 1 xx mid", "end 1 xx"}));
  EXPECT_EQ(shownFrame(s), "m_blue.png");
}

TEST(SamData, InvalidFilesAreRefusedWithAReason) {
  // The first text names the case in a failure's trace, the second is the file's content. 3e104
  // fits a double but not a float, whose largest value is about 3.4e38.
  const std::pair<const char*, const char*> cases[] = {
      {"not JSON", "["},
      {"no sections", R"({"sheets": []})"},
      {"section without frames", R"({"sections": [{"name": "a", "frames": []}]})"},
      {"frame without name", R"({"sections": [{"name": "a", "frames": [{"duration": 1}]}]})"},
      {"zero duration", R"({"sections": [{"name": "a", "frames": [{"frame": "f", "duration": 0}]}]})"},
      {"a duration no float holds", R"({"sections": [{"name": "a", "frames": [{"frame": "f", "duration": 3e104}]}]})"},
      {"event after the end", R"({"sections": [{"name": "a", "frames": [{"frame": "f", "duration": 1}],
                                  "events": [{"time": 2, "name": "late"}]}]})"},
      {"events out of order", R"({"sections": [{"name": "a", "frames": [{"frame": "f", "duration": 1}],
                                  "events": [{"time": 0.5, "name": "b"}, {"time": 0.1, "name": "a"}]}]})"},
      {"event without time", R"({"sections": [{"name": "a", "frames": [{"frame": "f"}], "events": [{"name": "x"}]}]})"},
      {"section twice", R"({"sections": [{"name": "a", "frames": [{"frame": "f"}]}, {"name": "a", "frames": [{"frame": "f"}]}]})"},
  };
  for (const auto& [why, text] : cases) {
    SCOPED_TRACE(why);
    // Fresh for each case, so a message left by an earlier one cannot pass for this one's.
    engine::SamData data;
    std::string error;
    EXPECT_FALSE(engine::parseSamData(text, data, error));
    EXPECT_FALSE(error.empty());
  }
  engine::SamData data;
  std::string error;
  ASSERT_TRUE(engine::parseSamData(R"({"sections": [{"name": "a", "frames": [{"frame": "f"}]}]})", data, error));
  // A missing duration means 1/24 s, while an explicit zero is refused above.
  EXPECT_NEAR(data.sections[0].length, 1.0 / 24, 1e-6);
}

TEST_F(SamTest, MissingFileOrSheetGivesNoPlayer) {
  engine::setLogToStderr(false);
  write("anim/nosheet.sam", R"({"sheets": ["anim/absent.plist"], "sections": [{"name": "a", "frames": [{"frame": "f"}]}]})");
  // EXPECT carries on after a failure, so the log is switched back on below in either case.
  EXPECT_EQ(SamAnimation::create("anim/absent.sam", 1), nullptr);
  EXPECT_EQ(SamAnimation::create("anim/nosheet.sam", 1), nullptr);
  // TearDown unloads only flash.sam, so this test clears its own file.
  engine::unloadSamData("anim/nosheet.sam");
  engine::setLogToStderr(true);
}

}  // namespace
