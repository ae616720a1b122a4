#pragma once
// CTreasureRank: the gold and experience leaderboard, the hub's first sub-screen (start tag 1).
//
// Two tabs; each asks the host for its rows (GetRank 3 gold, 0 experience) under the hub's
// loading box and polls CTreasureRankData every frame until the host has sent them all, then
// lists them in a table (medals for places 1 to 3) and fills the player's own line: rank,
// nickname and value, or "not ranked" on the gold tab while the player's gold value is 0.
//
// It slides in from the left when opened and out when the hub switches to another sub-screen,
// then reports itself to its owner (GameScene::TreasureRankCallback), which deletes it. Touches
// pass through to the main interface below.
#include <sys/types.h>

#include "data/Records.h"
#include "engine/data/Value.h"
#include "engine/ui/TableView.h"
#include "ui/CommonLayer.h"

// Tags of the two tab buttons.
enum TreasureRankEnum {
  TreasureRankGoldTab = 1,
  TreasureRankExperienceTab = 2,
};

class CTreasureRank : public CCommonLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
 public:
  static constexpr engine::Size kCellSize{460, 66};
  static constexpr engine::Size kTableSize{460, 451};
  static constexpr int kCloseTag = 0;

  // The leaderboard on a nine-slice background of the frame `background` ("main_bg_1.png");
  // null when it cannot be made.
  static CTreasureRank* create(const char* background);
  bool initWithBackground(const char* background);
  void onEnter() override;

  // Slides in from the left; the hub's sub-screen switches wait until it has arrived.
  void OpenUiEffect(AllUiStartTag tag);
  // Opens the next sub-screen at once, then slides out and reports itself to the owner.
  void CloseUiEffect(AllUiStartTag next);
  // True from the start of the closing slide.
  bool getCloseUiEffectTag() const { return closeUiEffect_; }

  // Select a tab: empties its rows and the table and asks the host again, under the loading
  // box, even when the tab is already selected.
  void StartGoldRank();
  void StartExperienceRank();

  // Node properties.
  virtual engine::Scale9Sprite* getSpriteBackGround() const { return background_.get(); }
  virtual void setSpriteBackGround(engine::Scale9Sprite* s) { background_ = s; }
  virtual engine::Label* getLabelRemainTime() const { return labelRemainTime_.get(); }
  virtual void setLabelRemainTime(engine::Label* l) { labelRemainTime_ = l; }
  virtual engine::TableView* getTableView() const { return tableView_.get(); }
  virtual void setTableView(engine::TableView* t) { tableView_ = t; }
  virtual engine::Label* getLabelMyRank() const { return labelMyRank_.get(); }
  virtual void setLabelMyRank(engine::Label* l) { labelMyRank_ = l; }
  virtual engine::Label* getLabelText() const { return labelText_.get(); }
  virtual void setLabelText(engine::Label* l) { labelText_ = l; }
  virtual engine::Label* getLabelMyNumb() const { return labelMyNumb_.get(); }
  virtual void setLabelMyNumb(engine::Label* l) { labelMyNumb_ = l; }
  virtual engine::Label* getLabelNickname() const { return labelNickname_.get(); }
  virtual void setLabelNickname(engine::Label* l) { labelNickname_ = l; }
  virtual engine::Label* getLabelNotInRank() const { return labelNotInRank_.get(); }
  virtual void setLabelNotInRank(engine::Label* l) { labelNotInRank_ = l; }
  // The tab buttons' menu, apart from the base's shared menu.
  engine::Menu* getMenuButton() const override { return tabMenu_.get(); }
  void setMenuButton(engine::Menu* menu) override { tabMenu_ = menu; }

  // Table data: one cell per row of the selected tab.
  engine::Size cellSizeForTable(engine::TableView* table) override { return kCellSize; }
  engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
  ssize_t numberOfCellsInTableView(engine::TableView* table) override;

 private:
  void SetUI();
  // The tab buttons report here, not to the owner.
  void SpecialBtCallback(engine::Ref* sender);
  // Shows the selected tab's button at full opacity and the other one invisible (still live).
  void ShowSelectedTab(int tab);
  void GetGoldRankTimer(float dt);
  void GetExperiRankTimer(float dt);
  void HandleGoldRank();
  void HandleExperienceRank();
  // A new table of the selected tab's rows in place of the current one.
  void ShowTable();
  // Shows the player's line, or "not ranked" on the gold tab while the gold value is 0.
  void SetVisibleByRankNumb();
  void OpenUiCallback();
  engine::Vec2 Ratio(float x, float y) const { return PointFromCoorTag({x, y}, 0); }

  engine::Value texts_ = engine::Value::dict();  // a copy of "gold_experience_text"
  bool closeUiEffect_ = false;
  engine::RefPtr<engine::Scale9Sprite> background_;
  engine::RefPtr<engine::Label> labelRemainTime_;
  engine::RefPtr<engine::TableView> tableView_;
  engine::RefPtr<engine::Label> labelMyRank_;
  engine::RefPtr<engine::Label> labelText_;
  engine::RefPtr<engine::Label> labelMyNumb_;
  engine::RefPtr<engine::Label> labelNickname_;
  engine::RefPtr<engine::Label> labelNotInRank_;
  engine::RefPtr<engine::Menu> tabMenu_;
  engine::MenuItemToggle* goldTab_ = nullptr;        // children of tabMenu_
  engine::MenuItemToggle* experienceTab_ = nullptr;
};
