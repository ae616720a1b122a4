#include "play/LevelScene.h"

#include "board/MatrixData.h"
#include "data/PlayerData.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "play/SinglePlay.h"
#include "ui/Loading.h"

using namespace engine;

void LoadBoardSheets() {
  SpriteFrameCache* frames = SpriteFrameCache::getInstance();
  for (const char* sheet : {"eliment_0.plist", "eliment_1.plist", "eliment_2.plist", "eliment_3.plist", "eliment_4.plist",
                            "eliment_5.plist", "eliment_6.plist", "king.plist", "UI/ui_0_common.plist", "UI/ui_15_congr.plist",
                            "UI/ui_16_effect.plist", "UI/ui_20_effect.plist", "UI/ui_22_effect.plist", "UI/ui_23_other.plist",
                            "UI/ui_24_effect.plist", "UI/ui_25_effect.plist", "UI/ui_26_effect.plist"})
    frames->addSpriteFramesWithFile(sheet);
}

Scene* CreateLevelScene(int level) {
  LoadBoardSheets();
  CPlayerData::Instance()->SetModuelTag(0);
  CPlayerData::Instance()->SetEnterWhichLv(level);
  GameInit::shareData()->setInitLv(0, level);
  Scene* scene = Scene::create();
  if (Sprite* backdrop = Sprite::create("play_bj.jpg")) {
    backdrop->setPosition(270, 480);
    scene->addChild(backdrop);
  }
  CSinglePlay* board = CSinglePlay::create();
  if (!board) return nullptr;
  board->setBoolFinishAddGoal(true);
  scene->addChild(board, 1);
  // The play scene's loading overlay, where the board's short tips show.
  scene->addChild(Loading::create(), 100);
  return scene;
}
