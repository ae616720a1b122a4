// The refill and the obstacles on a level board, frame by frame: straight falls and new pieces
// with their timing, slides around holes and snow, snow, vines and their growth.
#include <gtest/gtest.h>

#include "board/BoardFixture.h"

using namespace board_testing;

namespace {

// Three 4s ready to line up across the bottom row at columns 3 to 5 once (1,4) comes down.
std::vector<std::string> RunBelow(const std::string& row4) {
  return Bottom({row4, ".........", ".........", "....4....", "...4.4..."});
}

int Count(const std::vector<int>& sounds, int id) { return static_cast<int>(std::count(sounds.begin(), sounds.end(), id)); }

// ---- Refill

TEST_F(BoardTest, AColumnRefillsWithFallsOfItsLengthAndNewPiecesLeavingOneAfterAnother) {
  // (2,1) to (2,0) lines up three 3s up column 0; they leave and column 0 refills.
  Build(Layout(Bottom({".3.......", "3........", "3........"})));
  ElimentSprite* fourth = board->pieceAt(Cell(3, 0));
  Drag(Cell(2, 1), Cell(2, 0));
  // The refill starts once the three have shrunk away.
  for (int i = 0; i < 120 && board->pieceAt(Cell(0, 0)) != fourth; ++i) frames(1);
  ASSERT_EQ(board->pieceAt(Cell(0, 0)), fourth);
  const float w = ElimentSprite::getContentWidth(), cell = w / 450;
  // Six pieces fall three cells, each after a moment.
  for (int r = 0; r < 6; ++r) EXPECT_FLOAT_EQ(board->pieceAt(Cell(r, 0))->getDropTime(), 0.001f + 3 * cell) << r;
  // Three new pieces from above the spawn cell: three, two and one cells, each leaving one
  // cell's fall and 0.06 s after the one before.
  ElimentSprite* made[3];
  for (int k = 0; k < 3; ++k) {
    made[k] = board->pieceAt(Cell(6 + k, 0));
    ASSERT_NE(made[k], nullptr);
    EXPECT_FLOAT_EQ(made[k]->getDropTime(), k * (cell + 0.06f) + (3 - k) * cell) << k;
    EXPECT_EQ(made[k]->getPosition(), board->positionOfItem(9, 0)) << k;
  }
  frames(15);  // a quarter of a second: the first two have left, the third still waits
  EXPECT_LT(made[0]->getPositionY(), board->positionOfItem(9, 0).y);
  EXPECT_LT(made[1]->getPositionY(), board->positionOfItem(9, 0).y);
  EXPECT_EQ(made[2]->getPosition(), board->positionOfItem(9, 0));
  RunToStill();
  for (int r = 0; r < 9; ++r) EXPECT_EQ(board->pieceAt(Cell(r, 0))->getPosition(), board->positionOfItem(r, 0)) << r;
}

TEST_F(BoardTest, UnderAHoleThePieceFromTheUpperLeftSlidesInFirst) {
  Build(Layout(RunBelow("....#....")));
  ElimentSprite* upperLeft = board->pieceAt(Cell(5, 3));  // at (4,3) once column 3 has fallen
  const MoveResult move = Swap(Cell(1, 4), Cell(0, 4));
  EXPECT_EQ(move.removedFirst(), (std::vector<int>{Cell(0, 3), Cell(0, 4), Cell(0, 5)}));
  EXPECT_EQ(board->pieceAt(Cell(3, 4)), upperLeft);
  EXPECT_EQ(upperLeft->getPosition(), board->positionOfItem(3, 4));
  for (int cell = 0; cell < kBoardCells; ++cell)
    EXPECT_TRUE(board->board().cells[cell].hole || board->board().hasPiece(cell)) << cell;
  // Diagonal slides end with the drop sound; straight falls make none.
  EXPECT_GE(Count(move.sounds, kMusicDrop), 1);
}

TEST_F(BoardTest, SnowHoldsUpItsColumnAndTheCellBelowItIsFilledFromBeside) {
  auto layout = Layout(RunBelow("........."));
  layout["snow"] = std::to_string(Cell(4, 4));
  layout["snow_sum"] = "2";
  Build(layout);
  ElimentSprite* upperLeft = board->pieceAt(Cell(5, 3));
  std::vector<ElimentSprite*> above;
  for (int r = 5; r < 9; ++r) above.push_back(board->pieceAt(Cell(r, 4)));
  Swap(Cell(1, 4), Cell(0, 4));
  EXPECT_EQ(board->pieceAt(Cell(3, 4)), upperLeft);
  for (int r = 5; r < 9; ++r) EXPECT_EQ(board->pieceAt(Cell(r, 4)), above[r - 5]) << r;
  EXPECT_EQ(board->board().cells[Cell(4, 4)].snow, 2);
  EXPECT_EQ(board->pieceAt(Cell(4, 4)), nullptr);
}

TEST_F(BoardTest, APieceSentOnWhileStillSlidingEndsExactlyOnItsNewCell) {
  // Nothing spawns. (6,4) under a hole is served first, from the upper left; two scans later
  // (5,5), under the hole at (6,5), takes that same piece from its upper left while it is still
  // on its way.
  auto layout = Layout(Bottom({"....#....", "...._#...", "....._...", ".........", ".........", ".........",
                               "..1......", "11......."}));
  layout["create"] = "";
  Build(layout);
  ElimentSprite* piece = board->pieceAt(Cell(7, 3));
  Swap(Cell(1, 2), Cell(0, 2));
  EXPECT_EQ(board->pieceAt(Cell(5, 5)), piece);
  for (int cell = 0; cell < kBoardCells; ++cell)
    if (ElimentSprite* p = board->pieceAt(cell)) {
      EXPECT_EQ(p->getPosition(), board->positionOfItem(RowOf(cell), ColOf(cell))) << cell;
    }
}

// ---- Obstacles

TEST_F(BoardTest, SnowBesideARunLosesOneLayerPerPass) {
  auto layout = Layout(RunBelow("........."));
  layout["snow"] = std::to_string(Cell(1, 3));
  layout["snow_sum"] = "2";
  Build(layout);
  const MoveResult move = Swap(Cell(1, 4), Cell(0, 4));
  EXPECT_EQ(board->board().cells[Cell(1, 3)].snow, 1);
  EXPECT_EQ(move.events.count(ScoreSnowCleared), 1);
  EXPECT_EQ(board->pieceAt(Cell(1, 3)), nullptr);
  // Snow holds up its column: the cell under it was filled from beside.
  EXPECT_NE(board->pieceAt(Cell(0, 3)), nullptr);
}

struct VineCase {
  const char* name;
  const char* key;      // "cane", "m_cane" or "z_cane"
  const char* special;  // an "effect" text: a column clearer on (0,3), or nothing
  bool cut;
  int tag;
};

class VineCuts : public BoardTest, public testing::WithParamInterface<VineCase> {};

// A divider on the edge above (0,3), the left end of the run.
TEST_P(VineCuts, OnlySonVinesFallToARemovalBesideThemAndOnlyALineClearCutsTheRest) {
  const VineCase& k = GetParam();
  auto layout = Layout(RunBelow("........."));
  layout[k.key] = "{" + std::to_string(Cell(0, 3)) + "," + std::to_string(Cell(1, 3)) + "}";
  if (*k.special) layout["effect"] = k.special;
  Build(layout);
  ASSERT_EQ(board->board().dividers.size(), 1u);
  ASSERT_EQ(board->dividers().size(), 1u);
  DividerSprite* vine = board->dividers()[0];
  engine::RefPtr<DividerSprite> keep(vine);
  const MoveResult move = Swap(Cell(1, 4), Cell(0, 4));
  frames(120);  // the slowest breaking animation takes 1.8 s
  EXPECT_EQ(board->board().dividers.empty(), k.cut) << k.name;
  EXPECT_EQ(board->dividers().empty(), k.cut) << k.name;
  EXPECT_EQ(move.events.count(k.tag), k.cut ? 1 : 0) << k.name;
  // A cut divider's picture plays its breaking animation and goes.
  EXPECT_EQ(vine->getParent() == nullptr, k.cut) << k.name;
}

const VineCase kVineCases[] = {
    {"son vine beside a removal", "z_cane", "", true, ScoreSonVineCut},
    {"vine beside a removal", "cane", "", false, ScoreVineCut},
    {"mother vine beside a removal", "m_cane", "", false, ScoreMotherVineCut},
    {"vine on a column clearer's line", "cane", "{3,1}", true, ScoreVineCut},
    {"mother vine on a column clearer's line", "m_cane", "{3,1}", true, ScoreMotherVineCut},
};
INSTANTIATE_TEST_SUITE_P(Board, VineCuts, testing::ValuesIn(kVineCases));

TEST_F(BoardTest, AfterAMoveThatCutNothingAMotherVineGrowsASonVineOnEachSideWithOneSound) {
  auto layout = Layout(RunBelow("........."));
  layout["m_cane"] = "{" + std::to_string(Cell(5, 3)) + "," + std::to_string(Cell(5, 4)) + "}";
  Build(layout);
  const MoveResult move = Swap(Cell(1, 4), Cell(0, 4));
  const std::vector<BoardDivider>& d = board->board().dividers;
  ASSERT_EQ(d.size(), 3u);
  EXPECT_TRUE(d[1].joins(Cell(6, 3), Cell(6, 4)));
  EXPECT_TRUE(d[2].joins(Cell(4, 3), Cell(4, 4)));
  EXPECT_EQ(d[1].mode, LineSonVine);
  EXPECT_EQ(d[2].mode, LineSonVine);
  EXPECT_EQ(board->dividers().size(), 3u);
  EXPECT_EQ(Count(move.sounds, kMusicCaneGrow), 1);
}

TEST_F(BoardTest, AMoveThatCutsASonVineGrowsNothing) {
  auto layout = Layout(RunBelow("........."));
  layout["m_cane"] = "{" + std::to_string(Cell(5, 3)) + "," + std::to_string(Cell(5, 4)) + "}";
  layout["z_cane"] = "{" + std::to_string(Cell(0, 3)) + "," + std::to_string(Cell(1, 3)) + "}";
  Build(layout);
  ASSERT_EQ(board->board().dividers.size(), 2u);
  Swap(Cell(1, 4), Cell(0, 4));
  ASSERT_EQ(board->board().dividers.size(), 1u);
  EXPECT_EQ(board->board().dividers[0].mode, LineMotherVine);
}

TEST_F(BoardTest, SonVinesGrownWithinSeventyFramesShareOneSound) {
  Build(Layout(Bottom({})));
  engine::AudioEngine::getInstance()->clearCalls();
  board->putDivider(board->gridOfPoint(4, 4), board->gridOfPoint(4, 5), LineSonVine);
  frames(40);  // past the sound's own half-second block
  board->putDivider(board->gridOfPoint(2, 2), board->gridOfPoint(2, 3), LineSonVine);
  frames(20);
  EXPECT_EQ(Count(SoundsPlayed(), kMusicCaneGrow), 1);
  frames(20);
  board->putDivider(board->gridOfPoint(6, 6), board->gridOfPoint(6, 7), LineSonVine);
  frames(2);
  EXPECT_EQ(Count(SoundsPlayed(), kMusicCaneGrow), 2);
}

}  // namespace
