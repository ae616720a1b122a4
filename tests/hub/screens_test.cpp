// The hub's own screens: the treasure leaderboard, the main interface's counters, dots and shop
// switch, and the push-message marquee.
#include <set>

#include "HubFixture.h"
#include "engine/automation/Dump.h"
#include "engine/ui/TableView.h"

namespace {

using hub_testing::HubTest;
using hub_testing::RankRow;

// The texts and frames shown in a subtree, in drawing order.
void Collect(const nlohmann::ordered_json& n, std::vector<std::string>& texts, std::vector<std::string>& frames) {
  // A dump entry is read only for the keys it carries, and a node's own text and frame go in
  // before those of its children, so the lists follow the depth-first walk.
  if (n.contains("text")) texts.push_back(n["text"].get<std::string>());
  if (n.contains("frame")) frames.push_back(n["frame"].get<std::string>());
  if (n.contains("children")) {
    for (const auto& c : n["children"]) Collect(c, texts, frames);
  }
}

// Both lookups compare whole strings, so a row that shows the score "300" does not pass for one
// that shows the place "3".
struct Shown {
  std::vector<std::string> texts, frames;
  bool has(const std::string& t) const { return std::find(texts.begin(), texts.end(), t) != texts.end(); }
  bool hasFrame(const std::string& f) const { return std::find(frames.begin(), frames.end(), f) != frames.end(); }
};

// A null node gives empty lists. Every has() on it is then false, which fails an EXPECT_TRUE but
// would satisfy an EXPECT_FALSE, so pair a negative check with a positive one on the same cell.
Shown ShownIn(const engine::Node* node) {
  Shown s;
  if (node) Collect(engine::dumpNode(node), s.texts, s.frames);
  return s;
}

// The accessors ask the hub afresh on each call, because a tab change takes the table away until
// the next answer. table() is null during that wait, and a pointer kept across it would be stale.
class LeaderboardTest : public HubTest {
 protected:
  CTreasureRank* board() const { return hub()->GetTreasureRank(); }
  engine::TableView* table() const { return board() ? board()->getTableView() : nullptr; }
  Shown cell(int idx) const { return ShownIn(table() ? table()->cellAtIndex(idx) : nullptr); }
  bool shown(engine::Label* l) const { return l && l->isVisible(); }
};

TEST_F(LeaderboardTest, TheGoldBoardListsTheRowsWithMedalsAndPlaces) {
  // The ranks 7, 9, 1, 2, 3 differ from the positions on purpose: Amber comes with rank 7 and must
  // still show place 1. The rows, rank and score are set before the hub starts, since the board
  // asks for them on the way to the main interface.
  rankRows = {RankRow(7, "Amber", 3000000000LL), RankRow(9, "Basil", 500), RankRow(1, "Cleo", 400),
              RankRow(2, "Dario", 300), RankRow(3, "Elske", 200)};
  myRank = 12;
  myScore = 4000000000LL;
  reachMainInterface();
  ASSERT_NE(table(), nullptr);
  EXPECT_EQ(table()->getNumberOfCells(), 5);
  const char* medals[] = {"t_r_champion.png", "t_r_second.png", "t_r_third.png"};
  for (int i = 0; i < 5; ++i) {
    Shown c = cell(i);
    EXPECT_TRUE(c.has(std::to_string(i + 1))) << i;  // the gold board's place is the position
    EXPECT_TRUE(c.hasFrame("t_r_cut_off.png"));
    // Medal m belongs to row m alone, so rows 3 and 4 must show none of the three.
    for (int m = 0; m < 3; ++m) EXPECT_EQ(c.hasFrame(medals[m]), m == i) << i << " " << medals[m];
  }
  EXPECT_TRUE(cell(0).has("Amber"));
  // 3000000000 is above 2147483647, so a narrowing to a signed 32-bit int would show -1294967296
  // here.
  EXPECT_TRUE(cell(0).has("3000000000"));  // beyond 32 bits, in full
  EXPECT_EQ(board()->getLabelMyRank()->getString(), "12");
  EXPECT_EQ(board()->getLabelMyNumb()->getString(), "4000000000");
  EXPECT_EQ(board()->getLabelNickname()->getString(), "Tester");
  EXPECT_TRUE(shown(board()->getLabelMyNumb()));
  EXPECT_FALSE(shown(board()->getLabelNotInRank()));
  EXPECT_FALSE(CStateMachine::Instance()->GetBeingLoadingSt());
}

TEST_F(LeaderboardTest, WithoutGoldThePlayerIsNotRankedOnTheGoldBoardOnly) {
  rankRows = {RankRow(1, "Amber", 900), RankRow(3, "Basil", 800)};
  myRank = 0;
  myScore = 0;
  reachMainInterface();
  EXPECT_TRUE(shown(board()->getLabelNotInRank()));
  // The expected words come from the hub's own dictionary, so a change of wording there does not
  // break the test.
  EXPECT_EQ(board()->getLabelNotInRank()->getString(),
            (*hub()->GetEliminateDict())["gold_experience_text"]["not_in_rank"].asString());
  for (engine::Label* l : {board()->getLabelMyRank(), board()->getLabelMyNumb(), board()->getLabelNickname()})
    EXPECT_FALSE(shown(l));

  // The experience board shows the player's line even at 0, and the host's own ranks.
  rankRows = {RankRow(3, "Basil", 800), RankRow(1, "Amber", 900)};
  // The new rows must be in place before this call, as it sends the request they answer. Rank 3
  // stays ahead of rank 1 below: this board neither sorts the rows nor numbers them by position.
  board()->StartExperienceRank();
  steps(3);
  EXPECT_FALSE(shown(board()->getLabelNotInRank()));
  EXPECT_TRUE(shown(board()->getLabelMyNumb()));
  EXPECT_EQ(board()->getLabelMyNumb()->getString(), "0");
  EXPECT_TRUE(cell(0).has("3"));
  EXPECT_TRUE(cell(1).has("1"));
  EXPECT_EQ(CTreasureRankData::Instance()->GetClickWhichSt(), ClickExperienceRank);
  EXPECT_TRUE(sent("GetRank(0)"));
}

TEST_F(LeaderboardTest, TheSelectedTabAgainAsksAgain) {
  rankRows = {RankRow(1, "Amber", 900)};
  myScore = 5;
  reachMainInterface();
  // The host goes silent only now, because the start itself needs its answers. The board is
  // thereby held in its waiting state: no table, the loading box up and the old rows cleared.
  answering = false;
  board()->StartGoldRank();
  EXPECT_EQ(table(), nullptr);
  EXPECT_TRUE(CStateMachine::Instance()->GetBeingLoadingSt());
  std::vector<_GoldRank> rows;
  CTreasureRankData::Instance()->GetGoldRankFromList(rows);
  EXPECT_TRUE(rows.empty());
  // One request came from the opening of the board and one from the repeated tab.
  EXPECT_EQ(sentOf({"GetRank"}).size(), 2u);
}

// One answer of the host: `ok` is its success flag and `total` the number of rows it announces.
struct EmptyAnswer {
  const char* name;
  int ok;
  int total;
};

// googletest finds this by its name and prints the case's name in a failure instead of the raw
// bytes.
void PrintTo(const EmptyAnswer& e, std::ostream* os) { *os << e.name; }

class EmptyAnswerTable : public LeaderboardTest, public testing::WithParamInterface<EmptyAnswer> {};

// An empty or failed answer still ends the loading box, and the board shows nobody.
TEST_P(EmptyAnswerTable, TheBoardShowsItsEmptyForm) {
  reachMainInterface();
  answering = false;
  board()->StartGoldRank();
  const EmptyAnswer e = GetParam();
  // An answer arrives as one call per row, and an empty one still takes a call. "no_rows" makes
  // one call with index 0 of 0, "failed" makes two, 1 of 2 and 2 of 2, with ok 0. Each carries a
  // row "X" that must not reach the table.
  for (int i = 1; i <= std::max(1, e.total); ++i) GetGoldRankResult(RankRow(i, "X", 10), e.ok, 3, 10, e.total ? i : 0, e.total);
  step();
  EXPECT_FALSE(CStateMachine::Instance()->GetBeingLoadingSt());
  ASSERT_NE(table(), nullptr);
  EXPECT_EQ(table()->getNumberOfCells(), 0);
  EXPECT_TRUE(shown(board()->getLabelNotInRank()));
}

INSTANTIATE_TEST_SUITE_P(Answers, EmptyAnswerTable,
                         testing::Values(EmptyAnswer{"no_rows", 1, 0}, EmptyAnswer{"failed", 0, 2}));

// An answer left over from before the board opened is not taken for its own request.
TEST_F(LeaderboardTest, TheBoardShowsTheAnswerToItsOwnRequest) {
  GetGoldRankResult(RankRow(1, "Early", 77), 1, 4, 99, 1, 1);
  // The success flag is already up before the hub exists. Without this check the test could pass
  // with no stale answer to ignore.
  EXPECT_TRUE(CTreasureRankData::Instance()->GetGoldRankSuccess());
  rankRows = {RankRow(1, "Fresh", 5)};
  reachMainInterface();
  ASSERT_NE(table(), nullptr);
  EXPECT_EQ(table()->getNumberOfCells(), 1);
  EXPECT_TRUE(cell(0).has("Fresh"));
  EXPECT_FALSE(cell(0).has("Early"));
}

// Only the end of the slide is checked: x is 0 and y is 0.075 of the 960 point height, which is
// 72.
TEST_F(LeaderboardTest, ItSlidesInFromTheLeftAndSettles) {
  reachMainInterface();
  EXPECT_FLOAT_EQ(board()->getPositionX(), 0);
  EXPECT_FLOAT_EQ(board()->getPositionY(), 0.075f * 960);
  EXPECT_TRUE(CStateMachine::Instance()->GetOpenUiFinish());
}

// ---- Main interface

TEST_F(HubTest, TheCountersShowTheWalletInFull) {
  wallet.totalscore = 9876543210LL;
  wallet.mnDiamonds = 77;
  reachMainInterface();
  EXPECT_EQ(mainInterface()->getLabelGold()->getString(), "9876543210");
  EXPECT_EQ(mainInterface()->getLabelGem()->getString(), "77");
  _QZPlayerScoreInfo w = wallet;
  w.totalscore = 5;
  w.mnDiamonds = 6;
  // A wallet that arrives later changes both labels within the call, with no frame stepped in
  // between.
  GetQZPlayerScoreInfo(w);
  EXPECT_EQ(mainInterface()->getLabelGold()->getString(), "5");
  EXPECT_EQ(mainInterface()->getLabelGem()->getString(), "6");
  // The second argument becomes the gem count itself; it is not added to the 6 shown before.
  GetExchangeFareResult(1, 12345678901LL);
  EXPECT_EQ(mainInterface()->getLabelGem()->getString(), "12345678901");
}

TEST_F(HubTest, TheMailDotsFollowTheUnreadCount) {
  reachMainInterface();
  CMainInterface* ui = mainInterface();
  auto dots = [&] { return std::make_pair(ui->getSpriteRedTag()->isVisible(), ui->getSpriteRedTagSelect()->isVisible()); };
  EXPECT_EQ(dots(), std::make_pair(false, false));  // the start's answer was (1, 0)
  RequestNotReadEmailResult(1, 3);
  EXPECT_EQ(dots(), std::make_pair(true, true));
  // A first argument of 0 hides both dots even though the count is still 3.
  RequestNotReadEmailResult(0, 3);
  EXPECT_EQ(dots(), std::make_pair(false, false));
}

// settingsX is a fraction of the 540 point width: 0.472 puts the settings button at 254.88, and
// 0.655 at 353.7 when the shop button is there.
struct ShopCase {
  int switchValue;
  bool shopButton;
  float settingsX;
};

class ShopSwitch : public HubTest, public testing::WithParamInterface<ShopCase> {};

TEST_P(ShopSwitch, PlacesTheShopAndSettingsButtons) {
  const ShopCase c = GetParam();
  // The switch has to be set before the main interface is built, as the buttons are looked up
  // straight afterwards.
  CPlayerData::Instance()->SetIsKoShop(c.switchValue);
  startHub();
  hub()->AddMainInterface();
  bool shop = false;
  // No expected position is negative, so -1 makes a missing settings button fail the check.
  float settingsX = -1;
  // The walk calls itself, which needs a named std::function. The cast comes before the tags
  // because tag numbers are reused by other kinds of node.
  std::function<void(engine::Node*)> find = [&](engine::Node* n) {
    if (dynamic_cast<engine::MenuItem*>(n)) {
      if (n->getTag() == MainTagExchangeShop) shop = true;
      if (n->getTag() == MainTagSettings) settingsX = n->getPositionX();
    }
    for (engine::Node* child : n->getChildren()) find(child);
  };
  find(mainInterface());
  EXPECT_EQ(shop, c.shopButton);
  EXPECT_NEAR(settingsX, c.settingsX * 540, 1e-3);
}

// Only the value 1 brings the shop button; 2 behaves like 0.
INSTANTIATE_TEST_SUITE_P(Switch, ShopSwitch,
                         testing::Values(ShopCase{0, false, 0.472f}, ShopCase{1, true, 0.655f},
                                         ShopCase{2, false, 0.472f}));

TEST_F(HubTest, TheMainInterfaceHoldsTheOnScreenFlagWhileItIsUp) {
  reachMainInterface();
  EXPECT_TRUE(CStateMachine::Instance()->IsMainInterface());
  EXPECT_EQ(g_pMainInterface, mainInterface());
  // The level road holds it too: the flag stays while either is on screen.
  hub()->UiInteraction(StartTagSliderRoad);
  steps(60);
  ASSERT_NE(hub()->GetSliderRoad(), nullptr);
  // The main interface is still up beside the road, so removing it first leaves the road as the
  // one holder, and the flag falls with the road's deletion.
  mainInterface()->removeFromParent();
  EXPECT_TRUE(CStateMachine::Instance()->IsMainInterface());
  hub()->DeleteSliderRoad();
  EXPECT_FALSE(CStateMachine::Instance()->IsMainInterface());
}

// ---- Marquee

class MarqueeTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    startHub();
  }
  // The moving text is the child with tag 2 of the clipping node. The result is null while no
  // banner is up.
  engine::Node* label() const {
    engine::ClippingNode* clip = hub()->getClippingPushMessage();
    return clip ? clip->getChildByTag(2) : nullptr;
  }
  // This is a reference to the player data's own map, so a text written here is what the hub
  // reads.
  std::map<int, std::string>& texts() { return CPlayerData::Instance()->GetPushMessageMap(); }
};

TEST_F(MarqueeTest, NothingWithoutATextUnderIndexZero) {
  texts()[1] = "Only the second";
  hub()->AddPushMessage();
  EXPECT_EQ(hub()->getNodePushMessage(), nullptr);
  EXPECT_FALSE(hub()->IsPushMessageRunning());
  // 61 * 60 frames are 61 seconds at 60 frames a second, past the minute at which a next banner
  // would be due.
  steps(61 * 60);
  EXPECT_EQ(hub()->getNodePushMessage(), nullptr);
}

TEST_F(MarqueeTest, ATextScrollsThreeTimesTwoPointsAFrameThenGoes) {
  answering = false;
  texts()[0] = "Double gold this weekend for every level you pass, twice over!";
  hub()->AddPushMessage();
  ASSERT_NE(label(), nullptr);
  EXPECT_NE(hub()->getNodePushMessage()->getLocalZOrder(), 0);
  const float width = label()->getContentSize().width;
  EXPECT_GT(width, 496);  // wider than the window
  // The position is the text's centre, so its left edge starts exactly at the right edge of the
  // 496 point window.
  EXPECT_FLOAT_EQ(label()->getPositionX(), 496 + width / 2);
  step();
  EXPECT_FLOAT_EQ(label()->getPositionX(), 496 + width / 2 - 2);
  // A pass ends when its right edge has left the window's left edge.
  const int framesPerPass = static_cast<int>(std::floor((496 + width) / 2)) + 1;
  // For a width of 600 the way is 1096 points: after 548 frames the right edge is at 0, and frame
  // 549 takes it past and puts the text back at its start. One frame was already stepped above,
  // hence the -1.
  steps(framesPerPass - 1);
  EXPECT_FLOAT_EQ(label()->getPositionX(), 496 + width / 2);
  EXPECT_TRUE(hub()->IsPushMessageRunning());
  steps(2 * framesPerPass);
  EXPECT_EQ(hub()->getNodePushMessage(), nullptr);
  EXPECT_FALSE(hub()->IsPushMessageRunning());
}

TEST_F(MarqueeTest, ANewBannerEveryMinuteFromThreeIndices) {
  answering = false;
  texts()[0] = "zero";
  texts()[1] = "one";
  hub()->AddPushMessage();
  std::set<std::string> seen;
  for (int minute = 0; minute < 30; ++minute) {
    steps(60 * 60);
    // A short text is through its three passes long before 3600 frames: at a width of 60 they take
    // 3 * 279 = 837. The label found here is therefore a new banner.
    auto* l = dynamic_cast<engine::Label*>(label());
    ASSERT_NE(l, nullptr) << minute;
    seen.insert(l->getString());
  }
  // The third index has no text and still gets a banner, which is where the empty string comes
  // from.
  EXPECT_EQ(seen, (std::set<std::string>{"zero", "one", ""}));
}

}  // namespace
