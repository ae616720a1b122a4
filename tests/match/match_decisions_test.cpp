// What the match board does with what the server may send and with the boards the rules leave
// open: cells off the board, colour and layer counts out of range, text fields without an end,
// and the dead boards (a pair of specials, a locked piece a king takes, no move at all, pieces
// still marked when the board is asked for a move).
#include "match/MatchFixture.h"

using namespace match_testing;

namespace {

class MatchDecisions : public MatchTest {};

std::map<std::string, std::string> OneMove() { return Layout(Bottom({"..1......", "11......."}), 10); }

TEST_F(MatchDecisions, CellsOffTheBoardAreSkippedInEveryList) {
  const auto texts = With(OneMove(), {{"invalid", "-1,81,200,5"},
                                      {"lock", "-1,81,200,6"},
                                      {"ice", "-1,81,200,7"},
                                      {"ice_sum", "1"},
                                      {"cane", "{-1,0},{80,81},{200,1},{30,31}"},
                                      {"eddy", "{-1,3},{81,4},{50,200},{60,70}"},
                                      {"effect", "{-1,1},{81,1},{200,1},{40,3}"}});
  BuildMatch(texts);
  const BoardModel& b = match->board();
  for (int c = 0; c < 81; ++c) {
    EXPECT_EQ(b.cells[c].hole, c == 5) << c;
    EXPECT_EQ(b.hasPiece(c) && b.piece(c).locked, c == 6) << c;
    EXPECT_EQ(b.cells[c].ice > 0, c == 7) << c;
  }
  ASSERT_EQ(b.dividers.size(), 1u);
  EXPECT_TRUE(b.dividers[0].joins(30, 31));
  EXPECT_EQ(b.cells[60].inEddy, 1);
  EXPECT_EQ(b.cells[70].outEddy, 1);
  for (int c = 0; c < 81; ++c) EXPECT_EQ(b.cells[c].inEddy != 0, c == 60) << c;
  EXPECT_EQ(b.piece(40).mode, DisplayBomb);
}

TEST_F(MatchDecisions, AColourCountOutsideTwoToEightKeepsTheMatchsFour) {
  struct Row {
    const char* dwSum;
    int colours;
  };
  for (const Row& r : {Row{"0", 4}, Row{"1", 4}, Row{"9", 4}, Row{"-3", 4}, Row{"2", 2}, Row{"5", 5}, Row{"8", 8}}) {
    GameInit::shareData()->setInitLv(1, 1);  // the match's layout file sets four
    BuildMatch(std::map<std::string, std::string>{{"dw_sum", r.dwSum}, {"step", "10"}}, nullptr);
    EXPECT_EQ(match->board().colourCount, r.colours) << r.dwSum;
    EXPECT_EQ(GameInit::shareData()->getImgSum(), r.colours) << r.dwSum;
    match->removeFromParentAndCleanup(true);
    match = nullptr;
  }
}

TEST_F(MatchDecisions, SevenAndEightColoursBringKingsKindAndGiftBoxesAmongTheNewPieces) {
  engine::seedRandom(3);
  BuildMatch(std::map<std::string, std::string>{{"dw_sum", "8"}, {"step", "10"}}, nullptr);
  int kings = 0, boxes = 0;
  for (int c = 0; c < 81; ++c) {
    kings += match->board().piece(c).kind == kKingKind;
    boxes += match->board().piece(c).kind == kGiftBoxKind;
  }
  EXPECT_GT(kings, 0);
  EXPECT_GT(boxes, 0);
  EXPECT_FALSE(match->isAutoExplode());
}

TEST_F(MatchDecisions, AnIceCountOfNoughtPlacesNoIceAndFiveThreeLayers) {
  BuildMatch(With(OneMove(), {{"ice", "40"}, {"ice_sum", "0"}}));
  EXPECT_EQ(match->board().cells[40].ice, 0);
  EXPECT_TRUE(match->covers().empty());
  match->removeFromParentAndCleanup(true);
  BuildMatch(With(OneMove(), {{"ice", "40"}, {"ice_sum", "5"}}));
  EXPECT_EQ(match->board().cells[40].ice, 3);
  ASSERT_EQ(match->covers().size(), 1u);
  EXPECT_EQ(match->covers()[0]->getIntNumb(), 3);
}

TEST_F(MatchDecisions, AFullTextFieldIsReadWithinItsWidth) {
  // "invalid" fills its 250 characters with no end; "lock" comes right after it in the record.
  std::string holes;
  while (holes.size() + 2 <= sizeof(_MapData::invalid)) holes += "5,";
  ASSERT_EQ(holes.size(), sizeof(_MapData::invalid));
  BuildMatch(With(OneMove(), {{"invalid", holes}, {"lock", "7"}}));
  EXPECT_TRUE(match->board().cells[5].hole);
  EXPECT_FALSE(match->board().cells[7].hole);
  EXPECT_TRUE(match->board().piece(7).locked);
}

TEST_F(MatchDecisions, TwoSpecialsAsTheOnlyMoveAreAMoveAndNeverFireByThemselves) {
  // The background has no move; a column clearer and a row clearer stand side by side.
  BuildMatch(With(Layout(Background(), 10), {{"effect", "{40,1},{41,2}"}}));
  EXPECT_FALSE(match->checkNeverSwap());
  EXPECT_EQ(match->srcEliment(), nullptr);
  EXPECT_EQ(match->destEliment(), nullptr);
  frames(60);
  EXPECT_TRUE(match->board().hasPiece(40));
  EXPECT_EQ(match->board().piece(40).mode, DisplayColumnClearer);
}

TEST_F(MatchDecisions, ALockedPieceAKingTakesOpensStaysAndFliesNowhere) {
  // A king at (4,4) swapped with its right neighbour; a piece of that colour, locked, at (6,5).
  BuildMatch(With(Layout(Background(), 10), {{"effect", "{40,4}"}, {"lock", "59"}}));
  const int colour = match->board().piece(Cell(4, 5)).kind;
  ASSERT_EQ(match->board().piece(Cell(6, 5)).kind, colour);
  const uint16_t id = match->board().piece(Cell(6, 5)).id;
  Drag(match, Cell(4, 4), Cell(4, 5));
  bool flew = false;
  for (int i = 0; i < 20; ++i) {
    frames(1);
    const int at = match->board().cellOf(id);
    flew = flew || (at >= 0 && match->board().piece(at).blowFly);
  }
  RunToStill(match);
  EXPECT_FALSE(flew);
  const int at = match->board().cellOf(id);
  ASSERT_GE(at, 0);
  EXPECT_FALSE(match->board().piece(at).locked);
}

// A corner of three by three cells (the rest are holes), spawning on its top row:
//   2 3 4
//   5 1 6      the swap of the middle 1 down makes a run across the bottom; the pieces above
//   1 2 1      fall and three new ones (`top`, colours 1 to 6) fill the top row.
std::map<std::string, std::string> Corner() {
  std::string holes;
  for (int c = 0; c < 81; ++c)
    if (RowOf(c) > 2 || ColOf(c) > 2) holes += (holes.empty() ? "" : ",") + std::to_string(c);
  return {{"invalid", holes},
          {"create", "18,19,20"},
          {"g_map", "{0,1},{1,2},{2,1},{9,5},{10,1},{11,6},{18,2},{19,3},{20,4}"},
          {"dw_sum", "6"},
          {"step", "10"}};
}
ColourSupplier CornerTop(std::array<int, 3> top) {
  return [top](const BoardModel& board, int cell) {
    return cell >= 18 && cell <= 20 ? top[cell - 18] - 1 : ColourWithoutRun(board, cell);
  };
}

TEST_F(MatchDecisions, ABoardLeftWithNoMoveShowsTheTipReshufflesAndPlaysOnWithAMove) {
  // After the move: 5 2 6 / 2 3 4 / 6 5 2: three 2s, no move.
  BuildMatch(Corner(), CornerTop({6, 5, 2}));
  Drag(match, Cell(1, 1), Cell(0, 1));
  int waitStart = -1, waitEnd = -1;
  for (int i = 0; i < 600 && waitEnd < 0; ++i) {
    frames(1);
    if (waitStart < 0 && match->isDeadBoardWait()) waitStart = i;
    if (waitStart >= 0 && !match->isDeadBoardWait()) waitEnd = i;
  }
  ASSERT_GE(waitStart, 0);
  EXPECT_NEAR(waitEnd - waitStart, 90, 2);  // the pieces fly 1 s; play resumes after 1.5 s
  const auto& f = match->feedback();
  EXPECT_NE(std::find(f.begin(), f.end(), "tip no_swap"), f.end());
  EXPECT_EQ(std::find(f.begin(), f.end(), "regenerated"), f.end());
  RunToStill(match);
  BoardModel b = match->board();
  EXPECT_FALSE(IsNeverSwap(b));
  EXPECT_FALSE(IsAutoExplode(b));
}

TEST_F(MatchDecisions, ADeadBoardWithTooFewOfEveryColourIsMadeAnewKeepingItsObstacles) {
  // After the move: 5 2 6 / 2 3 4 / 1 1 5: no colour three times. The ice under the 5 stays.
  BuildMatch(With(Corner(), {{"ice", "9"}, {"ice_sum", "2"}}), CornerTop({1, 1, 5}));
  const Played p = Swap(match, Cell(1, 1), Cell(0, 1));
  EXPECT_NE(std::find(p.feedback.begin(), p.feedback.end(), "tip no_swap"), p.feedback.end());
  EXPECT_NE(std::find(p.feedback.begin(), p.feedback.end(), "regenerated"), p.feedback.end());
  EXPECT_EQ(match->board().cells[9].ice, 2);
  BoardModel b = match->board();
  EXPECT_FALSE(IsNeverSwap(b));
  EXPECT_FALSE(IsAutoExplode(b));
}

TEST_F(MatchDecisions, PiecesStillMarkedAtTheDeadBoardCheckLetPlayGoOn) {
  BuildMatch(Corner(), CornerTop({6, 5, 2}));
  bool waitedAtTheCheck = true;
  hooks.onSettled = [&] {
    hooks.onSettled = nullptr;
    match->markRemove(match->pieceAt(Cell(2, 2)));  // marked when the board is asked for a move
  };
  Drag(match, Cell(1, 1), Cell(0, 1));
  for (int i = 0; i < 120 && hooks.settles == 0; ++i) frames(1);
  ASSERT_EQ(hooks.settles, 1);
  waitedAtTheCheck = match->isDeadBoardWait() || match->isReshuffleWait();
  EXPECT_FALSE(waitedAtTheCheck);
  EXPECT_EQ(match->feedback().back(), "tip no_swap");  // the board was dead, and is not shuffled yet
  // The marked piece leaves with the next chain pass; the settle after it asks again.
  RunToStill(match);
  EXPECT_GE(hooks.settles, 2);
}

}  // namespace
