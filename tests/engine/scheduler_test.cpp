// Timers: renewal, one-shots, intervals, pausing with the node.
#include <vector>

#include "support/Headless.h"

using namespace engine;

namespace {

// Checks on which frame timers fire, with game time moved on by `frames` in steps of 1/60 second.
// Poller offers a member function and an update method as targets and counts the calls of each,
// while other tests schedule lambdas on the scene under a string key. A node's timers run only
// while it is on stage and not paused, so most tests add the node to `scene` before they count.
// The last tests cover what becomes of timers when their node is freed or the scene is replaced.
class Poller : public Node {
 public:
  static Poller* create() { return createAutoreleased<Poller>(); }
  void LoginTimer(float) { ++calls; }
  void update(float) override { ++updates; }
  int calls = 0;
  int updates = 0;
};

class SchedulerTest : public testing_support::HeadlessTest {};

TEST_F(SchedulerTest, SchedulingAScheduledCallbackRenewsItAndNeverDoublesIt) {
  Poller* p = Poller::create();
  scene->addChild(p);
  p->schedule(&Poller::LoginTimer);
  p->schedule(&Poller::LoginTimer);
  frames(10);
  EXPECT_EQ(p->calls, 10);
  // Two timers would have given 20 calls. The count shows that the second request reused the entry
  // and did not leave an idle one behind.
  EXPECT_EQ(director()->getScheduler()->timerCount(), 1u);
}

TEST_F(SchedulerTest, RenewalRestartsTheInterval) {
  Poller* p = Poller::create();
  scene->addChild(p);
  p->schedule(&Poller::LoginTimer, 1.0f);
  frames(50);
  p->schedule(&Poller::LoginTimer, 1.0f);  // renewed at 50/60 s: next call one second later
  // Without the restart the first timer would reach its second 10 frames into these 59.
  frames(59);
  EXPECT_EQ(p->calls, 0);
  frames(1);
  EXPECT_EQ(p->calls, 1);
}

TEST_F(SchedulerTest, OnceWithZeroDelayRunsNextFrameOnly) {
  Poller* p = Poller::create();
  scene->addChild(p);
  p->scheduleOnce(&Poller::LoginTimer, 0);
  // A delay of zero still waits for the next frame; the callback does not run inside scheduleOnce.
  EXPECT_EQ(p->calls, 0);
  frames(1);
  EXPECT_EQ(p->calls, 1);
  frames(5);
  EXPECT_EQ(p->calls, 1);
  EXPECT_FALSE(p->isScheduled(&Poller::LoginTimer));
}

struct IntervalCase {
  float interval;
  int frames;
  int expected;
};

void PrintTo(const IntervalCase& c, std::ostream* os) { *os << c.interval << "s over " << c.frames << " frames"; }

class IntervalTable : public testing_support::HeadlessTest, public testing::WithParamInterface<IntervalCase> {};

TEST_P(IntervalTable, FiresOncePerInterval) {
  auto c = GetParam();
  int calls = 0;
  scene->schedule([&](float) { ++calls; }, "tick", c.interval);
  frames(c.frames);
  EXPECT_EQ(calls, c.expected);
}

// An interval of 0 means every frame. The pair of 59 and 60 frames fixes the exact frame of the
// first call, so rounding in the summed steps must not push it one frame later. 600 frames are 10
// seconds, which is two intervals of 5.
INSTANTIATE_TEST_SUITE_P(Intervals, IntervalTable,
                         testing::Values(IntervalCase{0, 7, 7}, IntervalCase{1, 59, 0}, IntervalCase{1, 60, 1},
                                         IntervalCase{1, 300, 5}, IntervalCase{5, 600, 2}, IntervalCase{30, 1800, 1}));

TEST_F(SchedulerTest, DelayedOnceAndRepeatCounts) {
  int once = 0, repeated = 0;
  scene->scheduleOnce([&](float) { ++once; }, 0.5f, "once");
  scene->schedule([&](float) { ++repeated; }, "thrice", 0.1f, 2);  // first call plus two repeats
  // 0.5 seconds are 30 frames, so the 29th must not fire. The repeating timer is due every 6
  // frames and stops after its third call; without the limit it would reach five by frame 30.
  frames(29);
  EXPECT_EQ(once, 0);
  frames(1);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeated, 3);
}

TEST_F(SchedulerTest, UnscheduleInsideOwnCallbackAndScheduleAnotherFromIt) {
  int a = 0, b = 0;
  scene->schedule(
      [&](float) {
        ++a;
        // The timer is removed while its own callback is still running. The next line uses what
        // the lambda captured, so the scheduler must keep the function alive until it returns.
        scene->unschedule("a");
        scene->schedule([&](float) { ++b; }, "b");
      },
      "a");
  frames(1);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);  // added during the pass: starts next frame
  frames(3);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 3);
}

TEST_F(SchedulerTest, TimersPauseWithTheNodeAndResumeOnEnter) {
  Poller* p = Poller::create();
  // For the first frames the node has no parent, and later it is taken off the scene again.
  // Without this reference it would be freed at the end of a frame while the test still uses p.
  // The release at the end balances it.
  p->retain();
  p->scheduleUpdate();
  p->schedule(&Poller::LoginTimer);
  frames(3);  // not on stage yet
  EXPECT_EQ(p->calls, 0);
  EXPECT_EQ(p->updates, 0);
  scene->addChild(p);
  frames(2);
  EXPECT_EQ(p->calls, 2);
  EXPECT_EQ(p->updates, 2);
  p->removeFromParentAndCleanup(false);  // off stage, timers kept but paused
  frames(2);
  EXPECT_EQ(p->calls, 2);
  scene->addChild(p);
  frames(1);
  EXPECT_EQ(p->calls, 3);
  p->pause();
  frames(2);
  EXPECT_EQ(p->calls, 3);
  p->resume();
  frames(1);
  EXPECT_EQ(p->calls, 4);
  // With clean-up the timers are dropped for good, unlike the earlier removal, after which they
  // went on when the node came back.
  p->removeFromParentAndCleanup(true);
  EXPECT_FALSE(p->isScheduled(&Poller::LoginTimer));
  p->release();
}

TEST_F(SchedulerTest, NodeFreedWhileScheduledLeavesNoTimer) {
  {
    Poller* p = Poller::create();
    scene->addChild(p);
    p->schedule(&Poller::LoginTimer, 1.0f);
    p->removeFromParentAndCleanup(false);  // no clean-up: freed by the pool with its timer live
  }
  // Two seconds go well past the one-second interval, so a timer left behind would have called
  // into the freed node.
  frames(120);
  EXPECT_EQ(director()->getScheduler()->timerCount(), 0u);
}

TEST_F(SchedulerTest, ReplaceSceneSwitchesAtTheEndOfTheFrame) {
  Scene* next = Scene::create();
  int enteredFrames = 0;
  // Scheduled before the scene is on stage, so the timer stays paused until the switch.
  next->schedule([&](float) { ++enteredFrames; }, "t");
  director()->replaceScene(next);
  EXPECT_EQ(director()->getRunningScene(), scene);
  frames(1);
  EXPECT_EQ(director()->getRunningScene(), next);
  // The switch comes after that frame's timers have run, so the new scene gets its first call in
  // the frame after.
  EXPECT_EQ(enteredFrames, 0);
  frames(2);
  EXPECT_EQ(enteredFrames, 2);
}

}  // namespace
