// The hub's online part still to come: the seize-treasure server and the match areas of the
// level road. Their screens and client are not built yet, so these log and do nothing.
#include "app/GameScene.h"
#include "engine/base/Log.h"

void GameScene::ConnectSeizeTreasureServer() { engine::log("GameScene::ConnectSeizeTreasureServer() - not built yet"); }

void GameScene::EnterMatchArea(int tag) { engine::log("GameScene::EnterMatchArea(%d) - not built yet", tag); }
