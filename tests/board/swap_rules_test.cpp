// Moves on a level board, played by scripted drags: what a run removes, which special it makes
// and where, what the specials and their combinations clear, what scores and what sounds.
#include <gtest/gtest.h>

#include <set>

#include "board/BoardFixture.h"
#include "board/core/Runs.h"

using namespace board_testing;

namespace {

std::vector<int> Sorted(std::set<int> cells) { return {cells.begin(), cells.end()}; }

// Every cell within Manhattan distance `radius` of `centre`.
std::set<int> Diamond(int centre, int radius) {
  std::set<int> out;
  for (int c = 0; c < 81; ++c)
    if (CellDistance(c, centre) <= radius) out.insert(c);
  return out;
}
std::set<int> Columns(int from, int to) {
  std::set<int> out;
  for (int col = from; col <= to; ++col)
    for (int r = 0; r < 9; ++r) out.insert(Cell(r, col));
  return out;
}
std::set<int> Rows(int from, int to) {
  std::set<int> out;
  for (int row = from; row <= to; ++row)
    for (int c = 0; c < 9; ++c) out.insert(Cell(row, c));
  return out;
}
std::set<int> Union(std::set<int> a, const std::set<int>& b) {
  a.insert(b.begin(), b.end());
  return a;
}

bool Contains(const std::vector<int>& sounds, int id) { return std::find(sounds.begin(), sounds.end(), id) != sounds.end(); }

// ---- Runs made by a swap

struct RunCase {
  const char* name;
  std::vector<std::string> picture;
  std::string effect;              // starting specials, as the layout writes them
  int from, to;                    // the drag
  std::vector<int> removed;        // the pieces the swap's pass removes
  std::map<int, int> specials;     // cell -> display mode, right after that pass
  int points;                      // scored by that pass
  std::vector<int> sounds;         // among the sounds of the move
};

class RunsOfASwap : public BoardTest, public testing::WithParamInterface<RunCase> {};

TEST_P(RunsOfASwap, RemoveMakeAndScoreWhatTheRulesSay) {
  const RunCase& c = GetParam();
  auto layout = Layout(Bottom(c.picture));
  if (!c.effect.empty()) layout["effect"] = c.effect;
  Build(layout);
  ASSERT_FALSE(board->isStuck());
  const MoveResult move = Swap(c.from, c.to);
  EXPECT_EQ(move.stepsUsed, 1);
  EXPECT_EQ(move.removedFirst(), c.removed);
  for (const auto& [cell, mode] : c.specials) {
    EXPECT_EQ(move.afterFirstPass.piece(cell).mode, mode) << "cell " << cell;
    EXPECT_FALSE(move.afterFirstPass.piece(cell).needRemove) << "cell " << cell;
  }
  EXPECT_EQ(move.firstPassPoints, c.points);
  for (int id : c.sounds) EXPECT_TRUE(Contains(move.sounds, id)) << "sound " << id;
}

// Background rows alternate 1 2 3 4 5 6 1 2 3 (even rows) and 4 5 6 1 2 3 4 5 6 (odd rows).
INSTANTIATE_TEST_SUITE_P(
    Board, RunsOfASwap,
    testing::Values(
        RunCase{"PlainThree", {"..1......", "11......."}, "", Cell(1, 2), Cell(0, 2), {0, 1, 2}, {}, 30, {kMusicCascade1}},
        // Four in a row by a swap downwards: a column clearer on the swapped piece.
        RunCase{"FourMakesColumnClearerOnVerticalSwap",
                {"..1......", "11.1....."}, "", Cell(1, 2), Cell(0, 2), {0, 1, 3}, {{2, DisplayColumnClearer}}, 60,
                {kMusicFormLine, kMusicCascade1}},
        // Four in a column by a swap sideways: a row clearer on the swapped piece.
        RunCase{"FourMakesRowClearerOnHorizontalSwap",
                {"2........", ".2.......", "2........", "2........"}, "", Cell(2, 1), Cell(2, 0), {0, 9, 27},
                {{18, DisplayRowClearer}}, 60, {kMusicFormLine}},
        RunCase{"FiveMakesKing", {"..1......", "11.11...."}, "", Cell(1, 2), Cell(0, 2), {0, 1, 3, 4}, {{2, DisplayKing}},
                140, {kMusicCleanWind}},
        // An L: three along the bottom row and three up column 2 meet where the piece lands.
        RunCase{"LMakesBombOnCrossing", {"..1......", "..1......", "11.1....."}, "", Cell(0, 3), Cell(0, 2),
                {0, 1, 11, 20}, {{2, DisplayBomb}}, 90, {kMusicFormBomb}},
        // A T: three along row 1 and three up column 1, the piece landing in the middle.
        RunCase{"TMakesBombOnCrossing", {".6.......", ".6.......", "6.6......", ".6......."}, "", Cell(0, 1), Cell(1, 1),
                {9, 11, 19, 28}, {{10, DisplayBomb}}, 90, {kMusicFormBomb}},
        // Five along row 1 crossing three up column 2: one king, the crossing run only goes.
        RunCase{"FiveCrossingThreeMakesOneKing", {"..6......", "..6......", "66266....", "..6......"}, "", Cell(0, 2),
                Cell(1, 2), {9, 10, 12, 13, 20, 29}, {{11, DisplayKing}}, 160, {kMusicCleanWind}},
        // A column clearer in a new run of four fires its column first, then is the new special.
        RunCase{"SpecialInRunFiresFirst", {"..1......", "11.1....."}, "{11,1}", Cell(1, 2), Cell(0, 2),
                {0, 1, 3, 11, 20, 29, 38, 47, 56, 65, 74}, {{2, DisplayColumnClearer}}, 140, {kMusicFormLine}},
        // A row clearer among three: the whole row goes.
        RunCase{"RowClearerInPlainThree", {"..1......", "11......."}, "{0,2}", Cell(1, 2), Cell(0, 2),
                {0, 1, 2, 3, 4, 5, 6, 7, 8}, {}, 90, {kMusicLine}},
        // A bomb in a run fires its radius-2 diamond; in the corner only the cells that exist.
        RunCase{"BombInCornerClearsWhatExistsOfItsDiamond", {"..1......", "11......."}, "{0,3}", Cell(1, 2), Cell(0, 2),
                {0, 1, 2, 9, 10, 18}, {}, 60, {kMusicBomb}},
        RunCase{"BombInTheMiddleClearsItsDiamond", {"....3....", "...3.....", ".........", ".........", ".........", "........."}, "{49,3}", Cell(5, 4), Cell(4, 4),
                {22, 30, 31, 32, 38, 39, 40, 41, 42, 48, 49, 50, 58}, {}, 130, {kMusicBomb}}),
    [](const testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

// ---- Swap combinations

struct ComboCase {
  const char* name;
  std::string effect;
  int from, to;
  std::set<int> removed;
  int sound;  // the combination's sound, or -1
};

class SwapCombinations : public BoardTest, public testing::WithParamInterface<ComboCase> {};

TEST_P(SwapCombinations, ClearTheirPatterns) {
  const ComboCase& c = GetParam();
  auto layout = Layout(Bottom({}));
  layout["effect"] = c.effect;
  Build(layout);
  const MoveResult move = Swap(c.from, c.to);
  EXPECT_EQ(move.stepsUsed, 1);
  EXPECT_EQ(move.removedFirst(), Sorted(c.removed));
  EXPECT_EQ(move.firstPassPoints, 10 * static_cast<int>(c.removed.size()));
  if (c.sound >= 0) {
    EXPECT_TRUE(Contains(move.sounds, c.sound));
    EXPECT_EQ(move.events.vibrations, 1);
  }
}

// Effect values: 1 column clearer, 2 row clearer, 3 bomb, 4 king.
INSTANTIATE_TEST_SUITE_P(
    Board, SwapCombinations,
    testing::Values(
        ComboCase{"LineAndLine", "{40,2},{41,1}", Cell(4, 4), Cell(4, 5), Union(Rows(4, 4), Columns(4, 4)), -1},
        ComboCase{"BombAndBomb", "{40,3},{41,3}", Cell(4, 4), Cell(4, 5), Union(Diamond(40, 4), Diamond(41, 4)), -1},
        // Side by side: the band takes one column beyond each; the bomb then fires where it lands.
        ComboCase{"ColumnClearerOntoBombBeside", "{40,1},{41,3}", Cell(4, 4), Cell(4, 5),
                  Union(Columns(3, 6), Diamond(40, 2)), kMusicBomb},
        ComboCase{"BombOntoColumnClearerBeside", "{40,3},{41,1}", Cell(4, 4), Cell(4, 5),
                  Union(Columns(3, 6), Diamond(41, 2)), kMusicBomb},
        // One above the other: the band leans right when the bomb ends up above, left below.
        ComboCase{"ColumnClearerUpOntoBomb", "{40,1},{49,3}", Cell(4, 4), Cell(5, 4), Union(Columns(2, 5), Diamond(40, 2)),
                  kMusicBomb},
        ComboCase{"BombUpOntoColumnClearer", "{40,3},{49,1}", Cell(4, 4), Cell(5, 4), Union(Columns(3, 6), Diamond(49, 2)),
                  kMusicBomb},
        ComboCase{"RowClearerUpOntoBomb", "{40,2},{49,3}", Cell(4, 4), Cell(5, 4), Union(Rows(3, 6), Diamond(40, 2)),
                  kMusicBomb},
        ComboCase{"BombUpOntoRowClearer", "{40,3},{49,2}", Cell(4, 4), Cell(5, 4), Union(Rows(3, 6), Diamond(49, 2)),
                  kMusicBomb},
        // Side by side: the band leans down when the bomb ends up on the right, up on the left.
        ComboCase{"BombOntoRowClearerBeside", "{40,3},{41,2}", Cell(4, 4), Cell(4, 5), Union(Rows(2, 5), Diamond(41, 2)),
                  kMusicBomb},
        ComboCase{"RowClearerOntoBombBeside", "{40,2},{41,3}", Cell(4, 4), Cell(4, 5), Union(Rows(3, 6), Diamond(40, 2)),
                  kMusicBomb}),
    [](const testing::TestParamInfo<ComboCase>& info) { return std::string(info.param.name); });

// ---- Kings

class KingSwaps : public BoardTest {
 protected:
  // Cells holding `kind` on the board now.
  std::set<int> CellsOfKind(int kind) const {
    std::set<int> out;
    for (int c = 0; c < 81; ++c)
      if (board->board().hasPiece(c) && KindAt(c) == kind) out.insert(c);
    return out;
  }
};

TEST_F(KingSwaps, KingAndNormalTakesThatColourIntoTheKing) {
  auto layout = Layout(Bottom({}));
  layout["effect"] = "{40,4}";
  Build(layout);
  std::set<int> expected = CellsOfKind(KindAt(41));
  expected.insert(40);
  const MoveResult move = Swap(Cell(4, 4), Cell(4, 5));
  EXPECT_EQ(move.stepsUsed, 1);
  EXPECT_EQ(move.removedFirst(), Sorted(expected));
  EXPECT_EQ(move.events.swirls, std::vector<int>{40});
  EXPECT_TRUE(Contains(move.sounds, kMusicKing));
  expected.erase(40);
  for (int cell : expected) EXPECT_TRUE(move.afterFirstPass.piece(cell).blowFly) << cell;
}

TEST_F(KingSwaps, KingOntoAPlainPieceIsKingAndColour) {
  // A layout's starting special 5 is no special at all: the king takes its colour.
  auto layout = Layout(Bottom({}));
  layout["effect"] = "{40,4},{41,5}";
  Build(layout);
  ASSERT_EQ(ModeAt(41), DisplayPlain);
  std::set<int> expected = CellsOfKind(KindAt(41));
  expected.insert(40);
  const MoveResult move = Swap(Cell(4, 4), Cell(4, 5));
  EXPECT_EQ(move.stepsUsed, 1);
  EXPECT_EQ(move.removedFirst(), Sorted(expected));
}

TEST_F(KingSwaps, KingAndKingClearTheWholeBoardIntoTheSwappedOntoKing) {
  auto layout = Layout(Bottom({}));
  layout["effect"] = "{40,4},{41,4}";
  Build(layout);
  const MoveResult move = Swap(Cell(4, 4), Cell(4, 5));
  std::vector<int> all(81);
  for (int c = 0; c < 81; ++c) all[c] = c;
  EXPECT_EQ(move.removedFirst(), all);
  EXPECT_TRUE(move.events.swirls.empty());  // no cyclone for two kings
  EXPECT_TRUE(Contains(move.sounds, kMusicKing));
  for (int c = 0; c < 81; ++c) EXPECT_EQ(move.afterFirstPass.piece(c).flyCell, 41) << c;
}

TEST_F(KingSwaps, KingOntoBombTurnsThatColourIntoBombsOneAfterAnotherThenAllFire) {
  auto layout = Layout(Bottom({}));
  layout["effect"] = "{40,4},{41,3}";
  Build(layout);
  const std::set<int> colour = CellsOfKind(KindAt(41));
  const MoveResult move = Swap(Cell(4, 4), Cell(4, 5));
  EXPECT_EQ(move.events.conversions, Sorted(colour));  // in board order
  // Everything converted fires together, with the king.
  std::set<int> expected = {40};
  for (int cell : colour) expected = Union(expected, Diamond(cell, 2));
  EXPECT_EQ(move.removedFirst(), Sorted(expected));
  EXPECT_EQ(move.events.blasts.size(), colour.size());
  // The king plays its sound and vibrates at once when it is the grabbed piece.
  EXPECT_TRUE(Contains(move.sounds, kMusicKing));
  EXPECT_EQ(move.events.vibrations, 1);
  EXPECT_EQ(std::count(move.sounds.begin(), move.sounds.end(), kMusicFormBomb), static_cast<long>(colour.size()));
}

TEST_F(KingSwaps, BombDraggedOntoKingMakesNoKingSound) {
  auto layout = Layout(Bottom({}));
  layout["effect"] = "{40,4},{41,3}";
  Build(layout);
  const std::set<int> colour = CellsOfKind(KindAt(41));
  const MoveResult move = Swap(Cell(4, 5), Cell(4, 4));
  EXPECT_EQ(move.events.conversions, Sorted(colour));
  EXPECT_FALSE(Contains(move.sounds, kMusicKing));
  EXPECT_EQ(move.events.vibrations, 0);
  EXPECT_EQ(move.stepsUsed, 1);
}

TEST_F(KingSwaps, LineClearerOntoKingConvertsThatColourToLinesOnce) {
  auto layout = Layout(Bottom({}));
  layout["effect"] = "{40,4},{41,1}";
  Build(layout);
  const std::set<int> colour = CellsOfKind(KindAt(41));
  const MoveResult move = Swap(Cell(4, 5), Cell(4, 4));
  EXPECT_EQ(move.events.conversions, Sorted(colour));  // one round of conversions only
  for (int cell : colour) {
    const int mode = move.afterFirstPass.piece(cell).mode;
    EXPECT_TRUE(mode == DisplayColumnClearer || mode == DisplayRowClearer) << cell;
  }
}

// ---- Swaps that do not stand

class RefusedSwaps : public BoardTest {
 protected:
  // Plain three across the bottom row when (1,2) comes down: the one move of the board.
  void BuildWithMove(const std::map<std::string, std::string>& extra = {}) {
    auto layout = Layout(Bottom({"..1......", "11......."}));
    for (const auto& [k, v] : extra) layout[k] = v;
    Build(layout);
    for (int c = 0; c < 81; ++c) before_[c] = KindAt(c);
  }
  void ExpectBoardUnchanged() {
    for (int c = 0; c < 81; ++c) {
      EXPECT_EQ(KindAt(c), before_[c]) << c;
      if (ElimentSprite* p = board->pieceAt(c)) {
        EXPECT_EQ(p->getPosition(), board->positionOfItem(RowOf(c), ColOf(c))) << c;
        EXPECT_EQ(p->getScale(), 1.0f) << c;
      }
    }
  }
  std::array<int, 81> before_{};
};

struct RefusedCase {
  const char* name;
  std::map<std::string, std::string> extra;  // layout texts on top of the one-move board
  int from, to;
  bool jellySound;  // the refused swap's sound
};

class RefusedSwap : public RefusedSwaps, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedSwap, UsesNoStepAndLeavesTheBoardAsItWas) {
  const RefusedCase& c = GetParam();
  BuildWithMove(c.extra);
  const MoveResult move = Swap(c.from, c.to);
  EXPECT_EQ(move.stepsUsed, 0);
  EXPECT_TRUE(move.events.removed.empty());
  EXPECT_EQ(Contains(move.sounds, kMusicJellySwap), c.jellySound);
  EXPECT_EQ(board->pieceAt(c.from)->getSpriteClickSelect(), nullptr);  // no selection is left
  ExpectBoardUnchanged();
}

INSTANTIATE_TEST_SUITE_P(
    Board, RefusedSwap,
    testing::Values(RefusedCase{"NoRunBouncesBack", {}, Cell(4, 4), Cell(4, 5), true},
                    RefusedCase{"LineClearerWithoutRunBouncesLikeANormalPiece", {{"effect", "{40,1}"}}, Cell(4, 4),
                                Cell(4, 5), true},
                    // A plain piece (a layout's special 5) is no special: no combination either.
                    RefusedCase{"LineClearerWithPlainPieceBounces", {{"effect", "{40,1},{41,5}"}}, Cell(4, 4), Cell(4, 5),
                                true},
                    RefusedCase{"DividerBetweenThePiecesBlocks", {{"cane", "{11,2}"}}, Cell(1, 2), Cell(0, 2), true},
                    RefusedCase{"DragOntoALockedPieceDoesNothing", {{"lock", "2"}}, Cell(1, 2), Cell(0, 2), false},
                    RefusedCase{"GrabbingALockedPieceDoesNothing", {{"lock", "11"}}, Cell(1, 2), Cell(0, 2), false}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST_F(RefusedSwaps, GrabbingALockedPieceMakesNoSoundAtAll) {
  BuildWithMove({{"lock", "11"}});
  EXPECT_TRUE(Swap(Cell(1, 2), Cell(0, 2)).sounds.empty());
}

// ---- Tap to swap, and the drag retry

TEST_F(RefusedSwaps, TapSelectsWithSoundAndTappingAgainDeselects) {
  BuildWithMove();
  engine::AudioEngine::getInstance()->clearCalls();
  Tap(Cell(4, 4));
  ElimentSprite* piece = board->pieceAt(Cell(4, 4));
  EXPECT_TRUE(board->getBoolHaveClick());
  EXPECT_TRUE(piece->getIsSelect());
  EXPECT_NE(piece->getSpriteClickSelect(), nullptr);
  EXPECT_EQ(SoundsPlayed(), std::vector<int>{kMusicElementPress});
  Tap(Cell(4, 4));
  EXPECT_FALSE(board->getBoolHaveClick());
  EXPECT_FALSE(piece->getIsSelect());
  EXPECT_EQ(piece->getSpriteClickSelect(), nullptr);
}

TEST_F(RefusedSwaps, TapThenTapANeighbourSwaps) {
  BuildWithMove();
  const MoveResult move = Play([&] {
    Tap(Cell(1, 2));
    Tap(Cell(0, 2));
  });
  EXPECT_EQ(move.stepsUsed, 1);
  EXPECT_EQ(move.removedFirst(), (std::vector<int>{0, 1, 2}));
}

TEST_F(RefusedSwaps, AfterABounceTheDragTriesAgainInAnotherNeighbour) {
  BuildWithMove();
  const MoveResult move = Play([&] {
    input()->touchBegan(0, At(Cell(1, 2)));
    frames(1);
    input()->touchMoved(0, At(Cell(1, 3)));  // no run there: bounces
    frames(20);
    input()->touchMoved(0, At(Cell(1, 2)));
    frames(1);
    input()->touchMoved(0, At(Cell(0, 2)));  // still holding the same piece
    frames(1);
    input()->touchEnded(0, At(Cell(0, 2)));
  });
  EXPECT_EQ(move.stepsUsed, 1);
  EXPECT_EQ(move.removedFirst(), (std::vector<int>{0, 1, 2}));
}

// ---- Obstacles in a run

TEST_F(RefusedSwaps, LockedPieceInARunOpensAndStays) {
  BuildWithMove({{"lock", "0"}});
  const MoveResult move = Swap(Cell(1, 2), Cell(0, 2));
  EXPECT_EQ(move.removedFirst(), (std::vector<int>{1, 2}));
  EXPECT_FALSE(move.afterFirstPass.piece(0).locked);
  EXPECT_FALSE(move.afterFirstPass.piece(0).needRemove);
  EXPECT_EQ(move.firstPassPoints, 20 + 30);
  EXPECT_TRUE(Contains(move.sounds, kMusicUnlock));
}

TEST_F(RefusedSwaps, IceUnderARemovedPieceLosesOneLayer) {
  BuildWithMove({{"ice", "1"}, {"ice_sum", "2"}});
  const MoveResult move = Swap(Cell(1, 2), Cell(0, 2));
  EXPECT_EQ(move.removedFirst(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(board->board().cells[1].ice, 1);
  EXPECT_EQ(move.events.count(ScoreIceBroken), 1);
  EXPECT_TRUE(Contains(move.sounds, kMusicIceBroken));
}

// ---- Cascades

TEST_F(BoardTest, CascadeFourMakesALineSpecialOnItsLastPiece) {
  // The swap clears three in column 0 (rows 2 to 4); the two 2s above close up onto the two
  // below: four of colour 2 that no swap made.
  Build(Layout(Bottom({"2........", "2........", "13.......", "3........", "3........", "2........", "2........"})));
  const MoveResult move = Swap(Cell(4, 1), Cell(4, 0));
  ASSERT_GE(move.events.removed.size(), 2u);
  EXPECT_EQ(move.removedFirst(), (std::vector<int>{18, 27, 36}));
  std::vector<int> second = move.events.removed[1];
  std::sort(second.begin(), second.end());
  EXPECT_EQ(second, (std::vector<int>{9, 18, 27}));
  // The last piece of the run (its bottom one) takes a line special of random direction.
  const BoardPiece& special = move.afterPasses[1].piece(0);
  EXPECT_TRUE(special.mode == DisplayColumnClearer || special.mode == DisplayRowClearer);
  EXPECT_EQ(special.kind, 1);
  EXPECT_TRUE(Contains(move.sounds, kMusicCascade2));
  EXPECT_EQ(move.events.count(ScoreLineMade), 1);
  EXPECT_EQ(move.feedback, std::vector<std::string>{"mascot 1"});  // two cascades: a reaction, no banner
}

}  // namespace
