/*
 * Keeps the lobby's one table of callable slots, made on first use.
 */
#include "lobby/LobbyLinks.h"

#include "engine/base/Log.h"

LobbyLinks& GetLobbyLinks() {
  static LobbyLinks links;
  return links;
}

void LogUnlinked(const char* who) { engine::log("%s - not linked", who); }
