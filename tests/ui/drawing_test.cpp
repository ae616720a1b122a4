// What the widgets draw: a scroll view shows its content only inside the view, a switch shows
// its track only through its window.
#include "UiFixture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ControlSwitch.h"
#include "engine/ui/TableView.h"

using namespace engine;

namespace {

class DrawingTest : public ui_testing::UiTest {
 protected:
  // The colour drawn at a scene point (the headless frame is 540 x 960, one pixel a point).
  Color4B pixelAt(Vec2 p) {
    if (pixels.empty()) {
      director()->drawScene();
      if (!director()->getRenderer()->readPixels(pixels, width, height)) return {};
    }
    const int x = static_cast<int>(p.x), y = height - 1 - static_cast<int>(p.y);
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    const uint8_t* px = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    return {px[0], px[1], px[2], px[3]};
  }
  static Node* filled(Color3B c, float w, float h) { return LayerColor::create(Color4B(c, 255), w, h); }

  std::vector<uint8_t> pixels;
  int width = 0, height = 0;
};

class Strips : public TableViewDataSource {
 public:
  Size tableCellSizeForIndex(TableView*, ssize_t) override { return {200, 150}; }
  ssize_t numberOfCellsInTableView(TableView*) override { return 3; }
  TableViewCell* tableCellAtIndex(TableView*, ssize_t) override {
    TableViewCell* cell = TableViewCell::create();
    cell->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 200, 150));
    return cell;
  }
};

TEST_F(DrawingTest, ATableDrawsItsCellsOnlyInsideTheView) {
  Strips strips;
  TableView* t = TableView::create(&strips, {200, 200});
  t->setPosition(100, 100);  // the view covers scene x 100 to 300, y 100 to 300
  scene->addChild(t);
  t->reloadData();
  t->setVerticalFillOrder(VerticalFillOrder::BottomUp);
  ASSERT_EQ(t->getShownIndices(), (std::vector<ssize_t>{0, 1}));  // cell 1 reaches scene y 400

  EXPECT_EQ(pixelAt({150, 150}), Color4B(255, 0, 0, 255));
  EXPECT_EQ(pixelAt({150, 290}), Color4B(255, 0, 0, 255));
  EXPECT_EQ(pixelAt({150, 340}), Color4B(0, 0, 0, 255));
}

TEST_F(DrawingTest, ASwitchShowsItsTrackOnlyThroughItsWindow) {
  // On: the green "on" part left of the thumb; the blue "off" part lies right of the window.
  auto* sw = ControlSwitch::create(filled(Color3B::WHITE, 100, 40), filled(Color3B::GREEN, 100, 40),
                                   filled(Color3B::BLUE, 100, 40), filled(Color3B::GRAY, 40, 40));
  sw->setPosition(200, 200);  // x 150 to 250
  scene->addChild(sw);
  EXPECT_EQ(pixelAt({170, 200}), Color4B(Color3B::GREEN, 255));
  EXPECT_EQ(pixelAt({240, 200}), Color4B(Color3B::GRAY, 255));
  EXPECT_EQ(pixelAt({270, 200}), Color4B(0, 0, 0, 255));
  EXPECT_EQ(pixelAt({130, 200}), Color4B(0, 0, 0, 255));
}

}  // namespace
