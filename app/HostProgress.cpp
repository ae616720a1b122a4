/*
 * Takes the player's id and the progress text from two singletons and hands both to the host,
 * unless the check refuses first.
 */
#include "app/HostProgress.h"

#include <string>

#include "app/HostBridge.h"
#include "data/PlayerData.h"
#include "data/SavePlayData.h"
#include "engine/base/Log.h"

bool SendProgressToHost() {
  CSavePlayData* progress = CSavePlayData::Instance();
  if (!progress->CanSaveToHost()) {
    engine::logLine("SendProgressToHost() the stars are unknown until the next restore; nothing saved");
    return false;
  }
  const std::string playerId = std::to_string(CPlayerData::Instance()->GetPlayerId());
  const std::string text = progress->GetSaveData();
  // Both strings are named locals, so the c_str() pointers stay valid throughout the call.
  SavePlayData(playerId.c_str(), text.c_str());
  return true;
}
