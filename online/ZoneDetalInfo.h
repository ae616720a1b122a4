#pragma once
// CZoneDetalInfo: the zone details, fixed explanatory texts above the lines of the zone's
// description that the server sent. Closes on tag 0 (1 is handled the same way).
#include "online/MatchBoard.h"

class CZoneDetalInfo : public CMatchBoard {
 public:
  static constexpr engine::Size kCellSize{414, 46};
  static constexpr int kCloseTag = 0;

  static CZoneDetalInfo* create(const char* background);

  engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
  ssize_t numberOfCellsInTableView(engine::TableView* table) override;

 private:
  void Build() override;
  void SetUI();
};
