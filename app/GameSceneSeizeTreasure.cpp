// The hub's side of the treasure-server connection: connecting to the address the host named,
// the seize pump, and the slots through which the treasure client's replies reach the hub.
// Closing and retrying go by the server connected last (GameSceneServers.cpp).
#include <string>

#include "app/GameScene.h"
#include "engine/base/Log.h"
#include "treasure/SeizeTreasureData.h"
#include "treasure/SeizeTreasureServer.h"
#include "treasure/SeizeTreasureTargets.h"

void GameScene::ConnectSeizeTreasureServer() {
  AddBeingLoading("connect_server", 1.5f);
  std::string ip;
  int port = 0;
  // An address the host never named, or one that is no host and port, connects nothing: the
  // client says so in the log and ends the box.
  CSeizeTreasureData::Instance()->GetTreasureServerIpAndPort(ip, port);
  CSeizeTreasureServer* client = CSeizeTreasureServer::Instance();
  client->ConnectServer(ip.c_str(), port);
  // Scheduling again only renews the pump; the connection lives on after the screen closes.
  if (client->IsConnected()) schedule(&GameScene::SeizeTreasureServerUnpackPacketTimer);
}

void GameScene::SeizeTreasureServerUnpackPacketTimer(float) {
  CSeizeTreasureServer::Instance()->StartServerUnpackPacket();
}

void GameScene::LinkSeizeTreasureServer() {
  CSeizeTreasureData::Instance()->LinkUi();
  SeizeTreasureTargets::Hub& hub = GetSeizeTreasureTargets().hub;
  hub.AddPromptForSeizeTreasureHaveLottery = [this] { AddPromptForSeizeTreasureHaveLottery(); };
  hub.AddPromptForRewardingOfRecordRunning = [this] { AddPromptForRewardingOfRecordRunning(); };
  // The seize-treasure screen is not built yet: its login reply only ends the loading box.
  hub.AddSeizeTreasure = [this] {
    engine::log("GameScene::AddSeizeTreasure() - the seize-treasure screen is not built yet");
    EndBeingLoading();
  };
}

void GameScene::UnlinkSeizeTreasureServer() { GetSeizeTreasureTargets().hub = SeizeTreasureTargets::Hub{}; }
