// The hub's online part still to come: the seize-treasure server. Its screens and client are
// not built yet, so this logs and does nothing.
#include "app/GameScene.h"
#include "engine/base/Log.h"

void GameScene::ConnectSeizeTreasureServer() { engine::log("GameScene::ConnectSeizeTreasureServer() - not built yet"); }
