// The match board on a server's board record: the swap and its touches, chains and specials,
// obstacles, and the gift box.
#include "match/MatchFixture.h"

using namespace match_testing;

namespace {

class MatchBoard : public MatchTest {
 protected:
  int ModeAt(int cell) const { return match->board().piece(cell).mode; }
  bool HasPiece(int cell) const { return match->board().hasPiece(cell); }
};

// The background with one move: (1,2) down makes three across the bottom row.
std::map<std::string, std::string> OneMove() { return Layout(Bottom({"..1......", "11......."}), 10); }

// New pieces as the fixture's, but a gift box on the given cells.
ColourSupplier GiftBoxesAt(std::vector<int> cells) {
  return [cells](const BoardModel& board, int cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end() ? kGiftBoxKind : ColourWithoutRun(board, cell);
  };
}

// The layout of a picture whose cells `open` are left to the colour supplier.
std::map<std::string, std::string> Open(const std::vector<std::string>& rows, std::vector<int> open, int steps = 10) {
  auto texts = Layout(rows, steps);
  std::string gmap;
  for (int cell = 0; cell < 81; ++cell) {
    if (std::find(open.begin(), open.end(), cell) != open.end()) continue;
    if (const int colour = PictureColour(rows, cell)) gmap += (gmap.empty() ? "{" : ",{") + std::to_string(cell) + "," + std::to_string(colour) + "}";
  }
  texts["g_map"] = gmap;
  return texts;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST_F(MatchBoard, ARunOfThreeScoresThirtyUsesAStepAndSettlesOnce) {
  BuildMatch(OneMove());
  const Played p = Swap(match, Cell(1, 2), Cell(0, 2));
  EXPECT_EQ(p.removedFirst(), (std::vector<int>{Cell(0, 0), Cell(0, 1), Cell(0, 2)}));
  EXPECT_EQ(p.points, 30);
  EXPECT_EQ(p.stepsUsed, 1);
  EXPECT_EQ(hooks.settles, 1);
  EXPECT_FALSE(match->isStepShown());
}

// ---- Touches and the swap

TEST_F(MatchBoard, TappingAPieceAgainDropsTheSelectionWithoutASwap) {
  BuildMatch(OneMove());
  Tap(match, Cell(4, 4));
  EXPECT_TRUE(match->getBoolHaveClick());
  const Played p = Play(match, [&] { Tap(match, Cell(4, 4)); });
  EXPECT_FALSE(match->getBoolHaveClick());
  EXPECT_EQ(p.stepsUsed, 0);
  EXPECT_TRUE(p.events.removed.empty());
}

TEST_F(MatchBoard, TappingAPieceTwoCellsAwayMovesTheSelection) {
  BuildMatch(OneMove());
  Tap(match, Cell(4, 4));
  Tap(match, Cell(4, 6));
  EXPECT_TRUE(match->getBoolHaveClick());
  EXPECT_EQ(match->getPointClick(), At(match, Cell(4, 6)));
}

TEST_F(MatchBoard, TappingANeighbourOfTheSelectionSwapsThem) {
  BuildMatch(OneMove());
  Tap(match, Cell(1, 2));
  const Played p = Play(match, [&] { Tap(match, Cell(0, 2)); });
  EXPECT_EQ(p.removedFirst(), (std::vector<int>{Cell(0, 0), Cell(0, 1), Cell(0, 2)}));
  EXPECT_FALSE(match->getBoolHaveClick());
}

TEST_F(MatchBoard, ADragAcrossAVineMakesBothPulseAndUsesNoStep) {
  BuildMatch(With(OneMove(), {{"cane", "{2,11}"}}));
  ElimentSprite* a = match->pieceAt(Cell(1, 2));
  Drag(match, Cell(1, 2), Cell(0, 2));
  float low = 2;
  for (int i = 0; i < 12; ++i) {
    low = std::min(low, a->getScale());
    frames(1);
  }
  EXPECT_NEAR(low, 0.9f, 0.02f);
  RunToStill(match);
  EXPECT_EQ(match->getIntStepForShow(), 10);
  EXPECT_EQ(match->pieceAt(Cell(1, 2)), a);
  EXPECT_EQ(match->srcEliment(), nullptr);
}

TEST_F(MatchBoard, TwoPlainPiecesWithoutARunGoAndComeBackWithoutAStep) {
  BuildMatch(OneMove());
  ElimentSprite* a = match->pieceAt(Cell(4, 4));
  const Played p = Swap(match, Cell(4, 4), Cell(4, 5));
  EXPECT_EQ(p.stepsUsed, 0);
  EXPECT_EQ(Count(p.sounds, kMusicJellySwap), 1);
  EXPECT_EQ(match->pieceAt(Cell(4, 4)), a);
  EXPECT_EQ(a->getPosition(), At(match, Cell(4, 4)));
  EXPECT_EQ(a->getLocalZOrder(), 0);
  EXPECT_TRUE(match->getIsMoveSettled());  // nothing removed: nothing to report
  EXPECT_EQ(hooks.settles, 0);
}

struct SwapUse {
  const char* name;
  std::string effect;  // the starting specials
  int from, to;
};

class StandingSwap : public MatchBoard, public testing::WithParamInterface<SwapUse> {};

TEST_P(StandingSwap, UsesAStepWithoutARun) {
  BuildMatch(With(Layout(Background(), 10), {{"effect", GetParam().effect}}));
  const Played p = Swap(match, GetParam().from, GetParam().to);
  EXPECT_EQ(p.stepsUsed, 1);
  EXPECT_FALSE(p.events.removed.empty());
  EXPECT_EQ(hooks.settles, 1);
}

INSTANTIATE_TEST_SUITE_P(Swaps, StandingSwap,
                         testing::Values(SwapUse{"king and piece", "{40,4}", Cell(4, 4), Cell(4, 5)},
                                         SwapUse{"piece onto king", "{40,4}", Cell(4, 5), Cell(4, 4)},
                                         SwapUse{"two line clearers", "{40,1},{41,2}", Cell(4, 4), Cell(4, 5)},
                                         SwapUse{"bomb and row clearer", "{40,3},{49,2}", Cell(4, 4), Cell(5, 4)}),
                         [](const testing::TestParamInfo<SwapUse>& info) { return "Swap" + std::to_string(info.index); });

TEST_F(MatchBoard, AGiftBoxNeitherStartsASwapNorTakesPartInOne) {
  const auto texts = Open(Bottom({"..1......", "11......."}), {Cell(4, 4)});
  BuildMatch(texts, GiftBoxesAt({Cell(4, 4)}));
  ASSERT_EQ(match->board().piece(Cell(4, 4)).kind, kGiftBoxKind);
  Played p = Swap(match, Cell(4, 4), Cell(4, 5));
  EXPECT_EQ(match->board().piece(Cell(4, 4)).kind, kGiftBoxKind);
  EXPECT_TRUE(p.events.removed.empty());
  p = Swap(match, Cell(4, 5), Cell(4, 4));
  EXPECT_EQ(match->board().piece(Cell(4, 4)).kind, kGiftBoxKind);
  EXPECT_EQ(p.stepsUsed, 0);
  Tap(match, Cell(4, 3));
  p = Play(match, [&] { Tap(match, Cell(4, 4)); });
  EXPECT_EQ(match->board().piece(Cell(4, 4)).kind, kGiftBoxKind);
  EXPECT_TRUE(match->getBoolHaveClick());  // the selection stays
}

TEST_F(MatchBoard, APieceWhoseRightNeighbourIsAGiftBoxHasNoFreeNeighbour) {
  const auto texts = Open(Bottom({"..1......", "11......."}), {Cell(4, 5)});
  BuildMatch(texts, GiftBoxesAt({Cell(4, 5)}));
  EXPECT_FALSE(match->GetUpDownLeftRightElimentStatus(match->pieceAt(Cell(4, 4))));  // above is free
  EXPECT_TRUE(match->GetUpDownLeftRightElimentStatus(match->pieceAt(Cell(4, 6))));   // the gift box is to its left
}

TEST_F(MatchBoard, TouchesAreRefusedWithNoStepLeft) {
  BuildMatch(Layout(Bottom({"..1......", "11......."}), 1));
  Swap(match, Cell(1, 2), Cell(0, 2));
  ASSERT_EQ(match->getIntStepForShow(), 0);
  Tap(match, Cell(4, 4));
  EXPECT_FALSE(match->getBoolHaveClick());
}

TEST_F(MatchBoard, TouchesAreRefusedUntilTheMoveHasSettled) {
  BuildMatch(OneMove());
  hooks.forward = nullptr;  // the settle work (and its report) does not come
  Swap(match, Cell(1, 2), Cell(0, 2));
  EXPECT_TRUE(match->isStepShown());
  Tap(match, Cell(4, 4));
  EXPECT_FALSE(match->getBoolHaveClick());
}

// ---- Chains and specials through the match board

struct ChainCase {
  const char* name;
  std::vector<std::string> picture;
  std::string effect, lock;
  int from, to;
  std::map<int, int> specials;   // cell -> display mode right after the first pass
  std::vector<int> kept;         // cells of the run that keep their piece
};

class MatchChain : public MatchBoard, public testing::WithParamInterface<ChainCase> {};

TEST_P(MatchChain, MakesTheSpecialWhereTheRulesSay) {
  const ChainCase& c = GetParam();
  auto texts = Layout(Bottom(c.picture), 10);
  if (!c.effect.empty()) texts["effect"] = c.effect;
  if (!c.lock.empty()) texts["lock"] = c.lock;
  BuildMatch(texts);
  Drag(match, c.from, c.to);
  BoardModel first;
  bool seen = false;
  for (int i = 0; i < 60 && !seen; ++i) {
    frames(1);
    for (int cell = 0; cell < 81; ++cell) seen = seen || (match->board().hasPiece(cell) && match->board().piece(cell).needRemove);
    if (seen) first = match->board();
  }
  ASSERT_TRUE(seen) << c.name;
  for (const auto& [cell, mode] : c.specials) EXPECT_EQ(first.piece(cell).mode, mode) << c.name << " at " << cell;
  for (int cell : c.kept) {
    EXPECT_TRUE(first.hasPiece(cell)) << cell;
    EXPECT_FALSE(first.piece(cell).needRemove) << cell;
  }
  RunToStill(match);
}

INSTANTIATE_TEST_SUITE_P(
    Chains, MatchChain,
    testing::Values(
        // A vertical swap makes a horizontal four: a column clearer on the swapped piece.
        ChainCase{"four by a vertical swap", {"..1......", "11.1....."}, "", "", Cell(1, 2), Cell(0, 2), {{Cell(0, 2), DisplayColumnClearer}}, {}},
        // A horizontal swap makes a vertical four: a row clearer on the swapped piece.
        ChainCase{"four by a horizontal swap", {"....1....", "....1....", ".....1...", "....1...."}, "", "", Cell(1, 5), Cell(1, 4),
                  {{Cell(1, 4), DisplayRowClearer}}, {}},
        // An L of three and three: a bomb at the crossing though the swapped piece is an end.
        ChainCase{"an L of three and three", {"5........", "5........", ".55......", "5........"}, "", "", Cell(0, 0), Cell(1, 0),
                  {{Cell(1, 0), DisplayBomb}}, {}},
        // Five across: a king on the swapped piece.
        ChainCase{"five in a row", {"..1......", "11.11...."}, "", "", Cell(1, 2), Cell(0, 2), {{Cell(0, 2), DisplayKing}}, {}},
        // A locked piece in the run opens and stays.
        ChainCase{"a locked piece in a run", {"..1......", "11......."}, "", "0", Cell(1, 2), Cell(0, 2), {}, {Cell(0, 0)}}),
    [](const testing::TestParamInfo<ChainCase>& info) { return "Chain" + std::to_string(info.index); });

TEST_F(MatchBoard, ABombTakesTheThirteenCellsOfItsDiamond) {
  BuildMatch(With(OneMove(), {{"effect", "{1,3}"}}));  // the run's middle piece is a bomb
  const Played p = Swap(match, Cell(1, 2), Cell(0, 2));
  std::vector<int> diamond;
  for (int c = 0; c < 81; ++c)
    if (CellDistance(c, Cell(0, 1)) <= 2) diamond.push_back(c);
  EXPECT_EQ(p.removedFirst(), diamond);
  EXPECT_EQ(Count(p.sounds, kMusicBomb), 1);
}

// ---- Obstacles

TEST_F(MatchBoard, TwoRunsBesideOneSnowCellTakeOneLayerInAPass) {
  // The swap makes a run across (0,0..2) and one across (1,2..4); the snow at (0,3) touches both.
  auto texts = Layout(Bottom({"..1335...", "11.*....."}), 10);
  texts["snow"] = "3";
  texts["snow_sum"] = "3";
  BuildMatch(texts);
  const Played p = Swap(match, Cell(1, 2), Cell(0, 2));
  EXPECT_EQ(p.events.count(ScoreSnowCleared), 1);
  EXPECT_EQ(match->board().cells[Cell(0, 3)].snow, 2);
}

TEST_F(MatchBoard, AColumnClearerCutsVinesButRopesAndTheMotherVinesDoNotGrow) {
  auto texts = With(OneMove(), {{"effect", "{1,1}"},                  // a column clearer in the run
                                 {"cane", "{10,19}"},                   // across column 1
                                 {"m_cane", "{28,37},{57,58}"}});       // one across column 1, one elsewhere
  BuildMatch(texts);
  const size_t before = match->dividers().size();
  ASSERT_EQ(before, 3u);
  const Played p = Swap(match, Cell(1, 2), Cell(0, 2));
  EXPECT_EQ(p.events.count(ScoreVineCut), 1);
  EXPECT_EQ(p.events.count(ScoreMotherVineCut), 1);
  EXPECT_EQ(match->dividers().size(), 1u);  // the other mother vine did not grow
  EXPECT_TRUE(match->canVineGrow());        // and may after the next move
}

// ---- The gift box

TEST_F(MatchBoard, AGiftBoxBesideARunLeavesWithItAndPaysItsBonusWithABubble) {
  const auto texts = Open(Bottom({"..1......", "11......."}), {Cell(1, 1)});
  BuildMatch(texts, GiftBoxesAt({Cell(1, 1)}));
  const Played p = Swap(match, Cell(1, 2), Cell(0, 2));
  EXPECT_EQ(p.removedFirst(), (std::vector<int>{Cell(0, 0), Cell(0, 1), Cell(0, 2), Cell(1, 1)}));
  const int bonus = p.points - 30;
  EXPECT_TRUE(bonus >= 60 && bonus <= 240 && bonus % 20 == 0) << bonus;
  EXPECT_TRUE(Has(p.feedback, "bubble " + std::to_string(bonus)));
  EXPECT_FALSE(Has(p.feedback, "mirror 7"));  // no gift box in the mirror
}

TEST_F(MatchBoard, AGiftBoxBehindSnowStays) {
  // Snow at (1,1) above the run's middle; the gift box above the snow.
  auto texts = Open(Bottom({".........", "..1......", "11......."}), {Cell(2, 1)});
  texts["snow"] = "10";
  texts["snow_sum"] = "2";
  BuildMatch(texts, GiftBoxesAt({Cell(2, 1)}));
  ASSERT_EQ(match->board().piece(Cell(2, 1)).kind, kGiftBoxKind);
  const Played p = Swap(match, Cell(1, 2), Cell(0, 2));
  EXPECT_EQ(p.removedFirst(), (std::vector<int>{Cell(0, 0), Cell(0, 1), Cell(0, 2)}));
  EXPECT_EQ(p.events.count(ScoreSnowCleared), 1);
  EXPECT_EQ(match->board().cells[Cell(1, 1)].snow, 1);
  EXPECT_EQ(match->board().piece(Cell(2, 1)).kind, kGiftBoxKind);
}

TEST_F(MatchBoard, ALineThroughAGiftBoxTakesIt) {
  // A row clearer in the run at (0,0); the gift box on the bottom row.
  auto texts = Open(Bottom({"..1......", "11......."}), {Cell(0, 6)});
  texts["effect"] = "{0,2}";
  BuildMatch(texts, GiftBoxesAt({Cell(0, 6)}));
  const Played p = Swap(match, Cell(1, 2), Cell(0, 2));
  const std::vector<int> first = p.removedFirst();
  EXPECT_NE(std::find(first.begin(), first.end(), Cell(0, 6)), first.end());
  EXPECT_GE(p.points, 9 * 10 - 10 + 60);  // the row, its gift box's bonus instead of 10
}

TEST_F(MatchBoard, AGiftBoxBesideAPieceTakenByAKingsColourStays) {
  // A king at (4,4) swapped with its right neighbour; the gift box beside a piece of that colour.
  auto texts = Open(Background(), {Cell(6, 6)});
  texts["effect"] = "{40,4}";
  BuildMatch(texts, GiftBoxesAt({Cell(6, 6)}));
  const int colour = match->board().piece(Cell(4, 5)).kind;
  ASSERT_EQ(match->board().piece(Cell(6, 5)).kind, colour);  // the background repeats every six cells
  const Played p = Swap(match, Cell(4, 4), Cell(4, 5));
  EXPECT_TRUE(p.events.removed.size() >= 1 && std::find(p.events.removed[0].begin(), p.events.removed[0].end(), Cell(6, 5)) !=
                                                 p.events.removed[0].end());
  int boxes = 0;
  for (int c = 0; c < 81; ++c) boxes += match->board().hasPiece(c) && match->board().piece(c).kind == kGiftBoxKind;
  EXPECT_EQ(boxes, 1);
}

}  // namespace
