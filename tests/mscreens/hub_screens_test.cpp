// The hub's match screens: the room list, the sign-up dialog, today's matches, a match's
// ranking, the zone details, the match areas and the congratulation panel, driven through the
// hub's callbacks and the game-server client on a fake transport.
#include <gtest/gtest.h>

#include "mscreens/MatchRows.h"

#include "app/GameScene.h"
#include "data/RoadData.h"
#include "engine/ui/EditBox.h"
#include "mscreens/MatchScreensFixture.h"
#include "online/Congratulation.h"
#include "online/Match.h"
#include "online/MatchArea.h"
#include "online/TodayMatchInfo.h"
#include "online/TodayMatchRank.h"
#include "online/ZoneDetalInfo.h"
#include "ui/Loading.h"
#include "ui/Prompt.h"
#include "data/SingleData.h"
#include "ui/UIEditBoxTest.h"

namespace {

using namespace mscreens_testing;
using online_testing::StringsBytes;

// ---------------------------------------------------------------------------------------------
// Room list

class RoomList : public MatchScreensTest {
 protected:
  // Stores the rooms before asking for the sub-screen, because the hub's call takes a tag and no
  // rooms. The 70 steps outlast the slide, so callers start from a list at rest at x 0. A list
  // that did not open comes back as null, which the callers assert on.
  CMatch* OpenList(const std::vector<_QZRoom>& rooms) {
    CMatchData::Instance()->SetSecondRoomInfoToList(rooms);
    hub()->UiInteraction(StartTagMatchRoom);
    steps(70);
    return hub()->GetMatch();
  }
  // The button tags of the cells, top first.
  static std::vector<int> CellTags(CMatch* list) {
    std::vector<int> tags;
    for (ssize_t i = 0; i < list->getMainTableView()->getNumberOfCells(); ++i) {
      for (int t : ItemTags(list->getMainTableView()->cellAtIndex(i))) tags.push_back(t);
    }
    return tags;
  }
};

// The rooms go in as 305, 210, 250 and the cells must come out as 210, 250, 305, so the order
// follows the key and not the order of arrival. With two rooms under key 120 there are still two
// cells, but both carry tag 120 and both show the first room's name.
TEST_F(RoomList, RoomsInKeyOrderAndDuplicatesShowTheFirst) {
  CMatch* list = OpenList({Room("Three hundred five", 305, 1), Room("Two ten", 210, 2), Room("Two fifty", 250, 3)});
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(g_pMatch, list);
  EXPECT_EQ(CellTags(list), (std::vector<int>{210, 250, 305}));
  EXPECT_NE(LabelWith(list->getMainTableView()->cellAtIndex(0), "Two ten"), nullptr);

  // Leaving for another sub-screen takes the first list away, so the next OpenList builds a new
  // one from the new rooms.
  hub()->UiInteraction(StartTagTreasureRank);
  steps(70);
  list = OpenList({Room("First", 120, 1), Room("Second", 120, 2)});
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(CellTags(list), (std::vector<int>{120, 120}));
  for (ssize_t i = 0; i < 2; ++i) {
    EXPECT_NE(LabelWith(list->getMainTableView()->cellAtIndex(i), "First"), nullptr) << i;
    EXPECT_EQ(LabelWith(list->getMainTableView()->cellAtIndex(i), "Second"), nullptr) << i;
  }
}

// The direction depends on where the hub goes next: towards the level road the list leaves to the
// left (x below -100 after 15 steps), towards the treasure ranking to the right (x above 100).
// Multiplying x by the case's side lets one comparison serve both.
TEST_F(RoomList, SlidesOutTowardsTheNextSubScreenAndIsRemoved) {
  struct Case {
    AllUiStartTag next;
    float side;  // the sign of x while it slides out
  };
  for (const Case& c : {Case{StartTagSliderRoad, -1}, Case{StartTagTreasureRank, 1}}) {
    CMatch* list = OpenList({Room("Newcomer", 1, 6001)});
    ASSERT_NE(list, nullptr);
    EXPECT_FLOAT_EQ(list->getPositionX(), 0);
    // The hub drops the list during the slide, and the test still asks for its parent afterwards,
    // so it needs a reference of its own.
    engine::RefPtr<CMatch> keep(list);
    hub()->UiInteraction(c.next);
    // 15 steps land in the middle of the slide, with the closing flag set and the node still
    // moving; 30 more carry it past the end, where parent and hub pointer are both gone.
    steps(15);
    EXPECT_TRUE(list->getCloseUiEffectTag());
    EXPECT_GT(list->getPositionX() * c.side, 100) << c.next;
    steps(30);
    EXPECT_EQ(list->getParent(), nullptr) << "the owner removed it at the end of its slide";
    EXPECT_EQ(hub()->GetMatch(), nullptr);
    if (c.next == StartTagSliderRoad) {
      // Back from the level road, once it has come in, the list comes in from the left.
      steps(60);
      hub()->UiInteraction(StartTagMatchRoom);
      // Ten steps leave the list on its way in, so a negative x shows the side it comes from. Once
      // it had settled, x would be 0 and tell nothing.
      steps(10);
      ASSERT_NE(hub()->GetMatch(), nullptr);
      EXPECT_LT(hub()->GetMatch()->getPositionX(), 0);
      steps(70);
      // Ends this case away from the room list, so that the next OpenList starts from the same
      // state as the first.
      hub()->UiInteraction(StartTagTreasureRank);
      steps(70);
    }
  }
}

// The button's tag is the room's key. Both state values are set to 0 first, so that after tag -4
// they prove nothing was written. Tag 1 then finds the room with key 1, sets both values to 1 and
// connects to that room's port, 6001, with the loading box up.
TEST_F(RoomList, ARoomButtonConnectsItsRoomANegativeKeyDoesNothing) {
  CMatchData::Instance()->SetSecondRoomInfoToList(std::vector<_QZRoom>{Room("Newcomer", 1, 6001)});
  CStateMachine::Instance()->SetMatchEnterModel(0);
  CPlayerData::Instance()->SetModuelTag(0);
  hub()->MatchCallback(button(-4));
  EXPECT_EQ(CStateMachine::Instance()->GetMatchEnterModel(), 0);
  EXPECT_EQ(CPlayerData::Instance()->GetModuelTag(), 0);
  EXPECT_TRUE(link.connects.empty());

  hub()->MatchCallback(button(1));
  EXPECT_EQ(CStateMachine::Instance()->GetMatchEnterModel(), 1);
  EXPECT_EQ(CPlayerData::Instance()->GetModuelTag(), 1);
  ASSERT_EQ(link.connects.size(), 1u);
  EXPECT_EQ(link.connects[0].port, 6001);
  EXPECT_TRUE(loading()) << "connect_server";
}

// ---------------------------------------------------------------------------------------------
// Sign-up dialog

class SignUpDialog : public MatchScreensTest {};

// Checks what a login reply leaves behind: the hub's dialog, the global sign_up pointing to the
// same object, the sign-up flag, the mask, and no loading box. The texts mix figures from the
// login with lines from the match texts. Tags 0 to 5 must each occur once, since SignUpCallback
// tells the buttons apart by tag.
TEST_F(SignUpDialog, LoginReplyOpensItFilledAndFlagged) {
  CSignUp* dialog = OpenSignUp(Login());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(sign_up, dialog);
  EXPECT_TRUE(CStateMachine::Instance()->GetSignupSt());
  EXPECT_FALSE(loading());
  EXPECT_NE(hub()->GetMaskLayer(), nullptr);
  for (const char* t : {"Entry fee: 100 gold", "Prize settlements: 4", "You can buy 5 challenges", "Cup", "one",
                        "four", "block", "How many challenges?"}) {
    EXPECT_NE(LabelWith(dialog, t), nullptr) << t << " in " << testing::PrintToString(TextsUnder(dialog));
  }
  for (int tag = 0; tag <= 5; ++tag) EXPECT_EQ(ItemsTagged(dialog, tag).size(), 1u) << tag;
  EXPECT_EQ(CMatchData::Instance()->GetChallangeTimes(), 1) << "the box starts at 1";
  EXPECT_FLOAT_EQ(dialog->getScale(), 1.0f) << "the pop has ended";
}

// Type 1 is paid in gold; types 2 and 3 share the ticket wording; 0 and the unknown 7 give no fee
// label at all, so getLabelEntryFee returns null for them and SetEntryFee has to cope with that.
TEST_F(SignUpDialog, FeeLineByFeeType) {
  struct Case {
    int feeType;
    const char* line;  // null: none
  };
  for (const Case& c : {Case{1, "Entry fee: 100 gold"}, Case{2, "Entry fee: 5 Gold ticket"},
                        Case{3, "Entry fee: 5 Gold ticket"}, Case{0, nullptr}, Case{7, nullptr}}) {
    CSignUp* dialog = OpenSignUp(Login(c.feeType));
    ASSERT_NE(dialog, nullptr) << c.feeType;
    if (c.line) {
      ASSERT_NE(dialog->getLabelEntryFee(), nullptr) << c.feeType;
      EXPECT_EQ(dialog->getLabelEntryFee()->getString(), c.line);
      // The fee is per challenge: with type 1, three challenges turn 100 gold into 300.
      dialog->SetEntryFee(3);
      EXPECT_NE(dialog->getLabelEntryFee()->getString(), c.line) << "rewritten for three";
    } else {
      EXPECT_EQ(dialog->getLabelEntryFee(), nullptr) << c.feeType;
      dialog->SetEntryFee(3);  // nothing to rewrite
      EXPECT_EQ(LabelWith(dialog, "Entry fee: 300 gold"), nullptr);
    }
    // The dialog has to be closed and shrunk away before the next case, because a login reply
    // keeps a dialog that is already open and its old fee line would stay.
    hub()->SignUpCallback(button(SignUpTagClose));
    steps(20);
    link.connects.clear();
  }
}

// Plus gives the typed number plus one, but no more than can be bought; minus gives one less, but
// no less than 1. So "9" of 5 becomes 5 on plus and 8 on minus, as minus does not apply the upper
// limit. With nothing to buy, plus on "3" falls to 0 while minus gives 2.
TEST_F(SignUpDialog, PlusAndMinusFollowTheBoxAndTheFee) {
  struct Case {
    const char* typed;
    int canBuy;
    int afterPlus;
    int afterMinus;
  };
  const Case cases[] = {{"1", 5, 2, 1}, {"5", 5, 5, 4}, {"9", 5, 5, 8}, {"0", 5, 1, 1}, {"1", 0, 0, 1}, {"3", 0, 0, 2}};
  for (const Case& c : cases) {
    CSignUp* dialog = OpenSignUp(Login(1, c.canBuy));
    ASSERT_NE(dialog, nullptr);
    engine::EditBox* box = dialog->GetInput()->GetSignupBox();
    box->setText(c.typed);
    // Both buttons start from the text in the box, and the result must reach three places: the
    // box, the count in CMatchData and the fee line. For "1" of 5 these read 2, 2 and 200 gold.
    hub()->SignUpCallback(button(SignUpTagPlus));
    EXPECT_EQ(box->getText(), std::to_string(c.afterPlus)) << c.typed << " of " << c.canBuy;
    EXPECT_EQ(CMatchData::Instance()->GetChallangeTimes(), c.afterPlus);
    EXPECT_EQ(dialog->getLabelEntryFee()->getString(), "Entry fee: " + std::to_string(100 * c.afterPlus) + " gold");
    // Typed again so that minus works from the case's number and not from what plus left in the
    // box.
    box->setText(c.typed);
    hub()->SignUpCallback(button(SignUpTagMinus));
    EXPECT_EQ(box->getText(), std::to_string(c.afterMinus)) << c.typed;
    EXPECT_EQ(dialog->GetChallangeTimes(), c.afterMinus);
    hub()->SignUpCallback(button(SignUpTagClose));
    steps(20);
  }
}

// Calls the box's change handler directly, as an edit would. The text "4" must reach both the
// shared count and the dialog's fee line, here 4 times 100 gold.
TEST_F(SignUpDialog, TypingRefreshesTheFee) {
  CSignUp* dialog = OpenSignUp(Login());
  ASSERT_NE(dialog, nullptr);
  engine::EditBox* box = dialog->GetInput()->GetSignupBox();
  dialog->GetInput()->editBoxTextChanged(box, "4");
  EXPECT_EQ(CMatchData::Instance()->GetChallangeTimes(), 4);
  EXPECT_EQ(dialog->getLabelEntryFee()->getString(), "Entry fee: 400 gold");
}

// The button goes by the count in CMatchData, which the test sets there without touching the box.
// With 3 to buy there are three outcomes: 0 does nothing at all, 4 raises a prompt and sends
// nothing, 3 is sent.
TEST_F(SignUpDialog, TheButtonSendsOnlyAPurchasableCountAboveZero) {
  CSignUp* dialog = OpenSignUp(Login(1, 3));
  ASSERT_NE(dialog, nullptr);
  CMatchData* match = CMatchData::Instance();

  match->SetChallangeTimes(0);
  hub()->SignUpCallback(button(SignUpTagSignUp));
  EXPECT_TRUE(sentIds().empty());
  EXPECT_EQ(hub()->GetPrompt(), nullptr) << "not even a prompt";
  EXPECT_FALSE(loading());

  match->SetChallangeTimes(4);
  hub()->SignUpCallback(button(SignUpTagSignUp));
  EXPECT_TRUE(sentIds().empty());
  ASSERT_NE(hub()->GetPrompt(), nullptr);
  EXPECT_NE(LabelWith(hub()->GetPrompt(), "You can sign up for at most 3 matches."), nullptr);
  // Answering the prompt leaves the box and the stored count at the maximum, 3, so the next press
  // of the sign-up button goes through without further typing.
  hub()->PromptCallback(button(28));
  EXPECT_EQ(dialog->GetInput()->GetSignupBox()->getText(), "3");
  EXPECT_EQ(match->GetChallangeTimes(), 3);

  hub()->SignUpCallback(button(SignUpTagSignUp));
  EXPECT_EQ(sentIds(), (std::vector<int>{143}));
  EXPECT_EQ(link.sent.back().bytes.back(), 3) << "the chosen count goes last";
  EXPECT_TRUE(loading()) << "get_signup_info";
  EXPECT_EQ(hub()->GetSignUp(), dialog) << "the dialog waits under the loading box";
}

// The dialog's two information buttons send 152 and 156, in the order pressed, and put up the
// loading box while the reply is awaited.
TEST_F(SignUpDialog, TodaysMatchesAndZoneDetailsAskTheServer) {
  ASSERT_NE(OpenSignUp(Login()), nullptr);
  hub()->SignUpCallback(button(SignUpTagTodayMatches));
  EXPECT_TRUE(loading());
  // Takes the first loading box down, so that the next check can only be met by the box of the
  // second request.
  hub()->EndBeingLoading();
  hub()->SignUpCallback(button(SignUpTagZoneDetails));
  EXPECT_TRUE(loading());
  EXPECT_EQ(sentIds(), (std::vector<int>{152, 156}));
}

// Closing has two stages. At once the hub forgets the dialog, the mask goes and the connection is
// shut down, exactly once. Only after the shrinking effect does the node leave its parent; by then
// the sign-up flag, the global sign_up and the link that passes typed numbers to the fee line are
// cleared too.
TEST_F(SignUpDialog, CloseDropsTheConnectionAndForgetsTheDialog) {
  CSignUp* dialog = OpenSignUp(Login());
  ASSERT_NE(dialog, nullptr);
  // Keeps the dialog alive past its removal, as its parent is read afterwards.
  engine::RefPtr<CSignUp> keep(dialog);
  hub()->SignUpCallback(button(SignUpTagClose));
  EXPECT_EQ(hub()->GetSignUp(), nullptr);
  EXPECT_EQ(hub()->GetMaskLayer(), nullptr);
  EXPECT_EQ(link.shutdowns.size(), 1u);
  EXPECT_FALSE(CGameServer::Instance()->IsConnected());
  steps(20);
  EXPECT_EQ(dialog->getParent(), nullptr) << "it shrank away";
  EXPECT_FALSE(CStateMachine::Instance()->GetSignupSt());
  EXPECT_EQ(sign_up, nullptr);
  EXPECT_FALSE(GetUiLinks().signUp.SetEntryFee) << "typing reaches no dialog";
}

// Calls AddSignUp directly with no login reply behind it, so the fee type and both counts are
// still at their defaults. The dialog must open all the same, with zeros in its count lines.
TEST_F(SignUpDialog, WithoutMatchTextsNoTitleNorPrizeLines) {
  CMatchData::Instance()->ClearMatchInfoList();
  hub()->AddSignUp();
  CSignUp* dialog = hub()->GetSignUp();
  ASSERT_NE(dialog, nullptr);
  // The caption, the two count lines and the box's number only (no fee type: no fee line).
  const std::vector<std::string> shown = {"How many challenges?", "Prize settlements: 0", "You can buy 0 challenges",
                                          "1"};
  const std::vector<std::string> texts = TextsUnder(dialog);
  // Compares the number of texts as well as their content: a title or prize line that appeared
  // would be one text too many. The order of the nodes does not matter.
  EXPECT_EQ(texts.size(), shown.size()) << testing::PrintToString(texts);
  for (const std::string& t : texts) {
    EXPECT_NE(std::find(shown.begin(), shown.end(), t), shown.end()) << t;
  }
}

// AddSignUp with a dialog already open must neither replace nor stack it. The pointer check shows
// the first one is kept, and counting the hub's children of that type shows no second one lies
// beside it.
TEST_F(SignUpDialog, ASecondLoginReplyKeepsTheOpenDialog) {
  CSignUp* dialog = OpenSignUp(Login());
  hub()->AddSignUp();
  EXPECT_EQ(hub()->GetSignUp(), dialog);
  int dialogs = 0;
  for (engine::Node* c : hub()->getChildren()) dialogs += dynamic_cast<CSignUp*>(c) != nullptr;
  EXPECT_EQ(dialogs, 1);
}

// ---------------------------------------------------------------------------------------------
// Today's matches, the match ranking, the zone details

class Boards : public MatchScreensTest {
 protected:
  // These boards open over the sign-up dialog, so it comes first. The login also leaves the client
  // connected, which the requests for rankings need. A failed assertion here makes the test
  // framework skip the test's body.
  void SetUp() override {
    MatchScreensTest::SetUp();
    ASSERT_NE(OpenSignUp(Login()), nullptr);
  }
  // The hub's call takes no rows: the board reads them from CMatchData, so they must be stored
  // first. The 20 steps let the opening effect end.
  CTodayMatchInfo* OpenToday(const std::vector<_HisRecord>& rows) {
    CMatchData::Instance()->SetHisRecordToList(rows);
    hub()->AddTodayMatchInfo();
    steps(20);
    return hub()->GetTodayMatchInfo();
  }
  // Works as OpenToday does, and does not need today's board underneath.
  CTodayMatchRank* OpenRanking(const std::vector<_DetailRank>& rows) {
    CMatchData::Instance()->SetDetailRankToList(rows);
    hub()->AddTodayMatchRank();
    steps(20);
    return hub()->GetTodayMatchRank();
  }
  // The rank number of a rank header: the board's own number above its panel.
  static std::string HeaderRank(engine::Node* board) {
    // Looks at direct children only, so the place numbers and scores inside the table's cells are
    // not mistaken for the header.
    for (engine::Node* c : board->getChildren()) {
      auto* l = dynamic_cast<engine::Label*>(c);
      // The test for an empty string is needed because all_of is true of an empty range: without
      // it an empty label at this height would be returned as the rank.
      if (!l || c->getLocalZOrder() != 3 || l->getString().empty()) continue;
      const std::string& t = l->getString();
      if (std::all_of(t.begin(), t.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) return t;
    }
    return "(none)";
  }
};

// The first four characters of the time are cut off: "2026-01-01 09:00" shows as "-01-01 09:00",
// and "2026" leaves nothing to show. The finished flag picks between "Finished" and "Running". A
// detail button's tag is its row's index, which TodayMatchInfoCallback uses to find the record
// again.
TEST_F(Boards, TodaysRowsAndTheirDetailButtons) {
  CTodayMatchInfo* board = OpenToday({History(71, "2026-01-01 09:00", 3, true, 40), History(72, "2026", 4, false, 12)});
  ASSERT_NE(board, nullptr);
  engine::TableView* table = board->GetTableView();
  ASSERT_EQ(table->getNumberOfCells(), 2);
  engine::Node* first = table->cellAtIndex(0);
  for (const char* t : {"-01-01 09:00", "Zone 3", "40", "Finished"}) EXPECT_NE(LabelWith(first, t), nullptr) << t;
  engine::Node* second = table->cellAtIndex(1);
  for (const char* t : {"Zone 4", "12", "Running"}) EXPECT_NE(LabelWith(second, t), nullptr) << t;
  EXPECT_EQ(LabelWith(second, "2026"), nullptr);
  EXPECT_EQ(ItemTags(first), (std::vector<int>{0}));
  EXPECT_EQ(ItemTags(second), (std::vector<int>{1}));
  EXPECT_EQ(ItemsTagged(board, 1000).size(), 1u) << "the close";

  // Past index 999 a row has no button: 1000 and 1001 are the close.
  std::vector<_HisRecord> many(1002, History(1, "2026-01-01", 1, false, 1));
  // The rows are replaced behind the open board, and its cell builder is then asked for single
  // rows, with no need to scroll there. Row 999 is the last with a button.
  CMatchData::Instance()->SetHisRecordToList(many);
  engine::TableViewCell* late = board->tableCellAtIndex(table, 1000);
  EXPECT_TRUE(ItemTags(late).empty());
  EXPECT_EQ(ItemTags(board->tableCellAtIndex(table, 999)), (std::vector<int>{999}));
}

// The tag picks the row, and the row supplies both the id sent with 153 and the finished flag kept
// for the ranking. Row 1 has id 88 and is finished; row 0 is not, so pressing it must also switch
// the flag back.
TEST_F(Boards, ARowAsksForItsRankingAndTheBoardStays) {
  CTodayMatchInfo* board = OpenToday({History(71, "2026-01-01", 3, false, 40), History(88, "2026-01-02", 3, true, 9)});
  ASSERT_NE(board, nullptr);
  hub()->TodayMatchInfoCallback(button(1));
  EXPECT_TRUE(CMatchData::Instance()->IsFinishMatchForZone());
  ASSERT_EQ(sentIds(), (std::vector<int>{153}));
  // 88 fits into one byte, so the last byte of the message is enough to recognise the id.
  EXPECT_EQ(link.sent.back().bytes.back(), 88);
  hub()->TodayMatchInfoCallback(button(0));
  EXPECT_FALSE(CMatchData::Instance()->IsFinishMatchForZone());
  EXPECT_EQ(hub()->GetTodayMatchInfo(), board);

  // The board is still open while its rows are gone, so even tag 0 now points past the end of the
  // list. Neither it nor 5 may send; the count stays at the two requests made before.
  CMatchData::Instance()->ClearHisRecordList();
  hub()->TodayMatchInfoCallback(button(0));
  hub()->TodayMatchInfoCallback(button(5));
  EXPECT_EQ(sentIds().size(), 2u) << "nothing for a row that is not there";
}

// The player's row is found by nickname. "Cyd" on place 2 must not match "Cy", and of the two rows
// named "Cy" the first counts, which gives rank 3 and score 700 rather than 4 and 600.
TEST_F(Boards, RankingShowsMyRankAndClosingLeavesTodayWithoutMask) {
  ASSERT_NE(OpenToday({History(71, "2026-01-01", 3, false, 40)}), nullptr);
  CPlayerData::Instance()->SetQZRegistLoginRes([] {
    _QZRegistLoginRes r;
    CopyFixedText(r.nickname, "Cy");
    return r;
  }());
  CTodayMatchRank* ranking = OpenRanking({Detail(1, "Ann", 900), Detail(2, "Cyd", 800), Detail(3, "Cy", 700),
                                          Detail(4, "Cy", 600), Detail(5, "Di", 500)});
  ASSERT_NE(ranking, nullptr);
  EXPECT_EQ(HeaderRank(ranking), "3");
  int rank = 0, score = 0;
  ranking->GetMyRankAndScore(rank, score);
  EXPECT_EQ(score, 700);
  engine::TableView* table = ranking->GetTableView();
  for (ssize_t i = 0; i < 5; ++i) {
    engine::Node* cell = table->cellAtIndex(i);
    ASSERT_NE(cell, nullptr) << i;
    EXPECT_NE(LabelWith(cell, std::to_string(i + 1)), nullptr) << "the place on every row";
    // The medal pictures belong to the first three rows; rows 3 and 4 must have none of the three.
    // The place number is written on the medal rows too.
    EXPECT_EQ(HasFrame(cell, "t_r_champion.png") || HasFrame(cell, "t_r_second.png") || HasFrame(cell, "t_r_third.png"),
              i < 3)
        << i;
  }
  EXPECT_NE(LabelWith(table->cellAtIndex(0), "900"), nullptr);

  // The test reads the ranking's parent after the hub has let it go, so it holds a reference.
  engine::RefPtr<CTodayMatchRank> keep(ranking);
  hub()->TodayMatchRankCallback(button(0));
  steps(20);
  EXPECT_EQ(ranking->getParent(), nullptr);
  EXPECT_EQ(hub()->GetTodayMatchRank(), nullptr);
  EXPECT_NE(hub()->GetTodayMatchInfo(), nullptr);
  EXPECT_EQ(hub()->GetMaskLayer(), nullptr) << "the one mask went with the ranking";
}

// With no row for the player's nickname the header shows 0; it is neither left out nor filled from
// the first row.
TEST_F(Boards, RankingWithoutMyNicknameReadsZero) {
  CTodayMatchRank* ranking = OpenRanking({Detail(1, "Ann", 900)});
  ASSERT_NE(ranking, nullptr);
  EXPECT_EQ(HeaderRank(ranking), "0");
}

// Goes the whole way from the network: the message is delivered to the client, one step handles it
// and the rest let the board open. The title and the prize line are not in the message, so the
// board adds them itself.
TEST_F(Boards, ZoneDetailsShowTheServersLines) {
  link.Deliver(StringsBytes(156, {"Zone 3: spring", "Prizes nightly"}), server());
  step();
  steps(20);
  CZoneDetalInfo* board = hub()->GetZoneDetailInfo();
  ASSERT_NE(board, nullptr);
  for (const char* t : {"Zone Details", "Zone 3: spring", "Prizes nightly", "Prize for the top players"}) {
    EXPECT_NE(LabelWith(board, t), nullptr) << t << " in " << testing::PrintToString(TextsUnder(board));
  }
}

// Each board accepts two tags as its close: 1000 and 1001 for today's matches, whose low tags are
// taken by the rows, and 0 and 1 for the other two. The mask must be gone directly after the
// callback, the node only once its effect has run.
TEST_F(Boards, EveryCloseTagClosesItsBoard) {
  struct Case {
    const char* board;
    int tag;
  };
  for (const Case& c : {Case{"today", 1000}, Case{"today", 1001}, Case{"rank", 0}, Case{"rank", 1}, Case{"zone", 0},
                        Case{"zone", 1}}) {
    const std::string which = c.board;
    // The board is stored before its callback runs, because afterwards the hub's getter returns
    // null. The reference also keeps the node valid for the check of its parent.
    engine::RefPtr<engine::Node> board;
    if (which == "today") {
      board = OpenToday({History(71, "2026-01-01", 3, false, 40)});
      hub()->TodayMatchInfoCallback(button(c.tag));
    } else if (which == "rank") {
      board = OpenRanking({Detail(1, "Ann", 900)});
      hub()->TodayMatchRankCallback(button(c.tag));
    } else {
      hub()->AddZoneDetailInfo();
      steps(20);
      board = hub()->GetZoneDetailInfo();
      hub()->ZoneDetailInfoCallback(button(c.tag));
    }
    ASSERT_NE(board.get(), nullptr) << which;
    EXPECT_EQ(hub()->GetMaskLayer(), nullptr) << which << " " << c.tag;
    steps(20);
    EXPECT_EQ(board->getParent(), nullptr) << which << " " << c.tag;
    EXPECT_TRUE(!hub()->GetTodayMatchInfo() && !hub()->GetTodayMatchRank() && !hub()->GetZoneDetailInfo());
  }
}

// Puts a listener on the main interface below the board and touches the middle of the board. The
// list is empty, so no row can take the touch; a count of 0 means the board itself stops it.
TEST_F(Boards, BoardsSwallowTouches) {
  CTodayMatchInfo* board = OpenToday({});
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->GetTableView()->getNumberOfCells(), 0);
  int heard = 0;
  auto* under = engine::EventListenerTouchOneByOne::create();
  under->onTouchBegan = [&heard](engine::Touch*, engine::Event*) {
    ++heard;
    return true;
  };
  input()->addEventListenerWithSceneGraphPriority(under, mainInterface());
  input()->touchBegan(0, {270, 480});
  input()->touchEnded(0, {270, 480});
  EXPECT_EQ(heard, 0);
}

// ---------------------------------------------------------------------------------------------
// Match areas

class MatchAreas : public MatchScreensTest {
 protected:
  // Area 1 has a room with a low key and one with key 6000, which lies in the range of the popup's
  // own button tags. The room in area 2 is there to be left out. The level is set because it
  // decides which matches are open.
  void SetUp() override {
    MatchScreensTest::SetUp();
    CMatchData::Instance()->SetSecondRoomInfoToList(std::vector<_QZRoom>{
        Room("Low", 3, 6001, 1), Room("High", 6000, 6002, 1), Room("Elsewhere", 4, 6003, 2)});
    CSingleData::Instance()->SetLevel(3);  // match 1001 is open, 1012 not
  }
  // The temporary tip's text, "" without one.
  std::string Tip() {
    Loading* l = hub()->GetLoading();
    engine::Label* tip = l ? l->getSpriteTempTipTTF() : nullptr;
    // The text is copied before the steps run, since the label may be gone after them. A missing
    // loading box or label gives an empty string, which fails the comparison instead of crashing.
    const std::string text = tip ? tip->getString() : "";
    steps(70);  // a tip lasts a second; the next one shows only after it
    return text;
  }
};

TEST_F(MatchAreas, RoadButtonTipsOrPopup) {
  // Area 1 unlocks at once; make area 3 exist but stay locked.
  CMatchData::Instance()->SetSecondRoomInfoToList(std::vector<_QZRoom>{Room("Low", 3, 6001, 1), Room("Far", 9, 6004, 12)});
  hub()->EnterMatchArea(1012);
  EXPECT_EQ(hub()->GetMatchAreaPopup(), nullptr);
  EXPECT_EQ(Tip(), "This match is not open yet.");
  // 1007 gets past the check for being open but has no room to offer, so it gives a different tip
  // from 1012.
  hub()->EnterMatchArea(1007);
  EXPECT_EQ(Tip(), "There are no matches right now. Come back soon!");

  // An open match with rooms shows the popup instead of a tip. Tag 1001 stands for area 1 and
  // level 1; the tag itself is also remembered, until the popup's close sets it back to 0.
  hub()->EnterMatchArea(1001);
  CMatchArea* popup = hub()->GetMatchAreaPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->GetArea(), 1);
  EXPECT_EQ(CPlayerData::Instance()->GetEnterWhichLv(), 1);
  EXPECT_EQ(CStateMachine::Instance()->GetClickMatchAreaTag(), 1001);
  EXPECT_EQ(CStateMachine::Instance()->GetEnterMode(), 1);
}

// A room's button normally carries its key, here 3. Key 6000 is moved up by 10000 to 16000, so
// that large keys cannot meet 5000 and 5001, the popup's own buttons. The tags are sorted because
// their order among the nodes is of no interest.
TEST_F(MatchAreas, PopupListsTheAreasRoomsWithTagsOutOfTheWayOfItsButtons) {
  hub()->EnterMatchAreaWithLv(1);
  steps(20);
  CMatchArea* popup = hub()->GetMatchAreaPopup();
  ASSERT_NE(popup, nullptr);
  std::vector<int> tags = ItemTags(popup);
  std::sort(tags.begin(), tags.end());
  EXPECT_EQ(tags, (std::vector<int>{3, 5000, 5001, 16000}));
  EXPECT_NE(LabelWith(popup, "Zone 1"), nullptr);
  EXPECT_EQ(LabelWith(popup, "Elsewhere"), nullptr);
}

// Follows each kind of tag through MatchAreaCallback: a plain key, a shifted key, one from the
// unused range, and the popup's two buttons. The rooms' ports, 6001 and 6002, show which room a
// tag was turned into.
TEST_F(MatchAreas, PopupTags) {
  hub()->EnterMatchArea(1001);
  ASSERT_NE(hub()->GetMatchAreaPopup(), nullptr);
  hub()->MatchAreaCallback(button(3));
  EXPECT_EQ(CStateMachine::Instance()->GetMatchEnterModel(), 1);
  EXPECT_EQ(CPlayerData::Instance()->GetModuelTag(), 1);
  ASSERT_EQ(link.connects.size(), 1u);
  EXPECT_EQ(link.connects.back().port, 6001);
  hub()->MatchAreaCallback(button(16000));
  EXPECT_EQ(CStateMachine::Instance()->GetMatchEnterModel(), 2);
  EXPECT_EQ(link.connects.back().port, 6002) << "16000 is key 6000";
  hub()->MatchAreaCallback(button(7000));
  EXPECT_EQ(link.connects.size(), 2u) << "no button carries 5002 to 9999";

  // The popup's close also takes the mask and resets the remembered match tag. Pressing it again
  // with no popup open must do nothing.
  hub()->MatchAreaCallback(button(5000));
  EXPECT_EQ(hub()->GetMatchAreaPopup(), nullptr);
  EXPECT_EQ(hub()->GetMaskLayer(), nullptr);
  EXPECT_EQ(CStateMachine::Instance()->GetClickMatchAreaTag(), 0);
  hub()->MatchAreaCallback(button(5000));  // nothing open: nothing

  hub()->EnterMatchArea(1001);
  // 5001 closes the popup and leads on to the room list, which needs the 70 steps to slide in.
  hub()->MatchAreaCallback(button(5001));
  EXPECT_EQ(hub()->GetMatchAreaPopup(), nullptr);
  steps(70);
  EXPECT_NE(hub()->GetMatch(), nullptr) << "the room list";
  EXPECT_EQ(hub()->GetCurrentStartTag(), StartTagMatchRoom);
}

// ---------------------------------------------------------------------------------------------
// Congratulation

class Congratulations : public MatchScreensTest {};

// The second argument is the rank, and of the three lines checked it appears in that of type 2.
// Type 3 alone has the button with tag 3 that leads to the new area. Tag 1 closes each form at
// once, together with its mask and flag.
TEST_F(Congratulations, FormsSoundAndButtons) {
  struct Case {
    int type;
    const char* line;
    bool goButton;
  };
  for (const Case& c : {Case{1, "Your match score has been updated!", false}, Case{2, "You are now rank 4!", false},
                        Case{3, "A new match area is open!", true}}) {
    // Earlier sounds are cleared so that the count belongs to this panel: the score sound must
    // play exactly once for each form.
    engine::AudioEngine::getInstance()->clearCalls();
    hub()->AddCongra(c.type, 4);
    Congratulation* panel = hub()->GetCongra();
    ASSERT_NE(panel, nullptr) << c.type;
    EXPECT_TRUE(CStateMachine::Instance()->GetCongraSt());
    EXPECT_NE(LabelWith(panel, c.line), nullptr) << c.type;
    EXPECT_EQ(ItemsTagged(panel, 3).size(), c.goButton ? 1u : 0u) << c.type;
    int played = 0;
    for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->calls()) {
      played += call.kind == "playEffect" && call.file == "music/score_refresh.mp3";
    }
    EXPECT_EQ(played, 1) << c.type;
    hub()->CongraCallback(button(1));
    EXPECT_EQ(hub()->GetCongra(), nullptr);
    EXPECT_EQ(hub()->GetMaskLayer(), nullptr);
    EXPECT_FALSE(CStateMachine::Instance()->GetCongraSt());
  }
}

// The button takes its target from the state machine, so the unlocked area has to be set before it
// is pressed. The panel goes with its mask, then the popup for area 1 opens and brings a mask
// again.
TEST_F(Congratulations, GoOpensTheUnlockedArea) {
  CStateMachine::Instance()->SetUnlockWhichMatchArea(1);
  hub()->AddCongra(3, 0);
  hub()->CongraCallback(button(3));
  EXPECT_EQ(hub()->GetCongra(), nullptr);
  ASSERT_NE(hub()->GetMatchAreaPopup(), nullptr);
  EXPECT_EQ(hub()->GetMatchAreaPopup()->GetArea(), 1);
  EXPECT_NE(hub()->GetMaskLayer(), nullptr) << "the area's own mask";
}

}  // namespace
