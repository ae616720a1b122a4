// The pictures in docs/screens of the side screens, drawn headless over the backgrounds they
// open on and written to the build folder: the settings panel, the share panel, the lucky wheel
// and its prize display, the five-step offer and a tool exchange.
#include <gtest/gtest.h>

#include "SideFixture.h"
#include "lobby/Settings.h"
#include "lobby/Share.h"
#include "lobby/Tip.h"
#include "lobby/Turntable.h"
#include "data/UserDefaultTest.h"
#include "ui/MaskLayer.h"

using namespace engine;

namespace {

class PicturesTest : public side_testing::SideTest {
 protected:
  void SetUp() override {
    SideTest::SetUp();
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("UI/ui_11_play.plist"));
  }
};

TEST_F(PicturesTest, SettingsPanel) {
  addBackground("main_bg.jpg", true);
  scene->addChild(MaskLayer::create(""), 2);
  UserDefaultTest::Instance()->SetCloseEffectSettings(true);
  scene->addChild(CSettings::create("set_bg_1.png"), 3);
  frames(40);
  savePicture("side_settings.png");
}

TEST_F(PicturesTest, SharePanel) {
  const std::string shot = std::string(M3_SOURCE_DIR) + "/docs/screens/board_pieces.png";
  addBackground("play_bj.jpg", false);
  scene->addChild(MaskLayer::create(""), 1);
  CPlayerData::Instance()->SetModuelTag(0);
  CShare* share = CShare::create(shot.c_str());
  scene->addChild(share, 2);
  share->SetUI();
  frames(60);
  savePicture("side_share.png");
}

// A wheel of every kind of prize, opened by a VIP1 player.
void DeliverMixedWheels() {
  const int types[] = {1, 0, 1, 998, 1, 0, 11, 1};
  const int amounts[] = {500, 5, 1000, 2, 20000, 10, 1, 25000};
  for (int vip = 0; vip <= 6; ++vip)
    for (int s = 0; s < 8; ++s) {
      _QZLuckyInfoItem item;
      item.type = types[s];
      item.num = amounts[s] * (vip + 1);
      ResultOfGetTurntableInfo(0, item, vip, 0, vip == 6 ? 1 : 0);
    }
}

TEST_F(PicturesTest, LuckyWheel) {
  addBackground("main_interface_bg.jpg", true);
  DeliverMixedWheels();
  CPlayerData::Instance()->UpdatePlayerVipLevel(1);
  scene->addChild(CTurntable::create(""), 2);
  frames(40);
  savePicture("side_wheel.png");
}

TEST_F(PicturesTest, LuckyWheelPrize) {
  addBackground("main_interface_bg.jpg", true);
  DeliverMixedWheels();
  CPlayerData::Instance()->UpdatePlayerVipLevel(1);
  CTurntable* wheel = CTurntable::create("");
  scene->addChild(wheel, 2);
  frames(40);
  ASSERT_TRUE(wheel->StartTurntable(2));
  seconds(7.0f + 1.5f);  // the spin, its rest, and the prize grown in the middle
  savePicture("side_wheel_prize.png");
}

TEST_F(PicturesTest, FiveStepOffer) {
  addBackground("play_bj.jpg", false);
  CTipData::Instance()->SetBuyTag(kTipBuy5Step);
  CTip* tip = CTip::create();
  tip->Add5StepTip();
  tip->SetCountDownLabel(7);
  scene->addChild(tip, 1);
  frames(40);
  savePicture("side_tip_5step.png");
}

TEST_F(PicturesTest, ToolExchange) {
  addBackground("play_bj.jpg", false);
  CTipData::Instance()->SetBuyTag(kTipBuyMagicWand);
  CTip* tip = CTip::create();
  tip->ExchangeMagicWand();
  scene->addChild(tip, 1);
  tip->AddToolNumb();
  tip->AddToolNumb();
  frames(40);
  savePicture("side_tip_exchange.png");
}

}  // namespace
