// The runner's waits for a scene condition: they hold game time while the outside world takes
// its time, and end the run with their own exit code when it takes too long.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/automation/Runner.h"
#include "engine/automation/Script.h"
#include "engine/base/Clock.h"
#include "support/Headless.h"

using namespace engine;

namespace {

// Follows the two conditional waits from script text to exit code. parseScript turns lines into
// commands, and `Run` gives them to a ScriptRunner that the director's frame hook steps once a
// frame, so `frames` is what moves a script on. While a condition is unmet the director holds
// time: the frame count, the total time and the clock stand still, but per-frame callbacks go on.
// The limit on a wait is measured in real seconds, since game time is not moving. The last test
// runs the real program and reads its exit code and dump.
TEST(WaitCommandParse, TakesAClassAndWallClockSeconds) {
  std::vector<ScriptCommand> cmds;
  std::string error;
  ASSERT_TRUE(parseScript("waitfor CSignUp\nwaitgone Loading 2.5\n", cmds, error)) << error;
  ASSERT_EQ(cmds.size(), 2u);
  EXPECT_EQ(cmds[0].kind, ScriptCommand::Kind::WaitFor);
  EXPECT_EQ(cmds[0].text, "CSignUp");
  EXPECT_DOUBLE_EQ(cmds[0].amount, kDefaultConditionWaitSeconds);
  EXPECT_EQ(cmds[1].kind, ScriptCommand::Kind::WaitGone);
  EXPECT_DOUBLE_EQ(cmds[1].amount, 2.5);

  // These fail for a missing class, two words where one is allowed, a limit of zero or below, an
  // extra argument and an infinite limit. All get the same usage text.
  for (const char* bad : {"waitfor", "waitfor A B", "waitgone A 0", "waitfor A -1", "waitfor A 1 2", "waitgone A inf"}) {
    std::vector<ScriptCommand> none;
    EXPECT_FALSE(parseScript(bad, none, error)) << bad;
    EXPECT_NE(error.find("takes CLASS [SECONDS]"), std::string::npos) << error;
  }
}

class WaitCommand : public testing_support::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // With a fixed clock, now() moves only with game time, so the tests can compare it exactly.
    // The base set-up has to come first, as it provides the scene used below.
    Clock::instance().setFixed(1000);
    scene->schedule([this](float) { ++everyFrame; }, "every frame");
    // 0.05 seconds are three frames of game time. A test that lets only two go by can tell from
    // this flag whether held frames leak time to timers.
    scene->scheduleOnce([this](float) { delayedRan = true; }, 0.05f, "later");
  }
  void TearDown() override {
    // The hook captures this fixture, so it must be gone before the runner and the fixture are
    // destroyed.
    director()->setFrameHook(nullptr);
    // The clock is shared by the whole process; left fixed, it would carry over into later tests.
    Clock::instance().useRealTime();
    HeadlessTest::TearDown();
  }
  void Run(const std::string& source) {
    std::vector<ScriptCommand> cmds;
    std::string error;
    // On failure this leaves only Run, not the calling test, and no runner or hook is set up.
    ASSERT_TRUE(parseScript(source, cmds, error)) << error;
    runner = std::make_unique<ScriptRunner>(std::move(cmds));
    director()->setFrameHook([this](float dt) { runner->step(dt); });
  }

  std::unique_ptr<ScriptRunner> runner;
  int everyFrame = 0;
  bool delayedRan = false;
};

TEST_F(WaitCommand, HoldsGameTimeUntilTheClassIsShown) {
  Run("wait 2f\nwaitfor Layer\nwait 1f\n");
  frames(2);
  EXPECT_EQ(director()->getFrameCount(), 2u);
  // The frame the wait begins in gives its step back, and so does every frame after it.
  frames(20);
  EXPECT_EQ(director()->getFrameCount(), 2u);
  EXPECT_DOUBLE_EQ(director()->getTotalTime(), 2.0 / 60);
  // The clock started at 1000 and moved only for the two frames before the wait.
  EXPECT_DOUBLE_EQ(Clock::instance().now(), 1000 + 2.0 / 60);
  EXPECT_TRUE(director()->isTimeHeld());
  // 2 frames before the wait and 20 held ones: a timer without an interval runs on each frame,
  // held or not.
  EXPECT_EQ(everyFrame, 22) << "per-frame callbacks (the network pumps) still run";
  EXPECT_FALSE(delayedRan) << "nothing that waits for time moves";
  EXPECT_FALSE(runner->finished());

  // Shown at last: the frame that sees it still holds, time goes on from the next.
  Layer* hidden = Layer::create();
  hidden->setVisible(false);
  scene->addChild(hidden);
  // Both the hidden layer and the one inside it are of the class waited for. The inner one is
  // visible by its own flag, so this also checks that a hidden ancestor rules it out.
  hidden->addChild(Layer::create());
  frames(1);
  EXPECT_TRUE(director()->isTimeHeld()) << "a hidden one does not count";
  hidden->setVisible(true);
  frames(1);
  EXPECT_FALSE(director()->isTimeHeld());
  EXPECT_EQ(director()->getFrameCount(), 2u);
  // "wait 1f" needs just one of these frames; the second shows that time keeps running after the
  // script is done.
  frames(2);
  EXPECT_EQ(director()->getFrameCount(), 4u);
  EXPECT_TRUE(runner->finished());
}

TEST_F(WaitCommand, ConditionAlreadyMetDoesNotHold) {
  scene->addChild(Layer::create());
  // No Sprite is in the scene, so waitgone is met from the start, just as waitfor is by the layer.
  // All three frames count.
  Run("waitfor Layer\nwaitgone Sprite\nwait 1f\n");
  frames(3);
  EXPECT_EQ(director()->getFrameCount(), 3u);
  EXPECT_FALSE(director()->isTimeHeld());
}

TEST_F(WaitCommand, WaitGoneHoldsWhileTheClassIsShown) {
  Layer* box = Layer::create();
  scene->addChild(box);
  Run("waitgone Layer\n");
  frames(5);
  // The layer is there from the first frame, so the hold begins at once and no frame is ever
  // counted.
  EXPECT_EQ(director()->getFrameCount(), 0u);
  box->removeFromParent();
  frames(1);
  EXPECT_FALSE(director()->isTimeHeld());
  EXPECT_TRUE(runner->finished());
}

TEST_F(WaitCommand, RunningOutOfTimeEndsTheRun) {
  Run("waitfor Layer 0.05\ntap 1 1\n");
  // The limit runs on real time while frames(1) returns as fast as it can, so the number of frames
  // needed is unknown and the loop watches the clock instead. The 5 seconds only stop it from
  // spinning forever if the timeout does not come.
  const auto start = std::chrono::steady_clock::now();
  while (!director()->isEnding() && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) frames(1);
  EXPECT_TRUE(runner->timedOut());
  EXPECT_TRUE(director()->isEnding());
  // Giving up also releases the hold, so time is not left standing while the run ends.
  EXPECT_FALSE(director()->isTimeHeld());
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
}

// The real program: a wait that is never met ends with its own exit code, and the frames it
// held do not count towards the frame limit.
TEST(WaitCommandProgram, TimesOutWithExitCodeThree) {
  namespace fs = std::filesystem;
  // The process number keeps test programs that run at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("m3_wait_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string exe = std::string(M3_BINARY_DIR) + "/match3";
  auto run = [&](const std::string& script, const std::string& options) {
    // The stream is a temporary, closed at the end of this statement, so the script is fully on
    // disk before the program starts.
    std::ofstream(dir / "s.txt") << script;
    const std::string cmd = exe + " --headless --seed 1 --data " + (dir / "data").string() + " --script " +
                            (dir / "s.txt").string() + " " + options + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  // The class never appears, so after 0.2 real seconds the run ends with the timeout's code and
  // never gets to "quit".
  EXPECT_EQ(run("wait 2f\nwaitfor NoSuchScreen 0.2\nquit\n", "--dump " + (dir / "d.json").string()), kExitWaitTimedOut);
  std::ifstream in(dir / "d.json");
  std::stringstream dump;
  dump << in.rdbuf();
  // The comma is part of the search so that a frame number such as 20 does not match.
  EXPECT_NE(dump.str().find("\"frame\": 2,"), std::string::npos) << "the dump is still written, at the held frame";
  // A class that was never shown already counts as gone, so the same short limit does no harm here
  // and the script reaches its normal end with code 0.
  EXPECT_EQ(run("waitgone NoSuchScreen 0.2\nwait 3f\nquit\n", "--frames 100"), 0);
  fs::remove_all(dir);
}

}  // namespace
