/*
 * Holds the seize-treasure screen's decisions as plain values and step codes; nothing here draws,
 * sends or plays a sound, so the caller has to carry out each step returned. OffsetOf, OnScroll
 * and TabTurnedOn work on the kept state, and the remaining functions are static and depend on
 * their arguments alone. The table mode ties the stateful part together: OnScroll files an offset
 * under the current mode, so the mode must be right before a scroll is reported. In a purchase,
 * the figure from PurchaseCap is meant as the cap of both PlusValue and CheckBuy.
 */
#include "treasure/SeizeTreasureModel.h"

#include <cstdint>
#include <string>

// ---------------------------------------------------------------------------------------------
// 1. Tables

int CSeizeTreasureModel::CellCount(int mode, const ListSizes& s) {
  // A mode counted here needs a case in CellSize too, or its cells would measure 0 by 0.
  switch (mode) {
    case SeizeTableShop: return s.shop;
    case SeizeTablePastLottery: return s.past;
    case SeizeTableRecordRunning: return s.running;
    case SeizeTableRunningNumbers: return s.runningNumbers;
    case SeizeTableRecordEnd: return s.ended;
    case SeizeTableCalculation: return s.calculation;
    case SeizeTableEndNumbers: return s.endNumbers;
    default: return 0;
  }
}

SeizeCellSize CSeizeTreasureModel::CellSize(int mode) {
  switch (mode) {
    case SeizeTableShop: return {423, 142};
    case SeizeTablePastLottery: return {425, 192};
    case SeizeTableRecordRunning:
    case SeizeTableRecordEnd: return {425, 149};
    case SeizeTableRunningNumbers:
    case SeizeTableEndNumbers: return {391, 44};
    case SeizeTableCalculation: return {427, 45};
    default: return {};
  }
}

// ---------------------------------------------------------------------------------------------
// 2. Saved offsets and the shop arrow

SeizeSavedOffset* CSeizeTreasureModel::OffsetOf(int mode) {
  // The pointer leads into this model, so writes through it change the kept offset. The number
  // pages and the calculation give null, which callers must check.
  switch (mode) {
    case SeizeTableShop: return &shopOffset;
    case SeizeTablePastLottery: return &pastOffset;
    case SeizeTableRecordRunning: return &runningOffset;
    case SeizeTableRecordEnd: return &endOffset;
    default: return nullptr;
  }
}

bool CSeizeTreasureModel::OnScroll(float y, bool& arrowVisible) {
  SeizeSavedOffset* offset = OffsetOf(tableMode);
  // Without the recording flag, a scroll leaves the saved value as it was.
  if (offset && offset->recording) offset->value = y;
  if (tableMode != SeizeTableShop) return false;
  // The flag is set while the list is scrolled below its top; the arrow shows the opposite.
  if (y < 0 && !arrowShown) {
    // Only the crossing is reported: going from 0 to -50 returns true, going on to -80 returns
    // false and leaves arrowVisible untouched.
    arrowShown = true;
    arrowVisible = true;
    return true;
  }
  if (y >= 0 && arrowShown) {
    arrowShown = false;
    arrowVisible = false;
    return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// 3. Tabs

SeizeTabStep CSeizeTreasureModel::OnSpecialBt(int tag, int clicked) {
  switch (tag) {
    case SeizeTagShopTab:
      return clicked == SeizeTagShopTab ? SeizeTabStep::Reselect : SeizeTabStep::OpenShop;
    case SeizeTagRecordTab:
      return clicked == SeizeTagRecordTab ? SeizeTabStep::Reselect : SeizeTabStep::OpenRecords;
    case SeizeTagReadmeTab:
      return clicked == SeizeTagReadmeTab ? SeizeTabStep::Reselect : SeizeTabStep::OpenReadme;
    // The sub-tabs ignore `clicked`, so pressing the one already open loads it again.
    case SeizeTagRunningSubTab: return SeizeTabStep::RefreshRunning;
    case SeizeTagEndSubTab: return SeizeTabStep::RefreshEnd;
    default: return SeizeTabStep::Nothing;
  }
}

void CSeizeTreasureModel::TabTurnedOn(int tag) {
  if (tag == SeizeTagShopTab) tableMode = SeizeTableShop;
  if (tag == SeizeTagRecordTab) tableMode = SeizeTableRecordRunning;
  // The records tab is left out, so opening it keeps both offsets. Shop and past-draw offsets
  // survive every tab.
  if (tag == SeizeTagShopTab || tag == SeizeTagReadmeTab) {
    runningOffset.Forget();
    endOffset.Forget();
  }
}

// ---------------------------------------------------------------------------------------------
// 4. Share-number pages

std::string CSeizeTreasureModel::PageLabel(int page, int lastPage, int shares) {
  if (shares < 1) return "0/0";
  // Widened before adding, since the largest int plus 1 would overflow. Page 0 with last page 2
  // reads "1/3".
  return std::to_string(int64_t{page} + 1) + "/" + std::to_string(int64_t{lastPage} + 1);
}

SeizePageStep CSeizeTreasureModel::OnPageButton(PageButton button, int page, int lastPage) {
  switch (button) {
    case PageFirst: return {0, true};
    case PageLast: return {lastPage, true};
    case PagePrevious:
      if (page < 1) return {0, false};
      return {page - 1, true};
    case PageNext:
      if (page < lastPage) return {page + 1, true};
      // Also pulls back a page beyond the end: page 5 of last page 2 becomes 2, without a request.
      return {lastPage, false};
  }
  return {page, false};
}

// ---------------------------------------------------------------------------------------------
// 5. Purchase

int CSeizeTreasureModel::PurchaseCap(int canBuy, int coupons) { return canBuy < coupons ? canBuy : coupons; }

int CSeizeTreasureModel::PlusValue(int v, int cap) {
  // Must come before the next test, which would turn a box of 1 into 0. With a cap of 5, a box of
  // 4 or 9 becomes 5.
  if (cap == 0) return 1;
  if (v >= cap) return cap;
  if (v < 0) return 1;
  return v + 1;
}

int CSeizeTreasureModel::MinusValue(int v) { return v > 1 ? v - 1 : 1; }

SeizeBuyStep CSeizeTreasureModel::CheckBuy(int asked, int cap, int remaining, int price, int coupons) {
  if (asked <= 0) return SeizeBuyStep::Nothing;
  // A cap of 0 skips this prompt, as there is no amount to offer; the rules below then find the
  // reason, such as no shares left.
  if (asked > cap && cap != 0) return SeizeBuyStep::MorePeoplePrompt;
  if (remaining == 0) return SeizeBuyStep::RewardingPrompt;
  // In 64 bits: a server's price times a typed count may not fit an int.
  if (int64_t{coupons} < int64_t{asked} * price) return SeizeBuyStep::NoMoneyTip;
  return SeizeBuyStep::Send;
}

SeizeBuyReplyStep CSeizeTreasureModel::OnBuyReply(int result) {
  switch (result) {
    case 1: return SeizeBuyReplyStep::Bought;
    case -2: return SeizeBuyReplyStep::TreasureGone;
    case -3: return SeizeBuyReplyStep::NoSharesLeft;
    case -4: return SeizeBuyReplyStep::PurchasesUsedUp;
    default: return SeizeBuyReplyStep::Nothing;
  }
}

// ---------------------------------------------------------------------------------------------
// 6. Draw calculation

std::string CSeizeTreasureModel::CutName(const std::string& name) {
  constexpr size_t kMaxBytes = 12;
  if (name.size() <= kMaxBytes) return name;
  size_t cut = kMaxBytes;
  // Back off continuation bytes (10xxxxxx) so the cut falls before a character's first byte.
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  return name.substr(0, cut) + "...";
}
