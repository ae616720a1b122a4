// The hub's side of the game-server connection: the room of a match key, connecting and
// pumping the client, closing and retrying by the server connected last (either server),
// entering the play scene, and the slots through which the client's replies reach the hub.
#include <vector>

#include "app/GameScene.h"
#include "data/MatchData.h"
#include "data/StateMachine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "online/GameServer.h"
#include "online/GameServerTargets.h"
#include "play/PlayGame.h"
#include "treasure/SeizeTreasureServer.h"

namespace {

constexpr int kSecondRowKeyBase = 10000;  // a match area's second row of room buttons

// The `maxrequest` a room button's key stands for.
int MatchKey(int key) {
  switch (CStateMachine::Instance()->GetMatchEnterModel()) {
    case 1: return key;
    case 2: return key - kSecondRowKeyBase;
    default: return 0;
  }
}

}  // namespace

void GameScene::ConnectGameServer(int key) {
  AddBeingLoading("connect_server", 1.5f);
  std::vector<_QZRoom> rooms;
  CMatchData::Instance()->GetSecondRoomInfoFromList(&rooms);
  const int matchKey = MatchKey(key);
  const _QZRoom* room = nullptr;
  for (const _QZRoom& r : rooms) {
    if (r.maxrequest == matchKey) {
      room = &r;
      break;
    }
  }
  if (!room) {
    engine::log("GameScene::ConnectGameServer(%d) - no room for match %d", key, matchKey);
    EndBeingLoading();
    return;
  }
  CMatchData::Instance()->SetRoomName(room->roomname);
  CGameServer* client = CGameServer::Instance();
  client->ConnectGameServer(FixedText(room->ip).c_str(), room->port);
  // A room without a usable address has ended the box already; there is nothing to pump.
  if (client->IsConnected()) schedule(&GameScene::StartGameServerUnpackNetworkPacketTimer);
}

void GameScene::CloseGameServer() { CGameServer::Instance()->CloseConnect(); }

void GameScene::CloseNetwork() {
  switch (CStateMachine::Instance()->GetConnectWhichServer()) {
    case NetWorkGameServer: CGameServer::Instance()->CloseConnect(); break;
    case NetWorkTreasureServer: CSeizeTreasureServer::Instance()->CloseConnect(); break;
    default: break;
  }
}

void GameScene::RetryConnectNetwork() {
  // The first attempt may never have started a pump (its transport failed at once).
  switch (CStateMachine::Instance()->GetConnectWhichServer()) {
    case NetWorkGameServer: {
      CloseNetwork();
      CGameServer* client = CGameServer::Instance();
      client->RetryConnectGameServer();
      if (client->IsConnected()) schedule(&GameScene::StartGameServerUnpackNetworkPacketTimer);
      break;
    }
    case NetWorkTreasureServer: {
      CloseNetwork();
      CSeizeTreasureServer* client = CSeizeTreasureServer::Instance();
      client->RetryConnectServer();
      if (client->IsConnected()) schedule(&GameScene::SeizeTreasureServerUnpackPacketTimer);
      break;
    }
    default: break;
  }
}

void GameScene::GoToPlayGame() {
  engine::log("GameScene::GoToPlayGame()-begin");
  if (engine::Scene* play = PlayGame::createScene()) engine::Director::getInstance()->replaceScene(play);
  engine::log("GameScene::GoToPlayGame()-end");
}

void GameScene::StartGameServerUnpackNetworkPacketTimer(float) {
  CGameServer::Instance()->StartGameServerUnpackNetworkPacket();
}

void GameScene::LinkGameServer() {
  CGameServer::Instance()->LinkShareReward();
  GameServerTargets::Hub& hub = GetGameServerTargets().hub;
  hub.EndBeingLoading = [this] { EndBeingLoading(); };
  hub.AddPrompt = [this](const std::string& text, int tag) { AddPrompt(text.c_str(), tag); };
  hub.AddPromptTwoButtons = [this](const std::string& text, int tag1, int tag2, const std::string& key1,
                                   const std::string& key2) {
    AddPrompt(text.c_str(), tag1, tag2, key1.c_str(), key2.c_str());
  };
  hub.AddForceExitGame = [this] { AddForceExitGame(); };
  hub.AddNoEnoughThirtySecond = [this] { AddNoEnoughThirtySecond(); };
  hub.GoToPlayGame = [this] { GoToPlayGame(); };
  hub.AddSignUp = [this] { AddSignUp(); };
  hub.AddTodayMatchInfo = [this] { AddTodayMatchInfo(); };
  hub.AddTodayMatchRank = [this] { AddTodayMatchRank(); };
  hub.AddZoneDetailInfo = [this] { AddZoneDetailInfo(); };
}

void GameScene::UnlinkGameServer() { GetGameServerTargets().hub = GameServerTargets::Hub{}; }
