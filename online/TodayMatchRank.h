#pragma once
// CTodayMatchRank: the final ranking of one of today's matches, with the player's own rank in
// it (0 when the player's nickname is not among the rows). Closes on tag 0 (1 is handled the
// same way).
#include "online/MatchBoard.h"

class CTodayMatchRank : public CMatchBoard {
 public:
  static constexpr engine::Size kCellSize{408, 65};
  static constexpr int kCloseTag = 0;

  static CTodayMatchRank* create(const char* background);

  // The rank and score of the first row with the player's nickname; both untouched without one.
  void GetMyRankAndScore(int& rank, int& score) const;

  engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
  ssize_t numberOfCellsInTableView(engine::TableView* table) override;

 private:
  void Build() override;
};
