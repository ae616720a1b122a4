// The play scene's purchases and side flows: restarting through the entry popup with its
// pre-level tools, the stamina popup, the +5-step offer with its countdown, the tool exchange,
// the purchase poller that grants what the host's answer names, the tool buttons of a level,
// and the screen capture with the share panel.
#include <algorithm>
#include <array>
#include <string>

#include "app/HostBridge.h"
#include "board/MatrixData.h"
#include "data/PlayerData.h"
#include "data/SingleData.h"
#include "data/StateMachine.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/TextureCache.h"
#include "match/AdMode.h"
#include "play/PlayGame.h"
#include "play/PlayLinks.h"
#include "play/SinglePlay.h"
#include "ui/Muisc.h"

using namespace engine;

namespace {

constexpr int kMaxPower = 30;
constexpr int kNewLevelPower = 5;
constexpr int kReplayPower = 3;
constexpr int kFiveStepsGems = 10;
constexpr int kExtraSteps = 5;
constexpr int kOfferSeconds = 10;
constexpr int kToolUsesPerLevel = 3;
constexpr int kFlashZ = 1;
const char* const kGems = "999";
const char* const kGold = "1";

// The gold price of a pre-level tool (HandleToolEnum).
int64_t ToolGold(int tool) { return tool == HandleMagicWand ? 5000 : 4000; }

// The purchase keys of the tool exchange, by tool.
const char* ExchangeKey(int tool) {
  // The keys returned here must match those GrantPurchase compares against, or the poller would
  // never recognise the answer. Any tool other than the first two gets the wand's key.
  switch (tool) {
    case HandleRealignment: return "buy_re";
    case HandleHammer: return "buy_hm";
    default: return "buy_mw";
  }
}

// The tools a pre-level purchase key names; false for a key that is none of the seven.
bool PreLevelToolsOf(const std::string& key, std::array<bool, 3>& tools) {
  static const char* const kKeys[] = {"temp_buy_re",    "temp_buy_hm",    "temp_buy_mw",      "temp_buy_re_hm",
                                      "temp_buy_re_mw", "temp_buy_hm_mw", "temp_buy_re_hm_mw"};
  // The whole key must match first, so the substring tests below work on known spellings and
  // cannot accept a stray key.
  if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys)) return false;
  // Cutting the prefix and adding an underscore puts one on both sides of each tool:
  // "temp_buy_re_mw" becomes "_re_mw_", which gives true, false, true. Without the added
  // underscore the last tool would be missed.
  const std::string parts = key.substr(std::string("temp_buy").size()) + "_";
  tools = {parts.find("_re_") != std::string::npos, parts.find("_hm_") != std::string::npos,
           parts.find("_mw_") != std::string::npos};
  return true;
}

// Shared by the check in EntryCallback and the deduction in GoToPlayAdventure, so both follow the
// same rule: 5 for a new level, 3 for a replay.
int PowerNeeded() { return CSingleData::Instance()->IsChallengeNewLv() ? kNewLevelPower : kReplayPower; }

}  // namespace

// ---- Entry popup

void PlayGame::EntryCallback(Node* clicked) {
  PlayLinks::Entry& entry = GetPlayLinks().entry;
  CPlayerData* player = CPlayerData::Instance();
  const int tag = clicked ? clicked->getTag() : -1;
  switch (tag) {
    case 1:
      // Leaving without playing returns the gold spent on chosen tools, and does so before the
      // popup closes.
      RecoverExGold();
      entry_.close();
      ReturnMainInterface();
      break;
    case 2: {
      // This only checks the stamina. The deduction waits for GoToPlayAdventure, so a tool
      // purchase that is never answered costs no stamina.
      if (CSingleData::Instance()->GetPowerNumb() < PowerNeeded()) {
        AddPower();
        break;
      }
      // A second press while the first one's purchase is pending does nothing, not even a click.
      if (AskPlayLink(entry.GetClickEntrySt, "CEntryData::GetClickEntrySt()", false)) return;
      // Set on the free path as well as the paid one; nothing in this method resets it.
      CallPlayLink(entry.SetClickEntrySt, "CEntryData::SetClickEntrySt()", true);
      // Before the purchase: the host's answer replaces the wallet with what it charged, and a
      // tool the level gives anyway is never charged, so its gold must be back by then.
      AskPlayLink(entry.GiveBackUngivenToolGold, "CEntryData::GiveBackUngivenToolGold()", 0);
      // The next call receives this variable along with its fallback key and can set the price in
      // it. If it is still 0 afterwards there is nothing to buy, and the level starts without
      // going through the host.
      int price = 0;
      const std::string key =
          AskPlayLink(entry.GetTempBuyToolsSelfparam, "CEntryData::GetTempBuyToolsSelfparam()", std::string(), price);
      if (price <= 0) {
        GoToPlayAdventure();
      } else {
        RequestPurchase(kGold, price, key, "buying_tool");
      }
      break;
    }
    case 3:
    case 4:
    case 5: {
      // Tags 3, 4 and 5 become tools 1, 2 and 3.
      const int tool = tag - 2;
      const int64_t cost = ToolGold(tool);
      const int64_t gold = player->GetGold();
      // The button is a toggle. With 9000 gold, choosing tool 3 leaves 4000, and pressing it again
      // brings back 9000. The count of temporary tools must move with the gold in both directions.
      if (AskPlayLink(entry.GetChosen, "CEntryData::GetReExSt()", false, tool)) {
        player->UpdateGold(gold + cost);
        player->BuyHowManyTempToolMinusMinus();
        CallPlayLink(entry.Drop, "CEntry::RecoverReExchange()", entry_.get(), tool);
      } else if (gold >= cost) {
        player->UpdateGold(gold - cost);
        player->BuyHowManyTempToolPlusPlus();
        CallPlayLink(entry.Choose, "CEntry::ExchangeRealignment()", entry_.get(), tool);
      } else {
        AddTipForNoEnoughGold();
      }
      break;
    }
    default: break;
  }
  ClickSound();
}

void PlayGame::GoToPlayAdventure() {
  CSingleData* single = CSingleData::Instance();
  // Kept from before the deduction, because RecordPowerSpent below is given the earlier amount
  // together with the cost.
  const int power = single->GetPowerNumb();
  const int cost = PowerNeeded();
  // The floor at 0 matters because a paid start arrives here later, from the poller, when the
  // stamina may no longer be what EntryCallback checked.
  single->SetPower(std::max(0, power - cost));
  // No level road runs the stamina clocks here: the stored wait moves as the road would move it.
  CallPlayLink(GetPlayLinks().power.RecordPowerSpent, "CPowerData::RecordPowerSpent()", power, cost);
  entry_.close();
  PlayAgain();
}

void PlayGame::AddToolsToPlayer(const std::string& key) {
  std::array<bool, 3> tools{};
  // A key that names no tools is not an error here: the level still starts, with nothing added.
  if (PreLevelToolsOf(key, tools)) {
    // The tools count from 1 and the array from 0, hence the tool - 1 in the lookup.
    for (int tool = HandleRealignment; tool <= HandleMagicWand; ++tool)
      if (tools[tool - 1]) CallPlayLink(GetPlayLinks().entry.SetCarried, "CEntryData::SetReNumb()", tool, 1);
  }
  GoToPlayAdventure();
}

// The tools a new level gives come chosen but took no gold, so only what the player's own
// choices took goes back.
void PlayGame::RecoverExGold() {
  // Zero or less means no chosen tool took gold, and the wallet is left untouched.
  const int back = AskPlayLink(GetPlayLinks().entry.GetSelectedGold, "CEntryData::GetSelectedGold()", 0);
  if (back <= 0) return;
  CPlayerData* player = CPlayerData::Instance();
  player->UpdateGold(player->GetGold() + back);
}

// ---- Stamina popup

void PlayGame::PowerCallback(Node* clicked) {
  PlayLinks::Power& links = GetPlayLinks().power;
  CSingleData* single = CSingleData::Instance();
  const int gems = CPlayerData::Instance()->GetGem();
  // The stamina panel's fill-up button reports 100 as well as 6.
  int tag = clicked ? clicked->getTag() : -1;
  // Must come before the tests and the switch below, which know the fill-up button only as 6.
  if (tag == 100) tag = 6;
  // Using a potion or filling up sets the countdown flag, buying bottles clears it, and closing
  // the popup leaves it as it was.
  if (tag == 2 || tag == 3 || tag == 6) CallPlayLink(links.SetUpdateCountDown, "CPowerData::SetUpdateCountDown()", true);
  if (tag == 4 || tag == 5) CallPlayLink(links.SetUpdateCountDown, "CPowerData::SetUpdateCountDown()", false);
  const int power = single->GetPowerNumb();
  switch (tag) {
    case 1: power_.close(); break;
    case 2:
    case 3: {
      const bool plusOne = tag == 2;
      const int potions = plusOne ? single->GetPPA1() : single->GetPPA5();
      // An empty potion stock is reported before full stamina, so a player with neither potions
      // nor room is offered bottles.
      if (potions == 0) {
        AddTipForBuyBottleOfPower();
      } else if (power > kMaxPower - 1) {
        AddTipForFullOfPower();
      } else {
        if (plusOne) {
          single->SetPowerPotionAdd1(potions - 1);
          single->SetPower(power + 1);
        } else {
          single->SetPowerPotionAdd5(potions - 1);
          // The cap can waste part of a potion: at 28 stamina the sum is 33, 30 is stored, and the
          // whole potion is used up.
          single->SetPower(std::min(power + 5, kMaxPower));
        }
        // Runs after the new counts are stored, so that the popup's buttons can be brought up to
        // date with them.
        CallPlayLink(links.updateBtStatus, "CPower::updateBtStatus()", power_.get());
        CallPlayLink(links.DisplayRedHeartFly, "CPower::DisplayRedHeartFly()", power_.get(), plusOne ? 1 : 2);
      }
      break;
    }
    case 4:
    case 5: {
      const int price = tag == 4 ? 1 : 4;
      if (gems >= price) {
        RequestPurchase(kGems, price, tag == 4 ? "one_bottle" : "five_bottle", "buying_power");
      } else {
        AddTipForBuyGem();
      }
      break;
    }
    case 6:
      // Gems are checked before stamina here, so a player with fewer than 20 gems gets the gem tip
      // even at full stamina.
      if (gems < 20) {
        AddTipForBuyGem();
      } else if (power > kMaxPower - 1) {
        AddTipForFullOfPower();
      } else {
        RequestPurchase(kGems, 20, "one_key_full", "buying_power");
      }
      break;
    default: break;
  }
  ClickSound();
}

// ---- Purchases

void PlayGame::RequestPurchase(const char* currency, int price, const std::string& key, const std::string& loadingKey) {
  AddBeingLoading(loadingKey, 1.5f);
  // Keeps currency, price and key of the latest request; a new request overwrites the one before
  // it.
  lastPurchase_ = {currency, std::to_string(price), key};
  BuyGoodsGemOrGold(currency, std::to_string(price).c_str(), key.c_str());
  // The host answers after this call has returned: clear the echo now, and wait for it.
  CStateMachine::Instance()->SetSelfParam("");
  // The flag and the scheduled poller go together: set and started here, cleared and stopped in
  // BuyGoodsTimer once an answer has been granted.
  CStateMachine::Instance()->SetIsRunBuyGoodsTimer(true);
  schedule([this](float dt) { BuyGoodsTimer(dt); }, "BuyGoodsTimer");
}

void PlayGame::BuyGoodsTimer(float) {
  CStateMachine* flags = CStateMachine::Instance();
  // An echo that names no known purchase grants nothing and leaves the poller running, so this
  // line is also how the scene waits for the host.
  if (!GrantPurchase(flags->GetSelfParam())) return;
  EndBeingLoading();
  // The echo has to be cleared after a grant; left in place, a poller started later could grant
  // the same purchase again.
  flags->SetSelfParam("");
  flags->SetIsRunBuyGoodsTimer(false);
  unschedule("BuyGoodsTimer");
}

// The result says whether the key was recognised, and BuyGoodsTimer stops polling on true. A new
// purchase key needs a branch here, or its poller keeps running.
bool PlayGame::GrantPurchase(const std::string& key) {
  CSingleData* single = CSingleData::Instance();
  PlayLinks::Power& power = GetPlayLinks().power;
  if (key == "one_bottle") {
    single->SetPowerPotionAdd1(single->GetPPA1() + 1);
    CallPlayLink(power.updateBtStatus, "CPower::updateBtStatus()", power_.get());
  } else if (key == "five_bottle") {
    // One potion of the +5 kind, not five single ones; PowerCallback later turns it into up to 5
    // stamina.
    single->SetPowerPotionAdd5(single->GetPPA5() + 1);
    CallPlayLink(power.updateBtStatus, "CPower::updateBtStatus()", power_.get());
  } else if (key == "one_key_full") {
    single->SetPower(kMaxPower);
    CallPlayLink(power.updateBtStatus, "CPower::updateBtStatus()", power_.get());
  } else if (key == "buy_re" || key == "buy_hm" || key == "buy_mw") {
    // The exchange tip has done its work once the tool is bought, so it goes before the level's
    // interface stores the tool.
    DeleteTip();
    if (CSingleUI* ui = GetSingleUiPointer()) {
      if (key == "buy_re") ui->BuyReAndSaveIt();
      if (key == "buy_hm") ui->BuyHmAndSaveIt();
      if (key == "buy_mw") ui->BuyMwAndSaveIt();
    }
  } else if (key == "buy_5_step") {
    DeleteTip();
    if (CSinglePlay* board = GetSinglePlay()) board->IncreaseStep(kExtraSteps);
  } else if (std::array<bool, 3> tools{}; PreLevelToolsOf(key, tools)) {
    // The parse in the condition only recognises the key; AddToolsToPlayer parses it again for the
    // tools and then starts the level.
    AddToolsToPlayer(key);
  } else {
    return false;
  }
  return true;
}

// ---- The +5-step offer and the tool exchange

void PlayGame::Add5StepTip() {
  DeleteTip();
  // Kind 1 is the +5-step offer, while AddExchange uses 2 to 4. TipCallback relies on this to tell
  // which tip a shared button belongs to.
  tipKind_ = 1;
  PlayLinks::Tip& links = GetPlayLinks().tip;
  CallPlayLink(links.SetBuyTag, "CTipData::SetBuyTag()", 1);
  if (CCommonLayer* tip = OpenPopup(AskPlayLink(GetPlayLinks().popups.Tip, "CTip", nullptr), &PlayGame::TipCallback)) {
    CallPlayLink(links.Add5StepTip, "CTip::Add5StepTip()", tip);
    tip_.set(tip);
  }
  // Set outside the block above, so the countdown runs even if no popup could be opened, and the
  // level still reaches its failure panel.
  countDown_ = kOfferSeconds;
  if (tip_) CallPlayLink(links.SetCountDownLabel, "CTip::SetCountDownLabel()", tip_.get(), countDown_);
  // The label starts at 10 and the first tick shows 9. The tenth tick reaches 0, so the offer ends
  // after about ten seconds.
  schedule([this](float dt) { Add5StepCountDownTimer(dt); }, "Add5StepCountDownTimer", 1.0f);
}

void PlayGame::Add5StepCountDownTimer(float) {
  --countDown_;
  if (tip_) CallPlayLink(GetPlayLinks().tip.SetCountDownLabel, "CTip::SetCountDownLabel()", tip_.get(), countDown_);
  if (countDown_ > 0) return;
  // Comes before DeleteTip because it hides the label through tip_, which needs the tip to be
  // there still.
  StopAdd5StepCDTimer();
  DeleteTip();
  // The board stops under the failure panel.
  CSingleData::Instance()->SetTaskFailureSt(true);
  AddFinishTaskFail();
}

void PlayGame::StopAdd5StepCDTimer() {
  // Also called when the player declines or buys, so the remaining seconds are dropped here rather
  // than left for a later offer.
  countDown_ = 0;
  if (tip_) CallPlayLink(GetPlayLinks().tip.HideCountDownLabel, "CTip::getLabelCountDown()", tip_.get());
  unschedule("Add5StepCountDownTimer");
}

void PlayGame::AddExchange(int tool) {
  DeleteTip();
  // Tools 1, 2 and 3 are stored as kinds 2, 3 and 4, leaving 1 for the step offer; TipCallback
  // subtracts the 1 again.
  tipKind_ = tool + 1;
  CallPlayLink(GetPlayLinks().tip.SetBuyTag, "CTipData::SetBuyTag()", tipKind_);
  if (CCommonLayer* tip = OpenPopup(AskPlayLink(GetPlayLinks().popups.Tip, "CTip", nullptr), &PlayGame::TipCallback)) {
    CallPlayLink(GetPlayLinks().tip.FillExchange, "CTip::ExchangeRealignment()", tip, tool);
    tip_.set(tip);
  }
}

void PlayGame::TipCallback(Node* clicked) {
  PlayLinks::Tip& links = GetPlayLinks().tip;
  const int gems = CPlayerData::Instance()->GetGem();
  switch (clicked ? clicked->getTag() : -1) {
    case 1: {
      // Read before DeleteTip, so the choice below does not depend on what that call does to the
      // tip's state.
      const bool offer = tipKind_ == 1;
      DeleteTip();
      // Turning down the step offer fails the level just as running out of time does. Closing an
      // exchange tip only removes the tip.
      if (offer) {
        StopAdd5StepCDTimer();
        CSingleData::Instance()->SetTaskFailureSt(true);
        AddFinishTaskFail();
      }
      break;
    }
    case 2:
      if (gems <= kFiveStepsGems - 1) {
        AddTipForBuyGem();
      } else {
        // Stopped before the request goes out; otherwise the countdown could reach 0 and fail the
        // level while the host's answer is still pending.
        StopAdd5StepCDTimer();
        RequestPurchase(kGems, kFiveStepsGems, "buy_5_step", "buying_tool");
      }
      break;
    case 3:
      // On the step offer this button does nothing beyond the click sound. For an exchange, kind 3
      // gives tool 2, the hammer, whose key is "buy_hm".
      if (tipKind_ >= 2 && tipKind_ <= 4) {
        const int tool = tipKind_ - 1;
        const int price = AskPlayLink(links.GetGems, "CTipData::GetReGem()", 0, tool);
        if (gems < price) {
          AddTipForBuyGem();
        } else {
          RequestPurchase(kGems, price, ExchangeKey(tool), "buying_tool");
        }
      }
      break;
    case 10: CallPlayLink(links.AddToolNumb, "CTip::AddToolNumb()", tip_.get()); break;
    case 11: CallPlayLink(links.MinusToolNumb, "CTip::MinusToolNumb()", tip_.get()); break;
    default: break;
  }
  ClickSound();
}

// ---- Tools of a match

void PlayGame::HandleMatchTool(HandleToolEnum tool) {
  // AdModeCallback makes the tool by casting a number, so values outside the three tools are
  // turned away before they reach the skill setting.
  if (tool < HandleRealignment || tool > HandleMagicWand) return;
  CAdMode* match = g_ad_mode_play;
  if (!match) return;
  if (!match->IsCanClickTool()) {
    TipForToolInactive();
    return;
  }
  // The cast relies on _SkillProp numbering the three tools as HandleToolEnum does. The skill is
  // set before the click is passed to the match layer.
  PlayData::shareData()->setOnSkill(static_cast<_SkillProp>(tool));
  // The held-tool count goes down when the tool is used up (DeleteAndMoveTool), not here: an
  // armed hammer or wand can still be put back.
  switch (tool) {
    case HandleRealignment: match->ClickRealignment(); break;
    case HandleHammer: match->ClickHammer(); break;
    case HandleMagicWand: match->ClickMagicWand(); break;
  }
}

// ---- Tools of a level

void PlayGame::HandleClickToolBt(HandleToolEnum tool) {
  CSinglePlay* board = GetSinglePlay();
  CSingleUI* ui = GetSingleUiPointer();
  // The null checks come first so that IsCanClickTool is not called on a missing board. A missing
  // board or interface gives the same tip as a board that is busy.
  if (!board || !ui || !board->IsCanClickTool()) {
    TipForToolInactive();
    return;
  }
  // Checked before the use limit, so a player who holds none is offered the exchange even after
  // using the tool three times in this level.
  if (ui->GetHeld(tool) == 0) {
    AddExchange(tool);
    return;
  }
  // Uses 0, 1 and 2 pass; at 3 the fourth use is refused, however many tools are still held.
  if (ui->GetUseCount(tool) >= kToolUsesPerLevel) {
    TipForToolOnlyThree();
    return;
  }
  switch (tool) {
    case HandleRealignment:
      // The realignment takes effect at once, so it is saved as used and counted here, but only if
      // the board accepted it.
      if (board->ClickReTool()) {
        ui->UseRealignmentAndSaveItNumb();
        ui->SetUseReCount();
      }
      break;
    case HandleHammer:
      // The hammer and the wand are only armed at this point: the skill is set and the interface
      // told, with no use counted in this method.
      PlayData::shareData()->setOnSkill(SkillHammer);
      ui->ClickHammer();
      break;
    case HandleMagicWand:
      PlayData::shareData()->setOnSkill(SkillMagicWand);
      ui->ClickMagicWand();
      break;
  }
}

// ---- Screenshot and share

void PlayGame::SaveScreenShot(const std::string& name) {
  // Presses are ignored from the start of a capture until AddShare has run or the capture has
  // failed, so two captures cannot overlap.
  if (screenshotBusy_) return;
  screenshotBusy_ = true;
  // A new capture under the same name must be read afresh, not from the cache.
  if (!screenshotPath_.empty()) TextureCache::getInstance()->removeTextureForKey(screenshotPath_);
  screenshotPath_ = name;
  // The callback holds a reference, which keeps the scene alive until the capture reports back.
  RefPtr<PlayGame> self(this);
  captureScreen(
      [self](bool succeeded, const std::string& file) {
        // Being alive is not enough: the scene may have been replaced meanwhile, and the result is
        // used only if it is still the current one.
        if (play_game == self.get()) self->capture(succeeded, file);
      },
      name);
}

void PlayGame::capture(bool succeeded, const std::string& file) {
  if (!succeeded) {
    // Released, so that a later capture can still run.
    screenshotBusy_ = false;
    log("PlayGame::capture() - the screen could not be saved");
    return;
  }
  // Replaces the requested name with the file the capture reported, which is what the share panel
  // and the share buttons are given.
  screenshotPath_ = file;
  CMuisc::Instance()->PlayEffect("music/camera.mp3");
  LayerColor* flash = LayerColor::create(Color4B(255, 255, 255, 255), 540, 960);
  addChild(flash, kFlashZ);
  // The share panel opens once the 0.3-second fade has finished. The flash removes itself last,
  // after the call that opens the panel.
  flash->runAction(Sequence::create(FadeOut::create(0.3f), CallFunc::create([this] { AddShare(screenshotPath_); }),
                                    RemoveSelf::create()));
}

void PlayGame::AddShare(const std::string& path) {
  AddMaskLayer();
  // Closes an earlier panel first, so share_ refers to one panel at a time.
  share_.close();
  if (CCommonLayer* share = OpenPopup(AskPlayLink(GetPlayLinks().popups.Share, "CShare", nullptr, path), &PlayGame::ShareCallback)) {
    share_.set(share);
    CallPlayLink(GetPlayLinks().share.SetUI, "CShare::SetUI()", share);
  }
  // Released whether or not the panel could be opened, so a missing panel does not block later
  // screenshots.
  screenshotBusy_ = false;
}

void PlayGame::ShareCallback(Node* clicked) {
  // Points into screenshotPath_, so it is valid only while that string stays unchanged; it must
  // not be kept beyond this call.
  const char* path = screenshotPath_.c_str();
  switch (clicked ? clicked->getTag() : -1) {
    case 0:
      DeleteMaskLayer();
      if (share_) CallPlayLink(GetPlayLinks().share.CloseEffect, "CShare::CloseEffect()", share_.get());
      break;
    case 2: SinaShare(path); break;
    case 3: TentBlogShare(path); break;
    case 4: QQSpaceShare(path); break;
    case 5: WeChatShare(path); break;
    case 6: WeChatFriendShare(path); break;
    default: break;
  }
  ClickSound();
}

void PlayGame::SingleShareSuccess() {
  scheduleOnce(
      [this](float) {
        // Checked when the half second is over rather than when the share succeeds, because the
        // player may have closed the panel in between. The success call below runs either way.
        if (share_) CallPlayLink(GetPlayLinks().share.CloseEffect, "CShare::CloseEffect()", share_.get());
        ShareSuccessForSingle(CSingleData::Instance()->GetIncreaseSharePower());
      },
      0.5f, "SingleShareSuccess");
}
