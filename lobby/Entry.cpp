// The level entry popup is not built yet; these keep the hub's calls linked.
#include "lobby/Entry.h"

#include "engine/base/Log.h"

CEntry* CEntry::create() {
  engine::log("CEntry::create() - not built yet");
  return nullptr;
}

void CEntry::CloseEffect() {}
void CEntry::ExchangeRealignment(bool) {}
void CEntry::ExchangeHammer(bool) {}
void CEntry::ExchangeMagicWand(bool) {}
void CEntry::RecoverReExchange() {}
void CEntry::RecoverHmExchange() {}
void CEntry::RecoverMwExchange() {}
void CEntry::DisplayRedHeartFly() {}
