// The two board layers on one server record: the level's (CSinglePlay, under the level's rules)
// and the match's (CAdMode, under the match's). Each test is one knob: the same board, the same
// gesture, and what each layer shows, plays, scores and calls.
#include "engine/render/ParticleSystem.h"
#include "match/MatchFixture.h"

using namespace match_testing;

namespace {

// The background with one move: (1,2) down makes three across the bottom row.
std::map<std::string, std::string> OneMove() { return Layout(Bottom({"..1......", "11......."}), 10); }

// New pieces as the fixture's, but a gift box on the given cells.
ColourSupplier GiftBoxesAt(std::vector<int> cells) {
  // The list is captured by value because the supplier is called long after this function has
  // returned. A cell not on the list gets a colour from ColourWithoutRun, as on the fixture's
  // ordinary boards.
  return [cells](const BoardModel& board, int cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end() ? kGiftBoxKind : ColourWithoutRun(board, cell);
  };
}

// The layout of a picture with these cells left to the colour supplier (no fixed colour).
std::map<std::string, std::string> Unfixed(const std::vector<std::string>& rows, std::vector<int> open) {
  std::vector<std::string> picture = rows;
  auto texts = Layout(picture, 10);
  std::string gmap;
  // The colour entry is rebuilt from the picture as "{cell,colour}" pairs: cells 0 and 1 with
  // colours 1 and 2 give "{0,1},{1,2}". Open cells and cells whose colour is 0 get no pair, so
  // nothing fixes their colour.
  for (int cell = 0; cell < 81; ++cell) {
    if (std::find(open.begin(), open.end(), cell) != open.end()) continue;
    const int colour = PictureColour(rows, cell);
    if (colour == 0) continue;
    gmap += (gmap.empty() ? "" : ",") + ("{" + std::to_string(cell) + "," + std::to_string(colour) + "}");
  }
  texts["g_map"] = gmap;
  return texts;
}

// Looks at direct children only and takes any Label among them, so a label nested deeper is not
// counted. A template, so that the level's and the match's layer types both fit.
template <class Layer>
std::vector<engine::Label*> FlyingNumbers(Layer* layer) {
  std::vector<engine::Label*> out;
  for (engine::Node* child : layer->getChildren())
    if (auto* label = dynamic_cast<engine::Label*>(child)) out.push_back(label);
  return out;
}

// The tests go through the level first and the match second, with DropLevel between, because there
// is a helper to take away the level's board but none for the match's. Tests that loop over
// {false, true} keep the same order, false being the level.
class LayerKnob : public MatchTest {
 protected:
  // Takes the level's board away, so the match's built next is alone in taking touches.
  void DropLevel() {
    // The pointer is cleared along with the removal, so that no later line of a test reaches the
    // layer through it.
    level->removeFromParentAndCleanup(true);
    level = nullptr;
  }
  // Drags `from` onto `to` and runs frames until the first pieces start leaving; returns the
  // frames that took (from the touch's frame on), or -1.
  template <class Layer>
  int FramesToFirstRemoval(Layer* layer, int from, int to, Recorder& events) {
    // The press gets a frame of its own, while the move and the release fall together before the
    // first counted frame. The count therefore starts at the move, and i is 1 for the frame that
    // first sees it.
    input()->touchBegan(0, At(layer, from));
    frames(1);
    input()->touchMoved(0, At(layer, to));
    input()->touchEnded(0, At(layer, to));
    for (int i = 1; i <= 120; ++i) {
      frames(1);
      if (!events.removed.empty()) return i;
    }
    // Nothing left within 120 frames, two seconds at 60 a second. A caller has to rule this value
    // out before subtracting two results.
    return -1;
  }
  // One recorder for each layer, passed to SetEventObserver by address. As fixture members they
  // outlast the test body's local scopes and the frames run in it.
  Recorder levelSeen, matchSeen;
};

TEST_F(LayerKnob, TheClippingNodeStandsAtZOneInALevelAndTwoInAMatch) {
  BuildLevel(OneMove());
  EXPECT_EQ(level->getClippingNodeSprite()->getLocalZOrder(), 1);
  DropLevel();
  BuildMatch(OneMove());
  EXPECT_EQ(match->getClippingNodeSprite()->getLocalZOrder(), 2);
}

// The run has three pieces and each sends up one number, hence the three labels expected on either
// layer.
TEST_F(LayerKnob, FlyingNumbersFlyAtZNineInALevelAndNinetyNineInAMatch) {
  for (bool isMatch : {false, true}) {
    if (isMatch) {
      BuildMatch(OneMove());
      Drag(match, Cell(1, 2), Cell(0, 2));
    } else {
      BuildLevel(OneMove());
      Drag(level, Cell(1, 2), Cell(0, 2));
    }
    std::vector<engine::Label*> numbers;
    // Stops at the first frame that shows a number, so the labels are read while they still fly.
    // The limit of 30 frames turns a missing number into a failed size check instead of an endless
    // loop.
    for (int i = 0; i < 30 && numbers.empty(); ++i) {
      frames(1);
      numbers = isMatch ? FlyingNumbers(match) : FlyingNumbers(level);
    }
    ASSERT_EQ(numbers.size(), 3u) << isMatch;
    for (engine::Label* n : numbers) EXPECT_EQ(n->getLocalZOrder(), isMatch ? 99 : 9);
    // The level has to finish its move before its layer is taken away. The match is the last board
    // of the test, so nothing needs to follow it.
    if (!isMatch) {
      RunToStill(level);
      DropLevel();
    }
  }
}

// The landing is called directly, with no piece removed, so the shown score can change through
// this call alone. The level's total is set to 0 first to make sure it is the nought case that is
// tried.
TEST_F(LayerKnob, ANumberLandingOnANoughtScoreCountsOnlyInAMatch) {
  BuildLevel(OneMove());
  level->setIntTotalScore(0);
  level->FlyTextCallback(10);
  EXPECT_EQ(level->getIntWinScoreForSet(), 0);
  DropLevel();
  BuildMatch(OneMove());
  match->FlyTextCallback(10);
  EXPECT_EQ(match->getIntWinScoreForSet(), 10);
}

// Both layers score 30 for the run, three pieces at 10 each. The match's getter gives back 30
// while the value held in the counter differs from it, which shows that the getter converts and
// that stored() must not be read as a score.
TEST_F(LayerKnob, TheMatchHoldsItsScoresProtectedTheLevelPlain) {
  BuildLevel(OneMove());
  Swap(level, Cell(1, 2), Cell(0, 2));
  EXPECT_EQ(level->getIntTotalScore(), 30);
  DropLevel();
  BuildMatch(OneMove());
  Swap(match, Cell(1, 2), Cell(0, 2));
  EXPECT_TRUE(match->winScoreCounter().isProtected());
  EXPECT_EQ(match->getIntWinScore(), 30);
  EXPECT_NE(match->winScoreCounter().stored(), 30);
}

TEST_F(LayerKnob, APlainlyRemovedPieceShowsACircleOnlyInAMatch) {
  for (bool isMatch : {false, true}) {
    if (isMatch) {
      BuildMatch(OneMove());
      Drag(match, Cell(1, 2), Cell(0, 2));
    } else {
      BuildLevel(OneMove());
      Drag(level, Cell(1, 2), Cell(0, 2));
    }
    engine::Node* layer = isMatch ? static_cast<engine::Node*>(match) : level;
    // Circles come and go within the move, so the highest count over 30 frames is kept instead of
    // a count at one chosen frame. Three removed pieces give 3 in a match.
    size_t most = 0;
    for (int i = 0; i < 30; ++i) {
      frames(1);
      most = std::max(most, ChildrenShowing(layer, "circle.png").size());
    }
    EXPECT_EQ(most, isMatch ? 3u : 0u) << isMatch;
    if (!isMatch) {
      RunToStill(level);
      DropLevel();
    }
  }
}

// The piece at (0,0) is the left end of the run: it leaves without having been moved by the swap.
// The RefPtr keeps the object alive after the layer has removed it, so its picture and actions can
// still be read.
TEST_F(LayerKnob, TheEndOfARemovalLetsGoOfThePictureOnlyInAMatch) {
  BuildLevel(OneMove());
  engine::RefPtr<ElimentSprite> kept(level->pieceAt(Cell(0, 0)));
  Swap(level, Cell(1, 2), Cell(0, 2));
  EXPECT_NE(kept->getSpriteEliment(), nullptr);
  // The level's piece is released before its layer is dropped, so nothing of the level is carried
  // over into the match's half.
  kept = nullptr;
  DropLevel();
  BuildMatch(OneMove());
  kept = match->pieceAt(Cell(0, 0));
  Swap(match, Cell(1, 2), Cell(0, 2));
  EXPECT_EQ(kept->getSpriteEliment(), nullptr);
  EXPECT_EQ(kept->getNumberOfRunningActions(), 0);
}

// Looks at depth and scale during the swap; the extra time itself is counted in frames by the next
// test.
TEST_F(LayerKnob, AMatchSwapTakesTwiceAsLongLiftingTheGrabbedPiece) {
  BuildLevel(OneMove());
  ElimentSprite* grabbed = level->pieceAt(Cell(1, 2));
  ElimentSprite* partner = level->pieceAt(Cell(0, 2));
  input()->touchBegan(0, At(level, Cell(1, 2)));
  frames(1);
  input()->touchMoved(0, At(level, Cell(0, 2)));
  frames(1);
  EXPECT_EQ(grabbed->getLocalZOrder(), 0);
  EXPECT_EQ(partner->getLocalZOrder(), 0);
  input()->touchEnded(0, At(level, Cell(0, 2)));
  RunToStill(level);
  DropLevel();

  BuildMatch(OneMove());
  grabbed = match->pieceAt(Cell(1, 2));
  partner = match->pieceAt(Cell(0, 2));
  // The grabbed piece ends in the run and is removed later. These references keep both pointers
  // valid for the scale readings whatever the layer does with the pieces.
  engine::RefPtr<ElimentSprite> keepA(grabbed), keepB(partner);
  input()->touchBegan(0, At(match, Cell(1, 2)));
  frames(1);
  input()->touchMoved(0, At(match, Cell(0, 2)));
  frames(1);
  EXPECT_EQ(grabbed->getLocalZOrder(), 3);
  EXPECT_EQ(partner->getLocalZOrder(), 2);
  // The starting values lie outside the expected range on the far side, so the first reading
  // replaces both: a peak can only rise from 0 and a low can only fall from 2.
  float peak = 0, low = 2;
  // Twelve frames are 0.2 s, the length of the match's swap, so both the lift to 1.2 and the dip
  // to 0.6 fall inside the window. The scale is read before each frame is run, to include the
  // state just after the touch.
  for (int i = 0; i < 12; ++i) {
    peak = std::max(peak, grabbed->getScale());
    low = std::min(low, partner->getScale());
    frames(1);
  }
  EXPECT_NEAR(peak, 1.2f, 0.02f);
  EXPECT_NEAR(low, 0.6f, 0.02f);
  input()->touchEnded(0, At(match, Cell(0, 2)));
  RunToStill(match);
}

TEST_F(LayerKnob, TheRunOfAStandingSwapLeavesSixFramesLaterInAMatch) {
  BuildLevel(OneMove());
  level->SetEventObserver(&levelSeen);
  const int levelFrames = FramesToFirstRemoval(level, Cell(1, 2), Cell(0, 2), levelSeen);
  RunToStill(level);
  DropLevel();
  BuildMatch(OneMove());
  match->SetEventObserver(&matchSeen);
  const int matchFrames = FramesToFirstRemoval(match, Cell(1, 2), Cell(0, 2), matchSeen);
  // Rules out the -1 of a level run that never left. A -1 from the match needs no check of its
  // own, since the difference would then be negative and could not be 6.
  ASSERT_GT(levelFrames, 0);
  EXPECT_EQ(matchFrames - levelFrames, 6);  // 0.1 s more of the swap at 60 frames a second
}

// The handler is called directly, not through input(), because its return value is what is tested:
// true keeps the touch, false lets it go. The skill is spent at once on both layers, whatever the
// answer.
TEST_F(LayerKnob, AStrikingHammerKeepsItsTouchInALevelAndLetsItGoInAMatch) {
  engine::RefPtr<engine::Touch> touch(new engine::Touch());
  touch->autorelease();
  BuildLevel(OneMove());
  PlayData::shareData()->setOnSkill(SkillHammer);
  touch->setTouchInfo(0, At(level, Cell(4, 4)), true);
  EXPECT_TRUE(level->onTouchBegan(touch.get(), nullptr));
  EXPECT_EQ(PlayData::shareData()->getOnSkill(), SkillNone);
  RunToStill(level);
  DropLevel();
  BuildMatch(OneMove());
  PlayData::shareData()->setOnSkill(SkillHammer);
  // The same touch object is aimed again, because the position of a cell is asked of the layer it
  // belongs to.
  touch->setTouchInfo(0, At(match, Cell(4, 4)), true);
  EXPECT_FALSE(match->onTouchBegan(touch.get(), nullptr));
  EXPECT_EQ(PlayData::shareData()->getOnSkill(), SkillNone);
  RunToStill(match);
}

TEST_F(LayerKnob, AnArmedToolKeepsTheHintBackOnlyInALevel) {
  // Generic, since the two layers' types differ. One hinted piece anywhere is enough, and cells
  // without a piece are passed over.
  auto hinted = [](auto* layer) {
    for (int c = 0; c < 81; ++c)
      if (ElimentSprite* p = layer->pieceAt(c); p && p->GetTipForEliminateStatus()) return true;
    return false;
  };
  BuildLevel(OneMove());
  PlayData::shareData()->setOnSkill(SkillHammer);
  Later(20);
  frames(2);
  EXPECT_FALSE(hinted(level));
  DropLevel();
  BuildMatch(OneMove());
  PlayData::shareData()->setOnSkill(SkillHammer);
  Later(20);
  frames(2);
  // The match's half also shows that the wait used above is long enough for a hint, so the level's
  // missing hint comes from the armed tool and not from too short a wait.
  EXPECT_TRUE(hinted(match));
}

// The level disarms the tool as soon as it is used. The match leaves it armed after the new order
// is done, and the next touch spends it instead of selecting a piece.
TEST_F(LayerKnob, TheRealignmentStaysArmedInAMatchSwallowingTheNextTouch) {
  BuildLevel(OneMove());
  ASSERT_TRUE(level->ClickReTool());
  EXPECT_EQ(PlayData::shareData()->getOnSkill(), SkillNone);
  RunToStill(level);
  DropLevel();
  BuildMatch(OneMove());
  ASSERT_TRUE(match->ClickRealignment());
  EXPECT_EQ(PlayData::shareData()->getOnSkill(), SkillRealignment);
  // The board is at rest before the tap, so the refused selection cannot be put down to pieces
  // still moving.
  RunToStill(match);
  EXPECT_EQ(hooks.calls.front(), "tool 1");
  Tap(match, Cell(4, 4));
  EXPECT_FALSE(match->getBoolHaveClick());  // the touch did nothing
  EXPECT_EQ(PlayData::shareData()->getOnSkill(), SkillNone);
}

// Each layer has its own flag for the wait: isStuck in the level, isDeadBoardWait in the match. At
// 60 frames a second the waits come to 60 and 90 frames, with one frame of tolerance for where the
// wait begins and ends.
TEST_F(LayerKnob, TheRealignmentWaitsOneSecondInALevelAndOneAndAHalfInAMatch) {
  BuildLevel(OneMove());
  ASSERT_TRUE(level->ClickReTool());
  int levelFrames = 0;
  // The limit of 600 frames makes a wait that does not end fail the comparison below instead of
  // hanging the test.
  while (level->isStuck() && levelFrames < 600) {
    frames(1);
    ++levelFrames;
  }
  RunToStill(level);
  DropLevel();
  BuildMatch(OneMove());
  ASSERT_TRUE(match->ClickRealignment());
  int matchFrames = 0;
  while (match->isDeadBoardWait() && matchFrames < 600) {
    frames(1);
    ++matchFrames;
  }
  EXPECT_NEAR(levelFrames, 60, 1);
  EXPECT_NEAR(matchFrames, 90, 1);
}

TEST_F(LayerKnob, SonVinesEightyFramesApartShareOneSoundOnlyInAMatch) {
  for (bool isMatch : {false, true}) {
    if (isMatch) {
      BuildMatch(OneMove());
    } else {
      BuildLevel(OneMove());
    }
    // The log of sounds is emptied after the board is built, so that neither the building nor the
    // level's half counts towards this one.
    engine::AudioEngine::getInstance()->clearCalls();
    auto grow = [&](int a, int b) {
      if (isMatch) {
        match->putDivider(match->gridOfPoint(RowOf(a), ColOf(a)), match->gridOfPoint(RowOf(b), ColOf(b)), LineSonVine);
      } else {
        level->putDivider(level->gridOfPoint(RowOf(a), ColOf(a)), level->gridOfPoint(RowOf(b), ColOf(b)), LineSonVine);
      }
    };
    grow(Cell(6, 1), Cell(6, 2));
    frames(80);
    grow(Cell(6, 5), Cell(6, 6));
    // Leaves more than two seconds for a sound that starts late, so the single sound of the match
    // is not just a second one yet to come.
    frames(130);
    EXPECT_EQ(Count(SoundsPlayed(), kMusicCaneGrow), isMatch ? 1 : 2) << isMatch;
    if (!isMatch) DropLevel();
  }
}

TEST_F(LayerKnob, TheLevelsMetGoalsKeepTheCascadeBannerBackOnlyInALevel) {
  BuildLevel(OneMove());
  // A level's start clears the status, so it is set once the board is up.
  CSingleData::Instance()->SetTaskFinishStatus(true);
  // Feedback is compared by its size before and after, because building the level may already have
  // left lines in it. The effect is called directly with 3, in place of playing a cascade.
  const size_t before = level->feedback().size();
  level->stepCongratsEffects(3);
  EXPECT_EQ(level->feedback().size(), before);
  DropLevel();
  BuildMatch(OneMove());
  CSingleData::Instance()->SetTaskFinishStatus(true);
  match->stepCongratsEffects(3);
  // The status lives in a singleton that outlasts the test. It is put back before the ASSERT,
  // which would leave the function at once on failure and carry the status into later tests.
  CSingleData::Instance()->SetTaskFinishStatus(false);
  ASSERT_FALSE(match->feedback().empty());
  EXPECT_EQ(match->feedback().back(), "banner congr_good.png");
}

// What holds each driver back: a swap is made, and its run is removed only while the driver goes on.
struct Hold {
  // Used in failure messages. The tests themselves are named by index, since GoogleTest allows no
  // spaces in a parameter's name.
  const char* name;
  std::function<void()> set;
  // Whether the run is expected to go on each layer. In the table below the two CStateMachine
  // states hold the match and leave the level alone, and the two CSingleData states do the
  // reverse.
  bool levelRemoves, matchRemoves;
};

class DriverHold : public LayerKnob, public testing::WithParamInterface<Hold> {};

TEST_P(DriverHold, StopsOnlyItsOwnLayersDriver) {
  const Hold& h = GetParam();
  for (bool isMatch : {false, true}) {
    Recorder& seen = isMatch ? matchSeen : levelSeen;
    seen = Recorder{};
    if (isMatch) {
      BuildMatch(OneMove());
      match->SetEventObserver(&seen);
    } else {
      BuildLevel(OneMove());
      level->SetEventObserver(&seen);
    }
    // Set after the board is built, since a level's start clears states, and before the drag, so
    // that the driver is already held when the swap is made.
    h.set();
    if (isMatch) {
      Drag(match, Cell(1, 2), Cell(0, 2));
    } else {
      Drag(level, Cell(1, 2), Cell(0, 2));
    }
    // A fixed number of frames instead of RunToStill, because a held driver need not bring its
    // board to rest.
    frames(60);
    EXPECT_EQ(!seen.removed.empty(), isMatch ? h.matchRemoves : h.levelRemoves) << h.name << (isMatch ? " match" : " level");
    // The states belong to singletons, so they are cleared after each half; otherwise they would
    // reach the next board and the next test.
    CStateMachine::Instance()->Reset();
    CSingleData::Instance()->SetTaskSuccessSt(false);
    CSingleData::Instance()->SetTaskFailureSt(false);
    if (!isMatch) DropLevel();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Holds, DriverHold,
    testing::Values(Hold{"the match is over", [] { CStateMachine::Instance()->SetGameEndSt(true); }, true, false},
                    Hold{"a retry is pending", [] { CStateMachine::Instance()->SetIsPopRetryConnectSt(true); }, true, false},
                    Hold{"the level is won", [] { CSingleData::Instance()->SetTaskSuccessSt(true); }, false, true},
                    Hold{"the level is lost", [] { CSingleData::Instance()->SetTaskFailureSt(true); }, false, true}),
    [](const testing::TestParamInfo<Hold>& info) { return "Hold" + std::to_string(info.index); });

// No state is set on the singletons here: a clock at 0 is enough by itself to keep the run
// standing, though the same drag removes it on other boards.
TEST_F(LayerKnob, TheMatchClockAtNoughtHoldsTheMatchsDriverBack) {
  BuildMatch(OneMove());
  match->SetEventObserver(&matchSeen);
  match->SetRemainingSeconds(0);
  Drag(match, Cell(1, 2), Cell(0, 2));
  frames(60);
  EXPECT_TRUE(matchSeen.removed.empty());
}

// The hammer uses no step on either layer. The match still reports one settled move, and that lets
// the mother vine add two son vines, from 1 divider to 3; the level's vine stays alone.
TEST_F(LayerKnob, AMoveWithoutAStepSettlesOnlyInAMatchSoOnlyTheMatchsVinesGrow) {
  // A mother vine on the edge between (6,3) and (6,4); the hammer takes a piece far from it.
  const auto texts = With(OneMove(), {{"m_cane", "{57,58}"}});
  BuildLevel(texts);
  PlayData::shareData()->setOnSkill(SkillHammer);
  Play(level, [&] {
    Tap(level, Cell(0, 7));
    frames(30);  // the hammer's swing
  });
  EXPECT_EQ(level->dividers().size(), 1u);
  DropLevel();
  BuildMatch(texts);
  PlayData::shareData()->setOnSkill(SkillHammer);
  const Played p = Play(match, [&] {
    Tap(match, Cell(0, 7));
    frames(30);
  });
  EXPECT_EQ(hooks.settles, 1);
  EXPECT_EQ(match->dividers().size(), 3u);  // a son vine above and below
  EXPECT_EQ(p.stepsUsed, 0);
}

TEST_F(LayerKnob, AGiftBoxCanBeSelectedOnlyInALevel) {
  const auto texts = Unfixed(Bottom({"..1......", "11......."}), {Cell(4, 4)});
  BuildLevel(texts, GiftBoxesAt({Cell(4, 4)}));
  // Makes sure that the box really stands on the cell. With a plain piece there, the tap would
  // select it on both layers and the test would say nothing about gift boxes.
  ASSERT_EQ(level->board().piece(Cell(4, 4)).kind, kGiftBoxKind);
  Tap(level, Cell(4, 4));
  EXPECT_TRUE(level->getBoolHaveClick());
  DropLevel();
  BuildMatch(texts, GiftBoxesAt({Cell(4, 4)}));
  ASSERT_EQ(match->board().piece(Cell(4, 4)).kind, kGiftBoxKind);
  Tap(match, Cell(4, 4));
  EXPECT_FALSE(match->getBoolHaveClick());
}

TEST_F(LayerKnob, AHammeredGiftBoxScoresTenInALevelAndItsDrawnBonusInAMatch) {
  const auto texts = Unfixed(Bottom({"..1......", "11......."}), {Cell(4, 4)});
  BuildLevel(texts, GiftBoxesAt({Cell(4, 4)}));
  PlayData::shareData()->setOnSkill(SkillHammer);
  const Played l = Play(level, [&] {
    Tap(level, Cell(4, 4));
    frames(30);  // the hammer's swing
  });
  EXPECT_EQ(l.points, 10);
  EXPECT_EQ(level->hammerUses(), 1);
  DropLevel();

  BuildMatch(texts, GiftBoxesAt({Cell(4, 4)}));
  PlayData::shareData()->setOnSkill(SkillHammer);
  // The bonus is worked out ahead by making the same two draws from the same seed: first the
  // points, then the portrait from 1 to 4. A draw ending in 4 gives 2 * (30 + 40) = 140, and the
  // range is 60 to 240 in steps of 20.
  srand48(11);
  const long points = 2 * (30 + 10 * (lrand48() % 10));
  const long portrait = lrand48() % 4 + 1;
  // Seeded again so that the match repeats the draws just made. This holds as long as the match
  // takes nothing else from lrand48 before the box's bonus and keeps the order of points before
  // portrait.
  srand48(11);
  const Played m = Play(match, [&] {
    Tap(match, Cell(4, 4));
    frames(30);
  });
  EXPECT_EQ(m.points, points);
  EXPECT_EQ(CMatchData::Instance()->GetBoxCounter(), 0);  // never below nought
  EXPECT_NE(std::find(m.feedback.begin(), m.feedback.end(), "bubble " + std::to_string(points)), m.feedback.end());
  const std::string gift = "gift " + std::to_string(points) + " portrait " + std::to_string(portrait) + "@" + std::to_string(Cell(4, 4));
  EXPECT_NE(std::find(m.hooks.begin(), m.hooks.end(), gift), m.hooks.end());
  EXPECT_NE(std::find(m.hooks.begin(), m.hooks.end(), "tool 2"), m.hooks.end());
}

TEST_F(LayerKnob, RemovedColoursGoToTheMatchsMirrorInRunOrder) {
  BuildLevel(OneMove());
  const Played l = Swap(level, Cell(1, 2), Cell(0, 2));
  // rfind with position 0 matches only at the start of the line, so this counts the lines that
  // begin with "mirror".
  EXPECT_EQ(std::count_if(l.feedback.begin(), l.feedback.end(), [](const std::string& s) { return s.rfind("mirror", 0) == 0; }), 0);
  DropLevel();
  BuildMatch(OneMove());
  const Played m = Swap(match, Cell(1, 2), Cell(0, 2));
  // The three mirror calls must come before any other hook of the move, and in the order of cells
  // 0, 1 and 2.
  const std::vector<std::string> mirror(m.hooks.begin(), m.hooks.begin() + 3);
  EXPECT_EQ(mirror, (std::vector<std::string>{"mirror 0@0+0", "mirror 0@1+1", "mirror 0@2+2"}));
}

TEST_F(LayerKnob, AMatchsNewPieceTakesOneEngineDrawMoreThanALevels) {
  // A board of holes but its bottom row, every piece drawn from the engine's source.
  std::string holes;
  for (int c = 9; c < 81; ++c) holes += (holes.empty() ? "" : ",") + std::to_string(c);
  const std::map<std::string, std::string> texts{{"invalid", holes}, {"dw_sum", "6"}, {"step", "10"}};
  // Gives the number the engine's source would produce next after the given count of draws from
  // seed 21. Comparing it with the number drawn after building a board shows how many draws the
  // building took.
  auto nextDrawAfter = [](int draws) {
    engine::seedRandom(21);
    for (int i = 0; i < draws; ++i) engine::randomInt(0, 1);
    return engine::randomInt(0, 1000000);
  };
  engine::seedRandom(21);
  BuildLevel(texts, nullptr);
  const int afterLevel = engine::randomInt(0, 1000000);
  DropLevel();
  engine::seedRandom(21);
  BuildMatch(texts, nullptr);
  const int afterMatch = engine::randomInt(0, 1000000);
  // Nine pieces at 6 draws each make 54 in a level, and at 7 each 63 in a match. The helper seeds
  // the source again, so both boards' numbers had to be taken before it is called.
  EXPECT_EQ(afterLevel, nextDrawAfter(9 * 6));
  EXPECT_EQ(afterMatch, nextDrawAfter(9 * 7));
}

TEST_F(LayerKnob, TheMatchsHookHearsEveryNewPiece) {
  BuildMatch(OneMove());
  // Filling the board also creates pieces, so only the difference counts: three removed, three
  // new.
  const int before = hooks.newPieces;
  Swap(match, Cell(1, 2), Cell(0, 2));
  EXPECT_EQ(hooks.newPieces - before, 3);
}

TEST_F(LayerKnob, ADeadBoardNoOrderCanSaveLosesTheLevelAndMakesTheMatchANewBoard) {
  // Two cells: no run can ever stand.
  std::string holes;
  // Cells 2 to 80 are holes, leaving two neighbours of different colours. The board is dead as
  // soon as it is built, so the feedback is read without any gesture.
  for (int c = 2; c < 81; ++c) holes += (holes.empty() ? "" : ",") + std::to_string(c);
  const std::map<std::string, std::string> texts{{"invalid", holes}, {"g_map", "{0,1},{1,2}"}, {"dw_sum", "6"}, {"step", "10"}};
  BuildLevel(texts);
  const auto& lf = level->feedback();
  EXPECT_NE(std::find(lf.begin(), lf.end(), "level lost"), lf.end());
  EXPECT_EQ(std::find(lf.begin(), lf.end(), "tip no_swap"), lf.end());
  DropLevel();
  BuildMatch(texts);
  const auto& mf = match->feedback();
  EXPECT_NE(std::find(mf.begin(), mf.end(), "tip no_swap"), mf.end());
  EXPECT_NE(std::find(mf.begin(), mf.end(), "regenerated"), mf.end());
  EXPECT_EQ(std::find(mf.begin(), mf.end(), "lost"), mf.end());
  EXPECT_FALSE(match->isDeadBoardWait());  // play goes on
}

TEST_F(LayerKnob, TheMatchChecksNoRunsWhileAVerticalFallIsOnItsWayAndEndsOnTheLevelsBoard) {
  BuildLevel(OneMove());
  Swap(level, Cell(1, 2), Cell(0, 2));
  // Copied by value, because the level and its board are gone by the time the match is compared
  // with it.
  const BoardModel levelBoard = level->board();
  DropLevel();
  BuildMatch(OneMove());
  Drag(match, Cell(1, 2), Cell(0, 2));
  bool gateClosed = false;
  for (int i = 0; i < 120; ++i) {
    frames(1);
    // Remembers a closed gate once seen, since it opens again before the move is over. Checking
    // only at the end would miss it.
    gateClosed = gateClosed || !match->getIsCheckEnable();
  }
  RunToStill(match);
  EXPECT_TRUE(gateClosed);
  EXPECT_TRUE(match->getIsCheckEnable());
  for (int c = 0; c < 81; ++c) EXPECT_EQ(match->board().piece(c).kind, levelBoard.piece(c).kind) << c;
}

TEST_F(LayerKnob, ALevelTakesTouchesOnlyAfterItsIntroductionAMatchAtOnce) {
  BuildLevel(OneMove());
  // BuildLevel leaves the level ready for touches, as the other tests' taps show, so the
  // unfinished introduction has to be set by hand.
  level->setBoolFinishAddGoal(false);
  Tap(level, Cell(4, 4));
  EXPECT_FALSE(level->getBoolHaveClick());
  DropLevel();
  BuildMatch(OneMove());
  Tap(match, Cell(4, 4));
  EXPECT_TRUE(match->getBoolHaveClick());
}

// ---- Shared looks: one outcome on both layers

TEST_F(LayerKnob, ALineBeamStretchesToThreeByPointSixOnBothLayers) {
  const auto texts = With(OneMove(), {{"effect", "{0,2}"}});  // a row clearer at (0,0)
  for (bool isMatch : {false, true}) {
    engine::Node* layer = nullptr;
    if (isMatch) {
      layer = BuildMatch(texts);
      Drag(match, Cell(1, 2), Cell(0, 2));
    } else {
      layer = BuildLevel(texts);
      Drag(level, Cell(1, 2), Cell(0, 2));
    }
    std::vector<engine::Node*> beams;
    // Waits for the first frame with beams, so that the 16 frames that follow are counted from
    // their appearance and not from the drag.
    for (int i = 0; i < 60 && beams.empty(); ++i) {
      frames(1);
      beams = ChildrenShowing(layer, "line.png");
    }
    ASSERT_EQ(beams.size(), 2u) << isMatch;
    frames(16);
    EXPECT_NEAR(beams[0]->getScaleX(), 3.0f, 0.01f);
    EXPECT_NEAR(beams[0]->getScaleY(), 0.6f, 0.01f);
    if (!isMatch) {
      RunToStill(level);
      DropLevel();
    }
  }
}

TEST_F(LayerKnob, AKingsStarStreaksLeaveWhenTheyAreDoneOnBothLayers) {
  const auto texts = With(OneMove(), {{"effect", "{11,4}"}});  // a king at (1,2)
  for (bool isMatch : {false, true}) {
    engine::Node* layer = nullptr;
    if (isMatch) {
      layer = BuildMatch(texts);
      Swap(match, Cell(1, 2), Cell(0, 2));
    } else {
      layer = BuildLevel(texts);
      Swap(level, Cell(1, 2), Cell(0, 2));
    }
    auto streaks = [&] {
      int n = 0;
      // Each particle system directly on the layer adds one, the comparison counting as 0 or 1.
      for (engine::Node* child : layer->getChildren()) n += dynamic_cast<engine::ParticleSystem*>(child) != nullptr;
      return n;
    };
    // Swap has already played the move out; ten more seconds give the streaks time to end. Any
    // left after that would pile up on the layer from king to king.
    frames(600);
    EXPECT_EQ(streaks(), 0) << isMatch;
    if (!isMatch) DropLevel();
  }
}

}  // namespace
