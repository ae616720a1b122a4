#pragma once
// A headless scene for widget tests: touches injected directly or through an automation script.
#include <memory>
#include <string>
#include <vector>

#include "engine/automation/Script.h"
#include "support/Headless.h"

namespace ui_testing {

class UiTest : public testing_support::HeadlessTest {
 protected:
  void TearDown() override {
    director()->setFrameHook(nullptr);
    runner.reset();
    HeadlessTest::TearDown();
  }

  // A plain node of the given size, for item images and cell contents.
  static engine::Node* box(float w, float h) {
    engine::Node* n = engine::Node::create();
    n->setContentSize({w, h});
    return n;
  }

  void down(engine::Vec2 p) { input()->touchBegan(0, p); }
  void move(engine::Vec2 p) { input()->touchMoved(0, p); }
  void up(engine::Vec2 p) { input()->touchEnded(0, p); }
  void tap(engine::Vec2 p) {
    down(p);
    up(p);
  }

  // Runs `source` as an automation script until it has finished (at most `maxFrames`). A frame
  // is added at the end: the runner counts as finished before the lift of a closing tap.
  void runScript(const std::string& source, int maxFrames = 600) {
    std::vector<engine::ScriptCommand> cmds;
    std::string error;
    ASSERT_TRUE(engine::parseScript(source + "\nwait 1f\n", cmds, error)) << error;
    runner = std::make_unique<engine::ScriptRunner>(std::move(cmds));
    director()->setFrameHook([this](float dt) { runner->step(dt); });
    for (int i = 0; i < maxFrames && !runner->finished(); ++i) frames(1);
    director()->setFrameHook(nullptr);
  }

  std::unique_ptr<engine::ScriptRunner> runner;
};

}  // namespace ui_testing
