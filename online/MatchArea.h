#pragma once
// CMatchArea: the popup of one match area of the level road (the entered level names the
// area): its rooms as buttons, a button to the full room list (5001) and a close (5000).
//
// A room with a key below 5000 carries its key as its tag; a room with a larger key carries
// the key plus 10000, so no room button is taken for the popup's own buttons. The owner is
// GameScene::MatchAreaCallback.
#include <sys/types.h>

#include <vector>

#include "data/Records.h"
#include "engine/ui/TableView.h"
#include "ui/CommonLayer.h"

class CMatchArea : public CCommonLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
 public:
  static constexpr engine::Size kCellSize{455, 120};

  // The popup of the area of the entered level; the name is not used. Null when it cannot be
  // made.
  static CMatchArea* create(const char* background);
  bool init() override;
  void onEnter() override;

  int GetArea() const { return area_; }

  engine::Size cellSizeForTable(engine::TableView* table) override { return kCellSize; }
  engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
  ssize_t numberOfCellsInTableView(engine::TableView* table) override;

 private:
  bool built_ = false;
  int area_ = 0;
  std::vector<_QZRoom> rooms_;  // the area's rooms when the popup was made
};
