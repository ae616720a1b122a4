#pragma once
// CTipData: what the in-level tip panel (CTip) shows and the play scene buys.
//
// Which panel is open (the buy tag) and, per tool, the units chosen in its exchange panel with
// their gem price. The values stay after the panel closes: the play scene reads the units when
// the host confirms the purchase. The layout of the panels is "plist/tip.plist".
//
// Process-wide (Instance, made on first use, never freed); every number starts at 0. Game
// thread only.
#include "ui/FatherPlistData.h"

// The panels of CTip, by buy tag.
enum TipBuyTag {
  kTipBuy5Step = 1,        // five more steps for 10 gems
  kTipBuyRealignment = 2,  // the tool exchanges
  kTipBuyHammer = 3,
  kTipBuyMagicWand = 4,
};

class CTipData : public CFatherPlistData {
 public:
  // The most units one exchange sells.
  static constexpr int kMaxUnits = 10;

  static CTipData* Instance();

  // Every number back to 0 (tests).
  void Reset();

  // Gems per unit of the tool of an exchange panel: realignment 4, hammer 4, magic wand 5; 0 for
  // any other buy tag.
  static int GetUnitPrice(int buyTag);

  void SetBuyTag(int tag) { buyTag_ = tag; }
  int GetBuyTag() const { return buyTag_; }
  void SetMwNumb(int n) { mwNumb_ = n; }
  int GetMwNumb() const { return mwNumb_; }
  void SetMwGem(int gems) { mwGem_ = gems; }
  int GetMwGem() const { return mwGem_; }
  void SetReNumb(int n) { reNumb_ = n; }
  int GetReNumb() const { return reNumb_; }
  void SetReGem(int gems) { reGem_ = gems; }
  int GetReGem() const { return reGem_; }
  void SetHmNumb(int n) { hmNumb_ = n; }
  int GetHmNumb() const { return hmNumb_; }
  void SetHmGem(int gems) { hmGem_ = gems; }
  int GetHmGem() const { return hmGem_; }

  // The units and gems of the exchange `buyTag`; false (nothing written) for another tag.
  bool GetExchange(int buyTag, int& units, int& gems) const;
  bool SetExchange(int buyTag, int units, int gems);

 private:
  CTipData();

  int buyTag_ = 0;
  int mwNumb_ = 0;
  int mwGem_ = 0;
  int reNumb_ = 0;
  int reGem_ = 0;
  int hmNumb_ = 0;
  int hmGem_ = 0;
};
