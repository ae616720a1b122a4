#include "engine/anim/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AnimFixture.h"
#include "engine/base/Log.h"

using engine::AffineTransform;
using engine::SkeletonAnimation;
using render_test::kBlue;
using render_test::kRed;

namespace {

// A body bone with a red square and an arm bone (turned to point up) with a blue square at its
// end. Origin: the bottom-centre of a 100 x 200 box.
const char* kSkeleton = R"({
  "skeleton": { "name": "T", "x": -50, "y": 0, "width": 100, "height": 200 },
  "bones": [
    { "name": "root" },
    { "name": "body", "parent": "root", "y": 50 },
    { "name": "arm", "parent": "body", "x": 20, "rotation": 90 }
  ],
  "slots": [
    { "name": "body", "bone": "body", "attachment": "m_red.png" },
    { "name": "hand", "bone": "arm", "attachment": "m_blue.png", "x": 30 }
  ],
  "animations": {
    "idle": { "duration": 1.0, "bones": { "body": { "translate": [
      { "time": 0, "y": 0 }, { "time": 0.5, "y": 10 }, { "time": 1, "y": 0 } ] } } },
    "happy01": { "bones": { "arm": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 0.5, "angle": -90 } ] } },
                 "events": [ { "time": 0.25, "name": "cheer" } ] },
    "win01": { "duration": 2.0,
               "bones": { "body": { "scale": [ { "time": 0, "x": 1, "y": 1 }, { "time": 2, "x": 2, "y": 2 } ] } },
               "events": [ { "time": 0.5, "name": "jump", "int": 3, "float": 0.5, "string": "hop" } ] },
    "spin": { "bones": { "arm": { "rotate": [ { "time": 0, "angle": 350 }, { "time": 1, "angle": 10 } ] } } },
    "step": { "duration": 2, "bones": { "body": { "translate": [
      { "time": 0, "x": 0, "curve": "stepped" }, { "time": 1, "x": 100 } ] } } },
    "blink": { "duration": 1, "slots": { "hand": { "attachment": [
      { "time": 0.5, "name": "m_red.png" }, { "time": 0.8, "name": null } ] } } },
    "fade": { "bones": { "body": { "color": [ { "time": 0, "color": "ffffffff" }, { "time": 1, "color": "ffffff00" } ] } } }
  }
})";

class SkeletonTest : public services_test::AnimTest {
 protected:
  void SetUp() override {
    AnimTest::SetUp();
    engine::clearSkeletonDataCache();
    write("anim/t.json", kSkeleton);
    write("anim/t.atlas", R"({ "sheets": ["anim/mascot.plist"] })");
  }
  void TearDown() override {
    engine::clearSkeletonDataCache();
    AnimTest::TearDown();
  }

  SkeletonAnimation* make() {
    SkeletonAnimation* s = SkeletonAnimation::createWithFile("anim/t.json", "anim/t.atlas", 1.0f);
    EXPECT_NE(s, nullptr);
    return s;
  }

  // Where a bone's origin is, and the direction of its x axis in degrees, in node space.
  static void expectBone(SkeletonAnimation* s, const char* bone, float x, float y, float degrees) {
    SCOPED_TRACE(bone);
    AffineTransform t;
    ASSERT_TRUE(s->getBoneTransform(bone, t));
    EXPECT_NEAR(t.tx, x, 0.01);
    EXPECT_NEAR(t.ty, y, 0.01);
    const float r = degrees * 3.14159265f / 180;
    const float len = std::sqrt(t.a * t.a + t.b * t.b);
    EXPECT_NEAR(t.a / len, std::cos(r), 0.001);
    EXPECT_NEAR(t.b / len, std::sin(r), 0.001);
  }
};

TEST_F(SkeletonTest, SetupPoseFollowsTheBoneTree) {
  SkeletonAnimation* s = make();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->getContentSize(), engine::Size(100, 200));
  // The origin sits at the anchor point, 50 points in from the box's left edge.
  expectBone(s, "root", 50, 0, 0);
  expectBone(s, "body", 50, 50, 0);
  expectBone(s, "arm", 70, 50, 90);
}

struct PoseCase {
  const char* animation;
  bool loop;
  float time;
  const char* bone;
  float x, y, degrees;
};

TEST_F(SkeletonTest, TimelinesPoseTheBones) {
  const PoseCase cases[] = {
      {"idle", false, 0.25f, "body", 50, 55, 0},    // halfway to the 10-point lift
      {"idle", false, 0.25f, "arm", 70, 55, 90},    // children move with their parent
      {"idle", true, 1.25f, "body", 50, 55, 0},     // a loop starts over
      {"happy01", false, 0.4f, "arm", 70, 50, 18},  // 90 turned by -72 of the -90
      {"spin", false, 0.5f, "arm", 70, 50, 90},     // 350 -> 10 turns through 360, not 180
      {"step", false, 0.99f, "body", 50, 50, 0},    // stepped: holds until the next key
      {"step", false, 1.5f, "body", 150, 50, 0},    // after the last key: the last value
      {"win01", false, 1.0f, "arm", 80, 50, 90},    // the parent's 1.5 scale stretches the offset
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.animation) + " at " + std::to_string(c.time));
    SkeletonAnimation* s = make();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->setAnimation(0, c.animation, c.loop));
    s->update(c.time);
    expectBone(s, c.bone, c.x, c.y, c.degrees);
  }
}

// A higher track overrides only what it keys; when it ends the lower track shows again.
TEST_F(SkeletonTest, TracksLayerAndFallBack) {
  SkeletonAnimation* s = make();
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(s->setAnimation(0, "idle", true));
  ASSERT_TRUE(s->setAnimation(1, "happy01", false));
  s->update(0.25f);
  expectBone(s, "body", 50, 55, 0);   // from idle on track 0
  expectBone(s, "arm", 70, 55, 45);   // rotated by happy01 on track 1
  s->update(0.5f);                    // happy01 (0.5 s) is over and leaves track 1
  EXPECT_EQ(s->getCurrentAnimationName(1), "");
  EXPECT_EQ(s->getCurrentAnimationName(0), "idle");
  expectBone(s, "arm", 70, 55, 90);   // idle at 0.75 (halfway down); the arm turned back
}

TEST_F(SkeletonTest, AttachmentKeysSwitchPicturesFromTheirTime) {
  SkeletonAnimation* s = make();
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(s->setAnimation(0, "blink", false));
  std::string shown;
  s->update(0.25f);
  ASSERT_TRUE(s->getSlotAttachment("hand", shown));
  EXPECT_EQ(shown, "m_blue.png");  // before the first key: the setup picture
  s->update(0.35f);
  s->getSlotAttachment("hand", shown);
  EXPECT_EQ(shown, "m_red.png");
  s->update(0.25f);
  s->getSlotAttachment("hand", shown);
  EXPECT_EQ(shown, "");
}

// What the mascots rely on: a win animation at time scale 0.5 reports start at once, its event
// on time, then complete and end once its (scaled) duration has passed, and nothing after.
TEST_F(SkeletonTest, WinOnTrackZeroReportsStartThenCompleteAndEnd) {
  SkeletonAnimation* s = make();
  ASSERT_NE(s, nullptr);
  s->setTimeScale(0.5f);
  scene->addChild(s);
  std::vector<std::string> heard;
  std::vector<uint64_t> at;
  auto note = [&](const std::string& what) {
    heard.push_back(what);
    at.push_back(director()->getFrameCount());
  };
  s->setStartListener([&](int track) { note("start " + std::to_string(track)); });
  s->setEndListener([&](int track) {
    note("end " + std::to_string(track));
    s->setVisible(false);  // as the second mascot does
  });
  s->setCompleteListener([&](int track, int loops) {
    note("complete " + std::to_string(track) + " " + std::to_string(loops));
  });
  s->setEventListener([&](int track, const engine::SkeletonEvent& e) {
    note("event " + std::to_string(track) + " " + e.name + " " + std::to_string(e.intValue) + " " + e.stringValue);
  });
  frames(1);
  const uint64_t start = director()->getFrameCount();
  ASSERT_TRUE(s->setAnimation(0, "win01", false));
  frames(300);
  const std::vector<std::string> expected = {"start 0", "event 0 jump 3 hop", "complete 0 1", "end 0"};
  ASSERT_EQ(heard, expected);
  // 0.5 s of animation at half speed is 60 frames of 1/60 s; the whole 2 s is 240.
  EXPECT_NEAR(static_cast<double>(at[1] - start), 60, 1);
  EXPECT_NEAR(static_cast<double>(at[2] - start), 240, 1);
  EXPECT_EQ(at[2], at[3]);
  EXPECT_FALSE(s->isVisible());
  EXPECT_EQ(s->getCurrentAnimationName(0), "");
}

TEST_F(SkeletonTest, LoopsCompleteEachPassAndReplacingEnds) {
  SkeletonAnimation* s = make();
  ASSERT_NE(s, nullptr);
  std::vector<std::string> heard;
  s->setStartListener([&](int t) { heard.push_back("start " + std::to_string(t)); });
  s->setEndListener([&](int t) { heard.push_back("end " + std::to_string(t)); });
  s->setCompleteListener([&](int t, int n) { heard.push_back("complete " + std::to_string(t) + " " + std::to_string(n)); });
  ASSERT_TRUE(s->setAnimation(2, "idle", true));
  for (int i = 0; i < 25; ++i) s->update(0.1f);  // 2.5 passes of 1 s
  ASSERT_TRUE(s->setAnimation(2, "happy01", false));
  EXPECT_FALSE(s->setAnimation(2, "no_such", false));
  EXPECT_EQ(s->getCurrentAnimationName(2), "happy01");
  const std::vector<std::string> expected = {"start 2", "complete 2 1", "complete 2 2", "end 2", "start 2"};
  EXPECT_EQ(heard, expected);
}

// The listener may take the node off the stage from inside a callback.
TEST_F(SkeletonTest, EndListenerMayRemoveTheNode) {
  SkeletonAnimation* s = make();
  ASSERT_NE(s, nullptr);
  scene->addChild(s);
  int ends = 0;
  s->setEndListener([&](int) {
    ++ends;
    s->removeFromParent();
  });
  s->setAnimation(0, "happy01", false);
  frames(60);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(SkeletonTest, SlotsDrawOnTheirBones) {
  SkeletonAnimation* s = make();
  ASSERT_NE(s, nullptr);
  s->setPosition(200, 300);
  scene->addChild(s);
  draw();
  EXPECT_COLOR(at(200, 350), kRed);   // body square around the body bone
  EXPECT_COLOR(at(220, 380), kBlue);  // hand square 30 up the upward arm

  // The body moves 100 to the right; the hand, on a child bone, comes along.
  ASSERT_TRUE(s->setAnimation(0, "step", false));
  s->update(1.5f);
  draw();
  EXPECT_COLOR(at(300, 350), kRed);
  EXPECT_COLOR(at(320, 380), kBlue);
  EXPECT_COLOR(at(200, 350), render_test::kBlack);
}

TEST_F(SkeletonTest, PosedSlotsDrawWhereTheBonesWent) {
  SkeletonAnimation* s = make();
  ASSERT_NE(s, nullptr);
  s->setPosition(200, 300);
  scene->addChild(s);
  ASSERT_TRUE(s->setAnimation(0, "win01", true));
  s->update(1.0f);  // the body's scale is 1.5, and everything on it and below it grows
  draw();
  EXPECT_COLOR(at(206, 350), kRed);   // inside the 15-wide square, outside a 10-wide one
  EXPECT_COLOR(at(230, 395), kBlue);  // arm origin at 50 + 1.5 * 20, hand 1.5 * 30 up
}

TEST_F(SkeletonTest, ColourKeysFadeOnlyTheirBonesSlots) {
  SkeletonAnimation* s = make();
  ASSERT_NE(s, nullptr);
  s->setPosition(200, 300);
  scene->addChild(s);
  ASSERT_TRUE(s->setAnimation(0, "fade", true));
  s->update(0.999f);
  draw();
  EXPECT_EQ(count(kRed), 0);
  EXPECT_GT(count(kBlue), 50);
}

struct BadFile {
  const char* why;
  const char* text;
};

TEST(SkeletonData, InvalidFilesAreRefusedWithAReason) {
  const BadFile cases[] = {
      {"not JSON", "{"},
      {"no bones", R"({"bones": []})"},
      {"parent after child", R"({"bones": [{"name": "a"}, {"name": "b", "parent": "c"}, {"name": "c", "parent": "a"}]})"},
      {"two roots", R"({"bones": [{"name": "a"}, {"name": "b"}]})"},
      {"same bone twice", R"({"bones": [{"name": "a"}, {"name": "a", "parent": "a"}]})"},
      {"text for a number", R"({"bones": [{"name": "a", "x": "1"}]})"},
      {"a number no float holds", R"({"bones": [{"name": "a", "x": 1e300}]})"},
      {"an event number past int", R"({"bones": [{"name": "a"}], "animations": {"x": {"events": [{"time": 0, "name": "e", "int": 1e12}]}}})"},
      {"slot on no bone", R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "z"}]})"},
      {"bad colour", R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "red"}]})"},
      {"timeline of no bone", R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"z": {}}}}})"},
      {"keys out of order", R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [{"time": 1}, {"time": 0.5}]}}}}})"},
      {"unknown curve", R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [{"time": 0, "curve": "bezier"}]}}}}})"},
      {"event without name", R"({"bones": [{"name": "a"}], "animations": {"x": {"events": [{"time": 0}]}}})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    engine::SkeletonData data;
    std::string error;
    EXPECT_FALSE(engine::parseSkeletonData(c.text, data, error));
    EXPECT_FALSE(error.empty());
  }
  std::vector<std::string> sheets;
  std::string error;
  EXPECT_FALSE(engine::parseSkeletonAtlas(R"({"sheets": "a.plist"})", sheets, error));
  EXPECT_TRUE(engine::parseSkeletonAtlas(R"({"sheets": ["a.plist"]})", sheets, error));
  EXPECT_EQ(sheets, std::vector<std::string>{"a.plist"});
}

TEST_F(SkeletonTest, MissingFilesGiveNoNode) {
  engine::setLogToStderr(false);
  write("anim/bad.atlas", R"({ "sheets": ["anim/absent.plist"] })");
  EXPECT_EQ(SkeletonAnimation::createWithFile("anim/absent.json", "anim/t.atlas"), nullptr);
  EXPECT_EQ(SkeletonAnimation::createWithFile("anim/t.json", "anim/absent.atlas"), nullptr);
  EXPECT_EQ(SkeletonAnimation::createWithFile("anim/t.json", "anim/bad.atlas"), nullptr);
  engine::setLogToStderr(true);
}

}  // namespace
