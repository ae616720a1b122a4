/*
 * Keeps the one shared link table and logs unlinked slots.
 */
#include "play/PlayLinks.h"

#include "engine/base/Log.h"

PlayLinks& GetPlayLinks() {
  static PlayLinks links;
  return links;
}

void LogPlayUnlinked(const char* who) { engine::log("%s - not linked", who); }
