// The hub's online part: connections to the game server and the seize-treasure server, and the
// match areas of the level road. The online screens and clients are not built yet, so these
// log and do nothing; the buttons that lead to online play do nothing meanwhile.
#include "app/GameScene.h"
#include "engine/base/Log.h"

void GameScene::ConnectGameServer(int key) { engine::log("GameScene::ConnectGameServer(%d) - not built yet", key); }

void GameScene::ConnectSeizeTreasureServer() { engine::log("GameScene::ConnectSeizeTreasureServer() - not built yet"); }

void GameScene::RetryConnectNetwork() { engine::log("GameScene::RetryConnectNetwork() - not built yet"); }

void GameScene::EnterMatchArea(int tag) { engine::log("GameScene::EnterMatchArea(%d) - not built yet", tag); }
