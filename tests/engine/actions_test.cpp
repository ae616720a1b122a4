// Action timing at fixed 1/60 s steps, and the life of nodes inside their own call-backs.
#include <string>
#include <vector>

#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "support/Headless.h"

using namespace engine;

namespace {

// Drives actions on nodes of a headless scene and checks where the nodes stand after a counted
// number of frames. Tests start actions with runAction, then call frames, and only those frames
// move time on, so every expected value follows from seconds times 60. Instant actions take no
// time of their own and run in the frame in which the step before them ends. The ease table near
// the end needs no scene and calls the curve function directly.
class ActionsTest : public testing_support::HeadlessTest {
 protected:
  // The pointer is borrowed: the scene keeps the node alive, so a test that detaches it and still
  // reads it must retain it first.
  Node* addNode() {
    Node* n = Node::create();
    scene->addChild(n);
    return n;
  }
};

TEST_F(ActionsTest, MoveOfThreeTenthsEndsExactlyOnFrame18) {
  Node* n = addNode();
  n->runAction(MoveTo::create(0.3f, Vec2(300, 0)));
  // 0.3 s is 18 frames, and 17 frames make only about 0.283 s. Checking on both sides of the last
  // step catches an action that ends a frame early or late.
  frames(17);
  EXPECT_LT(n->getPositionX(), 300.0f);
  EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
  frames(1);
  EXPECT_FLOAT_EQ(n->getPositionX(), 300.0f);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, SequenceCallbacksFireInOrderAndInstantOnesShareAFrame) {
  Node* n = addNode();
  std::vector<std::pair<std::string, uint64_t>> log;
  auto mark = [&](const char* what) {
    // what is captured by value because the call-back runs long after mark has returned; the
    // literal it points to lives on.
    return CallFunc::create([&log, what, this] { log.emplace_back(what, director()->getFrameCount()); });
  };
  n->runAction(Sequence::create(mark("a"), mark("b"), MoveBy::create(0.1f, Vec2(6, 0)), mark("c"), mark("d"),
                                DelayTime::create(0.05f), mark("e")));
  uint64_t start = director()->getFrameCount();
  frames(10);
  ASSERT_EQ(log.size(), 5u);
  EXPECT_EQ(log[0].first, "a");
  EXPECT_EQ(log[1].first, "b");
  EXPECT_EQ(log[2].first, "c");
  EXPECT_EQ(log[3].first, "d");
  EXPECT_EQ(log[4].first, "e");
  EXPECT_EQ(log[0].second, start + 1);  // first step after running
  EXPECT_EQ(log[1].second, start + 1);
  EXPECT_EQ(log[2].second, start + 6);  // 0.1 s = 6 frames
  EXPECT_EQ(log[3].second, start + 6);
  EXPECT_EQ(log[4].second, start + 9);  // 0.05 s = 3 more
  EXPECT_FLOAT_EQ(n->getPositionX(), 6.0f);
}

TEST_F(ActionsTest, RepeatAndSpawnKeepTheirTotals) {
  Node* n = addNode();
  n->runAction(Repeat::create(MoveBy::create(0.1f, Vec2(10, 0)), 3));
  // Runs beside the repeat, not after it. The repeat needs 3 x 0.1 s = 18 frames, while the spawn
  // lasts as long as its longest part, 0.4 s = 24 frames.
  n->runAction(Spawn::create(ScaleTo::create(0.2f, 2.0f), FadeTo::create(0.4f, 0)));
  frames(18);
  EXPECT_FLOAT_EQ(n->getPositionX(), 30.0f);
  EXPECT_FLOAT_EQ(n->getScale(), 2.0f);
  EXPECT_EQ(n->getNumberOfRunningActions(), 1u);  // the spawn still fades
  frames(6);
  EXPECT_EQ(n->getOpacity(), 0);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, RepeatForeverCarriesOverflowIntoTheNextRound) {
  Node* n = addNode();
  int rounds = 0;
  n->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.05f), CallFunc::create([&] { ++rounds; }))));
  // A round is 3 frames, so 60 frames give 20 rounds. If each round began a frame late, it would
  // take 4 frames and only 15 would fit.
  frames(60);
  EXPECT_EQ(rounds, 20);
}

TEST_F(ActionsTest, NodeRemovedInsideItsOwnCallbackLivesUntilItReturns) {
  Node* n = addNode();
  n->retain();  // watch the count from outside
  bool stillParented = true;
  uint32_t countInside = 0;
  n->runAction(Sequence::create(CallFunc::create([&] {
                                  n->removeFromParentAndCleanup(true);
                                  stillParented = n->getParent() != nullptr;
                                  countInside = n->getReferenceCount();
                                  n->setPosition(5, 5);  // touching it must be safe
                                }),
                                CallFunc::create([&] { FAIL() << "cleanup must stop the rest of the sequence"; })));
  frames(3);
  EXPECT_FALSE(stillParented);
  EXPECT_GE(countInside, 2u);  // ours and the one the call-back holds
  // Once the frames are over only the retain above is left, so the engine has dropped its own
  // hold.
  EXPECT_EQ(n->getReferenceCount(), 1u);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
  n->release();
}

TEST_F(ActionsTest, RemoveSelfAtTheEndOfASequenceFreesTheNode) {
  Node* n = addNode();
  n->runAction(Sequence::create(FadeOut::create(0.1f), RemoveSelf::create()));
  frames(6);
  // Asks the scene and not n, which may already be freed here.
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionsTest, ActionsOfANodeOffStageWaitUntilItEnters) {
  RefPtr<Node> n = Node::create();
  n->runAction(MoveBy::create(0.1f, Vec2(60, 0)));
  // Longer than the 6 frames the move needs, so a position still at 0 shows that no time was
  // counted off stage.
  frames(10);
  EXPECT_EQ(n->getPositionX(), 0.0f);
  scene->addChild(n.get());
  frames(6);
  EXPECT_FLOAT_EQ(n->getPositionX(), 60.0f);
}

TEST_F(ActionsTest, StopAllActionsFromAnotherCallbackInTheSameFrame) {
  Node* a = addNode();
  Node* b = addNode();
  b->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
  a->runAction(CallFunc::create([&] { b->stopAllActions(); }));
  frames(2);
  EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
  // b moves 1 unit a frame, so two full frames would give 2. The bound holds whichever of the two
  // nodes is stepped first.
  EXPECT_LT(b->getPositionX(), 2.0f);
}

TEST_F(ActionsTest, TaggedActionsAndClones) {
  Node* n = addNode();
  Action* move = MoveBy::create(0.5f, Vec2(30, 0));
  move->setTag(7);
  n->runAction(move);
  EXPECT_EQ(n->getActionByTag(7), move);
  n->runAction(move->clone());
  n->stopActionByTag(7);
  frames(30);
  EXPECT_FLOAT_EQ(n->getPositionX(), 30.0f);  // only the clone moved it
}

TEST_F(ActionsTest, RotateToTakesTheShortWayAndBezierEndsOnItsEndPoint) {
  Node* n = addNode();
  n->setRotation(350);
  n->runAction(RotateTo::create(0.1f, 10));
  BezierConfig c{{0, 100}, {100, 100}, {100, 0}};
  n->runAction(BezierTo::create(0.1f, c));
  frames(3);
  // The short way is +20 degrees, about 360 at half time; the long way down would be near 180.
  EXPECT_GT(n->getRotation(), 350.0f);  // going up through 360, not down
  frames(3);
  // Accepts 370 as well as 10, since both come to 10 after the wrap.
  EXPECT_NEAR(std::fmod(n->getRotation() + 360.0f, 360.0f), 10.0f, 1e-3);
  EXPECT_FLOAT_EQ(n->getPositionX(), 100.0f);
  EXPECT_FLOAT_EQ(n->getPositionY(), 0.0f);
}

TEST_F(ActionsTest, BlinkRestoresVisibilityAndHideShowAct) {
  Node* n = addNode();
  n->runAction(Sequence::create(Blink::create(0.2f, 2), Hide::create()));
  frames(3);
  frames(10);
  EXPECT_FALSE(n->isVisible());
  n->runAction(Show::create());
  frames(1);
  EXPECT_TRUE(n->isVisible());
}

struct EaseCase {
  EaseKind kind;
  float mid;  // value at t = 0.5
};

// GoogleTest finds this by argument lookup and uses it to print the parameter in place of its raw
// bytes.
void PrintTo(const EaseCase& c, std::ostream* os) { *os << "kind " << static_cast<int>(c.kind); }

class EaseTable : public testing::TestWithParam<EaseCase> {};

TEST_P(EaseTable, StartsAtZeroEndsAtOneAndBendsAsNamed) {
  EaseCase c = GetParam();
  EXPECT_FLOAT_EQ(easeValue(c.kind, 0, -1), 0);
  EXPECT_FLOAT_EQ(easeValue(c.kind, 1, -1), 1);
  EXPECT_NEAR(easeValue(c.kind, 0.5f, -1), c.mid, 1e-3);
}

// SineIn at half time is 1 - cos(45°) = 0.2929 and QuadIn is 0.5 x 0.5 = 0.25. The in-out curves
// are symmetric and so pass through 0.5.
INSTANTIATE_TEST_SUITE_P(Curves, EaseTable,
                         testing::Values(EaseCase{EaseKind::SineIn, 0.2929f}, EaseCase{EaseKind::SineInOut, 0.5f},
                                         EaseCase{EaseKind::QuadInOut, 0.5f}, EaseCase{EaseKind::ExponentialIn, 0.0303f},
                                         EaseCase{EaseKind::ElasticInOut, 0.5f}, EaseCase{EaseKind::QuadIn, 0.25f}));

TEST_F(ActionsTest, EasedMoveStillEndsOnTime) {
  Node* n = addNode();
  n->runAction(EaseSineIn(MoveTo::create(0.3f, Vec2(90, 0))));
  frames(9);
  // Easing bends the path but not the length: at frame 9 of 18 the move has done 0.2929 of 90,
  // about 26, where a plain one would be at 45.
  EXPECT_LT(n->getPositionX(), 45.0f);  // slow start
  frames(9);
  EXPECT_FLOAT_EQ(n->getPositionX(), 90.0f);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

}  // namespace
