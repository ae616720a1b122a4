// The play scene's links to the screens and the client that are in the game: filled when a play scene starts,
// each only where nothing (a test's stand-in) is linked already.
#include "app/GameScene.h"
#include "lobby/Entry.h"
#include "lobby/EntryData.h"
#include "lobby/FinishOne.h"
#include "lobby/Power.h"
#include "lobby/PowerData.h"
#include "lobby/Share.h"
#include "lobby/Tip.h"
#include "lobby/TipData.h"
#include "online/GameServer.h"
#include "play/PlayLinks.h"
#include "play/SingleUI.h"

namespace {

template <class Slot, class Fn>
void Default(Slot& slot, Fn fn) {
  if (!slot) slot = std::move(fn);
}

// A slot that calls `method` with the slot's arguments on the popup it is handed when that is a
// T; anything else (a test's stand-in) is left alone.
template <class T, class... Args>
auto OnPopup(void (T::*method)(Args...)) {
  return [method](CCommonLayer* popup, Args... args) {
    if (auto* panel = dynamic_cast<T*>(popup)) (panel->*method)(args...);
  };
}

// A slot that calls on the popup it is handed (when that is a T) the one of three methods that
// belongs to the tool it is handed (HandleToolEnum); nothing for another tool.
template <class T>
auto OnPopupForTool(void (T::*realignment)(), void (T::*hammer)(), void (T::*magicWand)()) {
  return [=](CCommonLayer* popup, int tool) {
    auto* panel = dynamic_cast<T*>(popup);
    if (!panel) return;
    if (tool == HandleRealignment) (panel->*realignment)();
    if (tool == HandleHammer) (panel->*hammer)();
    if (tool == HandleMagicWand) (panel->*magicWand)();
  };
}

// What the tip data holds for a tool's exchange panel (its buy tag is the tool's number plus 1);
// nothing for another tool.
struct Exchange {
  int units = 0, gems = 0;
};
Exchange ExchangeOf(int tool) {
  Exchange e;
  CTipData::Instance()->GetExchange(tool + 1, e.units, e.gems);
  return e;
}

}  // namespace

void LinkPlayDefaults() {
  PlayLinks& links = GetPlayLinks();
  Default(links.hub.createScene, [] { return GameScene::createScene(); });

  Default(links.popups.Entry, []() -> CCommonLayer* { return CEntry::create(); });
  Default(links.popups.Power, []() -> CCommonLayer* { return CPower::create(); });
  Default(links.popups.Tip, []() -> CCommonLayer* { return CTip::create(); });
  Default(links.popups.FinishOne, []() -> CCommonLayer* { return CFinishOne::create(); });
  Default(links.popups.FinishOneFail, []() -> CCommonLayer* { return CFinishOneFail::create(); });
  Default(links.popups.Share, [](const std::string& path) -> CCommonLayer* { return CShare::create(path.c_str()); });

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
  Default(entry.GetSelectedGold, [] { return CEntryData::Instance()->GetSelectedGold(); });
  Default(entry.GiveBackUngivenToolGold, [] { return CEntryData::Instance()->GiveBackUngivenToolGold(); });
  Default(entry.Choose, [](CCommonLayer* popup, int tool) {
    auto* entryPopup = dynamic_cast<CEntry*>(popup);
    if (!entryPopup) return;
    if (tool == HandleRealignment) entryPopup->ExchangeRealignment(true);
    if (tool == HandleHammer) entryPopup->ExchangeHammer(true);
    if (tool == HandleMagicWand) entryPopup->ExchangeMagicWand(true);
  });
  Default(entry.Drop, OnPopupForTool(&CEntry::RecoverReExchange, &CEntry::RecoverHmExchange, &CEntry::RecoverMwExchange));

  PlayLinks::GameServer& server = links.gameServer;
  Default(server.CloseConnect, [] { CGameServer::Instance()->CloseConnect(); });
  Default(server.RetryConnectGameServer, [] { CGameServer::Instance()->RetryConnectGameServer(); });
  Default(server.RetryMatch, [] { CGameServer::Instance()->RetryMatch(); });

  PlayLinks::Power& power = links.power;
  Default(power.updateBtStatus, OnPopup(&CPower::updateBtStatus));
  Default(power.DisplayRedHeartFly, OnPopup(&CPower::DisplayRedHeartFly));
  Default(power.SetUpdateCountDown, [](bool v) { CPowerData::Instance()->SetUpdateCountDown(v); });
  Default(power.RecordPowerSpent, [](int before, int cost) { CPowerData::Instance()->RecordPowerSpent(before, cost); });

  PlayLinks::Tip& tip = links.tip;
  Default(tip.SetBuyTag, [](int kind) { CTipData::Instance()->SetBuyTag(kind); });
  Default(tip.Add5StepTip, OnPopup(&CTip::Add5StepTip));
  Default(tip.SetCountDownLabel, OnPopup(&CTip::SetCountDownLabel));
  Default(tip.HideCountDownLabel, [](CCommonLayer* popup) {
    auto* panel = dynamic_cast<CTip*>(popup);
    if (engine::Label* label = panel ? panel->getLabelCountDown() : nullptr) label->setVisible(false);
  });
  Default(tip.FillExchange, OnPopupForTool(&CTip::ExchangeRealignment, &CTip::ExchangeHammer, &CTip::ExchangeMagicWand));
  Default(tip.AddToolNumb, OnPopup(&CTip::AddToolNumb));
  Default(tip.MinusToolNumb, OnPopup(&CTip::MinusToolNumb));
  Default(tip.GetUnits, [](int tool) { return ExchangeOf(tool).units; });
  Default(tip.GetGems, [](int tool) { return ExchangeOf(tool).gems; });

  PlayLinks::Share& share = links.share;
  Default(share.SetUI, OnPopup(&CShare::SetUI));
  Default(share.CloseEffect, OnPopup(&CShare::CloseEffect));
}
