// The play scene's links to the screens and the client that are in the game: filled when a play scene starts,
// each only where nothing (a test's stand-in) is linked already.
#include "app/GameScene.h"
#include "lobby/Entry.h"
#include "lobby/EntryData.h"
#include "lobby/Power.h"
#include "lobby/PowerData.h"
#include "lobby/Tip.h"
#include "online/GameServer.h"
#include "play/PlayLinks.h"
#include "play/SingleUI.h"

namespace {

template <class Slot, class Fn>
void Default(Slot& slot, Fn fn) {
  if (!slot) slot = std::move(fn);
}

}  // namespace

void LinkPlayDefaults() {
  PlayLinks& links = GetPlayLinks();
  Default(links.hub.createScene, [] { return GameScene::createScene(); });

  Default(links.popups.Entry, []() -> CCommonLayer* { return CEntry::create(); });
  Default(links.popups.Power, []() -> CCommonLayer* { return CPower::create(); });
  Default(links.popups.Tip, []() -> CCommonLayer* { return CTip::create(); });

  PlayLinks::Entry& entry = links.entry;
  Default(entry.GetCarried, [](int tool) {
    const CEntryData* data = CEntryData::Instance();
    return tool == HandleRealignment ? data->GetReNumb() : tool == HandleHammer ? data->GetHmNumb() : data->GetMwNumb();
  });
  Default(entry.SetCarried, [](int tool, int n) {
    CEntryData* data = CEntryData::Instance();
    if (tool == HandleRealignment) data->SetReNumb(n);
    if (tool == HandleHammer) data->SetHmNumb(n);
    if (tool == HandleMagicWand) data->SetMwNumb(n);
  });
  Default(entry.GetChosen, [](int tool) {
    const CEntryData* data = CEntryData::Instance();
    return tool == HandleRealignment ? data->GetReExSt() : tool == HandleHammer ? data->GetHmExSt() : data->GetMwExSt();
  });
  Default(entry.GetClickEntrySt, [] { return CEntryData::Instance()->GetClickEntrySt(); });
  Default(entry.SetClickEntrySt, [](bool v) { CEntryData::Instance()->SetClickEntrySt(v); });
  Default(entry.GetTempBuyToolsSelfparam, [](int& price) { return CEntryData::Instance()->GetTempBuyToolsSelfparam(price); });
  Default(entry.Choose, [](CCommonLayer* popup, int tool) {
    auto* entryPopup = dynamic_cast<CEntry*>(popup);
    if (!entryPopup) return;
    if (tool == HandleRealignment) entryPopup->ExchangeRealignment(true);
    if (tool == HandleHammer) entryPopup->ExchangeHammer(true);
    if (tool == HandleMagicWand) entryPopup->ExchangeMagicWand(true);
  });
  Default(entry.Drop, [](CCommonLayer* popup, int tool) {
    auto* entryPopup = dynamic_cast<CEntry*>(popup);
    if (!entryPopup) return;
    if (tool == HandleRealignment) entryPopup->RecoverReExchange();
    if (tool == HandleHammer) entryPopup->RecoverHmExchange();
    if (tool == HandleMagicWand) entryPopup->RecoverMwExchange();
  });

  PlayLinks::GameServer& server = links.gameServer;
  Default(server.CloseConnect, [] { CGameServer::Instance()->CloseConnect(); });
  Default(server.RetryConnectGameServer, [] { CGameServer::Instance()->RetryConnectGameServer(); });
  Default(server.RetryMatch, [] { CGameServer::Instance()->RetryMatch(); });

  PlayLinks::Power& power = links.power;
  Default(power.updateBtStatus, [](CCommonLayer* popup) {
    if (auto* panel = dynamic_cast<CPower*>(popup)) panel->updateBtStatus();
  });
  Default(power.DisplayRedHeartFly, [](CCommonLayer* popup, int kind) {
    if (auto* panel = dynamic_cast<CPower*>(popup)) panel->DisplayRedHeartFly(kind);
  });
  Default(power.SetUpdateCountDown, [](bool v) { CPowerData::Instance()->SetUpdateCountDown(v); });
}
