// The pictures in docs/screens/: the level road, the entry popup, the success popup and the
// stamina panel, each shown alone as the hub or the play scene shows it. Written to the build
// folder (road.png, entry.png, finish_one.png, power.png).
#include <gmock/gmock.h>

#include "LobbyFixture.h"
#include "data/PlayerData.h"
#include "data/RoadData.h"
#include "data/SingleData.h"
#include "lobby/Entry.h"
#include "lobby/FinishOne.h"
#include "lobby/Power.h"
#include "ui/MaskLayer.h"

using lobby_testing::LobbyTest;

namespace {

class ScreenPictures : public LobbyTest {
 protected:
  void Save(const char* name) {
    savePicture(name);
    EXPECT_THAT(lobby_testing::MissingPictures(), testing::ElementsAre());
  }
  // Twelve levels behind the player, with stars on them, and a clock ticking to the next point.
  void SomeProgress() {
    CSingleData::Instance()->SetLevel(12);
    const char* stars[] = {"4", "3", "4", "2", "4", "4", "3", "1", "2", "4", "3", "2"};
    for (int lv = 1; lv <= 12; ++lv) CRoadData::Instance()->SaveLvStarData(std::to_string(lv), "1", stars[lv - 1]);
    StoreRecovery(21, 2700 - 75, 225, 0);
  }
};

TEST_F(ScreenPictures, LevelRoad) {
  SomeProgress();
  addBackground("main_bg.jpg", true);
  AddRoad();
  seconds(1.5);
  Save("road.png");
}

TEST_F(ScreenPictures, EntryPopup) {
  SomeProgress();
  addBackground("main_bg.jpg", true);
  AddRoad();
  scene->addChild(MaskLayer::create(""), 2);
  CPlayerData::Instance()->SetEnterWhichLv(13);
  CPlayerData::Instance()->UpdateGold(20000);
  CSingleData::Instance()->initLvTaskData(13);
  GameInit::shareData()->setInitLv(0, 13);
  CEntry* entry = CEntry::create();
  scene->addChild(entry, 2);
  seconds(0.5);
  entry->ExchangeRealignment(true);
  Save("entry.png");
}

TEST_F(ScreenPictures, SuccessPopup) {
  CSingleData::Instance()->SetLevel(12);
  CSingleData::Instance()->SetPower(25);
  CPlayerData::Instance()->SetEnterWhichLv(13);
  GameInit::shareData()->setInitLv(0, 13);
  CSingleData::Instance()->SetCurrentMatchScore(MatrixData::sharedMatrix()->getOneStar(13) * 3 + 120);
  engine::Sprite* board = engine::Sprite::create("play_bj.jpg");  // the play scene's backdrop
  ASSERT_NE(board, nullptr);
  board->setPosition(270, 480);
  scene->addChild(board, 0);
  scene->addChild(MaskLayer::create(""), 0);
  scene->addChild(CFinishOne::create(), 1);
  seconds(3);
  Save("finish_one.png");
}

TEST_F(ScreenPictures, StaminaPanel) {
  SomeProgress();
  CSingleData::Instance()->SetPowerPotionAdd1(2);
  addBackground("main_bg.jpg", true);
  AddRoad();
  scene->addChild(MaskLayer::create(""), 2);
  scene->addChild(CPower::create(), 2);
  seconds(1);
  Save("power.png");
}

}  // namespace
