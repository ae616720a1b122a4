#pragma once
// A headless director with a running scene, for tests that step frames by hand.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"

namespace testing_support {

class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::reset();
    engine::Director* d = engine::Director::getInstance();
    d->setHeadless(true);
    d->setOpenGLView(engine::View::createHeadless("test", 540, 960));
    d->setAnimationInterval(1.0 / 60);
    scene = engine::Scene::create();
    d->runWithScene(scene);
  }
  void TearDown() override { engine::Director::reset(); }

  // Runs n whole frames.
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine::Director::getInstance()->mainLoopFrame();
  }
  engine::Director* director() { return engine::Director::getInstance(); }
  engine::EventDispatcher* input() { return director()->getEventDispatcher(); }

  engine::Scene* scene = nullptr;
};

}  // namespace testing_support
