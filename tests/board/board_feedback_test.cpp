// The board around the rules: its set-up (re-rolls, grow-in, clipping), the hint clock, the
// flying score numbers, the sound blocks and monitors, and the feedback at the end of a move.
#include <gtest/gtest.h>

#include "board/BoardFixture.h"
#include "board/core/Feedback.h"
#include "board/core/Hint.h"
#include "board/core/Runs.h"
#include "engine/render/DrawNode.h"

using namespace board_testing;

namespace {

// The background with one move: (1,2) down makes three across the bottom row.
std::map<std::string, std::string> OneMove() { return Layout(Bottom({"..1......", "11......."})); }

int Count(const std::vector<int>& sounds, int id) { return static_cast<int>(std::count(sounds.begin(), sounds.end(), id)); }

// ---- Set-up

TEST_F(BoardTest, FixedColoursWithAReadyRunAreRerolledUntilPlayable) {
  // Three 1s across the bottom row are ready to go: the set-up draws every colour again.
  Build(Layout(Bottom({"111......"})));
  // The checks run on a copy, so they cannot disturb the live board.
  BoardModel copy = board->board();
  EXPECT_FALSE(IsAutoExplode(copy));
  EXPECT_FALSE(IsNeverSwap(copy));
  int changed = 0;
  // Compares with the kinds as drawn: 0 for the three 1s in cells 0 to 2, the background
  // elsewhere. Which colours the new draw gives is left open, so it is enough that some cell
  // differs.
  for (int c = 0; c < 81; ++c) changed += KindAt(c) != (c < 3 ? 0 : BackgroundColour(c) - 1);
  EXPECT_GT(changed, 0);
}

TEST_F(BoardTest, FixedColoursWithoutAMoveAreRerolled) {
  Build(Layout(Bottom({})));  // the background alone has no move
  BoardModel copy = board->board();
  EXPECT_FALSE(IsNeverSwap(copy));
  EXPECT_FALSE(IsAutoExplode(copy));
}

TEST_F(BoardTest, PlayableFixedColoursStayAsWritten) {
  Build(OneMove());
  for (int c = 0; c < 81; ++c) {
    // Kinds are one below picture colours, so a drawn '1' is kind 0. Cell 0 needs no exception,
    // because its background colour is already 1.
    const int expected = c == Cell(0, 1) || c == Cell(1, 2) ? 0 : BackgroundColour(c) - 1;
    EXPECT_EQ(KindAt(c), expected) << c;
  }
}

TEST_F(BoardTest, PiecesGrowInForHalfASecondAndTouchesWaitForThem) {
  Make(OneMove());
  ElimentSprite* piece = board->pieceAt(40);
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->getScale(), 0.0f);
  // At 60 frames a second the growth takes 30 frames: 15 lands midway, and the 20 further on bring
  // it to 35, past the end.
  frames(15);
  EXPECT_GT(piece->getScale(), 0.0f);
  EXPECT_LT(piece->getScale(), 1.0f);
  EXPECT_FALSE(board->isIdle());
  input()->touchBegan(0, At(40));
  input()->touchEnded(0, At(40));
  EXPECT_FALSE(board->getBoolHaveClick());  // refused while growing
  frames(20);
  EXPECT_EQ(piece->getScale(), 1.0f);
  EXPECT_TRUE(board->isIdle());
}

TEST_F(BoardTest, ClippingHidesAboveEachColumnsHighestCellAndAHoleColumnShowsNothing) {
  // With column 0 gone, the move left is (0,1) up: it joins (1,2), drawn as 1, and (1,3), whose
  // background is 1. A picture without a move would be re-rolled.
  Build(Layout(Bottom({"#........", "#........", "#........", "#........", "#........", "#........", "#........",
                       "#.1......", "#1......."})));
  auto* stencil = dynamic_cast<engine::DrawNode*>(board->getClippingNodeSprite()->getStencil());
  ASSERT_NE(stencil, nullptr);
  std::vector<engine::Rect> rects;
  ASSERT_TRUE(stencil->getAxisAlignedRects(rects));
  ASSERT_EQ(rects.size(), 9u);
  // A column of holes keeps an entry of zero width, so the index of a rectangle stays its column
  // number.
  EXPECT_EQ(rects[0].size.width, 0);  // the column of holes
  const float w = ElimentSprite::getContentWidth();
  const engine::Vec2 low = board->positionOfItem(0, 1), high = board->positionOfItem(8, 1);
  // Positions are cell centres, so the rectangle starts half a cell below and left of the lowest
  // one, and the extra w in the height covers half a cell at both ends.
  EXPECT_EQ(rects[1], engine::Rect(low.x - w / 2, low.y - w / 2, w, high.y - low.y + w));
  for (int r = 0; r < 9; ++r) EXPECT_EQ(board->pieceAt(Cell(r, 0)), nullptr);
}

// ---- Hint

TEST_F(BoardTest, HintPulsesTheMoveAfterEightSecondsWithItsSound) {
  Build(OneMove());
  // Drops whatever the set-up played, so the count below covers only the wait for the hint.
  engine::AudioEngine::getInstance()->clearCalls();
  frames(8 * 60);
  EXPECT_FALSE(board->pieceAt(0)->GetTipForEliminateStatus());
  frames(70);
  // (0,1) up to (1,1) makes three along row 1: the first move in board order.
  for (int cell : {1, 11, 12}) EXPECT_TRUE(board->pieceAt(cell)->GetTipForEliminateStatus()) << cell;
  // Three pieces pulse, but the sound belongs to the hint as a whole and plays once.
  EXPECT_EQ(Count(SoundsPlayed(), kMusicPrompt), 1);
}

// ---- Scores

TEST_F(BoardTest, FlyingNumbersCountOnTheDisplayOnlyWhenTheyLand) {
  Build(OneMove());
  Drag(Cell(1, 2), Cell(0, 2));
  // Steps one frame at a time to stop on the first frame that has a score, while the number is
  // still in flight. The limit of 30 keeps a move that never scores from looping forever.
  for (int i = 0; i < 30 && board->getIntTotalScore() == 0; ++i) frames(1);
  EXPECT_EQ(board->getIntTotalScore(), 30);
  EXPECT_EQ(board->getIntWinScoreForSet(), 0);
  RunToStill();
  // A still board does not mean the numbers have landed, so their flight gets extra time.
  frames(180);
  EXPECT_EQ(board->getIntWinScoreForSet(), 30);
  EXPECT_EQ(CSingleData::Instance()->GetCurrentMatchScore(), 30);
}

TEST_F(BoardTest, KingMadeWithNoReadyRunSettlesTheMoveAgain) {
  Build(OneMove());
  ASSERT_TRUE(board->isSettled());
  // The score comes without a swap or a run, yet it must unsettle the board; the next frames find
  // nothing to remove and settle it again.
  board->addPlayScore(ScoreKingMade, At(40));
  EXPECT_FALSE(board->isSettled());
  EXPECT_EQ(board->getIntTotalScore(), 100);
  frames(2);
  EXPECT_TRUE(board->isSettled());
}

// ---- Sounds

struct BlockCase {
  int music;
  int framesBlocked;  // frames the sound stays blocked (0: never)
};

class SoundBlocks : public BoardTest, public testing::WithParamInterface<BlockCase> {};

// For a block of 6 frames: the second call at frame 0 is silent, so is the one at frame 5, and the
// one at frame 7 plays. The silent call at frame 5 must not restart the block, or frame 7 would
// still fall inside it.
TEST_P(SoundBlocks, ARepeatWithinTheBlockIsSilent) {
  const BlockCase& c = GetParam();
  Build(OneMove());
  engine::AudioEngine::getInstance()->clearCalls();
  board->PlayEffectMusic(c.music);
  board->PlayEffectMusic(c.music);
  EXPECT_EQ(Count(SoundsPlayed(), c.music), c.framesBlocked ? 1 : 2);
  if (!c.framesBlocked) return;
  frames(c.framesBlocked - 1);
  board->PlayEffectMusic(c.music);
  EXPECT_EQ(Count(SoundsPlayed(), c.music), 1);
  frames(2);
  board->PlayEffectMusic(c.music);
  EXPECT_EQ(Count(SoundsPlayed(), c.music), 2);
}

INSTANTIATE_TEST_SUITE_P(Board, SoundBlocks,
                         testing::Values(BlockCase{kMusicCollectJelly, 6}, BlockCase{kMusicDrop, 30}, BlockCase{kMusicBomb, 30},
                                         BlockCase{kMusicUnlock, 30}, BlockCase{kMusicUncane, 30},
                                         BlockCase{kMusicCaneGrow, 30}, BlockCase{kMusicIceBroken, 30},
                                         BlockCase{kMusicFormLine, 0}, BlockCase{kMusicPrompt, 0}));

TEST_F(BoardTest, LineBeamsOfOneBurstPlayOneSoundAndNoneForTheNext120Frames) {
  Build(OneMove());
  engine::AudioEngine::getInstance()->clearCalls();
  for (int i = 0; i < 3; ++i) board->explodeSpecialH(At(40));
  frames(1);
  EXPECT_EQ(Count(SoundsPlayed(), kMusicLine), 1);
  frames(60);
  // This beam comes at frame 61 and is dropped, neither queued nor allowed to extend the wait: the
  // count is still 1 at frame 119, and a beam at frame 122 is heard. Horizontal and vertical beams
  // share the one sound.
  board->explodeSpecialV(At(40));
  frames(58);
  EXPECT_EQ(Count(SoundsPlayed(), kMusicLine), 1);
  frames(3);  // the monitor has reset: a beam plays again
  board->explodeSpecialV(At(40));
  frames(1);
  EXPECT_EQ(Count(SoundsPlayed(), kMusicLine), 2);
}

TEST_F(BoardTest, BombsOfOneMovePlayOneBombSound) {
  // A bomb in the run fires and sets off a second one: two removed bombs, one sound.
  auto layout = OneMove();
  // Each pair is a cell and its display mode. Cell 0 is part of the run that the swap completes;
  // cell 9 lies directly above it, outside the run, so only the first blast can set it off.
  layout["effect"] = "{0,3},{9,3}";
  Build(layout);
  const MoveResult move = Swap(Cell(1, 2), Cell(0, 2));
  EXPECT_EQ(move.events.blasts, (std::vector<int>{0, 9}));
  EXPECT_EQ(Count(move.sounds, kMusicBomb), 1);
}

// ---- The end of a move

struct FeedbackCase {
  int cascades;
  int steps;
  std::vector<std::string> feedback;
  int sound;  // the banner's sound, or -1
};

class EndOfMove : public BoardTest, public testing::WithParamInterface<FeedbackCase> {};

TEST_P(EndOfMove, BannersAndMascotFollowTheCascades) {
  const FeedbackCase& c = GetParam();
  Build(OneMove());
  board->setIntStepForShow(c.steps);
  engine::AudioEngine::getInstance()->clearCalls();
  board->PlayCharacterAction(c.cascades);
  EXPECT_EQ(board->feedback(), c.feedback);
  // The whole list is compared, so an unexpected extra sound fails as well as a missing one.
  const std::vector<int> expected = c.sound >= 0 ? std::vector<int>{c.sound} : std::vector<int>{};
  EXPECT_EQ(SoundsPlayed(), expected);
}

// Banners begin at three cascades, the mascot already at two. The last case repeats four cascades
// with no steps left: the banner and its sound go, the mascot stays.
INSTANTIATE_TEST_SUITE_P(
    Board, EndOfMove,
    testing::Values(FeedbackCase{1, 10, {}, -1}, FeedbackCase{2, 10, {"mascot 1"}, -1},
                    FeedbackCase{3, 10, {"banner congr_good.png", "mascot 1"}, kMusicGood},
                    FeedbackCase{4, 10, {"banner congr_great.png", "mascot 2"}, kMusicGreat},
                    FeedbackCase{5, 10, {"banner congr_amazing.png", "mascot 3"}, kMusicAmazing},
                    FeedbackCase{8, 10, {"banner congr_unbelievable.png", "mascot 3"}, kMusicUnbelievable},
                    FeedbackCase{4, 0, {"mascot 2"}, -1}));

TEST_F(BoardTest, NoBannerOnceEveryGoalIsMet) {
  Build(OneMove());
  // The layout leaves 20 steps, so only this flag can hold back the banner that four cascades
  // would otherwise bring.
  CSingleData::Instance()->SetTaskFinishStatus(true);
  board->PlayCharacterAction(4);
  EXPECT_EQ(board->feedback(), std::vector<std::string>{"mascot 2"});
}

TEST_F(BoardTest, TheEighthCascadeAndBeyondPlayTheLastNote) {
  EXPECT_EQ(CascadeSound(1), kMusicCascade1);
  EXPECT_EQ(CascadeSound(7), kMusicCascade7);
  EXPECT_EQ(CascadeSound(8), kMusicCascade7);
  // Zero lies below the range of notes and gets the last one too, not the first.
  EXPECT_EQ(CascadeSound(0), kMusicCascade7);
}

TEST_F(BoardTest, AMoveUsesOneStepAndItsEndTellsOfFiveStepsLeft) {
  Build(Layout(Bottom({"..1......", "11......."}), 6));
  const MoveResult move = Swap(Cell(1, 2), Cell(0, 2));
  EXPECT_EQ(move.stepsUsed, 1);
  EXPECT_EQ(board->getIntStepForShow(), 5);
  // The list must hold the tip alone, so this also requires that the move sets off no cascades
  // that would add a mascot or banner entry.
  EXPECT_EQ(move.feedback, std::vector<std::string>{"tip 5 steps"});
}

}  // namespace
