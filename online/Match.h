#pragma once
// CMatch: the match-room list, the hub's second sub-screen (start tag 2).
//
// A vertical table of every room the host published, in ascending order of the room's match
// key (`maxrequest`); a room's button carries that key as its tag and reports it to the owner
// (GameScene::MatchCallback), which connects to the room's server. It slides in from the side
// of the sub-screen closed last and out towards the next one, then reports itself so the owner
// removes it. Touches pass through to the main interface below.
//
// While it exists g_pMatch points at it.
#include <sys/types.h>

#include "data/Records.h"
#include "engine/ui/TableView.h"
#include "ui/CommonLayer.h"

class CMatch : public CCommonLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
 public:
  static constexpr engine::Size kCellSize{455, 120};
  static constexpr engine::Size kTableSize{455, 512};

  // Null when the list cannot be made.
  static CMatch* create();
  bool init() override;
  ~CMatch() override;
  void onEnter() override;

  // Slides in (the start tag is not used); sub-screen switches wait until it has arrived.
  void OpenUiEffect(AllUiStartTag tag);
  // Opens the next sub-screen (GameScene::StartUiWithTag), then slides out towards it and
  // reports itself to the owner.
  void CloseUiEffect(AllUiStartTag next);

  virtual bool getCloseUiEffectTag() const { return closeUiEffect_; }
  virtual void setCloseUiEffectTag(bool v) { closeUiEffect_ = v; }
  virtual engine::TableView* getMainTableView() const { return tableView_.get(); }
  virtual void setMainTableView(engine::TableView* t) { tableView_ = t; }

  // Table data: one cell per published room.
  engine::Size cellSizeForTable(engine::TableView* table) override { return kCellSize; }
  engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
  ssize_t numberOfCellsInTableView(engine::TableView* table) override;

 private:
  float SlideY() const;

  bool built_ = false;
  bool closeUiEffect_ = false;
  engine::RefPtr<engine::TableView> tableView_;
};

// The room list initialised last while it exists, null otherwise.
extern CMatch* g_pMatch;
