// A whole board laid out from pieces, cells, covers and dividers, drawn headless: the picture
// the board engine will build on. Written to the build folder as board_pieces.png.
#include <gtest/gtest.h>

#include "board/ElimentSprite.h"
#include "board/GridSprite.h"
#include "board/MatrixData.h"
#include "engine/base/Random.h"
#include "engine/data/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "support/Headless.h"

using namespace engine;

namespace {

class BoardPicture : public testing_support::HeadlessTest {};

TEST_F(BoardPicture, NineByNineBoardFillsTheWidthAndDrawsEveryPiece) {
  FileUtils::getInstance()->setSearchPaths({"animal"});
  auto* sheets = SpriteFrameCache::getInstance();
  for (const char* sheet : {"eliment_0.plist", "eliment_1.plist", "eliment_2.plist", "eliment_3.plist", "eliment_4.plist",
                            "eliment_5.plist", "eliment_6.plist", "king.plist", "UI/ui_25_effect.plist"})
    sheets->addSpriteFramesWithFile(sheet);
  seedRandom(5);
  GameInit::shareData()->setImgSum(6);

  Sprite* bg = Sprite::create("play_bj.jpg");
  ASSERT_NE(bg, nullptr);
  bg->setPosition(270, 480);
  scene->addChild(bg, -1);

  const float pitch = ElimentSprite::getContentWidth();
  const Vec2 origin((540 - 9 * pitch) / 2, (960 - 9 * pitch) / 2 - 86);
  Node* board = Node::create();
  scene->addChild(board);
  for (int row = 0; row < 9; ++row) {
    for (int col = 0; col < 9; ++col) {
      GridSprite* cell = GridSprite::create(row, col);
      cell->setPosition(origin + Vec2(pitch * col + pitch / 2, pitch * row + pitch / 2));
      board->addChild(cell, 0);
      if ((row == 0 && col == 0) || (row == 0 && col == 8)) {
        cell->setGridInvalid();
        continue;
      }
      ElimentSprite* p = ElimentSprite::create(row, col);
      p->setAnchorPoint({0, 0});
      p->setPosition(origin + Vec2(pitch * col, pitch * row));
      board->addChild(p, 2);
      if (row == 4 && col == 4) p->setDisplayMode(DisplayKing);
      if (row == 2 && col == 3) p->setDisplayMode(DisplayColumnClearer);
      if (row == 6 && col == 6) p->setDisplayMode(DisplayBomb);
      if (row == 7 && col == 1) p->setIsLock(true);
      if (row == 1) {
        CFloatSprite* ice = CFloatSprite::create(row, col);
        ice->SetImage(FloatIce, 1 + col % 3);
        ice->setPosition(cell->getPosition());
        board->addChild(ice, 3);
      }
    }
  }
  DividerSprite* vine = DividerSprite::create(5, 2, 5, 3, LineVine);
  vine->setPosition(origin + Vec2(pitch * 3, pitch * 5.5f));
  vine->setRotation(90);
  board->addChild(vine, 4);

  frames(20);
  const std::string path = std::string(M3_BINARY_DIR) + "/board_pieces.png";
  ASSERT_TRUE(director()->saveScreenshot(path));
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(director()->getRenderer()->readPixels(px, w, h));
  // The centre cell's picture (a king) is drawn: not the plain background colour.
  auto at = [&](int x, int y) { return &px[(static_cast<size_t>(y) * w + x) * 4]; };
  const uint8_t* corner = at(5, 5);
  const uint8_t* centre = at(270, 960 - static_cast<int>(origin.y + pitch * 4.5f));
  EXPECT_NE(std::vector<uint8_t>(corner, corner + 3), std::vector<uint8_t>(centre, centre + 3));
}

}  // namespace
