#pragma once
// CSeizeTreasure: the seize-treasure lottery screen.
//
// This header is what the hub's prompts call. The screen is not built yet.
#include "ui/CommonLayer.h"

class CSeizeTreasure : public CCommonLayer {
 public:
  // Asks the treasure server for the shop again.
  void InquireSeizeTreasureShopInfo();
  void RefreshRecordEndTableView();
  void RefreshRecordRunningTableView();
  // Writes the number of shares into the purchase box.
  void SetEditBoxText(int shares);
};
