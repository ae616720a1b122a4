#pragma once
// CTodayMatchInfo: today's matches of the player, one row each (time, zone, players, whether
// it has finished) with a detail button whose tag is the row's index; the owner asks the
// server for that match's ranking. Closes on tag 1000 (1001 is handled the same way).
#include "online/MatchBoard.h"

class CTodayMatchInfo : public CMatchBoard {
 public:
  static constexpr engine::Size kCellSize{414, 46};

  // The board over a nine-slice background of `background` ("sign_bg_1.png"); null when it
  // cannot be made.
  static CTodayMatchInfo* create(const char* background);

  engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
  ssize_t numberOfCellsInTableView(engine::TableView* table) override;

 private:
  void Build() override;
  void SetUI();
  // The row's detail button, in a menu of its own inside the cell.
  void AddMatchButton(engine::Node* cell, engine::TableView* table, ssize_t idx);
};
