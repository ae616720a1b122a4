#pragma once
// CSliderRoad: the level road, the hub sub-screen of start tag 3.
//
// The 51 single-player levels stand as buttons along a road drawn on six tall cells of a
// scrolling table (cell 0 at the bottom), with the stars won on each, the player's portrait at
// the level to play next, six treasure boxes, and the stamina with its recovery countdown and a
// plus button. Every click goes to the owner (GameScene::SliderRoadCallback) by tag: a level
// button carries its level, the plus button 10000, the boxes 10001 to 10006. At the end of its
// slide-out the road reports itself; the owner then removes it.
//
// When the player comes back from a level through "next", the road opens at the finished
// level, scrolls up one point per frame while the portrait walks to the next level, and then
// opens the entry popup (or the lucky wheel after a treasure-box level) by itself.
//
// The road also carries the hub's live stamina clocks (SliderRoadPower.cpp): a countdown to the
// next point and, invisibly, the stored time to full stamina, both ticking once a second while
// the stamina is below 30.
//
// g_pSliderRoad points to the road while it exists. While it is on stage it holds the flow flag
// of the main interface (CStateMachine::HoldMainInterface), as the main interface does.
//
// Sections: 1. life and slide; 2. stamina; 3. table; 4. cells; 5. walk; 6. geometry.
#include <map>

#include "data/Records.h"
#include "engine/data/Value.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/TableView.h"
#include "lobby/RoadTables.h"
#include "ui/CommonLayer.h"

class CSliderRoad : public CCommonLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
 public:
  static constexpr int kCells = RoadTables::kCells;
  static constexpr float kCellWidth = 460;
  static constexpr float kCellHeight = 597;
  // The offsets run from 0 (cell 0 in view) to -2985 (cell 5 in view).
  static constexpr float kMinOffset = -kCellHeight * (kCells - 1);
  static constexpr int kLastLevel = RoadTables::kLevels;
  // What the owner hears besides a level's number.
  static constexpr int kTagPlus = 10000;
  static constexpr int kTagFirstBox = 10001;  // 10001 to 10006: boxes of levels 1, 10, ... 50
  // The menus around the buttons of a cell.
  static constexpr int kCellMenuTag = 1500;

  // ---- 1. Life and slide
  // The picture name is not used.
  static CSliderRoad* create(const char* background);
  bool init() override;
  ~CSliderRoad() override;
  void onEnter() override;
  void onExit() override;

  // Slides in from the right; the flow flag CStateMachine::GetOpenUiFinish is false meanwhile.
  void OpenUiEffect(AllUiStartTag tag);
  // Opens the next sub-screen (GameScene::StartUiWithTag), sets the close flag, slides out to
  // the right and reports itself to the owner, which removes it.
  void CloseUiEffect(AllUiStartTag tag);

  // ---- 2. Stamina (SliderRoadPower.cpp)
  // Shows n (a value above 30 is stored and shown as 30).
  void SetPowerNumb(int n);
  // Stamina + n, at most 30; an open stamina panel is refreshed.
  void AddPowerToPlayer(int n);
  // Stamina 30, nothing left to wait for, both countdowns stopped.
  void FillFullPowerForPlayer();
  // The time to full from the stamina now, then both countdowns from it.
  void RenewCountDown();
  // Stamina spent (sign -1) or added (sign 1): the stored time to full grows or shrinks by
  // n x 300 s (never below 0) and the total countdown runs on from it; other signs keep it.
  void UpdateTotalRemainTime(int n, int sign);

  bool IsFiveMinCountDownRunning() const { return fiveMinRunning_; }
  int GetFiveMinSecondsLeft() const { return fiveMinLeft_; }
  bool IsTotalCountDownRunning() const;
  int GetTotalSecondsLeft() const { return totalLeft_; }

  // ---- 3. Table
  void scrollViewDidScroll(engine::ScrollView* view) override;
  void scrollViewDidZoom(engine::ScrollView* view) override {}
  void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override {}
  void tableCellHighlight(engine::TableView* table, engine::TableViewCell* cell) override {}
  void tableCellUnhighlight(engine::TableView* table, engine::TableViewCell* cell) override {}
  engine::Size tableCellSizeForIndex(engine::TableView* table, ssize_t idx) override;
  engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
  ssize_t numberOfCellsInTableView(engine::TableView* table) override { return kCells; }

  // The cell last built for an index while the table shows it; null otherwise.
  engine::TableViewCell* GetCellFromIdx(int idx) const;

  // ---- 5. Walk
  bool IsWalking() const { return walking_; }

  // ---- 6. Geometry (ratios of the cell from its top-left unless stated)
  // Where the table opens: N levels passed, the next-level flag, first hub after start or not,
  // the saved offset.
  static float GetStartOffset(const RoadTables& tables, int passed, bool nextLv, bool sceneToScene,
                              float savedOffset);
  // An offset kept inside [-2985, 0].
  static float ClampOffset(float offset);
  // The walk's length within one cell: the longer of the distance at 300 points a second and
  // the rise at 90, both measured on the 540 x 960 screen.
  static float GetWalkDuration(engine::Vec2 from, engine::Vec2 to);
  // Cell points (x from the cell's left, y from its bottom) of the two ends of a walk into the
  // cell above: the level point of `from`, and the resting place of `to` one cell up.
  static engine::Vec2 GetCPointForCoorOne(engine::Vec2 from);
  static engine::Vec2 GetCPointForCoorTwo(engine::Vec2 to);
  // Where the straight walk between them crosses the top of the lower cell.
  static float GetCrossingX(engine::Vec2 one, engine::Vec2 two);
  // A cell-ratio point as a point of the cell.
  static engine::Vec2 CellPoint(engine::Vec2 ratio);
  // Where the portrait rests at a level's point.
  static engine::Vec2 RestingPlace(engine::Vec2 lvPoint) { return {lvPoint.x - 0.002f, lvPoint.y - 0.12f}; }
  // Levels with a treasure box: 1, 10, 20, 30, 40, 50.
  static bool GetAccordWithTurntable(int lv);

  const RoadTables& GetTables() const { return tables_; }

  // ---- Node properties (children; each setter keeps a reference to the new node)
  virtual bool getCloseUiEffectTag() const { return closeUiEffect_; }
  virtual void setCloseUiEffectTag(bool v) { closeUiEffect_ = v; }
  virtual engine::TableView* getTableMatchArea() const { return tableMatchArea_.get(); }
  virtual void setTableMatchArea(engine::TableView* t) { tableMatchArea_ = t; }
  virtual engine::Sprite* getSpritePortrait() const { return spritePortrait_.get(); }
  virtual void setSpritePortrait(engine::Sprite* s) { spritePortrait_ = s; }
  virtual engine::Label* getLabelPower() const { return labelPower_.get(); }
  virtual void setLabelPower(engine::Label* l) { labelPower_ = l; }
  virtual engine::Label* getLabelAddPower() const { return labelAddPower_.get(); }
  virtual void setLabelAddPower(engine::Label* l) { labelAddPower_ = l; }

 private:
  // ---- Building
  void AddUi();
  void StartPowerClocks();
  void AddMatchArea();
  void AddTableView();

  // ---- Stamina clocks
  void UpdatePowerCountDown();
  void UpdateTotalPowerCountDown();
  void DisplayPowerCountDown(int seconds);
  void PowerCountDown(float dt);
  void TotalPowerCountDown(float dt);
  void StopFiveMinCountDown();
  void StopTotalCountDown();
  void RefreshShownPower();

  // ---- Cells
  void AddCellBox(engine::Node* cell, int idx);
  void AddRoadPicForCell(engine::Node* cell, int idx);
  void AddLevelBtForCell(engine::Node* cell, int idx, const engine::Value& stars);
  void AddLevelNumbForCell(engine::Node* cell, int idx);
  // The button picture of a level and its stored star value (0 without an entry).
  std::string GetLvBtImage(int lv, const engine::Value& stars, int& starNumb) const;
  void AssembleStars(engine::Node* cell, engine::Vec2 at, int starNumb);
  void InitPortrait(engine::Node* cell, int lv, engine::Vec2 at);
  void AddPortraitToCell(engine::Node* cell, engine::Vec2 at);
  void AddLvEffect(engine::Node* cell, engine::Vec2 at);
  // A one-button menu limited to the table: the picture for both images, the pressed one
  // 1.1 times larger.
  engine::MenuItemSprite* AddCellButton(engine::Node* cell, const std::string& frame, engine::Vec2 at, int tag,
                                        int z);

  // ---- Walk
  void ClickNextLvExecute();
  void TableViewMove();
  void TableViewMoveTimer(float dt);
  void PortraitMove();
  void PortraitMoveCallback();
  void PortraitMoveToEndCallback(int cellIdx);
  // Stops the portrait's bobbing so a walk can move it; the end of the walk starts it again.
  void HoldPortrait();

  // Fields.
  float walkTargetOffset_ = 0;
  float walkCurrentOffset_ = 0;
  bool fiveMinRunning_ = false;
  bool totalRunning_ = false;
  int fiveMinLeft_ = 0;
  int totalLeft_ = 0;
  engine::Value mainInterfaceText_ = engine::Value::dict();
  bool closeUiEffect_ = false;
  float walkDuration_ = 0;
  std::map<int, engine::RefPtr<engine::TableViewCell>> cells_;
  RoadTables tables_;
  bool built_ = false;
  // The walk from level walkFrom_ to the next runs (cells built meanwhile get no portrait).
  bool walking_ = false;
  int walkFrom_ = 0;
  float walkCrossingX_ = 0;
  bool clamping_ = false;  // the offset is being put back on the road: that move is not saved

  engine::RefPtr<engine::TableView> tableMatchArea_;
  engine::RefPtr<engine::Sprite> spritePortrait_;
  engine::RefPtr<engine::Label> labelPower_, labelAddPower_;
};

extern CSliderRoad* g_pSliderRoad;
