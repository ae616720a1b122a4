/*
 * Lays out a column of cells of varying height and keeps only those inside the view as children of
 * the container. measureCells turns the data source's sizes into the running sums in positions_,
 * which the geometry functions and layoutCells read. Offset changes then come back through
 * onContentMoved to layoutCells, which recycles the cells that left and asks the data source for
 * those that entered. Nothing is laid out until reloadData has run. A touch highlights the cell
 * under it until a drag begins, the finger lifts or the cell is recycled.
 */
#include "engine/ui/TableView.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

void TableViewCell::dumpFields(nlohmann::ordered_json& out) const { out["idx"] = idx_; }

// Returns null when initialisation fails; the table is deleted directly then, as it has not
// reached the autorelease pool yet.
TableView* TableView::create(TableViewDataSource* dataSource, Size viewSize, Node* container) {
  auto* table = new TableView();
  if (!table->initWithViewSize(viewSize, container)) {
    delete table;
    return nullptr;
  }
  table->setDataSource(dataSource);
  table->autorelease();
  return table;
}

bool TableView::initWithViewSize(Size viewSize, Node* container) {
  if (!ScrollView::initWithViewSize(viewSize, container)) return false;
  setDirection(ScrollDirection::Vertical);
  return true;
}

void TableView::setDelegate(TableViewDelegate* d) {
  tableDelegate_ = d;
  ScrollView::setDelegate(d);
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
  if (order == fillOrder_) return;
  fillOrder_ = order;
  if (loaded_) {
    // Clearing the flag makes reloadData start from homeOffset instead of keeping an offset
    // measured from the other end.
    loaded_ = false;
    reloadData();
  }
}

// ---- Geometry

float TableView::cellY(ssize_t idx) const {
  // With heights 30 and 50, positions_ is {0, 30, 80}: bottom-up puts the cells at 0 and 30,
  // top-down at 80 - 0 - 30 = 50 and 80 - 30 - 50 = 0.
  const float h = positions_[idx + 1] - positions_[idx];
  if (fillOrder_ == VerticalFillOrder::BottomUp) return positions_[idx];
  return positions_.back() - positions_[idx] - h;
}

Vec2 TableView::offsetFromIndex(ssize_t idx) const {
  if (idx < 0 || idx >= getNumberOfCells()) return {};
  return {0, cellY(idx)};
}

ssize_t TableView::indexFromOffset(Vec2 p) const {
  const float total = positions_.back();
  const float along = fillOrder_ == VerticalFillOrder::BottomUp ? p.y : total - p.y;
  // The far edge counts as outside, which also covers an empty table, whose total is 0.
  if (along < 0 || along >= total) return TableViewCell::kInvalidIndex;
  // The last i with positions_[i] <= along.
  auto it = std::upper_bound(positions_.begin(), positions_.end(), along);
  // upper_bound steps past equal entries, so a shared edge belongs to the later cell and a cell of
  // zero height is never hit: with {0, 30, 80}, 30 gives cell 1.
  return static_cast<ssize_t>(it - positions_.begin()) - 1;
}

Vec2 TableView::homeOffset() const {
  if (fillOrder_ == VerticalFillOrder::BottomUp) return {0, 0};
  return {0, minContainerOffset().y};
}

void TableView::restingRange(Vec2& low, Vec2& high) const {
  ScrollView::restingRange(low, high);
  // A short bottom-up table rests with cell 0 on the view's bottom edge.
  if (fillOrder_ == VerticalFillOrder::BottomUp && minContainerOffset().y > 0) low.y = high.y = 0;
}

void TableView::measureCells() {
  positions_.assign(1, 0.0f);
  float width = getViewSize().width;
  const ssize_t count = dataSource_ ? std::max<ssize_t>(0, dataSource_->numberOfCellsInTableView(this)) : 0;
  positions_.reserve(static_cast<size_t>(count) + 1);
  for (ssize_t i = 0; i < count; ++i) {
    const Size s = dataSource_->tableCellSizeForIndex(this, i);
    // Negative heights count as 0, which keeps positions_ ascending as the binary searches need.
    positions_.push_back(positions_.back() + std::max(0.0f, s.height));
    width = std::max(width, s.width);
  }
  setContainerSize({width, positions_.back()});
}

// ---- Cells

TableViewCell* TableView::cellAtIndex(ssize_t idx) const {
  auto it = shown_.find(idx);
  return it == shown_.end() ? nullptr : it->second.get();
}

std::vector<ssize_t> TableView::getShownIndices() const {
  std::vector<ssize_t> out;
  for (auto& [idx, cell] : shown_) out.push_back(idx);
  return out;
}

TableViewCell* TableView::dequeueCell() {
  if (reuse_.empty()) return nullptr;
  // The one that left last first.
  TableViewCell* cell = reuse_.back().get();
  // The queue may hold the last reference, so the cell goes to the autorelease pool before it is
  // popped.
  cell->retain();
  cell->autorelease();
  reuse_.pop_back();
  return cell;
}

void TableView::recycleCell(ssize_t idx) {
  auto it = shown_.find(idx);
  if (it == shown_.end()) return;
  // Holds the cell through the erase, the delegate call and the removal from its parent.
  RefPtr<TableViewCell> cell = it->second;
  shown_.erase(it);
  // Both delegate calls come before reset(), so the delegate can still read the cell's index.
  if (touchedCell_ == cell.get()) unhighlightTouchedCell();
  if (tableDelegate_) tableDelegate_->tableCellWillRecycle(this, cell.get());
  if (cell->getParent()) cell->removeFromParentAndCleanup(true);
  cell->reset();
  reuse_.push_back(cell);
  if (reuse_.size() > kReuseQueueLimit) reuse_.erase(reuse_.begin());
}

void TableView::layoutCells() {
  if (layingOut_) {
    // A data source that scrolls or reloads from inside tableCellAtIndex: lay out once more.
    layoutAgain_ = true;
    return;
  }
  layingOut_ = true;
  RefPtr<TableView> keep(this);
  // Each pass restarts from fresh geometry if a callback asked for it; the limit stops a data
  // source that scrolls or reloads on every call from looping forever.
  for (int pass = 0; pass < 4; ++pass) {
    layoutAgain_ = false;
    const ssize_t count = getNumberOfCells();
    const float scale = getContainer()->getScaleY() > 0 ? getContainer()->getScaleY() : 1.0f;
    // The container's part inside the view, along the fill order.
    const float lowY = -getContentOffset().y / scale;
    const float highY = lowY + getViewSize().height / scale;
    const float total = positions_.back();
    const float from = fillOrder_ == VerticalFillOrder::BottomUp ? lowY : total - highY;
    const float to = fillOrder_ == VerticalFillOrder::BottomUp ? highY : total - lowY;

    std::vector<ssize_t> wanted;
    if (dataSource_ && count > 0 && to > 0 && from < total) {
      auto it = std::upper_bound(positions_.begin(), positions_.end(), std::max(0.0f, from));
      // Ten cells of 50 in a view of 200, top-down at offset -300 and scale 1: lowY is 300, from
      // is 0 and to is 200, so cells 0 to 3 are wanted.
      for (ssize_t i = std::max<ssize_t>(0, (it - positions_.begin()) - 1); i < count && positions_[i] < to; ++i)
        if (positions_[i + 1] > from && positions_[i + 1] > positions_[i]) wanted.push_back(i);
    }
    // Recycling comes before the requests below, so the data source can dequeue the cells that
    // have just left. getShownIndices returns a copy, which lets recycleCell erase from shown_
    // meanwhile.
    for (ssize_t idx : getShownIndices())
      if (!std::binary_search(wanted.begin(), wanted.end(), idx)) recycleCell(idx);
    for (ssize_t idx : wanted) {
      if (layoutAgain_) break;
      if (shown_.count(idx)) continue;
      TableViewCell* cell = dataSource_->tableCellAtIndex(this, idx);
      // The callback may have reloaded the table, which makes idx and the wanted list stale; the
      // cell is then left out and the next pass asks again.
      if (!cell || layoutAgain_ || idx >= getNumberOfCells()) continue;
      cell->setIdx(idx);
      cell->setIgnoreAnchorPointForPosition(false);
      cell->setAnchorPoint({0, 0});
      cell->setPosition(offsetFromIndex(idx));
      if (cell->getParent() != getContainer()) {
        if (cell->getParent()) cell->removeFromParentAndCleanup(false);
        getContainer()->addChild(cell);
      }
      shown_[idx] = cell;
      // A cell handed back from the reuse queue is shown again, not queued.
      reuse_.erase(std::remove(reuse_.begin(), reuse_.end(), cell), reuse_.end());
    }
    if (!layoutAgain_) break;
  }
  layingOut_ = false;
}

void TableView::reloadData() {
  RefPtr<TableView> keep(this);
  for (ssize_t idx : getShownIndices()) recycleCell(idx);
  // Both values are read before measureCells, which resizes the container and so shifts the
  // minimum.
  const Vec2 oldOffset = getContentOffset();
  const Vec2 oldMin = minContainerOffset();
  measureCells();
  Vec2 offset = homeOffset();
  if (loaded_) {
    // Keep the same distance from cell 0's end of the content.
    offset = oldOffset;
    // A view of 200 over 500 of content has its minimum at -300, so offset -250 is 50 from the
    // top; if the content grows to 600, the minimum is -400 and the offset becomes -350.
    if (fillOrder_ == VerticalFillOrder::TopDown) offset.y = minContainerOffset().y + (oldOffset.y - oldMin.y);
    offset = clampToRest(offset);
  }
  // Set before the move, because onContentMoved lays out cells only when this is true.
  loaded_ = true;
  if (offset == oldOffset) {
    layoutCells();
  } else {
    stopScrolling();
    moveContainerTo(offset);
  }
}

void TableView::updateCellAtIndex(ssize_t idx) {
  if (idx < 0 || idx >= getNumberOfCells() || !shown_.count(idx)) return;
  // The gap left in shown_ makes layoutCells request the cell again; dequeueCell may hand back
  // this very one, as it was queued last.
  recycleCell(idx);
  layoutCells();
}

void TableView::onContentMoved() {
  if (loaded_) layoutCells();
}

// ---- Touch

void TableView::unhighlightTouchedCell() {
  // The field is emptied before the delegate hears of it, so a delegate that recycles the cell
  // from this call does not cause a second unhighlight.
  RefPtr<TableViewCell> cell = std::move(touchedCell_);
  touchedCell_.reset();
  if (cell && tableDelegate_) tableDelegate_->tableCellUnhighlight(this, cell.get());
}

bool TableView::onTouchBegan(Touch* touch, Event* event) {
  if (!ScrollView::onTouchBegan(touch, event)) return false;
  unhighlightTouchedCell();
  const ssize_t idx = indexFromOffset(getContainer()->convertToNodeSpace(touch->getLocation()));
  if (TableViewCell* cell = cellAtIndex(idx)) {
    touchedCell_ = cell;
    if (tableDelegate_) tableDelegate_->tableCellHighlight(this, cell);
  }
  return true;
}

void TableView::onTouchMoved(Touch* touch, Event* event) {
  if (touch != getTrackedTouch()) return;
  ScrollView::onTouchMoved(touch, event);
  if (touchedCell_ && isTouchMoved()) unhighlightTouchedCell();
}

void TableView::onTouchEnded(Touch* touch, Event* event) {
  if (touch != getTrackedTouch()) return;
  RefPtr<TableViewCell> cell = touchedCell_;
  // Decided before unhighlightTouchedCell empties touchedCell_ and before the base class ends the
  // touch.
  const bool tapped = cell && !isTouchMoved() && isInsideView(touch->getLocation()) &&
                      indexFromOffset(getContainer()->convertToNodeSpace(touch->getLocation())) == cell->getIdx();
  unhighlightTouchedCell();
  // The unhighlight call may have reloaded the table; a recycled cell has lost its index, so this
  // lookup no longer finds it and no tap is reported.
  if (tapped && tableDelegate_ && cellAtIndex(cell->getIdx()) == cell.get()) tableDelegate_->tableCellTouched(this, cell.get());
  ScrollView::onTouchEnded(touch, event);
}

void TableView::onTouchCancelled(Touch* touch, Event* event) {
  if (touch != getTrackedTouch()) return;
  unhighlightTouchedCell();
  ScrollView::onTouchCancelled(touch, event);
}

void TableView::dumpFields(nlohmann::ordered_json& out) const {
  ScrollView::dumpFields(out);
  out["cells"] = getShownIndices();
}

}  // namespace engine
