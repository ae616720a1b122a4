#pragma once
// A headless scene (touches injected directly or through an automation script) with the
// common sheets loaded, fresh stores and empty scene links, and an
// owner object that records what its screens report.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "data/MatchData.h"
#include "data/PlayerData.h"
#include "data/StateMachine.h"
#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/core/Director.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "ui/UiFixture.h"
#include "ui/CommonLayer.h"
#include "ui/UiLinks.h"

namespace screen_testing {

// The centre of a node in scene coordinates, where a finger taps it.
inline engine::Vec2 centreOf(const engine::Node* n) {
  const engine::Rect r = n->getBoundingBoxInScene();
  return {r.getMidX(), r.getMidY()};
}

// The first non-empty label text under `root` (depth first), or "".
inline std::string textUnder(const engine::Node* root) {
  if (auto* l = dynamic_cast<const engine::Label*>(root); l && !l->getString().empty()) return l->getString();
  for (const engine::Node* c : root->getSortedChildren()) {
    std::string t = textUnder(c);
    if (!t.empty()) return t;
  }
  return "";
}

// The frame a sprite shows ("" for other nodes).
inline std::string frameOf(const engine::Node* n) {
  nlohmann::ordered_json j;
  n->dumpFields(j);
  return j.contains("frame") ? j["frame"].get<std::string>() : "";
}

// Stands in for a scene root: the owner of the screens under test.
class Owner : public engine::Ref {
 public:
  void Clicked(engine::Node* node) {
    tags.push_back(node ? node->getTag() : kNoNode);
    nodes.push_back(node);
    if (onClick) onClick(node);
  }
  static constexpr int kNoNode = -999;
  std::vector<int> tags;
  std::vector<engine::Node*> nodes;
  std::function<void(engine::Node*)> onClick;
};

// A bare screen, as a subclass would start.
class Screen : public CCommonLayer {
 public:
  static Screen* create() { return engine::createAutoreleased<Screen>(); }
  bool init() override {
    if (!CCommonLayer::init()) return false;
    InitFunc();
    return true;
  }
};

class ScreenTest : public ui_testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    engine::setLogToStderr(false);
    engine::FileUtils::getInstance()->setSearchPaths({"animal"});
    for (const char* sheet : {"UI/ui_0_common.plist", "UI/ui_13_tip.plist", "UI/ui_17_seize.plist"})
      ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet)) << sheet;
    CStateMachine::Instance()->Reset();
    CMatchData::Instance()->Reset();
    CPlayerData::Instance()->Reset();
    GetUiLinks() = UiLinks{};
    owner = new Owner();
    owner->autorelease();
  }
  void TearDown() override {
    owner.reset();
    UiTest::TearDown();
    GetUiLinks() = UiLinks{};
    CStateMachine::Instance()->Reset();
    engine::setLogToStderr(true);
  }

  // A screen on the scene whose clicks go to `owner`.
  Screen* addScreen(int z = 1) {
    Screen* s = Screen::create();
    s->setCallbackFunc(owner.get(), &Owner::Clicked);
    scene->addChild(s, z);
    return s;
  }

  // Seconds of game time, a frame at a time.
  void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

  // For the pictures in docs/screens: a full-screen background behind the screens, with the
  // hub's top bar over it when `hubBar`.
  void addBackground(const char* picture, bool hubBar) {
    engine::Sprite* bg = engine::Sprite::create(picture);
    ASSERT_NE(bg, nullptr) << picture;
    bg->setPosition(270, 480);
    scene->addChild(bg, 0);
    if (!hubBar) return;
    engine::Sprite* bar = engine::Sprite::createWithSpriteFrameName("main_bg_4.png");
    ASSERT_NE(bar, nullptr);
    bar->setPosition(270, 960 - 48);
    scene->addChild(bar, 1);
  }
  // Draws the screen into `name` in the build folder.
  void savePicture(const char* name) {
    const std::string path = std::string(M3_BINARY_DIR) + "/" + name;
    std::filesystem::remove(path);
    ASSERT_TRUE(engine::Director::getInstance()->saveScreenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
  }

  engine::RefPtr<Owner> owner;
};

}  // namespace screen_testing
