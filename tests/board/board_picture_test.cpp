// Whole boards laid out from pieces, cells, covers and dividers, drawn headless: the pictures the
// board engine will build on. Written to the build folder as board_pieces.png and
// board_portal_level.png.
#include <gtest/gtest.h>

#include "board/BoardTest.h"
#include "board/ElimentSprite.h"
#include "board/GridSprite.h"
#include "board/MatrixData.h"
#include "data/PlayerData.h"
#include "engine/base/Random.h"
#include "engine/data/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"

using namespace engine;

namespace {

class BoardPicture : public testing_support::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    seedRandom(5);

    Sprite* bg = Sprite::create("play_bj.jpg");
    ASSERT_NE(bg, nullptr);
    bg->setPosition(270, 480);
    scene->addChild(bg, -1);
    pitch = ElimentSprite::getContentWidth();
    origin = Vec2((540 - 9 * pitch) / 2, (960 - 9 * pitch) / 2 - 86);
    board = Node::create();
    scene->addChild(board);
  }

  Vec2 centre(int row, int col) const { return origin + Vec2(pitch * col + pitch / 2, pitch * row + pitch / 2); }

  GridSprite* addCell(int row, int col) {
    GridSprite* cell = GridSprite::create(row, col);
    cell->setPosition(centre(row, col));
    board->addChild(cell, 0);
    return cell;
  }

  ElimentSprite* addPiece(int row, int col) {
    ElimentSprite* p = ElimentSprite::create(row, col);
    p->setAnchorPoint({0, 0});
    p->setPosition(origin + Vec2(pitch * col, pitch * row));
    board->addChild(p, 2);
    return p;
  }

  CFloatSprite* addCover(int row, int col, FloatMode mode, int layers) {
    CFloatSprite* cover = CFloatSprite::create(row, col);
    cover->SetImage(mode, layers);
    cover->setPosition(centre(row, col));
    board->addChild(cover, mode == FloatIce ? 4 : 5);
    return cover;
  }

  // The board's rule: a divider stands on the midpoint of the two cell centres, turned 90 degrees
  // when the cells are one above the other.
  DividerSprite* addDivider(int firRow, int firCol, int secRow, int secCol, LineMode mode) {
    DividerSprite* d = DividerSprite::create(firRow, firCol, secRow, secCol, mode);
    d->setPosition((centre(firRow, firCol) + centre(secRow, secCol)) * 0.5f);
    if (firRow != secRow) d->setRotation(90);
    board->addChild(d, 6);
    return d;
  }

  // Draws the frame, writes it to the build folder and gives back its pixels (RGBA, top row first).
  std::vector<uint8_t> save(const std::string& name) {
    frames(20);
    EXPECT_TRUE(director()->saveScreenshot(std::string(M3_BINARY_DIR) + "/" + name));
    std::vector<uint8_t> px;
    EXPECT_TRUE(director()->getRenderer()->readPixels(px, width, height));
    return px;
  }

  const uint8_t* pixel(const std::vector<uint8_t>& px, Vec2 scenePoint) const {
    const int x = static_cast<int>(scenePoint.x), y = height - 1 - static_cast<int>(scenePoint.y);
    return &px[(static_cast<size_t>(y) * width + x) * 4];
  }

  float pitch = 0;
  Vec2 origin;
  Node* board = nullptr;
  int width = 0, height = 0;
};

TEST_F(BoardPicture, NineByNineBoardFillsTheWidthAndDrawsEveryPiece) {
  for (int row = 0; row < 9; ++row) {
    for (int col = 0; col < 9; ++col) {
      GridSprite* cell = addCell(row, col);
      if ((row == 0 && col == 0) || (row == 0 && col == 8)) {
        cell->setGridInvalid();
        continue;
      }
      ElimentSprite* p = addPiece(row, col);
      if (row == 4 && col == 4) p->setDisplayMode(DisplayKing);
      if (row == 2 && col == 3) p->setDisplayMode(DisplayColumnClearer);
      if (row == 6 && col == 6) p->setDisplayMode(DisplayBomb);
      if (row == 7 && col == 1) p->setIsLock(true);
      if (row == 1) addCover(row, col, FloatIce, 1 + col % 3);
    }
  }
  // Each kind of divider once across a vertical edge (two cells of a row) and once across a
  // horizontal edge (two cells of a column).
  addDivider(5, 2, 5, 3, LineVine);
  addDivider(3, 6, 4, 6, LineVine);
  addDivider(7, 4, 7, 5, LineMotherVine);
  addDivider(7, 5, 8, 5, LineMotherVine);
  addDivider(6, 0, 6, 1, LineSonVine);
  addDivider(5, 0, 6, 0, LineSonVine);
  addDivider(2, 7, 2, 8, LineRope);
  addDivider(2, 7, 3, 7, LineRope);

  const std::vector<uint8_t> px = save("board_pieces.png");
  // The centre cell's picture (a king) is drawn: not the plain background colour.
  const uint8_t* corner = pixel(px, {5, 955});
  const uint8_t* king = pixel(px, centre(4, 4));
  EXPECT_NE(std::vector<uint8_t>(corner, corner + 3), std::vector<uint8_t>(king, king + 3));
}

// Level 33: a row of holes with portals across it and open columns that let the pieces past.
TEST_F(BoardPicture, APortalLevelIsDrawnFromItsLayout) {
  CPlayerData::Instance()->SetModuelTag(0);
  GameInit::shareData()->setInitLv(0, 33);
  const MatrixData& layout = *MatrixData::sharedMatrix();
  const int id = GameInit::shareData()->getInitMatrixID();
  GameInit::shareData()->setImgSum(layout.getAnimalSum(id));
  ASSERT_FALSE(layout.getEddyGrid(id).empty());

  GridSprite* cells[kBoardCells] = {};
  for (int i = 0; i < kBoardCells; ++i) cells[i] = addCell(i / 9, i % 9);
  for (int i : layout.getInvalidGrid(id)) cells[i]->setGridInvalid();
  int portal = 0;
  for (auto [entrance, exit] : layout.getEddyGrid(id)) {
    if (cells[entrance]->getIsInvalid() || cells[exit]->getIsInvalid()) continue;
    cells[entrance]->setInEddy(++portal);
    cells[exit]->setOutEddy(portal);
  }
  for (int i : layout.getIceGrid(id)) cells[i]->setCoverIce(layout.getIceSum(id));
  for (int i = 0; i < kBoardCells; ++i) {
    if (cells[i]->getIsInvalid()) continue;
    addPiece(i / 9, i % 9);
    if (cells[i]->getIceSum() > 0) addCover(i / 9, i % 9, FloatIce, cells[i]->getIceSum());
  }

  const std::vector<uint8_t> px = save("board_portal_level.png");
  // A hole shows the background, an open column of the same row a cell.
  const int holeCell = layout.getInvalidGrid(id).front();
  ASSERT_EQ(holeCell / 9, 4);
  const uint8_t* hole = pixel(px, centre(4, holeCell % 9) + Vec2(0, pitch * 0.45f));
  const uint8_t* open = pixel(px, centre(4, 1) + Vec2(0, pitch * 0.45f));
  EXPECT_FALSE(cells[4 * 9 + 1]->getIsInvalid());
  EXPECT_NE(std::vector<uint8_t>(hole, hole + 3), std::vector<uint8_t>(open, open + 3));
}

}  // namespace
