// The hub's economy: the level entry popup with its pre-level tools and the stamina it costs,
// the stamina panel with its potions and purchases, the lucky wheel of the road's treasure
// boxes, and the web shop. Purchases and draws are host requests whose answers per-frame
// pollers pick up.
#include <algorithm>
#include <string>

#include "app/GameScene.h"
#include "app/HostAnswers.h"
#include "app/HostBridge.h"
#include "board/MatrixData.h"
#include "data/PlayerData.h"
#include "data/SingleData.h"
#include "data/StateMachine.h"
#include "data/UserDefaultTest.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "lobby/Entry.h"
#include "lobby/EntryData.h"
#include "lobby/KoShop.h"
#include "lobby/MainInterface.h"
#include "lobby/Power.h"
#include "lobby/PowerData.h"
#include "lobby/SliderRoad.h"
#include "lobby/Turntable.h"
#include "lobby/TurntableData.h"
#include "play/PlayGame.h"
#include "ui/CommonCode.h"
#include "ui/FormatText.h"

using namespace engine;

// Sections: 1. level entry; 2. stamina panel; 3. purchases; 4. lucky wheel; 5. web shop and
// host answers.

namespace {

constexpr int kPopupZ = 2;
constexpr int kMaxPower = CPowerData::kMaxPower;
constexpr const char* kTipFrame = "com_loading_bg.png";
constexpr int kWheelTipSize = 20;
constexpr float kWheelTipSeconds = 2;

// The pre-level purchase keys, in the order the poller tries them.
constexpr const char* kTempToolKeys[] = {"temp_buy_re",    "temp_buy_hm",    "temp_buy_mw",      "temp_buy_re_hm",
                                         "temp_buy_re_mw", "temp_buy_hm_mw", "temp_buy_re_hm_mw"};
// Bought in the play scene: the hub's poller only stops on them.
constexpr const char* kPlayKeys[] = {"buy_re", "buy_hm", "buy_mw", "buy_5_step"};

bool IsTempToolKey(const std::string& key) {
  return std::any_of(std::begin(kTempToolKeys), std::end(kTempToolKeys), [&](const char* k) { return key == k; });
}

bool IsPlayKey(const std::string& key) {
  return std::any_of(std::begin(kPlayKeys), std::end(kPlayKeys), [&](const char* k) { return key == k; });
}

}  // namespace

// =============================================================================================
// 1. Level entry

void GameScene::AddEntry() {
  DeleteEntry();
  SavePlayerSingleData();
  CPlayerData::Instance()->ClearBuyHowManyTempToolConuter();
  AddMaskLayer();
  CSingleData::Instance()->initLvTaskData(CPlayerData::Instance()->GetEnterWhichLv());
  entry_ = CEntry::create();
  if (!entry_) {
    DeleteMaskLayer();
    return;
  }
  entry_->setCallbackFunc(this, &GameScene::EntryCallback);
  addChild(entry_, kPopupZ);
}

void GameScene::DeleteEntry() {
  DeleteMaskLayer();
  if (entry_) entry_->removeFromParent();
  entry_ = nullptr;
}

void GameScene::EntryCallback(Node* node) {
  if (!node) return;
  switch (node->getTag()) {
    case CEntry::kTagClose:
      RecoverExGold();
      DeleteMaskLayer();
      if (entry_) entry_->CloseEffect();
      entry_ = nullptr;
      break;
    case CEntry::kTagBegin: {
      if (CSingleData::Instance()->GetPowerNumb() < CEntryData::GetPowerCostOfEnteredLv()) {
        AddPower();
        break;
      }
      CEntryData* data = CEntryData::Instance();
      if (data->GetClickEntrySt() || IsPurchasePending()) return;
      data->SetClickEntrySt(true);
      // Before the purchase: the host's answer replaces the wallet with what it charged, and a
      // tool the level gives is never charged, so its gold must be back by then.
      if (data->GiveBackUngivenToolGold() > 0 && mainInterface_)
        mainInterface_->SetGoldNumb(CPlayerData::Instance()->GetGold());
      int price = 0;
      const std::string key = data->GetTempBuyToolsSelfparam(price);
      if (price <= 0) {
        GoToPlayAdventure();
      } else {
        StartPurchase("buying_tool", "1", std::to_string(price), key);
      }
      break;
    }
    case CEntry::kTagRealignment:
      ChooseTool(TOOL_REALIGNMENT);
      break;
    case CEntry::kTagHammer:
      ChooseTool(TOOL_HAMMER);
      break;
    case CEntry::kTagMagicWand:
      ChooseTool(TOOL_MAGIC_WAND);
      break;
    default:
      break;
  }
  ClickSound();
}

// The gold of a tool leaves the shown and stored wallet when it is chosen; the host charges the
// real price only when the level is entered, and its answer replaces the wallet.
void GameScene::ChooseTool(int tool) {
  const auto kind = static_cast<_TOOL_TYPE>(tool);
  CPlayerData* player = CPlayerData::Instance();
  CEntryData* data = CEntryData::Instance();
  const int64_t price = CEntryData::Tool(kind).price;
  int64_t gold = player->GetGold();
  const bool chosen = data->GetExSt(kind);
  if (!chosen && gold < price) {
    AddTipForNoEnoughGold();
    return;
  }
  if (chosen) {
    player->BuyHowManyTempToolMinusMinus();
    if (entry_) entry_->Recover(kind);
    gold += price;
  } else {
    player->BuyHowManyTempToolPlusPlus();
    if (entry_) entry_->Exchange(kind, true);
    gold -= price;
  }
  if (mainInterface_) mainInterface_->SetGoldNumb(gold);
  player->UpdateGold(gold);
}

void GameScene::RecoverExGold() {
  const int back = CEntryData::Instance()->GetSelectedGold();
  if (back == 0) return;
  CPlayerData* player = CPlayerData::Instance();
  const int64_t gold = player->GetGold() + back;
  if (mainInterface_) mainInterface_->SetGoldNumb(gold);
  player->UpdateGold(gold);
}

void GameScene::GoToPlayAdventure() {
  CSingleData* single = CSingleData::Instance();
  const int power = single->GetPowerNumb();
  const int cost = CEntryData::GetPowerCostOfEnteredLv();
  const int left = std::max(0, power - cost);
  single->SetPower(left);
  if (entry_) entry_->DisplayRedHeartFly();
  if (!sliderRoad_) {
    // No road runs the clocks (the entry popup of a wheel's prize): the stored wait moves as
    // the road would move it.
    CPowerData::Instance()->RecordPowerSpent(power, cost);
    return;
  }
  sliderRoad_->SetPowerNumb(left);
  // From full stamina the refill clock starts now; below it, the spent points add to it.
  if (power == kMaxPower) {
    sliderRoad_->RenewCountDown();
  } else {
    sliderRoad_->UpdateTotalRemainTime(cost, -1);
  }
}

void GameScene::AddToolsToPlayer(const std::string& key) {
  if (IsTempToolKey(key)) {
    CEntryData* data = CEntryData::Instance();
    const std::string parts = key.substr(std::string("temp_buy").size());
    if (parts.find("_re") != std::string::npos) data->SetReNumb(1);
    if (parts.find("_hm") != std::string::npos) data->SetHmNumb(1);
    if (parts.find("_mw") != std::string::npos) data->SetMwNumb(1);
  }
  GoToPlayAdventure();
}

void GameScene::EnterPlayGame() {
  CPlayerData* player = CPlayerData::Instance();
  const int level = player->GetEnterWhichLv();
  GameInit::shareData()->setInitLv(player->GetModuelTag(), level);
  CSingleData* single = CSingleData::Instance();
  single->SetTempToolNumb(0, 0, 0);
  single->InitTempToolNumb(level);
  Scene* play = PlayGame::createScene();
  if (!play) return;
  Director::getInstance()->replaceScene(play);
  CPowerData::Instance()->SetCloseTime();
}

// =============================================================================================
// 2. Stamina panel

void GameScene::AddPower() {
  if (power_) return;
  AddMaskLayer();
  power_ = CPower::create();
  if (!power_) {
    DeleteMaskLayer();
    return;
  }
  power_->setCallbackFunc(this, &GameScene::PowerCallback);
  addChild(power_, kPopupZ);
}

void GameScene::PowerCallback(Node* node) {
  if (!node) return;
  CSingleData* single = CSingleData::Instance();
  CPowerData* powerData = CPowerData::Instance();
  const int gems = CPlayerData::Instance()->GetGem();
  const int power = single->GetPowerNumb();
  switch (node->getTag()) {
    case CPower::kTagClose:
      DeleteMaskLayer();
      if (power_) power_->CloseEffect();
      power_ = nullptr;
      break;
    case CPower::kTagUsePotion1:
    case CPower::kTagUsePotion5: {
      const bool five = node->getTag() == CPower::kTagUsePotion5;
      powerData->SetUpdateCountDown(true);
      const int potions = five ? single->GetPPA5() : single->GetPPA1();
      if (potions <= 0) {
        AddTipForBuyBottleOfPower();
        break;
      }
      if (power > kMaxPower - 1) {
        AddTipForFullOfPower();
        return;
      }
      if (five) {
        single->SetPowerPotionAdd5(potions - 1);
      } else {
        single->SetPowerPotionAdd1(potions - 1);
      }
      const int now = std::min(power + (five ? 5 : 1), kMaxPower);
      single->SetPower(now);
      if (sliderRoad_) {
        if (now == kMaxPower) {
          sliderRoad_->FillFullPowerForPlayer();
        } else {
          sliderRoad_->SetPowerNumb(now);
        }
        sliderRoad_->UpdateTotalRemainTime(five ? 5 : 1, 1);
      }
      if (power_) {
        power_->updateBtStatus();
        power_->DisplayRedHeartFly(five ? 2 : 1);
      }
      break;
    }
    case CPower::kTagBuyPotion1:
      powerData->SetUpdateCountDown(false);
      if (gems < 1) {
        PopBuyGemDialog();
      } else {
        StartPurchase("buying_power", "999", "1", "one_bottle");
      }
      break;
    case CPower::kTagBuyPotion5:
      powerData->SetUpdateCountDown(false);
      if (gems < 4) {
        PopBuyGemDialog();
      } else {
        StartPurchase("buying_power", "999", "4", "five_bottle");
      }
      break;
    case CPower::kTagFillUp:
      powerData->SetUpdateCountDown(true);
      if (gems <= 19) {
        PopBuyGemDialog();
      } else if (power > kMaxPower - 1) {
        AddTipForFullOfPower();
        return;
      } else {
        StartPurchase("buying_power", "999", "20", "one_key_full");
      }
      break;
    default:
      break;
  }
  ClickSound();
}

void GameScene::PopBuyGemDialog() { Purchase(1); }

void GameScene::BuyOnePowerBottleSuccess() {
  EndBeingLoading();
  CSingleData* single = CSingleData::Instance();
  single->SetPowerPotionAdd1(single->GetPPA1() + 1);
  if (power_) power_->updateBtStatus();
}

void GameScene::BuyFivePowerBottleSuccess() {
  EndBeingLoading();
  CSingleData* single = CSingleData::Instance();
  single->SetPowerPotionAdd5(single->GetPPA5() + 1);
  if (power_) power_->updateBtStatus();
}

void GameScene::OneKeyFullPowerSuccess() {
  EndBeingLoading();
  CSingleData::Instance()->SetPower(kMaxPower);
  if (sliderRoad_) sliderRoad_->FillFullPowerForPlayer();
  if (power_) power_->updateBtStatus();
}

// =============================================================================================
// 3. Purchases
//
// One purchase at a time: the request, an empty echo, the pending flag, and the poller, which
// grants the goods of the key the host echoes with its confirmation, exactly once. The back key
// ends the loading box but leaves the poller running, so a confirmation that comes later is
// still granted; a refusal ends the pending flag (HostAnswers), and with it the poller.

bool GameScene::IsPurchasePending() const { return CStateMachine::Instance()->GetIsRunBuyGoodsTimer(); }

bool GameScene::StartPurchase(const char* loadingKey, const char* currency, const std::string& price,
                              const std::string& key) {
  if (IsPurchasePending()) {
    log("GameScene::StartPurchase() - %s waits: another purchase is pending", key.c_str());
    return false;
  }
  AddBeingLoading(loadingKey, 1.5f);
  BuyGoodsGemOrGold(currency, price.c_str(), key.c_str());
  CStateMachine* flags = CStateMachine::Instance();
  flags->SetSelfParam("");
  flags->SetIsRunBuyGoodsTimer(true);
  schedule(&GameScene::BuyGoodsTimer);
  return true;
}

void GameScene::BuyGoodsTimer(float) {
  CStateMachine* flags = CStateMachine::Instance();
  if (!flags->GetIsRunBuyGoodsTimer()) {
    // Refused by the host: nothing to grant, and the entry popup's "begin" may be pressed again.
    unschedule(&GameScene::BuyGoodsTimer);
    CEntryData::Instance()->SetClickEntrySt(false);
    return;
  }
  const std::string echo = flags->GetSelfParam();
  if (echo == "one_bottle") {
    BuyOnePowerBottleSuccess();
  } else if (echo == "five_bottle") {
    BuyFivePowerBottleSuccess();
  } else if (echo == "one_key_full") {
    OneKeyFullPowerSuccess();
  } else if (IsPlayKey(echo)) {
    // The play scene's goods: nothing to grant here.
  } else if (IsTempToolKey(echo)) {
    AddToolsToPlayer(echo);
  } else {
    return;  // no answer yet
  }
  EndBeingLoading();
  flags->SetSelfParam("");
  flags->SetIsRunBuyGoodsTimer(false);
  unschedule(&GameScene::BuyGoodsTimer);
}

// =============================================================================================
// 4. Lucky wheel
//
// A box's wheel: its prizes (poll), then the checks of the start button, the phone binding
// (poll) and the draw (poll). Every answer flag is cleared before its request, so an answer left
// over from an earlier box is never taken for this one.

void GameScene::OpenTreasureBox(int level) {
  AddBeingLoading("loading_resource", 1.5f);
  CTurntableData* wheel = CTurntableData::Instance();
  wheel->ClearLuckyTurntableInfoList();
  wheel->ClearTurntableListWithMap();
  wheel->SetClickGameLv(level);
  wheel->SetAlreadGetTurntableInfo(false);
  // A short batch of an earlier box must not shift this wheel's sectors.
  GetHostAnswerStores().turntable.sectorCounter = 0;
  GetTurntableInfoWithLv(level);
  wheel->SetIsRunTurntableSchedule(true);
  schedule(&GameScene::TurntableTimer);
}

void GameScene::TurntableTimer(float) {
  CTurntableData* wheel = CTurntableData::Instance();
  if (!wheel->GetAlreadGetTurntableInfo()) return;
  EndBeingLoading();
  wheel->SetAlreadGetTurntableInfo(false);
  wheel->SetIsRunTurntableSchedule(false);
  unschedule(&GameScene::TurntableTimer);
  AddTurntable();
}

void GameScene::AddTurntable() {
  if (turntable_) return;
  turntable_ = CTurntable::create("");
  if (!turntable_) return;
  turntable_->setCallbackFunc(this, &GameScene::TurntableCallback);
  addChild(turntable_, kPopupZ);
}

void GameScene::DeleteTurntable() {
  if (turntable_) turntable_->removeFromParent();
  turntable_ = nullptr;
}

void GameScene::TurntableCallback(Node* node) {
  CTurntableData* wheel = CTurntableData::Instance();
  if (turntable_ && turntable_->getCloseUiEffectTag()) {
    DeleteTurntable();
    return;
  }
  const bool closeAfterWin = turntable_ && turntable_->getCloseUiQuick();
  if (!closeAfterWin && wheel->GetStartTurntableSt()) return;  // no clicks while it spins
  if (closeAfterWin) {
    turntable_->setCloseUiQuick(false);
    DeleteTurntable();
    ApplyWheelPrize();
    ClickSound();
    return;
  }
  const int tag = node ? node->getTag() : -1;
  if (tag == CTurntable::kCloseTag) {
    if (turntable_) turntable_->CloseUiEffect();
  } else if (tag == CTurntable::kStartTag) {
    DrawTurntable();
  } else if (tag >= 0 && tag <= CTurntable::kLastVipTab) {
    wheel->SetClickVipLv(tag);
    if (turntable_) {
      turntable_->SetHookToPosByLv(tag);
      turntable_->UpdateAward();
    }
  }
  ClickSound();
}

// The start button: the box needs its level passed, and the boxes open in road order.
void GameScene::DrawTurntable() {
  CTurntableData* wheel = CTurntableData::Instance();
  const int box = wheel->GetClickGameLv();
  if (CSingleData::Instance()->GetLvNumb() < box) {
    WheelTip("no_level_lucky_draw", FormatText(Text("no_level_lucky_draw"), {box}));
    return;
  }
  const int next = CTurntableData::GetNextTreasureIdByAlreadyGetTreasureId(
      UserDefaultTest::Instance()->GetAlreadGetTreasureBox());
  if (next < box) {
    WheelTip("no_get_low_lv_box_award", FormatText(Text("no_get_low_lv_box_award"), {box}));
    return;
  }
  AddBeingLoading("loading_resource", 1.5f);
  wheel->SetAlreadGetBindCell(false);
  GetCellBind();
  wheel->SetRunGetBinCellTimer(true);
  schedule(&GameScene::CellBindTimer);
}

void GameScene::CellBindTimer(float) {
  CTurntableData* wheel = CTurntableData::Instance();
  if (!wheel->GetAlreadGetBindCell()) return;
  EndBeingLoading();
  wheel->SetAlreadGetBindCell(false);
  wheel->SetRunGetBinCellTimer(false);
  unschedule(&GameScene::CellBindTimer);
  if (!wheel->GetIsBindCellPhoneNumber()) {
    WheelTip("tip_for_cell_not_bind", Text("tip_for_cell_not_bind"));
    return;
  }
  const int vip = CPlayerData::Instance()->GetPlayerVipLevel();
  if (wheel->GetClickVipLv() == vip) {
    GetTurntableAwardCommonInterface();
    return;
  }
  // Another VIP level's wheel is shown: the wheel turns to the player's own and draws when its
  // tip has gone.
  wheel->SetAwardId(4);
  wheel->SetClickVipLv(vip);
  // The text names the level twice.
  WheelTip("tip_for_turntable_vip", FormatText(Text("tip_for_turntable_vip"), {vip, vip}));
}

void GameScene::GetTurntableAwardCommonInterface() {
  CTurntableData* wheel = CTurntableData::Instance();
  AddBeingLoading("loading_resource", 1.5f);
  wheel->SetAlreadyGetAward(false);
  GetTurntableAward(wheel->GetClickGameLv());
  wheel->SetIsRunGetAwardSchedule(true);
  schedule(&GameScene::TurntableAwardTimer);
}

void GameScene::TurntableAwardTimer(float) {
  CTurntableData* wheel = CTurntableData::Instance();
  if (!wheel->GetAlreadyGetAward()) return;
  EndBeingLoading();
  wheel->SetAlreadyGetAward(false);
  wheel->SetIsRunGetAwardSchedule(false);
  unschedule(&GameScene::TurntableAwardTimer);
  const _QZLuckDrawRes draw = wheel->GetTurntableAwardInfo();
  const int box = wheel->GetClickGameLv();
  // The highest box drawn only grows: a box drawn again out of order must not reopen the ones
  // above it.
  UserDefaultTest* settings = UserDefaultTest::Instance();
  if (settings->GetAlreadGetTreasureBox() < box) settings->SetAlreadGetTreasureBox(box);
  // A sector or VIP level the wheel has not is taken as a refused draw, as a refusal is.
  if (!CTurntableData::IsGrantedDraw(draw, CPlayerData::Instance()->GetPlayerVipLevel())) {
    WheelTip("tip_for_lucky_draw_only_once", Text("tip_for_lucky_draw_only_once"));
    return;
  }
  if (turntable_) turntable_->StartTurntable(draw.index);
}

void GameScene::ApplyWheelPrize() {
  CTurntableData* wheel = CTurntableData::Instance();
  CPlayerData* player = CPlayerData::Instance();
  if (wheel->GetRewardId() == 1) {
    const int64_t gold = player->GetGold() + wheel->GetRewardNumb();
    player->UpdateGold(gold);
    if (mainInterface_) mainInterface_->SetGoldNumb(gold);
  } else if (wheel->GetRewardId() == 2) {
    const int gems = player->GetGem() + wheel->GetRewardNumb();
    player->UpdateGem(gems);
    if (mainInterface_) mainInterface_->SetGemNumb(gems);
  }
  switch (wheel->GetAwardClass()) {
    case 0:
      AddEntry();
      break;
    case 1:
      UiInteraction(StartTagMatchRoom);
      break;
    case 2:
      ConnectSeizeTreasureServer();
      break;
    case 3:
      RequestKoShopUrl();
      break;
    default:
      break;
  }
}

void GameScene::WheelTip(const char* kind, const std::string& text) {
  log("GameScene::WheelTip() - %s: %s", kind, text.c_str());
  if (!turntable_) return;
  const Vec2 centre = CCommonCode::PsRatioToScene({0.5f, 0.5f}, visibleOrigin_, visibleSize_);
  const std::string k = kind;
  if (k == "no_level_lucky_draw" || k == "no_get_low_lv_box_award") {
    turntable_->AddTipForNoEnoughLevel(kTipFrame, text, centre, kWheelTipSize, kWheelTipSeconds);
  } else if (k == "tip_for_cell_not_bind") {
    turntable_->AddTipNotBindCell(kTipFrame, text, centre, kWheelTipSize, kWheelTipSeconds);
  } else if (k == "tip_for_turntable_vip") {
    turntable_->AddTip(kTipFrame, text, centre, kWheelTipSize, kWheelTipSeconds);
  } else {
    turntable_->AddTipAlreadyGetLottery(kTipFrame, text, centre, kWheelTipSize, kWheelTipSeconds);
  }
}

// =============================================================================================
// 5. Web shop and host answers

void GameScene::RequestKoShopUrl() {
  AddBeingLoading("loading_resource", 1.5f);
  CStateMachine* flags = CStateMachine::Instance();
  flags->SetIsGetKoShopUrl(false);
  GetKoShopUrl();
  flags->SetIsRunKoShopSchedule(true);
  schedule(&GameScene::GetKoShopUrlTimer);
}

void GameScene::GetKoShopUrlTimer(float) {
  CStateMachine* flags = CStateMachine::Instance();
  if (!flags->GetIsGetKoShopUrl()) return;
  EndBeingLoading();
  flags->SetIsGetKoShopUrl(false);
  flags->SetIsRunKoShopSchedule(false);
  unschedule(&GameScene::GetKoShopUrlTimer);
  AddKoShop();
}

void GameScene::AddKoShop() {
  if (koShop_) return;
  koShop_ = CKoShop::create("slider_bg_1.png");
  if (!koShop_) return;
  koShop_->setCallbackFunc(this, &GameScene::KoShopCallback);
  addChild(koShop_, kPopupZ);
}

void GameScene::DeleteKoShop() {
  if (koShop_) koShop_->removeFromParent();
  koShop_ = nullptr;
}

void GameScene::KoShopCallback(Node* node) {
  if (koShop_ && koShop_->getCloseUiEffectTag()) {
    koShop_->setCloseUiEffectTag(false);
    DeleteKoShop();
    return;
  }
  if (node && node->getTag() == CKoShop::kCloseTag && koShop_) koShop_->CloseUiEffect();
}

void GameScene::ExchangeFareSuccess() {
  AddPrompt(SubText("main_interface_text", "exchange_fare").c_str(), 25, Color3B(64, 0, 64), 0);
}

void GameScene::GS_AskPlayerScoreInfo() { AskPlayerScoreInfo(); }
