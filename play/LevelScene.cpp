/*
 * Fills the shared sprite frame cache from a fixed list of sheets, so that board code can make
 * sprites from frame names alone. It has to run before the first such sprite is made.
 */
#include "play/LevelScene.h"

#include "engine/render/SpriteFrameCache.h"

using namespace engine;

void LoadBoardSheets() {
  SpriteFrameCache* frames = SpriteFrameCache::getInstance();
  for (const char* sheet : {"eliment_0.plist", "eliment_1.plist", "eliment_2.plist", "eliment_3.plist", "eliment_4.plist",
                            "eliment_5.plist", "eliment_6.plist", "king.plist", "UI/ui_0_common.plist", "UI/ui_15_congr.plist",
                            "UI/ui_16_effect.plist", "UI/ui_20_effect.plist", "UI/ui_22_effect.plist", "UI/ui_23_other.plist",
                            "UI/ui_24_effect.plist", "UI/ui_25_effect.plist", "UI/ui_26_effect.plist"})
    frames->addSpriteFramesWithFile(sheet);
}
