// The hub's online part still to come: the match areas of the level road. Their screens are not
// built yet, so this logs and does nothing.
#include "app/GameScene.h"
#include "engine/base/Log.h"

void GameScene::EnterMatchArea(int tag) { engine::log("GameScene::EnterMatchArea(%d) - not built yet", tag); }
