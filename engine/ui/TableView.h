#pragma once
// A table view: a vertical scroll view whose content is a column of cells that a data source
// makes on demand. Only the cells that fall inside the view exist as children; a cell that
// scrolls out is taken off the container (its actions stopped) and kept for reuse
// (dequeueCell), at most kReuseQueueLimit of them: older ones are released.
//
// Fill order: top-down puts cell 0 at the top of the content, bottom-up at the bottom. A table
// shows cell 0 after its first reloadData (and after its fill order changes); later reloads keep
// the content where it was, as seen from cell 0's end, inside the content.
#include <sys/types.h>

#include <map>
#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine {

class TableView;

class TableViewCell : public Node {
 public:
  static constexpr ssize_t kInvalidIndex = -1;

  static TableViewCell* create() { return createAutoreleased<TableViewCell>(); }

  ssize_t getIdx() const { return idx_; }
  void setIdx(ssize_t idx) { idx_ = idx; }
  // Forgets the index when the cell goes into the reuse queue.
  virtual void reset() { idx_ = kInvalidIndex; }

  void dumpFields(nlohmann::ordered_json& out) const override;

 private:
  ssize_t idx_ = kInvalidIndex;
};

class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  // The size of cell `idx`; by default the same for every cell (cellSizeForTable).
  virtual Size tableCellSizeForIndex(TableView* table, ssize_t idx) { return cellSizeForTable(table); }
  virtual Size cellSizeForTable(TableView* table) { return {}; }
  // A cell for `idx` (a fresh one, or one from dequeueCell); null leaves the place empty.
  virtual TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) = 0;
  virtual ssize_t numberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate : public ScrollViewDelegate {
 public:
  // A tap (a touch that did not scroll) ended on the cell.
  virtual void tableCellTouched(TableView* table, TableViewCell* cell) {}
  // A finger came down on the cell / moved off into a drag or lifted.
  virtual void tableCellHighlight(TableView* table, TableViewCell* cell) {}
  virtual void tableCellUnhighlight(TableView* table, TableViewCell* cell) {}
  // The cell scrolled out of the view and goes into the reuse queue.
  virtual void tableCellWillRecycle(TableView* table, TableViewCell* cell) {}
};

enum class VerticalFillOrder { TopDown, BottomUp };

class TableView : public ScrollView {
 public:
  // Cells kept for reuse at most.
  static constexpr size_t kReuseQueueLimit = 8;

  // Loads nothing yet: call reloadData once the data source is ready.
  static TableView* create(TableViewDataSource* dataSource, Size viewSize, Node* container = nullptr);
  bool initWithViewSize(Size viewSize, Node* container) override;

  void setDataSource(TableViewDataSource* source) { dataSource_ = source; }
  TableViewDataSource* getDataSource() const { return dataSource_; }
  // The delegate also hears the scroll view's calls.
  void setDelegate(TableViewDelegate* d);
  TableViewDelegate* getDelegate() const { return tableDelegate_; }

  void setVerticalFillOrder(VerticalFillOrder order);
  VerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }

  // Asks the data source again for the number of cells, their sizes and the cells in view.
  void reloadData();
  // The cell shown for `idx`, or null when that cell is not in view.
  TableViewCell* cellAtIndex(ssize_t idx) const;
  // A cell from the reuse queue (alive until the end of the frame unless kept), or null.
  TableViewCell* dequeueCell();
  // Asks the data source for cell `idx` again, if it is in view.
  void updateCellAtIndex(ssize_t idx);

  ssize_t getNumberOfCells() const { return static_cast<ssize_t>(positions_.size()) - 1; }
  // Where cell `idx` sits in the container (its bottom-left corner).
  Vec2 offsetFromIndex(ssize_t idx) const;
  // The cell under a container point, or kInvalidIndex.
  ssize_t indexFromOffset(Vec2 containerPoint) const;
  // Indices of the cells in view, ascending.
  std::vector<ssize_t> getShownIndices() const;

  void dumpFields(nlohmann::ordered_json& out) const override;

 protected:
  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchMoved(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;
  void onTouchCancelled(Touch* touch, Event* event) override;
  void onContentMoved() override;
  void restingRange(Vec2& low, Vec2& high) const override;

 private:
  // Cumulative heights and the container size, from the data source.
  void measureCells();
  // Makes the cells in view and recycles the rest.
  void layoutCells();
  void recycleCell(ssize_t idx);
  // The offset that shows cell 0 at its end of the view.
  Vec2 homeOffset() const;
  float cellY(ssize_t idx) const;
  void unhighlightTouchedCell();

  TableViewDataSource* dataSource_ = nullptr;
  TableViewDelegate* tableDelegate_ = nullptr;
  VerticalFillOrder fillOrder_ = VerticalFillOrder::TopDown;
  std::vector<float> positions_{0};  // positions_[i]: height of cells 0..i-1 along the fill order
  std::map<ssize_t, RefPtr<TableViewCell>> shown_;
  std::vector<RefPtr<TableViewCell>> reuse_;
  RefPtr<TableViewCell> touchedCell_;
  bool loaded_ = false;  // false until the first reload (and after a fill-order change)
  bool layingOut_ = false;
  bool layoutAgain_ = false;
};

}  // namespace engine
