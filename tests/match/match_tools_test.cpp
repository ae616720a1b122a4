// The match's free tools: the row of buttons the layout grants, arming the hammer and the wand,
// and what using a tool does to the row, the held-tool count and the next move.
#include "board/core/Hint.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/ControlButton.h"
#include "match/MatchFixture.h"
#include "play/PlayGame.h"

using namespace match_testing;

namespace {

// The background with one move: (1,2) down makes three across the bottom row.
std::vector<std::string> OneMovePicture() { return Bottom({"..1......", "11......."}); }

std::map<std::string, std::string> WithTools(const std::string& tools) {
  return With(Layout(OneMovePicture(), 10), {{"tool", tools}});
}

class MatchTools : public MatchTest {
 protected:
  void SetUp() override {
    MatchTest::SetUp();
    // The buttons' pictures and the marker live on the play screen's sheets.
    for (const char* sheet : {"UI/ui_0_common.plist", "UI/ui_11_play.plist"})
      engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
  }
  // Where a slot (1 to 3) puts its button: ratios from the top-left corner, as every screen's.
  engine::Vec2 SlotPoint(int slot) const {
    const float x[] = {0, 0.304f, 0.5f, 0.696f};
    const engine::Size size = match->getVisibleSize();
    const engine::Vec2 origin = match->getVisibleOrigin();
    return {origin.x + size.width * x[slot], origin.y + size.height * (1 - 0.948f)};
  }
  static std::vector<std::string> FramesOf(engine::Node* button) {
    std::vector<std::string> frames;
    for (engine::Node* child : button->getChildren()) {
      nlohmann::ordered_json j;
      child->dumpFields(j);
      if (j.contains("frame")) frames.push_back(j["frame"]);
    }
    return frames;
  }
  void ExpectAt(int kind, int slot) {
    engine::ControlButton* b = match->toolButton(kind);
    ASSERT_NE(b, nullptr) << "kind " << kind;
    EXPECT_NEAR(b->getPosition().x, SlotPoint(slot).x, 0.01) << "kind " << kind;
    EXPECT_NEAR(b->getPosition().y, SlotPoint(slot).y, 0.01) << "kind " << kind;
  }
  // Arms the hammer and strikes `cell` (the swing lands before the board moves), running until
  // the board is still.
  Played Strike(int cell) {
    return Play(match, [&] {
      Tap(match, cell);
      frames(30);
    });
  }
  Played Hammer(int cell) {
    match->ClickHammer();
    return Strike(cell);
  }
  int HeldCount() const { return CMatchData::Instance()->GetTempToolCount(); }
  // The first swap of neighbours (right, then up) that makes a run.
  std::pair<int, int> FindAnyMove() const {
    BoardModel board = match->board();
    for (int cell = 0; cell < kBoardCells; ++cell)
      for (int other : {CellAt(RowOf(cell), ColOf(cell) + 1), CellAt(RowOf(cell) + 1, ColOf(cell))})
        if (other >= 0 && CheckSwap(board, cell, other)) return {cell, other};
    return {-1, -1};
  }
};

TEST_F(MatchTools, TheLayoutsToolsTakeTheSlotsFromTheLeftInKindOrder) {
  struct Case {
    const char* tools;
    std::vector<int> kinds;
  };
  const Case cases[] = {
      {"{1,1},{2,1},{3,1}", {1, 2, 3}},
      {"{3,1},{1,1}", {1, 3}},
      {"{2,1},{3,1}", {2, 3}},
      {"{1,0},{2,0},{3,2}", {3}},  // a count of 0 grants nothing
      {"{4,1},{2,1}", {2}},        // no such tool
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tools);
    BuildMatch(WithTools(c.tools));
    EXPECT_EQ(match->HeldTools(), c.kinds);
    EXPECT_EQ(HeldCount(), static_cast<int>(c.kinds.size()));
    for (size_t i = 0; i < c.kinds.size(); ++i) ExpectAt(c.kinds[i], static_cast<int>(i) + 1);
    for (int kind = 1; kind <= 3; ++kind) {
      const bool held = std::find(c.kinds.begin(), c.kinds.end(), kind) != c.kinds.end();
      EXPECT_EQ(match->toolButton(kind) != nullptr, held) << "kind " << kind;
    }
    match->removeFromParentAndCleanup(true);
  }
}

TEST_F(MatchTools, EachButtonCarriesItsTagPictureAndFreeBadge) {
  BuildMatch(WithTools("{1,1},{2,1},{3,1}"));
  const std::pair<int, const char*> looks[] = {{6, "com_rearrange.png"}, {7, "com_hammer.png"}, {8, "com_magic_stick.png"}};
  for (int kind = 1; kind <= 3; ++kind) {
    engine::ControlButton* b = match->toolButton(kind);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getParent(), match);
    EXPECT_EQ(b->getTag(), looks[kind - 1].first);
    const std::vector<std::string> frames = FramesOf(b);
    EXPECT_NE(std::find(frames.begin(), frames.end(), looks[kind - 1].second), frames.end()) << kind;
    EXPECT_NE(std::find(frames.begin(), frames.end(), "play_free.png"), frames.end()) << kind;
  }
}

TEST_F(MatchTools, UsingTheLeftToolSlidesTheOthersOneSlotLeftInHalfASecond) {
  BuildMatch(WithTools("{1,1},{3,1}"));
  ASSERT_TRUE(match->ClickRealignment());
  EXPECT_EQ(match->toolButton(1), nullptr);
  EXPECT_EQ(match->HeldTools(), std::vector<int>{3});
  ExpectAt(3, 2);  // it has only started to move
  frames(15);
  EXPECT_LT(match->toolButton(3)->getPosition().x, SlotPoint(2).x);
  EXPECT_GT(match->toolButton(3)->getPosition().x, SlotPoint(1).x);
  frames(20);
  ExpectAt(3, 1);
  EXPECT_EQ(HeldCount(), 1);
}

TEST_F(MatchTools, UsingTheMiddleToolMovesOnlyTheRightHandButton) {
  BuildMatch(WithTools("{1,1},{2,1},{3,1}"));
  Hammer(Cell(4, 4));
  frames(30);
  EXPECT_EQ(match->HeldTools(), (std::vector<int>{1, 3}));
  EXPECT_EQ(match->toolButton(2), nullptr);
  ExpectAt(1, 1);
  ExpectAt(3, 2);
  EXPECT_EQ(match->toolButton(1)->getNumberOfRunningActions(), 0);
  EXPECT_EQ(HeldCount(), 2);
  // The row goes on closing ranks from the new slots.
  ASSERT_TRUE(match->ClickRealignment());
  frames(40);
  ExpectAt(3, 1);
  EXPECT_EQ(match->HeldTools(), std::vector<int>{3});
}

TEST_F(MatchTools, ArmingShowsOneMarkerOnTheButtonAndDisablesTheRowUntilPutBack) {
  BuildMatch(WithTools("{1,1},{2,1},{3,1}"));
  match->ClickHammer();
  EXPECT_EQ(PlayData::shareData()->getOnSkill(), SkillHammer);
  engine::Sprite* marker = match->aperture();
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->getPosition(), match->toolButton(2)->getPosition());
  EXPECT_EQ(ChildrenShowing(match, "click_tool_aperture.png").size(), 1u);
  for (int kind = 1; kind <= 3; ++kind) EXPECT_FALSE(match->toolButton(kind)->isEnabled()) << kind;
  // A second arming leaves the first marker where it is.
  match->ClickMagicWand();
  EXPECT_EQ(match->aperture(), marker);
  EXPECT_EQ(ChildrenShowing(match, "click_tool_aperture.png").size(), 1u);
  // It pulses for as long as it stands.
  frames(30);
  EXPECT_LT(marker->getOpacity(), 255);
  match->RecoverBtClickState();
  EXPECT_EQ(match->aperture(), nullptr);
  EXPECT_TRUE(ChildrenShowing(match, "click_tool_aperture.png").empty());
  for (int kind = 1; kind <= 3; ++kind) EXPECT_TRUE(match->toolButton(kind)->isEnabled()) << kind;
  EXPECT_EQ(match->HeldTools(), (std::vector<int>{1, 2, 3}));  // nothing was used
}

TEST_F(MatchTools, TheHammerIsUsedUpByAHitAndPutBackUnusedOffTheBoard) {
  BuildMatch(With(WithTools("{2,1}"), {{"invalid", Cells({Cell(8, 0)})}}));
  match->ClickHammer();
  Strike(Cell(8, 0));  // a hole: nothing to strike
  EXPECT_EQ(match->HeldTools(), std::vector<int>{2});
  EXPECT_EQ(match->aperture(), nullptr);
  EXPECT_EQ(HeldCount(), 1);
  EXPECT_EQ(CMatchData::Instance()->GetUseTool(), 0);

  const int steps = match->getIntStepForShow();
  const Played hit = Hammer(Cell(4, 4));
  EXPECT_TRUE(match->HeldTools().empty());
  EXPECT_EQ(match->aperture(), nullptr);
  EXPECT_EQ(HeldCount(), 0);
  EXPECT_EQ(match->getIntStepForShow(), steps);  // a tool move costs no step
  EXPECT_EQ(CMatchData::Instance()->GetUseTool(), 1);
  EXPECT_NE(std::find(hit.hooks.begin(), hit.hooks.end(), "tool 2"), hit.hooks.end());
}

TEST_F(MatchTools, TheWandIsUsedUpOnlyWhenItMakesASpecial) {
  // (4,4) holds a row clearer from the start; (6,6) a plain piece; (7,7) is snowy.
  BuildMatch(With(WithTools("{3,1}"), {{"effect", "{" + std::to_string(Cell(4, 4)) + ",2}"},
                                       {"snow", Cells({Cell(7, 7)})},
                                       {"snow_sum", "1"}}));
  struct Case {
    int cell;
    bool used;
  };
  for (const Case& c : {Case{Cell(4, 4), false}, Case{Cell(7, 7), false}, Case{Cell(6, 6), true}}) {
    SCOPED_TRACE(c.cell);
    match->ClickMagicWand();
    ASSERT_NE(match->aperture(), nullptr);
    match->MagicWandSwap(At(match, c.cell), DisplayColumnClearer);
    EXPECT_EQ(match->aperture(), nullptr);
    EXPECT_EQ(match->HeldTools().empty(), c.used);
    EXPECT_EQ(CMatchData::Instance()->GetUseTool(), c.used ? 1 : 0);
  }
  EXPECT_EQ(match->board().piece(Cell(6, 6)).mode, DisplayColumnClearer);
  EXPECT_EQ(HeldCount(), 0);
}

TEST_F(MatchTools, ConsumingAToolNotHeldChangesNothing) {
  BuildMatch(WithTools("{2,1}"));
  match->DeleteAndMoveTool(HandleRealignment);
  match->DeleteAndMoveTool(HandleMagicWand);
  EXPECT_EQ(match->HeldTools(), std::vector<int>{2});
  EXPECT_EQ(HeldCount(), 1);
  EXPECT_EQ(CMatchData::Instance()->GetUseTool(), 0);
  match->DeleteAndMoveTool(HandleHammer);
  match->DeleteAndMoveTool(HandleHammer);
  EXPECT_TRUE(match->HeldTools().empty());
  EXPECT_EQ(HeldCount(), 0);
}

TEST_F(MatchTools, ARealignmentThatLinesNothingUpIsNoMoveAndTheNextSwapCostsAStep) {
  // Four cells: three in the bottom row and one above its right end. A shuffle lines up three
  // 1s in the bottom row only when the 2 lands on top.
  std::vector<std::string> rows(7, "#########");
  rows.push_back("##1######");
  rows.push_back("112######");
  BuildMatch(With(Layout(rows, 10), {{"tool", "{1,1}"}}));
  const int settles = hooks.settles;
  srand48(1);  // a draw that keeps the 2 in the bottom row
  const Played shuffle = Play(match, [&] { ASSERT_TRUE(match->ClickRealignment()); });
  ASSERT_TRUE(shuffle.events.removed.empty()) << "the draw lined something up";
  EXPECT_EQ(hooks.settles, settles);  // nothing settled, so nothing is reported
  EXPECT_EQ(shuffle.stepsUsed, 0);
  EXPECT_EQ(CMatchData::Instance()->GetUseTool(), 1);
  const auto [from, to] = FindAnyMove();
  ASSERT_GE(from, 0);
  Tap(match, from);  // the realignment stays armed for one touch
  const Played swap = Swap(match, from, to);
  EXPECT_FALSE(swap.events.removed.empty());
  EXPECT_EQ(swap.stepsUsed, 1);
  EXPECT_EQ(CMatchData::Instance()->GetUseTool(), 0);  // an ordinary move again
}

TEST_F(MatchTools, TheMatchSceneArmsAToolOnlyOnAStillBoardAndCountsItWhenUsed) {
  PlayGame* play = PlayGame::create();
  ASSERT_NE(play, nullptr);
  scene->addChild(play);
  // The scene's own match layer gives way to the test's board.
  if (CAdMode* own = play->GetAdMode()) own->removeFromParentAndCleanup(true);
  BuildMatch(WithTools("{2,1},{3,1}"));
  ASSERT_EQ(g_ad_mode_play, match);
  // Moving: refused, nothing armed.
  Drag(match, Cell(1, 2), Cell(0, 2));
  frames(1);
  ASSERT_FALSE(match->IsCanClickTool());
  play->HandleMatchTool(HandleHammer);
  EXPECT_EQ(PlayData::shareData()->getOnSkill(), SkillNone);
  EXPECT_EQ(match->aperture(), nullptr);
  RunToStill(match);
  // Still: armed, the count is the tools held until one is used.
  play->HandleMatchTool(HandleHammer);
  EXPECT_EQ(PlayData::shareData()->getOnSkill(), SkillHammer);
  EXPECT_NE(match->aperture(), nullptr);
  EXPECT_EQ(HeldCount(), 2);
  Strike(Cell(4, 4));
  EXPECT_EQ(HeldCount(), 1);
  play->HandleMatchTool(static_cast<HandleToolEnum>(4));  // no such tool
  EXPECT_EQ(PlayData::shareData()->getOnSkill(), SkillNone);
}

}  // namespace
