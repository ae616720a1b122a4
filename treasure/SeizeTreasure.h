#pragma once
// CSeizeTreasure: the seize-treasure lottery screen, a hub popup over the treasure server.
//
// A frame with three tabs (shop, records, instructions) and one view at a time held in
// ComNode (and, for the lists, the one table view ComTableView): the shop, a treasure's detail
// with its purchase box, the formula picture, the records with their running and ended
// sub-tabs, the share-number pages, a treasure's past draws and a draw's calculation. The
// screen keeps no lottery data: it reads CSeizeTreasureData, asks CSeizeTreasureServer, and the
// replies come back through the screen slots of SeizeTreasureTargets, which it fills while it
// lives. What it remembers between views (table mode, saved scroll offsets, record mode, where
// the calculation was opened from, the purchase box's last value) is its CSeizeTreasureModel.
//
// GameScene opens it (AddSeizeTreasure) and closes it (RemoveSeizeTreasure, on the close
// button's tag 0). `g_seize_treasure` names it while it is open; both it and the slots are
// cleared as the screen closes, so a late reply or the end of the success animation touches no
// node of a closed screen.
//
// Sections: 1. making, entering, leaving; 2. tabs; 3. tables; 4. shop, formula, instructions;
// 5. records and share-number pages; 6. treasure detail and purchase; 7. past draws and the
// draw calculation; 8. shared view pieces.
#include <sys/types.h>

#include <string>

#include "engine/anim/SamAnimation.h"
#include "engine/render/Label.h"
#include "engine/ui/TableView.h"
#include "treasure/SeizeTreasureModel.h"
#include "ui/CommonLayer.h"
#include "ui/CustomTableViewCell.h"

class UIEditBoxTest;

// The node holding each view, one class a view, so the scene dump (and a script's `waitfor`)
// tells which view is up.
class SeizeShopView final : public engine::Node {};
class SeizeDetailView final : public engine::Node {};
class SeizeFormulaView final : public engine::Node {};
class SeizeReadmeView final : public engine::Node {};
class SeizeRecordsView final : public engine::Node {};
class SeizeRunningNumbersView final : public engine::Node {};
class SeizeEndNumbersView final : public engine::Node {};
class SeizePastLotteryView final : public engine::Node {};
class SeizeCalculationView final : public engine::Node {};
// A cell of the screen's table, told apart from the hub's leaderboard cells in the same way.
class SeizeTreasureCell final : public CustomTableViewCell {};

class CSeizeTreasure : public CCommonLayer,
                       public engine::SamListener,
                       public engine::TableViewDataSource,
                       public engine::TableViewDelegate {
 public:
  // =============================================================================================
  // 1. Making, entering, leaving

  static CSeizeTreasure* create();
  bool init() override;
  ~CSeizeTreasure() override;
  // Sets the open flag, builds the frame and tabs, and starts the shop's pictures.
  void onEnter() override;
  // Clears the open flag.
  void onExit() override;
  // Lets go of g_seize_treasure and the slots, shrinks to nothing in 0.1 s and removes itself.
  void CloseEffect();

  const CSeizeTreasureModel& GetModel() const { return model_; }
  void dumpFields(nlohmann::ordered_json& out) const override;

  // Node properties.
  engine::Menu* getMenuButton() const override { return menuButton_.get(); }
  void setMenuButton(engine::Menu* menu) override { menuButton_ = menu; }
  virtual engine::TableView* getComTableView() const { return comTableView_.get(); }
  virtual void setComTableView(engine::TableView* t) { comTableView_ = t; }
  virtual engine::Node* getComNode() const { return comNode_.get(); }
  virtual void setComNode(engine::Node* n) { comNode_ = n; }
  virtual engine::Label* getSeizeCoupon() const { return seizeCoupon_.get(); }
  virtual void setSeizeCoupon(engine::Label* l) { seizeCoupon_ = l; }

  // =============================================================================================
  // 2. Tabs

  void SetShopSt(bool on);
  void SetRecordSt(bool on);
  void SetReadmeSt(bool on);
  void SetAllSpecailBtUnselected();
  // The three tabs and the records' two sub-tabs.
  void SpecialBtCallback(engine::Ref* sender);

  // =============================================================================================
  // 3. Tables

  // A vertical, top-down table of `size` with its lower-left corner at the ratio point `at`.
  void AddTableView(engine::Size size, engine::Vec2 at);
  // Takes the view (ComTableView, ComNode), the record sub-tabs and the purchase box.
  void RemoveAllUI();

  engine::Size cellSizeForTable(engine::TableView* table) override;
  engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
  ssize_t numberOfCellsInTableView(engine::TableView* table) override;
  void scrollViewDidScroll(engine::ScrollView* view) override;

  // =============================================================================================
  // 4. Shop, formula, instructions

  // Loading box, request 203; its reply's pictures end in AddShop.
  void InquireSeizeTreasureShopInfo();
  void AddShop();
  void SeizeTreasureShopCallback(engine::Ref* sender);
  void AddFormula();
  void FormulaCallback(engine::Ref* sender);
  void AddReadme();

  // =============================================================================================
  // 5. Records and share-number pages

  void AddSeizeRecord();
  void AddRecordRunningTableView();
  void AddRecordEndTableView();
  // Sub-tab reloads (also the hub's drawn and drawing prompts): the offset is forgotten.
  void RefreshRecordRunningTableView();
  void RefreshRecordEndTableView();
  void SetRecordRunningBtOpacity(bool transparent);
  void SetRecordEndBtOpacity(bool transparent);
  void InquireRecordRunning();
  void InquireRecordEnd();
  void SeizeRecordRunningCallback(engine::Ref* sender);
  void BuyBtOfRecordRunningCallback(engine::Ref* sender);
  void RecordEndLookupNumbCallback(engine::Ref* sender);
  void RecordEndDetailInfoCallback(engine::Ref* sender);

  void AddLookupNumbOfRecordRunning();
  void AddLookupNumbOfRecordEnd();
  void AddLookupNumbOfRecordRunningTableView();
  void AddLookupNumbOfRecordEndTableView();
  void ShowPageNumberOfRecordRunning();
  void ShowPageNumberOfRecordEnd();
  void InquireLookupNumbOfRecordRunning();
  void InquireLookupNumbOfRecordEnd();
  void LookupNumbOfRecordRunningCallback(engine::Ref* sender);
  void LookupNumbOfRecordEndCallback(engine::Ref* sender);

  // =============================================================================================
  // 6. Treasure detail and purchase

  void AddShopDetail();
  void ShopDetailCallback(engine::Ref* sender);
  void DownloadFormulaImage();
  void BuyTreasure();
  void PlusBuyCouponNumb();
  void MinusBuyCouponNumb();
  // Writes `shares` into the purchase box (nothing without one).
  void SetEditBoxText(int shares);
  void SetRemainNumbOfShopDetail(int remaining);
  void SetRemainStCouponOfShopDetail(int coupons);
  void AddRewardingIcon();
  void HandleBuyTreasure();
  void AddFlashOfSuccessBuyTreasure();
  engine::SamAnimation* AddFlashSam(const std::string& file, engine::Vec2 at, engine::Vec2 anchor);
  UIEditBoxTest* GetPurchaseBox() const { return purchaseBox_; }

  void onAnimSectionEnd(int id, const std::string& section) override;

  // =============================================================================================
  // 7. Past draws and the draw calculation

  void InquirePastLottery();
  void AddPastLottery();
  void InquirePastLotteryDetail();
  void AddPastLotteryDetail();
  int GetLuckyNumbFromPastShowOrRecordEnd() const;
  void PastLotteryCallback(engine::Ref* sender);
  void PastLotteryTableViewCallback(engine::Ref* sender);
  void PastLotteryDetailCallback(engine::Ref* sender);

  // =============================================================================================
  // 8. Shared view pieces

  // The prize picture of `url` from the writable folder; null (nothing added) when missing.
  engine::Sprite* AddNetImage(engine::Node* parent, const std::string& url, engine::Vec2 at, float scale);
  // A progress bar's back and bar at `at` in `parent`, filled with the sold share of `total`.
  void AddScroll(engine::Node* parent, engine::Vec2 at, int total, int sold, float scaleX, float scaleY);
  void SetScrollValue(engine::Node* parent, int sold, int total);
  void SetScrollValue(int sold, int total);

 private:
  // The view shown in ComNode (for the dump and for replies that come after the player left).
  enum class View { None, Shop, Detail, Formula, Readme, Records, RunningNumbers, EndNumbers, PastLottery, Calculation };

  void LinkSlots();
  void UnlinkSlots();
  // A new ComNode at `z` holding a nine-slice "seize_bg_2.png" frame.
  engine::Node* NewComNode(int z, engine::Vec2 frameAt, engine::Size frameSize, View view);
  engine::MenuItemToggle* MakeTab(const std::string& normal, const std::string& selected, const std::string& cap1,
                                  const std::string& cap2, engine::Vec2 capAt, bool backdrop, int tag,
                                  engine::Vec2 at);
  void ShowTabSelected(engine::MenuItemToggle* tab, bool selected);
  void RestoreOffset(SeizeSavedOffset& offset, bool restore);
  // The number pages' frame, titles and page buttons.
  void AddLookupNumbFrame(int runtimes, const std::string& name, int firstTag, View view);
  void AddNumbTable();
  void PageStep(CSeizeTreasureModel::PageButton button, bool running);
  void LookupNumbCallback(engine::Ref* sender, bool running);
  void FillShopCell(engine::Node* cell, ssize_t idx);
  void FillPastCell(engine::Node* cell, ssize_t idx);
  void FillRunningCell(engine::Node* cell, ssize_t idx);
  void FillEndCell(engine::Node* cell, ssize_t idx);
  void FillNumbCell(engine::Node* cell, ssize_t idx, bool running);
  void FillCalculationCell(engine::Node* cell, ssize_t idx);
  int PurchaseCap() const;

  CSeizeTreasureModel model_;
  View view_ = View::None;
  engine::RefPtr<engine::Menu> menuButton_;
  engine::RefPtr<engine::TableView> comTableView_;
  engine::RefPtr<engine::Node> comNode_;
  engine::RefPtr<engine::Label> seizeCoupon_;
  engine::RefPtr<engine::SamAnimation> successFlash_;
  engine::MenuItemToggle* shopTab_ = nullptr;  // children of the menu
  engine::MenuItemToggle* recordTab_ = nullptr;
  engine::MenuItemToggle* readmeTab_ = nullptr;
  engine::MenuItemToggle* runningSubTab_ = nullptr;  // present while the records view shows
  engine::MenuItemToggle* endSubTab_ = nullptr;
  engine::Sprite* arrow_ = nullptr;              // in the shop's ComNode
  UIEditBoxTest* purchaseBox_ = nullptr;         // in the detail's ComNode
  bool built_ = false;
};

// The open seize-treasure screen, null while there is none.
extern CSeizeTreasure* g_seize_treasure;
