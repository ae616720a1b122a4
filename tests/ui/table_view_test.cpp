// Table views: which cells exist for an offset in both fill orders, dragging from the window
// and from scripts, bounce, gliding, animated offsets, taps on cells and reloads.
#include "UiFixture.h"
#include "engine/automation/Dump.h"
#include "engine/ui/TableView.h"

using namespace engine;

namespace {

// Runs a table against Road, which serves as its data source and its delegate at once and writes
// down the cells asked for, the touch events and the number of scroll calls. Content offsets are
// zero or negative while a tall table is in range: the view shows the content from -offset up to
// -offset plus the view height, and the expected cells follow from that sum. Tests change Road's
// fields first and then let makeTable or reloadData read them. Movement comes from direct touches,
// scripts or setContentOffset, and settle waits for the content to rest before final values are
// compared.
class Road : public TableViewDataSource, public TableViewDelegate {
 public:
  Size tableCellSizeForIndex(TableView*, ssize_t) override { return cellSize; }
  ssize_t numberOfCellsInTableView(TableView*) override { return cells; }
  TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) override {
    // The queue can be empty, and then a new cell is made. The size is set either way, since a
    // reused cell may come with another one.
    TableViewCell* cell = reuse ? table->dequeueCell() : nullptr;
    if (!cell) cell = TableViewCell::create();
    cell->setContentSize(cellSize);
    made.push_back(idx);
    return cell;
  }
  void scrollViewDidScroll(ScrollView* view) override {
    ++scrolls;
    if (!clamp) return;
    // Setting the offset here happens inside the table's own scroll step, which is the case the
    // clamping test is after. The value is read once, and it can match at most one of the two
    // limits.
    const float y = view->getContentOffset().y;
    if (y > 0) view->setContentOffset({0, 0});
    if (y < clampLow) view->setContentOffset({0, clampLow});
  }
  void tableCellTouched(TableView*, TableViewCell* cell) override { events.push_back("touched " + std::to_string(cell->getIdx())); }
  void tableCellHighlight(TableView*, TableViewCell* cell) override { events.push_back("on " + std::to_string(cell->getIdx())); }
  void tableCellUnhighlight(TableView*, TableViewCell* cell) override { events.push_back("off " + std::to_string(cell->getIdx())); }

  Size cellSize{460, 597};
  ssize_t cells = 6;
  bool reuse = false;
  bool clamp = false;
  // View height less content height for the default cells: 597 - 6 * 597 = -2985.
  float clampLow = -2985;
  std::vector<ssize_t> made;
  std::vector<std::string> events;
  int scrolls = 0;
};

class TableViewTest : public ui_testing::UiTest {
 protected:
  // The road: 6 cells of 460 x 597 in a 460 x 597 view at (41, 200) (scene y 200 to 797),
  // cell 0 at the bottom.
  TableView* makeTable(VerticalFillOrder order = VerticalFillOrder::BottomUp, Size view = {460, 597}) {
    TableView* t = TableView::create(&road, view);
    t->setDelegate(&road);
    t->setPosition(41, 200);
    scene->addChild(t);
    t->reloadData();
    t->setVerticalFillOrder(order);
    return t;
  }
  // A finger held still for a moment before it lifts, so nothing glides.
  std::string heldDrag(Vec2 from, Vec2 to) {
    auto pt = [](Vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); };
    // A stop halfway gives the table two moves instead of one jump.
    const Vec2 mid = (from + to) * 0.5f;
    return "down " + pt(from) + "\nmove " + pt(mid) + "\nmove " + pt(to) + "\nwait 10f\nup " + pt(to) + "\nwait 1f\n";
  }
  // Frames until the content rests.
  void settle(TableView* t) {
    // The cap of 600 frames keeps a table that does not come to rest from hanging the run. The
    // failed assertion leaves this helper but not the calling test.
    for (int i = 0; i < 600 && t->isScrolling(); ++i) frames(1);
    ASSERT_FALSE(t->isScrolling());
  }
  // The cells a view of 597 at `offset` must show, cell 0 at the bottom.
  static std::vector<ssize_t> cellsFor(float offset) {
    std::vector<ssize_t> out;
    // At offset -300 the view covers content 300 to 897, which meets cell 0 (0 to 597) and cell 1
    // (597 to 1194). The comparisons are strict, so at -597 cell 0 merely touches the edge and is
    // left out.
    for (ssize_t i = 0; i < 6; ++i)
      if (i * 597.0f < -offset + 597 && (i + 1) * 597.0f > -offset) out.push_back(i);
    return out;
  }
  Road road;
};

TEST_F(TableViewTest, BottomUpShowsCellZeroAtOffsetZeroAndTheTopCellAtTheLowestOffset) {
  TableView* t = makeTable();
  EXPECT_EQ(t->getContentOffset(), Vec2(0, 0));
  EXPECT_EQ(t->minContainerOffset(), Vec2(0, -2985));
  EXPECT_EQ(t->getShownIndices(), std::vector<ssize_t>{0});
  ASSERT_NE(t->cellAtIndex(0), nullptr);
  EXPECT_EQ(t->cellAtIndex(0)->getPosition(), Vec2(0, 0));
  EXPECT_EQ(t->cellAtIndex(1), nullptr);

  // The view now covers 2985 to 3582, exactly cell 5; cell 4 ends at 2985 and is not shown.
  t->setContentOffset({0, -2985});
  EXPECT_EQ(t->getShownIndices(), std::vector<ssize_t>{5});
  ASSERT_NE(t->cellAtIndex(5), nullptr);
  EXPECT_EQ(t->cellAtIndex(5)->getPosition(), Vec2(0, 2985));
  EXPECT_EQ(t->cellAtIndex(0), nullptr);

  t->setContentOffset({0, -300});
  EXPECT_EQ(t->getShownIndices(), (std::vector<ssize_t>{0, 1}));
  EXPECT_EQ(t->cellAtIndex(1)->getParent(), t->getContainer());
}

TEST_F(TableViewTest, AScriptedDragMovesTheContentWithTheFinger) {
  TableView* t = makeTable();
  // The finger goes down 300 points and the content with it, one to one while inside the range.
  runScript(heldDrag({270, 700}, {270, 400}));
  EXPECT_EQ(t->getContentOffset(), Vec2(0, -300));
  EXPECT_EQ(t->getShownIndices(), (std::vector<ssize_t>{0, 1}));
  EXPECT_NE(t->cellAtIndex(1), nullptr);
  EXPECT_EQ(t->cellAtIndex(2), nullptr);
  EXPECT_FALSE(t->isScrolling());
}

TEST_F(TableViewTest, AFlungTableGlidesOnAndShowsTheCellsOfWhereItStops) {
  TableView* t = makeTable();
  t->setContentOffset({0, -1500});
  runScript("drag 270 700 270 400 0.3\n");
  // From -1500 the finger itself accounts for -1800; the rest is the glide.
  EXPECT_LT(t->getContentOffset().y, -1800);  // it went on past the finger
  settle(t);
  const float y = t->getContentOffset().y;
  EXPECT_GE(y, -2985);
  // Where the glide stops is not fixed, so the expected cells are worked out from the offset
  // reached.
  EXPECT_EQ(t->getShownIndices(), cellsFor(y));
  for (ssize_t i : cellsFor(y)) EXPECT_EQ(t->cellAtIndex(i)->getPosition(), Vec2(0, i * 597.0f)) << i;
}

TEST_F(TableViewTest, PastTheEndTheContentFollowsAtHalfPaceAndBouncesBack) {
  TableView* t = makeTable();
  down({270, 400});
  // At offset 0 the content is already at its end, so 200 points of finger move it by 100.
  move({270, 600});
  EXPECT_EQ(t->getContentOffset(), Vec2(0, 100));
  EXPECT_EQ(t->getShownIndices(), std::vector<ssize_t>{0});
  frames(20);  // held still, then lifted: no glide, only the way back
  up({270, 600});
  settle(t);
  EXPECT_EQ(t->getContentOffset(), Vec2(0, 0));
}

TEST_F(TableViewTest, ANonBouncingTableStopsAtItsEnds) {
  TableView* t = makeTable();
  t->setBounceable(false);
  down({270, 400});
  move({270, 600});
  EXPECT_EQ(t->getContentOffset(), Vec2(0, 0));
  up({270, 600});
  // The limit holds for offsets set by code as well as for drags.
  t->setContentOffset({0, -5000});
  EXPECT_EQ(t->getContentOffset(), Vec2(0, -2985));
}

TEST_F(TableViewTest, AnAnimatedOffsetArrivesExactlyAfterItsDuration) {
  TableView* t = makeTable();
  const int before = road.scrolls;
  t->setContentOffset({0, -597}, true);
  // Early enough to catch the offset strictly between start and target; the ten further frames
  // must land on it exactly.
  frames(2);
  EXPECT_GT(t->getContentOffset().y, -597);
  EXPECT_LT(t->getContentOffset().y, 0);
  frames(10);
  EXPECT_EQ(t->getContentOffset(), Vec2(0, -597));
  EXPECT_EQ(t->getShownIndices(), std::vector<ssize_t>{1});
  EXPECT_GT(road.scrolls - before, 2);  // the delegate heard every step
}

TEST_F(TableViewTest, ADelegateThatClampsFromInsideDidScrollEndsTheGlideInRange) {
  TableView* t = makeTable();
  road.clamp = true;
  // Only 85 points above the lowest offset, so the fast drag of 400 runs far past it and the
  // delegate has to push back.
  t->setContentOffset({0, -2900});
  runScript("drag 270 750 270 350 0.1\n");
  settle(t);
  EXPECT_EQ(t->getContentOffset(), Vec2(0, -2985));
  EXPECT_EQ(t->getShownIndices(), std::vector<ssize_t>{5});
}

TEST_F(TableViewTest, TopDownPutsCellZeroAtTheTopAndAShortListRestsThere) {
  // Set before makeTable, which loads the table from these values.
  road.cellSize = {455, 120};
  road.cells = 10;
  TableView* t = makeTable(VerticalFillOrder::TopDown, {455, 512});
  // Ten cells make 1200, so the view shows 688 to 1200. Cell 0 sits at 1080, cell 4 spans 600 to
  // 720 and is partly seen, and cell 5 ends at 600, out of view.
  EXPECT_EQ(t->getContentOffset(), Vec2(0, 512 - 1200));
  EXPECT_EQ(t->getShownIndices(), (std::vector<ssize_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(t->cellAtIndex(0)->getPosition(), Vec2(0, 1080));

  road.cells = 2;
  t->reloadData();
  // Content of 240 is shorter than the view, so the offset turns positive, 272, to keep the cells
  // at the top. The drag below must return to it.
  EXPECT_EQ(t->getContentOffset(), Vec2(0, 512 - 240));
  EXPECT_EQ(t->getShownIndices(), (std::vector<ssize_t>{0, 1}));
  runScript(heldDrag({270, 300}, {270, 100}));
  settle(t);
  EXPECT_EQ(t->getContentOffset(), Vec2(0, 512 - 240));
}

TEST_F(TableViewTest, AReloadAsksForFreshCellsAndKeepsThePlace) {
  road.reuse = true;
  TableView* t = makeTable();
  t->setContentOffset({0, -900});
  TableViewCell* before = t->cellAtIndex(1);
  // Cleared so that the list holds just what the reload asks for: the view covers 900 to 1497,
  // which is cells 1 and 2.
  road.made.clear();
  t->reloadData();
  EXPECT_EQ(t->getContentOffset(), Vec2(0, -900));
  EXPECT_EQ(road.made, (std::vector<ssize_t>{1, 2}));
  EXPECT_NE(t->cellAtIndex(1), nullptr);
  // Reused cells come back with their new index.
  EXPECT_EQ(t->cellAtIndex(1)->getIdx(), 1);
  // Which of the two indices the old cell gets depends on the order of the queue, so either will
  // do.
  EXPECT_TRUE(t->cellAtIndex(1) == before || t->cellAtIndex(2) == before);
}

TEST_F(TableViewTest, CellsScrolledOutAreTakenOffAndOfferedForReuse) {
  TableView* t = makeTable();
  // Holds the cell so that its parent and index can be read after the table has taken it off.
  RefPtr<TableViewCell> first = t->cellAtIndex(0);
  t->setContentOffset({0, -1200});
  EXPECT_EQ(first->getParent(), nullptr);
  EXPECT_EQ(first->getIdx(), TableViewCell::kInvalidIndex);
  // Road's reuse is off here, so nothing has taken the cell from the queue during the scroll.
  EXPECT_EQ(t->dequeueCell(), first.get());
}

TEST_F(TableViewTest, ATapTouchesTheCellAndADragOnlyHighlightsIt) {
  TableView* t = makeTable();
  t->setContentOffset({0, -300});  // cell 0 on view y 0..297, cell 1 above
  tap({100, 300});                 // view y 100: cell 0
  EXPECT_EQ(road.events, (std::vector<std::string>{"on 0", "off 0", "touched 0"}));
  road.events.clear();
  runScript(heldDrag({100, 300}, {100, 500}));
  // The drag takes the highlight away again and the touch does not count as a tap.
  EXPECT_EQ(road.events, (std::vector<std::string>{"on 0", "off 0"}));
}

TEST_F(TableViewTest, TouchesOutsideTheViewGoToTheLayersBehind) {
  int behind = 0;
  Layer* layer = Layer::create();
  scene->addChild(layer, -1);
  auto* l = EventListenerTouchOneByOne::create();
  // Counts the touch and claims it, as the count is above 0 by then.
  l->onTouchBegan = [&](Touch*, Event*) { return ++behind > 0; };
  input()->addEventListenerWithSceneGraphPriority(l, layer);
  makeTable();
  tap({20, 300});   // left of the view
  tap({100, 300});  // inside: the table swallows it
  EXPECT_EQ(behind, 1);
}

TEST_F(TableViewTest, TheDumpShowsTheOffsetAndTheCellsInView) {
  TableView* t = makeTable();
  t->setContentOffset({0, -300});
  const auto j = dumpNode(t);
  EXPECT_EQ(j["offset"], nlohmann::ordered_json::parse("[0.0, -300.0]"));
  EXPECT_EQ(j["cells"], nlohmann::ordered_json::parse("[0, 1]"));
  EXPECT_EQ(j["box"], nlohmann::ordered_json::parse("[41.0, 200.0, 460.0, 597.0]"));
}

}  // namespace
