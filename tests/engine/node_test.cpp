// The node tree: order, tags, transforms, bounding boxes and cascading.
#include "support/Headless.h"

using namespace engine;

namespace {

// Builds small node trees and checks what a node derives from its place in them: order, running
// state, position, colour, visibility and lifetime. The tests change a parent or a child and read
// the result straight away; only the last one runs a frame, because freeing waits for the end of
// it. Some trees are attached to `scene`, which puts them on stage, while others need no stage to
// give their answers.
class NodeTest : public testing_support::HeadlessTest {};

TEST_F(NodeTest, DefaultTagIsMinusOneAndChildrenAreFoundByTag) {
  Node* n = Node::create();
  EXPECT_EQ(n->getTag(), -1);
  Node* a = Node::create();
  scene->addChild(n);
  n->addChild(a, 3, 42);
  EXPECT_EQ(n->getChildByTag(42), a);
  EXPECT_EQ(a->getLocalZOrder(), 3);
  n->removeChildByTag(42);
  EXPECT_EQ(n->getChildByTag(42), nullptr);
}

TEST_F(NodeTest, DrawingOrderIsZThenArrival) {
  Node* parent = Node::create();
  Node* a = Node::create();
  Node* b = Node::create();
  Node* c = Node::create();
  parent->addChild(a, 2);
  parent->addChild(b, 1);
  parent->addChild(c, 2);
  auto& sorted = parent->getSortedChildren();
  ASSERT_EQ(sorted.size(), 3u);
  EXPECT_EQ(sorted[0], b);
  EXPECT_EQ(sorted[1], a);
  // a and c share z 2, so they keep the order in which they were added, both after b with z 1.
  EXPECT_EQ(sorted[2], c);
  // A change of z has to reorder children already sorted: a at 0 now comes before b at 1.
  a->setLocalZOrder(0);
  EXPECT_EQ(parent->getSortedChildren()[0], a);
}

TEST_F(NodeTest, EnterAndExitFollowTheStage) {
  Node* parent = Node::create();
  Node* child = Node::create();
  parent->addChild(child);
  // Having a parent is not enough to run; the whole branch must hang from a running scene. Adding
  // the parent below starts the child too.
  EXPECT_FALSE(child->isRunning());
  scene->addChild(parent);
  EXPECT_TRUE(child->isRunning());
  // A child added to a parent that is already running enters at once, without waiting for a frame.
  Node* late = Node::create();
  parent->addChild(late);
  EXPECT_TRUE(late->isRunning());
  parent->removeFromParent();
  EXPECT_FALSE(child->isRunning());
}

TEST_F(NodeTest, TransformsCombineFromParentToChild) {
  Node* parent = Node::create();
  parent->setContentSize({100, 50});
  parent->setAnchorPoint({0.5f, 0.5f});
  parent->setPosition(200, 300);
  parent->setScale(2);
  scene->addChild(parent);
  // Anchor at the centre: the local origin sits at (200 - 100, 300 - 50).
  EXPECT_EQ(parent->convertToWorldSpace({0, 0}), Vec2(100, 250));
  // The box is in scene units, so the scale counts: 100 x 50 becomes 200 x 100, starting at the
  // same left edge of 100.
  Rect box = parent->getBoundingBoxInScene();
  EXPECT_FLOAT_EQ(box.getMinX(), 100);
  EXPECT_FLOAT_EQ(box.size.width, 200);
  EXPECT_FLOAT_EQ(box.size.height, 100);

  Node* child = Node::create();
  child->setPosition(10, 10);
  parent->addChild(child);
  // The child's position is in the parent's scaled space: (100 + 2 * 10, 250 + 2 * 10) = (120,
  // 270).
  EXPECT_EQ(child->convertToWorldSpace({0, 0}), Vec2(120, 270));
  // The way back inverts the same transform, so it must land on the child's origin, give or take
  // float rounding.
  Vec2 back = child->convertToNodeSpace({120, 270});
  EXPECT_NEAR(back.x, 0, 1e-4);
  EXPECT_NEAR(back.y, 0, 1e-4);
}

TEST_F(NodeTest, RotationIsClockwiseAroundTheAnchor) {
  Node* n = Node::create();
  n->setContentSize({10, 10});
  n->setAnchorPoint({0, 0});
  n->setRotation(90);
  Vec2 p = n->convertToWorldSpace({10, 0});  // the right-hand end swings down
  // The y axis points up, so a clockwise quarter turn takes (10, 0) to (0, -10).
  EXPECT_NEAR(p.x, 0, 1e-4);
  EXPECT_NEAR(p.y, -10, 1e-4);
}

TEST_F(NodeTest, IgnoringTheAnchorPlacesTheBottomLeftCorner) {
  Layer* l = Layer::create();
  l->setPosition(0, 0);
  // The position is the corner itself. Were a centred anchor applied, the box would start at
  // (-270, -480).
  EXPECT_EQ(l->getBoundingBox(), Rect(0, 0, 540, 960));
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhereEnabled) {
  Node* parent = Node::create();
  Node* child = Node::create();
  parent->addChild(child);
  parent->setOpacity(128);
  child->setOpacity(128);
  // Cascading opacity is off until enabled, so the parent's 128 has no effect yet. Once it is on,
  // the two multiply: 128 * 128 / 255 is about 64.
  EXPECT_EQ(child->getDisplayedOpacity(), 128);
  parent->setCascadeOpacityEnabled(true);
  EXPECT_EQ(child->getDisplayedOpacity(), 64);
  // The colour is set before cascading is enabled, so the child must pick up a value that was
  // already there, not just later changes.
  parent->setColor({255, 0, 0});
  parent->setCascadeColorEnabled(true);
  EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 0));
}

TEST_F(NodeTest, VisibleWithAncestors) {
  Node* parent = Node::create();
  Node* child = Node::create();
  parent->addChild(child);
  EXPECT_TRUE(child->isVisibleWithAncestors());
  parent->setVisible(false);
  // Hiding the parent leaves the child's own flag alone; only the check that walks up the
  // ancestors sees the difference.
  EXPECT_TRUE(child->isVisible());
  EXPECT_FALSE(child->isVisibleWithAncestors());
}

TEST_F(NodeTest, AutoreleasedNodeNobodyKeepsIsFreedAtTheEndOfTheFrame) {
  struct Probe : Node {
    bool* freed = nullptr;
    // The destructor writes through the pointer, so `freed` must be set before the node can die
    // and the flag must outlive it.
    ~Probe() override { *freed = true; }
  };
  bool freed = false;
  auto* p = new Probe();
  p->freed = &freed;
  // This gives up the only reference, so p must not be used once the frame has ended.
  p->autorelease();
  frames(1);
  EXPECT_TRUE(freed);
}

}  // namespace
