#pragma once
// The side screens' fixture: the screen fixture with the sheets of the wheel, the tips, the
// settings, the share panel and the web shop loaded, the wheel and tip stores fresh, silent
// audio, and an empty writable folder (so stored settings start absent).
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/HostAnswers.h"
#include "engine/audio/Audio.h"
#include "engine/data/SettingsStore.h"
#include "enginedata/TempDir.h"
#include "lobby/TipData.h"
#include "lobby/TurntableData.h"
#include "screen/ScreenFixture.h"

namespace side_testing {

// Every node under `root` (root included) that is a T, depth first in drawing order.
template <class T>
void collect(engine::Node* root, std::vector<T*>& out) {
  if (auto* t = dynamic_cast<T*>(root)) out.push_back(t);
  for (engine::Node* c : root->getSortedChildren()) collect(c, out);
}
template <class T>
std::vector<T*> all(engine::Node* root) {
  std::vector<T*> out;
  collect(root, out);
  return out;
}

// The texts of every non-empty label under `root`, in drawing order.
inline std::vector<std::string> textsUnder(engine::Node* root) {
  std::vector<std::string> out;
  for (engine::Label* l : all<engine::Label>(root))
    if (!l->getString().empty()) out.push_back(l->getString());
  return out;
}

// The first node under `root` with `tag` that is a T, or null.
template <class T = engine::Node>
T* withTag(engine::Node* root, int tag) {
  for (T* n : all<T>(root))
    if (n->getTag() == tag) return n;
  return nullptr;
}

// The sprite frame names shown under `root`.
inline std::vector<std::string> framesUnder(engine::Node* root) {
  std::vector<std::string> out;
  for (engine::Sprite* s : all<engine::Sprite>(root))
    if (std::string frame = screen_testing::frameOf(s); !frame.empty()) out.push_back(frame);
  return out;
}

inline bool contains(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

class SideTest : public screen_testing::ScreenTest {
 protected:
  static void SetUpTestSuite() { engine::AudioEngine::setSilent(true); }

  void SetUp() override {
    ScreenTest::SetUp();
    for (const char* sheet : {"UI/ui_5_turntable.plist", "UI/ui_9_settings.plist", "UI/ui_18_ko.plist",
                              "UI/ui_1_main_interface.plist"})
      ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet)) << sheet;
    engine::FileUtils* fu = engine::FileUtils::getInstance();
    savedWritable_ = fu->getWritablePath();
    ASSERT_TRUE(fu->setWritablePath(data.path()));
    engine::SettingsStore::getInstance()->reload();
    ResetHostAnswerStores();
    CTurntableData::Instance()->Reset();
    CTipData::Instance()->Reset();
    engine::AudioEngine::getInstance()->clearCalls();
  }
  void TearDown() override {
    ScreenTest::TearDown();
    ResetHostAnswerStores();
    CTurntableData::Instance()->Reset();
    CTipData::Instance()->Reset();
    engine::FileUtils::getInstance()->setWritablePath(savedWritable_);
    engine::SettingsStore::getInstance()->reload();
  }

  // The effects asked of the audio engine, by file, in order.
  static std::vector<std::string> effectsPlayed() {
    std::vector<std::string> out;
    for (const engine::AudioCall& c : engine::AudioEngine::getInstance()->calls())
      if (c.kind == "playEffect") out.push_back(c.file);
    return out;
  }

  // A button of a screen below at `point` takes a tap until `open` puts a popup over it; then
  // the tap reaches nothing (the owner of both hears nothing).
  void ExpectCoversTouchesAt(engine::Vec2 point, const std::function<void()>& open) {
    screen_testing::Screen* below = addScreen(0);
    below->AddButton("com_green_middle_bt.png", "com_green_middle_bt.png", {point.x / 540, 1 - point.y / 960}, "", 0,
                     42, 0);
    tap(point);
    ASSERT_EQ(owner->tags, std::vector<int>{42});
    owner->tags.clear();
    open();
    tap(point);
    EXPECT_TRUE(owner->tags.empty());
  }

  testing_support::TempDir data;

 private:
  std::string savedWritable_;
};

}  // namespace side_testing
