// The seize-treasure screen's records, share-number pages, past draws and draw calculation.
#include "seize/SeizeFixture.h"
#include "ui/FormatText.h"

using namespace seize_testing;
using treasure_testing::ListBytes;
using treasure_testing::NumbersBytes;
using treasure_testing::DetailBytes;

namespace {

// Plays the seize screen's records, share numbers, past draws and calculations as a conversation:
// a press on a tagged menu item sends a request, and the test then feeds in the server's reply as
// bytes. Checks look at the message ids sent, the visible view, its table and labels, and the
// model's record mode. The openers walk through the real tabs to reach a state, then empty
// link.sent, so a test's id lists begin with its own presses. Presses without a reply are
// deliberate: they show what the screen does before the answer arrives.
class SeizeRecords : public SeizeScreenTest {
 protected:
  void OpenRunning(const std::vector<_TreasureInfo>& running) {
    OpenScreen({Treasure(11)});
    Press(Item(SeizeTagRecordTab));
    FromServer(ListBytes(kStRecordRunning, running));
    link.sent.clear();
  }
  void OpenEnded(const std::vector<_PlayerStRec>& ended) {
    // The end sub-tab is part of the records view, so the running list has to be opened first.
    OpenRunning({Treasure(11)});
    Press(Item(SeizeTagEndSubTab));
    FromServer(ListBytes(kStRecordEnd, ended));
    link.sent.clear();
  }
  std::string PageLabel() const { return LabelText(SeizeTagPageLabel); }
};

TEST_F(SeizeRecords, PagingTwoHundredFiftySharesAsksOnlyForPagesThatExist) {
  OpenRunning({Treasure(21, 1000, 300, 250)});
  Press(Item(21));  // its numbers
  EXPECT_EQ(SentIds(), std::vector<int>{205});
  // The label is right before any numbers arrive: the count comes from the record's 250 shares,
  // not from the reply. 250 shares make 3 pages here and 120 make 2 in the ended test below.
  EXPECT_EQ(PageLabel(), "1/3");
  FromServer(NumbersBytes(kStNumbOfRecordRunning, 0, {{1, "t"}, {2, "t"}}));
  EXPECT_EQ(CellsShown(), 2);
  link.sent.clear();
  Press(Item(SeizeTagRunningPrevious));
  EXPECT_TRUE(SentIds().empty()) << "previous on the first page";
  EXPECT_EQ(PageLabel(), "1/3");
  Press(Item(SeizeTagRunningLast));
  EXPECT_EQ(PageLabel(), "3/3");
  Press(Item(SeizeTagRunningNext));
  // The list was cleared before Previous, so the single 205 is the one Last sent; Next added none.
  EXPECT_EQ(SentIds(), std::vector<int>{205}) << "next on the last page sends nothing";
  EXPECT_EQ(PageLabel(), "3/3");
  Press(Item(SeizeTagBack));
  EXPECT_NE(dynamic_cast<SeizeRecordsView*>(View()), nullptr);
  EXPECT_EQ(screen()->GetModel().recordMode, RecordModeRunning);
}

TEST_F(SeizeRecords, NoSharesShowZeroOfZeroAndFirstAndLastStillAskForPageZero) {
  OpenRunning({Treasure(21, 1000, 300, 0)});
  Press(Item(21));
  EXPECT_EQ(PageLabel(), "0/0");
  link.sent.clear();
  Press(Item(SeizeTagRunningPrevious));
  Press(Item(SeizeTagRunningNext));
  EXPECT_TRUE(SentIds().empty());
  // First and Last send even with no pages, unlike Previous and Next, hence one 205 for each
  // press.
  Press(Item(SeizeTagRunningFirst));
  Press(Item(SeizeTagRunningLast));
  EXPECT_EQ(SentIds(), (std::vector<int>{205, 205}));
  EXPECT_EQ(store()->GetRecordRunningPageCount(), 0);
}

TEST_F(SeizeRecords, ARecordBeingDrawnAsksForItsNumbersAndKeepsTheTable) {
  // Record 21 has all 100 of its 100 shares sold, which makes it a record being drawn; 22 has sold
  // 10 and is still on sale.
  OpenRunning({Treasure(21, 100, 100, 3), Treasure(22, 100, 10, 3)});
  Press(Item(21));
  EXPECT_EQ(SentIds(), std::vector<int>{205});
  EXPECT_NE(dynamic_cast<SeizeRecordsView*>(View()), nullptr);
  EXPECT_EQ(CellsShown(), 2);
  // The prompt is raised by this reply, not by the press, which left the records view and its two
  // cells in place.
  FromServer(NumbersBytes(kStNumbOfRecordRunning, 0, {}));
  EXPECT_NE(hub()->GetPrompt(), nullptr) << "the drawing prompt";
}

TEST_F(SeizeRecords, AMinusOneAnswerForARecordOnSaleOnlyEndsTheBox) {
  OpenRunning({Treasure(22, 100, 10, 3)});
  Press(Item(22));
  EXPECT_TRUE(loading());
  // The reply carries a number besides the -1, yet no table is built: the code outweighs the list.
  FromServer(NumbersBytes(kStNumbOfRecordRunning, -1, {{1, "t"}}));
  EXPECT_FALSE(loading());
  EXPECT_EQ(Table(), nullptr);
  EXPECT_EQ(hub()->GetPrompt(), nullptr);
}

TEST_F(SeizeRecords, BuyMoreAsksForTheTreasureWithTheShopTabOn) {
  OpenRunning({Treasure(21, 100, 10, 3)});
  Press(ItemsTagged(Table(), 21).back());  // the second button of the cell: buy more
  EXPECT_EQ(SentIds(), std::vector<int>{201});
  EXPECT_EQ(store()->GetClickWhickSpecailBt(), SeizeTagShopTab);
  EXPECT_EQ(store()->GetTreasureId(), 21);
}

TEST_F(SeizeRecords, OnlyWonRecordsCarryTheWonMark) {
  _PlayerStRec won = Ended(31), lost = Ended(32);
  // An isWin of 1 earns the mark; 2 is also non-zero but does not, so the field can't be treated
  // as a plain true or false.
  won.isWin = 1;
  lost.isWin = 2;
  OpenEnded({won, lost});
  auto* t = screen()->getComTableView();
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(HasFrame(t->cellAtIndex(0), "lottery_win.png"));
  EXPECT_FALSE(HasFrame(t->cellAtIndex(1), "lottery_win.png"));
}

TEST_F(SeizeRecords, TheEndedNumbersGoBackToTheEndedSubTab) {
  OpenEnded({Ended(31, 120)});
  Press(ItemsTagged(Table(), 31).front());  // its numbers
  EXPECT_EQ(SentIds(), std::vector<int>{209});
  EXPECT_EQ(PageLabel(), "1/2");
  link.sent.clear();
  Press(Item(SeizeTagBack));
  // The mode is already back to the ended list before the server answers the 208 that Back sends.
  EXPECT_EQ(screen()->GetModel().recordMode, RecordModeEnd);
  EXPECT_EQ(SentIds(), std::vector<int>{208});
}

TEST_F(SeizeRecords, ACalculationFromAnEndedRecordGoesBackToTheEndedSubTab) {
  OpenEnded({Ended(31, 120)});
  Press(ItemsTagged(Table(), 31).back());  // its calculation
  EXPECT_EQ(SentIds(), std::vector<int>{207});
  FromServer(DetailBytes({"a", "b", "c"}, {{"1", "2", "somebody"}, {"3", "4", "x"}}));
  EXPECT_NE(dynamic_cast<SeizeCalculationView*>(View()), nullptr);
  // Record 31 is expected to show lucky number 10031, and the 2 in the next label matches the two
  // buyer rows of the reply.
  EXPECT_NE(LabelWith(View(), FormatText(Text("this_time_lucky_numb"), {10031})), nullptr);
  EXPECT_NE(LabelWith(View(), FormatText(Text("last_buy_numb"), {2})), nullptr);
  EXPECT_EQ(CellsShown(), 2);
  link.sent.clear();
  Press(Item(SeizeTagBack));
  EXPECT_EQ(SentIds(), std::vector<int>{208});
  EXPECT_EQ(screen()->GetModel().recordMode, RecordModeEnd);
}

// Reaches the past draws by way of a treasure's detail, since that is where their button is; the
// detail in turn needs the 201 reply.
class SeizeDraws : public SeizeScreenTest {
 protected:
  void OpenPast(const std::vector<_PastStInfo>& past) {
    OpenScreen({Treasure(11, 100, 0, 0, 10, "http://127.0.0.1:9/gold.png")});
    Press(Item(11));
    FromServer(treasure_testing::Reply(kStAskTreasure, {0, 0, 30}));
    Press(Item(SeizeTagPastLottery));
    FromServer(ListBytes(kStPastLottery, past));
    link.sent.clear();
  }
  // Derives the lucky number from the save id, so Past(5) shows 10005 and a test can tell which
  // draw a calculation belongs to.
  static _PastStInfo Past(int saveId) {
    _PastStInfo p;
    p.runtimes = saveId;
    p.luckyNumb = 10000 + saveId;
    p.winnerName = "w";
    p.saveId = saveId;
    return p;
  }
};

TEST_F(SeizeDraws, ACalculationFromThePastDrawsGoesBackToThemFromTheServer) {
  OpenPast({Past(0), Past(5)});
  EXPECT_EQ(CellsShown(), 2);
  // Items in this list are tagged with the draw's saveId, so the draw with id 0 is found under tag
  // 0.
  Press(ItemsTagged(Table(), 0).back());
  EXPECT_TRUE(SentIds().empty()) << "a saveId of 0 does nothing";
  Press(Item(5));
  EXPECT_EQ(SentIds(), std::vector<int>{207});
  // A calculation without buyer rows still shows its lucky number, over a table of no cells.
  FromServer(DetailBytes({"a", "b", "c"}, {}));
  EXPECT_NE(LabelWith(View(), FormatText(Text("this_time_lucky_numb"), {10005})), nullptr);
  EXPECT_EQ(CellsShown(), 0);
  link.sent.clear();
  Press(Item(SeizeTagBack));
  EXPECT_EQ(SentIds(), std::vector<int>{206});
}

TEST_F(SeizeDraws, BackFromThePastDrawsRebuildsTheDetailWithoutARequest) {
  OpenPast({Past(5)});
  Press(Item(SeizeTagBack));
  EXPECT_NE(dynamic_cast<SeizeDetailView*>(View()), nullptr);
  // The detail comes from what the client already holds, whereas Back from a calculation asks for
  // the past draws again with 206.
  EXPECT_TRUE(SentIds().empty());
}

}  // namespace

namespace {

class SeizeRecordsMore : public SeizeRecords {
 protected:
  // Ids run from 1 without gaps, so the record at table index i has id i + 1; the scrolling test
  // relies on this.
  std::vector<_TreasureInfo> Many(int n) {
    std::vector<_TreasureInfo> out;
    for (int id = 1; id <= n; ++id) out.push_back(Treasure(id, 100, 10, 150));
    return out;
  }
};

TEST_F(SeizeRecordsMore, ThePageButtonsPlayNoClickSound) {
  OpenRunning({Treasure(21, 1000, 300, 250)});
  Press(Item(21));
  ClearSounds();
  // The order makes each press turn a page of the three: 1 to 2, back to 1, on to 3, then to 1. No
  // press is silent merely because it had nowhere to go.
  for (int tag : {SeizeTagRunningNext, SeizeTagRunningPrevious, SeizeTagRunningLast, SeizeTagRunningFirst}) {
    Press(Item(tag));
  }
  EXPECT_EQ(ClickSounds(), 0);
}

TEST_F(SeizeRecordsMore, ReturningFromTheNumbersKeepsTheRunningOffsetAndTheSubTabForgetsIt) {
  const std::vector<_TreasureInfo> running = Many(6);
  OpenRunning(running);
  screen()->getComTableView()->setContentOffset({0, -150});
  // After scrolling, the first record may be out of sight, so the test takes one that is shown.
  // Index 2, for example, is record 3.
  const std::vector<ssize_t> shown = screen()->getComTableView()->getShownIndices();
  ASSERT_FALSE(shown.empty());
  const int id = static_cast<int>(shown.front()) + 1;
  ASSERT_FALSE(ItemsTagged(Table(), id).empty());
  Press(ItemsTagged(Table(), id).front());  // that record's numbers
  Press(Item(SeizeTagBack));
  // The same six records come back, so the old offset still fits the new table.
  FromServer(ListBytes(kStRecordRunning, running));
  ASSERT_NE(screen()->getComTableView(), nullptr);
  EXPECT_EQ(screen()->getComTableView()->getContentOffset().y, -150);
  Press(Item(SeizeTagRunningSubTab));
  FromServer(ListBytes(kStRecordRunning, running));
  EXPECT_NE(screen()->getComTableView()->getContentOffset().y, -150) << "the sub-tab's own button forgets it";
}

TEST_F(SeizeRecordsMore, ASingleRunningRecordIsNotScrolledBack) {
  OpenRunning({Treasure(2, 100, 10, 150)});
  screen()->getComTableView()->setContentOffset({0, -40});
  // Proves that the offset was recorded, so the different offset at the end comes from how a list
  // of one is restored, not from a lost value.
  ASSERT_EQ(screen()->GetModel().runningOffset.value, -40);
  ASSERT_NE(Item(2), nullptr);
  Press(Item(2));
  Press(Item(SeizeTagBack));
  FromServer(ListBytes(kStRecordRunning, std::vector<_TreasureInfo>{Treasure(2, 100, 10, 150)}));
  EXPECT_NE(screen()->getComTableView()->getContentOffset().y, -40);
}

TEST_F(SeizeRecordsMore, ARecordBeingDrawnKeepsItsTableListingRecords) {
  OpenRunning({Treasure(21, 100, 100, 3), Treasure(22, 100, 10, 3)});
  Press(Item(21));
  // The press on 21 asks for numbers, but the table still lists records and its mode has to say
  // so.
  EXPECT_EQ(screen()->GetModel().tableMode, SeizeTableRecordRunning);
}

TEST_F(SeizeRecordsMore, AnEmptyListEndsTheBoxAndShowsNoTable) {
  OpenScreen({Treasure(11)});
  Press(Item(SeizeTagRecordTab));
  EXPECT_TRUE(loading());
  // Even an empty list counts as the answer: it ends the loading box and leaves the view without a
  // table.
  FromServer(ListBytes(kStRecordRunning, std::vector<_TreasureInfo>{}));
  EXPECT_FALSE(loading());
  EXPECT_EQ(Table(), nullptr);
}

}  // namespace
