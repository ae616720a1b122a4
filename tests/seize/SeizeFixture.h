#pragma once
// The seize-treasure screen on a headless hub: the treasure client on a fake transport, the
// login answered with a shop, and helpers to press the screen's buttons and read what it shows.
//
//   OpenScreen({Treasure(11, 100, 40)});     // the shop is up
//   Press(CellButton(11));                   // asks 201
//   FromServer(treasure_testing::Reply(201, {0, 0, 30}));
//   EXPECT_EQ(screen()->GetModel().tableMode, SeizeTableNone);
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Label.h"
#include "engine/render/ProgressTimer.h"
#include "engine/ui/MenuItem.h"
#include "hub/HubFixture.h"
#include "mscreens/MatchScreensFixture.h"
#include "online/FakeTransport.h"
#include "treasure/DownloadSTreasureRes.h"
#include "treasure/SeizeTreasure.h"
#include "treasure/SeizeTreasureData.h"
#include "treasure/SeizeTreasureServer.h"
#include "treasure/SeizeTreasureTargets.h"
#include "treasure/TreasureFixture.h"
#include "treasure/TreasurePictures.h"
#include "engine/audio/Audio.h"
#include "engine/data/FileUtils.h"
#include "engine/render/Bitmap.h"
#include "ui/Muisc.h"
#include "ui/UIEditBoxTest.h"

namespace seize_testing {

using mscreens_testing::Collect;
using mscreens_testing::HasFrame;
using mscreens_testing::ItemsTagged;
using mscreens_testing::LabelWith;
using mscreens_testing::TextsUnder;
using treasure_testing::Ended;
using treasure_testing::Treasure;

class SeizeScreenTest : public hub_testing::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    client()->Connection().Reset();
    client()->Connection().SetTransportFactory([this] { return std::make_unique<online_testing::FakeTransport>(link); });
    store()->Reset();
    CDownloadSTreasureRes::getInstance()->init();
    reachMainInterface();
    GetHostAnswerStores().seizeTreasure = SeizeTreasureAnswers{"127.0.0.1", 6200};
  }
  void TearDown() override {
    client()->Connection().Reset();
    CDownloadSTreasureRes::getInstance()->init();
    store()->Reset();
    HubTest::TearDown();
    GetGameServerTargets() = GameServerTargets{};
    GetSeizeTreasureTargets() = SeizeTreasureTargets{};
  }

  static CSeizeTreasureServer* client() { return CSeizeTreasureServer::Instance(); }
  static CSeizeTreasureData* store() { return CSeizeTreasureData::Instance(); }
  CSeizeTreasure* screen() const { return hub() ? hub()->GetSeizeTreasure() : nullptr; }
  bool loading() const { return CStateMachine::Instance()->GetBeingLoadingSt(); }

  // Connects, answers the login with `shop` and lets the screen open and settle.
  CSeizeTreasure* OpenScreen(const std::vector<_TreasureInfo>& shop, const std::string& formula = "") {
    hub()->ConnectSeizeTreasureServer();
    link.Notice(engine::kNoticeConnectionAccepted, server);
    step();
    link.Deliver(treasure_testing::LoginBytes(shop, "", formula), server);
    steps(30);
    link.sent.clear();
    return screen();
  }
  void FromServer(const engine::BitStream& message) {
    link.Deliver(message, server);
    step();
  }
  // The ids of the messages sent since the screen opened (or the last clear).
  std::vector<int> SentIds() const {
    std::vector<int> out;
    for (const auto& s : link.sent) out.push_back(s.bytes.empty() ? -1 : s.bytes[0]);
    return out;
  }
  // Presses a menu item as a finger would: the item's own callback.
  static void Press(engine::MenuItem* item) {
    ASSERT_NE(item, nullptr);
    item->activate();
  }
  // The first menu item with `tag` in the current view (ComNode), the table, or the menu.
  engine::MenuItem* Item(int tag) const {
    for (engine::Node* root : {static_cast<engine::Node*>(screen()->getComNode()),
                               static_cast<engine::Node*>(screen()->getComTableView()),
                               static_cast<engine::Node*>(screen()->getMenuButton())}) {
      if (!root) continue;
      std::vector<engine::MenuItem*> items = ItemsTagged(root, tag);
      if (!items.empty()) return items.front();
    }
    return nullptr;
  }
  engine::Node* View() const { return screen() ? screen()->getComNode() : nullptr; }
  engine::Node* Table() const { return screen() ? screen()->getComTableView() : nullptr; }
  int CellsShown() const {
    auto* t = screen() ? screen()->getComTableView() : nullptr;
    return t ? static_cast<int>(t->getNumberOfCells()) : -1;
  }
  std::string LabelText(int tag) const {
    engine::Node* n = View() ? View()->getChildByTag(tag) : nullptr;
    auto* l = dynamic_cast<engine::Label*>(n);
    return l ? l->getString() : "<none>";
  }
  static std::string Text(const char* key) {
    std::string out;
    store()->GetText(key, out);
    return out;
  }
  // The percentage of the first progress bar under `root`.
  static float BarOf(engine::Node* root) {
    std::vector<engine::Node*> bars;
    Collect(root, [](engine::Node* n) { return dynamic_cast<engine::ProgressTimer*>(n) != nullptr; }, bars);
    return bars.empty() ? -1.f : static_cast<engine::ProgressTimer*>(bars.front())->getPercentage();
  }

  // Click sounds played since the last clear.
  static int ClickSounds() {
    const std::string click = CMuisc::Instance()->GetNameOfMusic(kMusicButtonPress);
    int n = 0;
    for (const engine::AudioCall& c : engine::AudioEngine::getInstance()->calls()) {
      n += c.kind == "playEffect" && c.file == click;
    }
    return n;
  }
  static void ClearSounds() { engine::AudioEngine::getInstance()->clearCalls(); }
  // Puts a small picture where the store looks for the picture of `url`.
  static void PutPicture(const std::string& url) {
    engine::Bitmap b = engine::makeBitmap(8, 8);
    const std::string tmp = engine::FileUtils::getInstance()->getWritablePath() + "picture.tmp.png";
    ASSERT_TRUE(engine::saveBitmapPNG(b, tmp));
    ASSERT_TRUE(SaveTreasurePicture(CSeizeTreasureData::GetImageNameFromNetPath(url), testing_support::readText(tmp)));
  }
  // The sprites under `root` drawn from the picture file of `url`.
  static int PicturesOf(engine::Node* root, const std::string& url) {
    std::vector<engine::Node*> nodes;
    const std::string path = CSeizeTreasureData::GetImagePathOfLocal(url);
    Collect(root,
            [&path](engine::Node* n) {
              auto* s = dynamic_cast<engine::Sprite*>(n);
              return s && s->getTexture() && s->getTexture()->getPath() == path;
            },
            nodes);
    return static_cast<int>(nodes.size());
  }

  online_testing::FakeLink link;
  const engine::Address server = online_testing::Loopback(6200);
};

}  // namespace seize_testing
