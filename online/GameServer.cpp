// The game-server client is not built yet; this keeps the hub's call linked.
#include "online/GameServer.h"

#include "engine/base/Log.h"

CGameServer* CGameServer::Instance() {
  static CGameServer instance;
  return &instance;
}

void CGameServer::SignUp() { engine::log("CGameServer::SignUp() - not built yet"); }
