/*
 * Keeps a pair of numbers, units and gems, for each of the three exchange tools and picks the pair
 * by buy tag, so the panel code can handle all tools in the same way.
 */
#include "lobby/TipData.h"

CTipData* CTipData::Instance() {
  static CTipData instance;
  return &instance;
}

// Runs once, within the first Instance() call.
CTipData::CTipData() { initPlist("plist/tip.plist"); }

void CTipData::Reset() {
  buyTag_ = mwNumb_ = mwGem_ = reNumb_ = reGem_ = hmNumb_ = hmGem_ = 0;
}

int CTipData::GetUnitPrice(int buyTag) {
  switch (buyTag) {
    case kTipBuyRealignment:
    case kTipBuyHammer:
      return 4;
    case kTipBuyMagicWand:
      return 5;
    default:
      return 0;
  }
}

bool CTipData::GetExchange(int buyTag, int& units, int& gems) const {
  switch (buyTag) {
    case kTipBuyRealignment:
      units = reNumb_;
      gems = reGem_;
      return true;
    case kTipBuyHammer:
      units = hmNumb_;
      gems = hmGem_;
      return true;
    case kTipBuyMagicWand:
      units = mwNumb_;
      gems = mwGem_;
      return true;
    default:
      return false;
  }
}

// Stores both numbers as given; the caller keeps the units in range and the price in step with
// them.
bool CTipData::SetExchange(int buyTag, int units, int gems) {
  switch (buyTag) {
    case kTipBuyRealignment:
      reNumb_ = units;
      reGem_ = gems;
      return true;
    case kTipBuyHammer:
      hmNumb_ = units;
      hmGem_ = gems;
      return true;
    case kTipBuyMagicWand:
      mwNumb_ = units;
      mwGem_ = gems;
      return true;
    default:
      return false;
  }
}
