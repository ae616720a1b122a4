// A level board that needs help: the hint after a pause, a board left without a move (lost, or
// reshuffled with the no-move tip), and the tools: hammer, magic wand and brush.
#include <gtest/gtest.h>

#include "board/BoardFixture.h"
#include "board/core/Hint.h"
#include "board/core/Runs.h"
#include "engine/actions/IntervalActions.h"
#include "ui/Loading.h"
#include "ui/UiLinks.h"

using namespace board_testing;

namespace {

int Count(const std::vector<int>& sounds, int id) { return static_cast<int>(std::count(sounds.begin(), sounds.end(), id)); }

// Matches a whole feedback line, not a part of one: the text must equal an entry exactly.
bool Has(const std::vector<std::string>& feedback, const std::string& line) {
  return std::find(feedback.begin(), feedback.end(), line) != feedback.end();
}

// The background with one move: (1,2) down makes three across the bottom row.
std::map<std::string, std::string> OneMove() { return Layout(Bottom({"..1......", "11......."})); }

// ---- Hint

TEST_F(BoardTest, TheHintPulsesTheFirstKingAloneAndSilently) {
  // The ordinary move is kept on the board so that the hint has a choice. The king on cell 5 has
  // to win over the three 1s that (1,2) could complete.
  auto layout = OneMove();
  layout["effect"] = "{" + std::to_string(Cell(0, 5)) + ",4}";  // a king: before the run's move in index order
  Build(layout);
  ASSERT_EQ(ModeAt(Cell(0, 5)), DisplayKing);
  // Drops the sounds of building the board, so the count at the end covers only the wait.
  engine::AudioEngine::getInstance()->clearCalls();
  // At 60 frames a second this is 9 s, one second past the 8 s after which a hint is due.
  frames(9 * 60);
  // Every cell is checked, not just the king's, because a second pulsing piece would also be
  // wrong. The layout has no holes, so each cell holds a piece.
  for (int cell = 0; cell < kBoardCells; ++cell)
    EXPECT_EQ(board->pieceAt(cell)->GetTipForEliminateStatus(), cell == Cell(0, 5)) << cell;
  EXPECT_EQ(Count(SoundsPlayed(), kMusicPrompt), 0);
}

// Hints are tried at about 8, 16 and 24 s. The first 9 s window holds the armed hammer, the second
// (9 to 18 s) holds the busy piece, and the third is free, so only the try at 24 s may show.
TEST_F(BoardTest, NoHintWhileAToolIsArmedOrAPieceMoves) {
  Build(OneMove());
  PlayData::shareData()->setOnSkill(SkillHammer);
  frames(9 * 60);
  PlayData::shareData()->setOnSkill(SkillNone);
  // The delay moves nothing on screen, but a running action is enough for the board to count the
  // piece as moving. Its 9 s cover the try at 16 s.
  board->pieceAt(Cell(8, 8))->runAction(engine::DelayTime::create(9.0f));  // something still moves
  frames(9 * 60);
  for (int cell = 0; cell < kBoardCells; ++cell) EXPECT_FALSE(board->pieceAt(cell)->GetTipForEliminateStatus()) << cell;
  // The clock ran on through both tries: the next one comes 8 s after the last, and shows.
  frames(9 * 60);
  // (0,1) is one of the two 1s already lying in the bottom row, part of the run that the move
  // would make.
  EXPECT_TRUE(board->pieceAt(Cell(0, 1))->GetTipForEliminateStatus());
}

// ---- A board without a move

TEST_F(BoardTest, ADeadBoardWithTooFewPiecesOfEveryColourLosesTheLevelWithoutATip) {
  // Holes everywhere but four pieces: after the one move a single piece is left.
  std::vector<std::string> rows(7, "#########");
  rows.push_back("#1#######");
  // The four pieces are (0,0), (0,1), (0,2) and (1,1). Swapping (1,1) with (0,1) puts three 1s in
  // the bottom row and lifts the odd piece to (1,1).
  rows.push_back("1.1######");
  auto layout = Layout(rows);
  // No spawn cells, so the three removed pieces are not replaced and the board stays at one piece.
  layout["create"] = "";
  Build(layout);
  const MoveResult move = Swap(Cell(1, 1), Cell(0, 1));
  EXPECT_EQ(move.removedFirst(), (std::vector<int>{Cell(0, 0), Cell(0, 1), Cell(0, 2)}));
  EXPECT_TRUE(CSingleData::Instance()->GetTaskFailureSt());
  EXPECT_TRUE(Has(board->feedback(), "level lost"));
  EXPECT_FALSE(Has(board->feedback(), "tip no_swap"));
  // Stuck is the state of a board waiting for its reshuffle. One piece can't make a run in any
  // order, so the level is lost without entering it.
  EXPECT_FALSE(board->isStuck());
}

TEST_F(BoardTest, ALayoutNoColouringMakesPlayableIsLostOnceItHasGrownIn) {
  // Three pieces in a row and holes all around: no move, whatever the colours.
  std::vector<std::string> rows(9, "#########");
  // Any swap here only reorders the same three pieces. It could make a run only if all three had
  // one colour, and then the run would already be standing.
  rows[4] = "###...###";
  auto layout = Layout(rows);
  layout["create"] = "";
  Build(layout);
  EXPECT_FALSE(IsAutoExplode(const_cast<BoardModel&>(board->board())));
  // No swap is made in this test: building the board and letting it grow in must be enough to
  // reach the loss.
  EXPECT_TRUE(CSingleData::Instance()->GetTaskFailureSt());
  EXPECT_TRUE(Has(board->feedback(), "level lost"));
  EXPECT_FALSE(Has(board->feedback(), "tip no_swap"));
}

// The top row's move: (8,3) left lines up three 1s; with no spawn cells the three cells stay
// empty and the board is left without a move.
std::map<std::string, std::string> LastMove() {
  std::vector<std::string> rows = Bottom({});
  // Pictures are written from the top down, so rows[0] is row 8. Nothing lies above that row, so
  // no piece falls into the gap that the run leaves.
  rows[0] = "11.1.....";
  auto layout = Layout(rows);
  layout["create"] = "";
  return layout;
}

TEST_F(BoardTest, ADeadBoardThatCanBeSolvedShowsTheTipAndReshufflesIntoAPlayableBoard) {
  // The tip's text is read back from this node, so it has to be in the scene before the board gets
  // stuck.
  Loading* loading = Loading::create();
  scene->addChild(loading, 100);
  Build(LastMove());
  const int steps = board->getIntStepForShow();
  Drag(Cell(8, 3), Cell(8, 2));
  // Steps one frame at a time to stop on the first stuck frame, which the timing below is measured
  // from. The limit of 600 frames, 10 s, ends the loop if that frame does not come.
  for (int i = 0; i < 600 && !board->isStuck(); ++i) frames(1);
  ASSERT_TRUE(board->isStuck());
  EXPECT_TRUE(Has(board->feedback(), "tip no_swap"));
  ASSERT_NE(loading->getSpriteTempTipTTF(), nullptr);
  EXPECT_EQ(loading->getSpriteTempTipTTF()->getString(), GetSceneTextDict()["no_swap"].asString());
  EXPECT_FALSE(loading->getSpriteTempTipTTF()->getString().empty());
  // The board already holds the new order; nothing may be done until the pieces have landed.
  BoardModel reshuffled = board->board();
  // The new order must hold no finished run, which would go off by itself, and must offer at least
  // one move.
  EXPECT_FALSE(IsAutoExplode(reshuffled));
  EXPECT_FALSE(IsNeverSwap(reshuffled));
  EXPECT_FALSE(board->IsCanClickTool());
  EXPECT_FALSE(board->ClickReTool());
  Tap(Cell(4, 4));
  EXPECT_FALSE(board->getBoolHaveClick());
  frames(80);  // 1.5 s in all
  EXPECT_TRUE(board->isStuck());
  // Frame 80 is still held and frame 95 is free, which brackets the 90 frames of the 1.5 s hold.
  frames(15);
  EXPECT_FALSE(board->isStuck());
  RunToStill();
  // The one step spent is the player's swap; the reshuffle costs none.
  EXPECT_EQ(board->getIntStepForShow(), steps - 1);
  EXPECT_FALSE(CSingleData::Instance()->GetTaskFailureSt());
  for (int cell = 0; cell < kBoardCells; ++cell) {
    // Three of the 81 cells stay empty, because the run was removed and nothing spawns.
    if (!board->pieceAt(cell)) continue;
    EXPECT_EQ(board->pieceAt(cell)->getPosition(), board->positionOfItem(RowOf(cell), ColOf(cell))) << cell;
    // The sprite's picture has to follow the model's colour, or the player would see a different
    // board from the one the rules use.
    EXPECT_EQ(board->pieceAt(cell)->getImgIndex(), KindAt(cell)) << cell;
  }
  EXPECT_FALSE(IsNeverSwap(const_cast<BoardModel&>(board->board())));
}

// ---- Tools

struct HammerCase {
  const char* name;
  std::map<std::string, std::string> extra;  // layout texts on (4,4)
  bool counts;
  int iceAfter, snowAfter;
  // True when the piece that stood on the cell before the blow is no longer there, even if a new
  // one has fallen in.
  bool pieceGone;
};

// One blow takes one thing, the outermost. With a lock over two layers of ice the lock opens and
// the ice stays at 2; without the lock the ice drops from 2 to 1 and the piece stays.
TEST_F(BoardTest, TheHammerTakesALockThenSnowThenIceThenThePiece) {
  const std::string cell = std::to_string(Cell(4, 4));
  const HammerCase cases[] = {
      {"lock on ice: the lock", {{"lock", cell}, {"ice", cell}, {"ice_sum", "2"}}, true, 2, 0, false},
      {"snow: one layer in the next pass", {{"snow", cell}, {"snow_sum", "2"}}, true, 0, 1, false},
      {"ice: one layer, the piece stays", {{"ice", cell}, {"ice_sum", "2"}}, true, 1, 0, false},
      {"a piece: it leaves", {}, true, 0, 0, true},
  };
  for (const HammerCase& k : cases) {
    auto layout = OneMove();
    for (const auto& [key, text] : k.extra) layout[key] = text;
    Build(layout);
    ElimentSprite* before = board->pieceAt(Cell(4, 4));
    PlayData::shareData()->setOnSkill(SkillHammer);
    Tap(Cell(4, 4));
    // The tool is disarmed by the tap itself, before the swing has played.
    EXPECT_EQ(PlayData::shareData()->getOnSkill(), SkillNone) << k.name;
    frames(20);  // the hammer's swing
    RunToStill();
    EXPECT_EQ(board->hammerUses(), k.counts ? 1 : 0) << k.name;
    EXPECT_EQ(board->board().cells[Cell(4, 4)].ice, k.iceAfter) << k.name;
    EXPECT_EQ(board->board().cells[Cell(4, 4)].snow, k.snowAfter) << k.name;
    // A snowed cell has no piece to compare, so that case passes here. For the others the pointers
    // are compared, since a refilled cell is not empty after its piece has left.
    EXPECT_TRUE(!before || (board->pieceAt(Cell(4, 4)) != before) == k.pieceGone) << k.name;
    EXPECT_FALSE(board->pieceAt(Cell(4, 4)) && board->pieceAt(Cell(4, 4))->getIsLock()) << k.name;
    EXPECT_TRUE(Has(board->feedback(), "hammer used")) << k.name;
    // Takes this case's board out of the scene, so the next case builds on an empty one.
    scene->removeAllChildren();
  }
}

TEST_F(BoardTest, AHammerOnAHoleOrAnEmptyCellCountsNothingAndGivesTheButtonBack) {
  // The hole is at (3,4) and the empty cell at (2,5).
  auto layout = Layout(Bottom({"....#....", "....._...", "..1......", "11......."}));
  layout["create"] = "";
  Build(layout);
  // A hole: disarmed at once.
  PlayData::shareData()->setOnSkill(SkillHammer);
  // Began and ended are sent apart, unlike in a tap, because the test is about which of the two
  // disarms the hammer.
  input()->touchBegan(0, At(Cell(3, 4)));
  EXPECT_EQ(PlayData::shareData()->getOnSkill(), SkillNone);
  input()->touchEnded(0, At(Cell(3, 4)));
  frames(30);
  EXPECT_EQ(board->hammerUses(), 0);
  EXPECT_EQ(std::count(board->feedback().begin(), board->feedback().end(), "tool back"), 1);
  // An empty cell: armed until the touch ends, then the button comes back.
  PlayData::shareData()->setOnSkill(SkillHammer);
  input()->touchBegan(0, At(Cell(2, 5)));
  EXPECT_EQ(PlayData::shareData()->getOnSkill(), SkillHammer);
  input()->touchEnded(0, At(Cell(2, 5)));
  frames(30);
  EXPECT_EQ(PlayData::shareData()->getOnSkill(), SkillNone);
  EXPECT_EQ(board->hammerUses(), 0);
  // The feedback list keeps its lines, so the second refusal raises the total from 1 to 2.
  EXPECT_EQ(std::count(board->feedback().begin(), board->feedback().end(), "tool back"), 2);
}

struct WandCase {
  const char* name;
  // The stroke from touch down to touch up, with positive dy pointing up.
  float dx, dy;
  int mode;  // what (4,4) becomes
};

// A stroke as short as (3,2) counts as a tap. For longer ones the larger part decides, and a tie
// such as (20,20) goes to the column clearer.
TEST_F(BoardTest, TheWandsStrokeChoosesTheSpecial) {
  const WandCase cases[] = {
      {"a tap: a bomb", 3, 2, DisplayBomb},
      {"40 right and 10 up: a row clearer", 40, 10, DisplayRowClearer},
      {"10 right and 40 up: a column clearer", 10, 40, DisplayColumnClearer},
      {"as far up as right: a column clearer", 20, 20, DisplayColumnClearer},
  };
  for (const WandCase& k : cases) {
    Build(OneMove());
    PlayData::shareData()->setOnSkill(SkillMagicWand);
    const engine::Vec2 start = At(Cell(4, 4)), end = start + engine::Vec2(k.dx, k.dy);
    input()->touchBegan(0, start);
    frames(1);
    input()->touchMoved(0, end);
    frames(1);
    input()->touchEnded(0, end);
    frames(30);
    // The model and the sprite each keep the mode, so both are checked.
    EXPECT_EQ(ModeAt(Cell(4, 4)), k.mode) << k.name;
    EXPECT_EQ(board->pieceAt(Cell(4, 4))->getDisplayMode(), k.mode) << k.name;
    EXPECT_EQ(board->wandUses(), 1) << k.name;
    EXPECT_EQ(PlayData::shareData()->getOnSkill(), SkillNone) << k.name;
    scene->removeAllChildren();
  }
}

TEST_F(BoardTest, TheWandOnALockedOrSpecialPieceChangesNothing) {
  // Cell 40 is (4,4), since 4 * 9 + 4 = 40, the cell tapped below.
  for (const auto& [key, text] : std::vector<std::pair<std::string, std::string>>{{"lock", "40"}, {"effect", "{40,3}"}}) {
    auto layout = OneMove();
    layout[key] = text;
    Build(layout);
    // Read before the tap, so one comparison serves both the locked normal piece and the special.
    const int mode = ModeAt(40);
    PlayData::shareData()->setOnSkill(SkillMagicWand);
    Tap(Cell(4, 4));
    frames(30);
    EXPECT_EQ(ModeAt(40), mode) << key;
    EXPECT_EQ(board->wandUses(), 0) << key;
    EXPECT_TRUE(Has(board->feedback(), "tool back")) << key;
    scene->removeAllChildren();
  }
}

TEST_F(BoardTest, TheBrushReshufflesOnceDropsTheTapSelectionAndHoldsTheBoardForASecond) {
  Build(OneMove());
  Tap(Cell(4, 4));
  ASSERT_TRUE(board->getBoolHaveClick());
  ElimentSprite* selected = board->pieceAt(Cell(4, 4));
  const int steps = board->getIntStepForShow();
  ASSERT_TRUE(board->ClickReTool());
  // The selection has to go from the board and from the sprite, as the reshuffle moves pieces away
  // from the cells they were chosen on.
  EXPECT_FALSE(board->getBoolHaveClick());
  EXPECT_FALSE(selected->getIsSelect());
  EXPECT_TRUE(board->isStuck());
  // A second use is refused while the first reshuffle still holds the board.
  EXPECT_FALSE(board->ClickReTool());
  // Five frames short of a second, so the board must still be held.
  frames(55);
  EXPECT_TRUE(board->isStuck());
  RunToStill();
  EXPECT_FALSE(board->isStuck());
  EXPECT_EQ(board->getIntStepForShow(), steps);
  for (int cell = 0; cell < kBoardCells; ++cell)
    EXPECT_EQ(board->pieceAt(cell)->getPosition(), board->positionOfItem(RowOf(cell), ColOf(cell))) << cell;
}

}  // namespace
