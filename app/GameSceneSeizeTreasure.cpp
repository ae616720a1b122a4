// The hub's side of the treasure-server connection: connecting to the address the host named,
// the seize pump, and the slots through which the treasure client's replies reach the hub.
// Closing and retrying go by the server connected last (GameSceneServers.cpp). The screen it
// opens lives on its own (treasure/SeizeTreasure.h); the hub only opens and closes it.
#include <string>

#include "app/GameScene.h"
#include "treasure/SeizeTreasure.h"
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
  hub.AddSeizeTreasure = [this] { AddSeizeTreasure(); };
}

void GameScene::UnlinkSeizeTreasureServer() { GetSeizeTreasureTargets().hub = SeizeTreasureTargets::Hub{}; }

void GameScene::AddSeizeTreasure() {
  if (seizeTreasure_) return;
  CSeizeTreasure* screen = CSeizeTreasure::create();
  if (!screen) {
    EndBeingLoading();
    return;
  }
  seizeTreasure_ = screen;
  screen->setCallbackFunc(this, &GameScene::SeizeTreasureCallback);
  addChild(screen, 2);
}

void GameScene::SeizeTreasureCallback(engine::Node* node) {
  if (!node) return;
  if (node->getTag() == 0) RemoveSeizeTreasure();
  ClickSound();
}

void GameScene::RemoveSeizeTreasure() {
  DeleteMaskLayer();
  if (seizeTreasure_) seizeTreasure_->CloseEffect();
  seizeTreasure_ = nullptr;
}
