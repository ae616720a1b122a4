// The seize-treasure screen's rules without nodes: tables, offsets, tabs, pages, purchases and
// the calculation's name cut.
#include <gtest/gtest.h>

#include <string>

#include "treasure/SeizeTreasureModel.h"
#include "ui/FormatText.h"
#include "treasure/SeizeTreasureData.h"

namespace {

TEST(SeizeModelTables, EachModeListsItsOwnListAtItsOwnCellSize) {
  CSeizeTreasureModel::ListSizes sizes;
  // Each list gets a different size, so a mode that counted another mode's list would give a wrong
  // number.
  sizes.shop = 1;
  sizes.past = 2;
  sizes.running = 3;
  sizes.runningNumbers = 4;
  sizes.ended = 5;
  sizes.calculation = 6;
  sizes.endNumbers = 7;
  struct Case {
    int mode, cells;
    float w, h;
  };
  // A mode without a list, such as SeizeTableNone or 14, gives no cells and a size of 0 by 0.
  const Case cases[] = {
      {SeizeTableShop, 1, 423, 142},          {SeizeTablePastLottery, 2, 425, 192},
      {SeizeTableRecordRunning, 3, 425, 149}, {SeizeTableRunningNumbers, 4, 391, 44},
      {SeizeTableRecordEnd, 5, 425, 149},     {SeizeTableCalculation, 6, 427, 45},
      {SeizeTableEndNumbers, 7, 391, 44},     {SeizeTableNone, 0, 0, 0},
      {14, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CSeizeTreasureModel::CellCount(c.mode, sizes), c.cells) << c.mode;
    EXPECT_EQ(CSeizeTreasureModel::CellSize(c.mode).width, c.w) << c.mode;
    EXPECT_EQ(CSeizeTreasureModel::CellSize(c.mode).height, c.h) << c.mode;
  }
}

TEST(SeizeModelOffsets, OnlyARecordingViewSavesItsOffsetAndTheSentinelMeansNone) {
  CSeizeTreasureModel m;
  for (SeizeSavedOffset* o : {&m.shopOffset, &m.pastOffset, &m.runningOffset, &m.endOffset}) {
    EXPECT_FALSE(o->IsSaved());
    // The sentinel is 2 to the power 31, which a float holds exactly, so comparing with plain
    // equality works.
    EXPECT_EQ(o->value, 2147483648.0f);
  }
  bool arrow = false;
  m.tableMode = SeizeTablePastLottery;
  m.OnScroll(-50, arrow);
  EXPECT_FALSE(m.pastOffset.IsSaved()) << "not recording while the table is built";
  // Scrolls count only from here on; the same -50 was dropped a moment ago.
  m.pastOffset.recording = true;
  m.OnScroll(-50, arrow);
  EXPECT_EQ(m.pastOffset.value, -50);
  // A scroll is written only to the offset of the current table mode, here the past draws.
  EXPECT_FALSE(m.shopOffset.IsSaved());
  // Number pages and calculations have no offset to come back to, so users of OffsetOf must expect
  // null.
  for (int mode : {SeizeTableRunningNumbers, SeizeTableEndNumbers, SeizeTableCalculation}) {
    EXPECT_EQ(m.OffsetOf(mode), nullptr) << mode;
  }
  // Comparing addresses shows that the result points at the model's own field, so writing through
  // it changes the model.
  EXPECT_EQ(m.OffsetOf(SeizeTableRecordRunning), &m.runningOffset);
  EXPECT_EQ(m.OffsetOf(SeizeTableRecordEnd), &m.endOffset);
}

TEST(SeizeModelOffsets, TheShopAndInstructionsForgetTheRecordsOffsetsAndTheRecordsDoNot) {
  struct Case {
    int tab;
    bool forgets;
    int mode;
  };
  // The instructions have no table, so their row expects the mode set beforehand,
  // SeizeTablePastLottery, while the other two tabs set their own.
  const Case cases[] = {{SeizeTagShopTab, true, SeizeTableShop},
                        {SeizeTagReadmeTab, true, SeizeTablePastLottery},
                        {SeizeTagRecordTab, false, SeizeTableRecordRunning}};
  for (const Case& c : cases) {
    // A new model for each row, since TabTurnedOn changes the offsets and the mode.
    CSeizeTreasureModel m;
    m.tableMode = SeizeTablePastLottery;
    // Any value other than the sentinel counts as saved, so recording need not be on here.
    m.runningOffset.value = -10;
    m.endOffset.value = -20;
    m.shopOffset.value = -30;
    m.TabTurnedOn(c.tab);
    EXPECT_EQ(m.runningOffset.IsSaved(), !c.forgets) << c.tab;
    EXPECT_EQ(m.endOffset.IsSaved(), !c.forgets) << c.tab;
    // The shop's own offset survives all three tabs.
    EXPECT_TRUE(m.shopOffset.IsSaved()) << c.tab;
    EXPECT_EQ(m.tableMode, c.mode) << c.tab;
  }
}

TEST(SeizeModelOffsets, TheShopArrowStaysUntilTheListWentBelowTheTopAndBack) {
  CSeizeTreasureModel m;
  m.tableMode = SeizeTableShop;
  bool arrow = true;
  EXPECT_FALSE(m.OnScroll(0, arrow)) << "a fresh shop keeps its arrow";
  // The result is true when the list leaves the top and again when it returns. Going from -40 to
  // -80 crosses nothing and gives false. The arrow flag is cleared only on the return to 0.
  EXPECT_TRUE(m.OnScroll(-40, arrow));
  EXPECT_TRUE(arrow);
  EXPECT_FALSE(m.OnScroll(-80, arrow));
  EXPECT_TRUE(m.OnScroll(0, arrow));
  EXPECT_FALSE(arrow);
  m.tableMode = SeizeTableRecordRunning;
  EXPECT_FALSE(m.OnScroll(-40, arrow)) << "only the shop has an arrow";
}

TEST(SeizeModelTabs, ATabAlreadyClickedIsOnlyReselected) {
  struct Case {
    int tag, clicked;
    SeizeTabStep step;
  };
  // The second column is the button clicked last, which may be one inside a view and not a tab.
  // That is why the shop tab pressed after SeizeTreasurePastLotteryBt opens the shop instead of
  // only reselecting it. The sub-tabs ask for a refresh while the record tab is the one clicked,
  // and an unknown tag does nothing.
  const Case cases[] = {
      {SeizeTagShopTab, SeizeTagShopTab, SeizeTabStep::Reselect},
      {SeizeTagShopTab, SeizeTagRecordTab, SeizeTabStep::OpenShop},
      {SeizeTagShopTab, SeizeTreasurePastLotteryBt, SeizeTabStep::OpenShop},
      {SeizeTagRecordTab, SeizeTagRecordTab, SeizeTabStep::Reselect},
      {SeizeTagRecordTab, SeizeTagShopTab, SeizeTabStep::OpenRecords},
      {SeizeTagReadmeTab, SeizeTagReadmeTab, SeizeTabStep::Reselect},
      {SeizeTagReadmeTab, SeizeTreasureCalculateBt, SeizeTabStep::OpenReadme},
      {SeizeTagRunningSubTab, SeizeTagRecordTab, SeizeTabStep::RefreshRunning},
      {SeizeTagEndSubTab, SeizeTagRecordTab, SeizeTabStep::RefreshEnd},
      {0, SeizeTagShopTab, SeizeTabStep::Nothing},
  };
  for (const Case& c : cases) EXPECT_EQ(CSeizeTreasureModel::OnSpecialBt(c.tag, c.clicked), c.step) << c.tag;
}

TEST(SeizeModelPages, LabelsAndStepsOfTheSharePages) {
  const int last250 = CSeizeTreasureData::LastPageIndex(250);
  // Page indexes start at 0 and labels at 1, so page 0 with last index 2 reads 1/3.
  EXPECT_EQ(CSeizeTreasureModel::PageLabel(0, last250, 250), "1/3");
  EXPECT_EQ(CSeizeTreasureModel::PageLabel(0, CSeizeTreasureData::LastPageIndex(100), 100), "1/1");
  // Page and last index are 0 here just as for 100 shares, so the share count passed last is what
  // separates 0/0 from 1/1. A negative count reads like none.
  EXPECT_EQ(CSeizeTreasureModel::PageLabel(0, CSeizeTreasureData::LastPageIndex(0), 0), "0/0");
  EXPECT_EQ(CSeizeTreasureModel::PageLabel(0, 0, -3), "0/0");

  using M = CSeizeTreasureModel;
  struct Case {
    const char* name;
    M::PageButton button;
    int page, last;
    int toPage;
    bool ask;
  };
  // Next and previous ask nothing at their end of the range and keep the page. First and last ask
  // even when the page stays the same, as the rows without shares show.
  const Case cases[] = {
      {"next on the last page", M::PageNext, 2, 2, 2, false},
      {"next before it", M::PageNext, 1, 2, 2, true},
      {"previous on the first page", M::PagePrevious, 0, 2, 0, false},
      {"previous after it", M::PagePrevious, 2, 2, 1, true},
      {"first", M::PageFirst, 2, 2, 0, true},
      {"last", M::PageLast, 0, 2, 2, true},
      {"first without shares", M::PageFirst, 0, 0, 0, true},
      {"last without shares", M::PageLast, 0, 0, 0, true},
      {"previous without shares", M::PagePrevious, 0, 0, 0, false},
      {"next without shares", M::PageNext, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    const SeizePageStep s = M::OnPageButton(c.button, c.page, c.last);
    EXPECT_EQ(s.page, c.toPage) << c.name;
    EXPECT_EQ(s.ask, c.ask) << c.name;
  }
}

TEST(SeizeModelPurchase, PlusAndMinusStayWithinTheCap) {
  struct Case {
    const char* name;
    int v, cap, plus, minus;
  };
  // Plus adds one, limits the sum to the cap and then raises it to at least 1: 9 with cap 3 gives
  // 3, and 5 with cap 0 gives 1. Minus takes one off with the same floor of 1 but knows no cap, so
  // 9 becomes 8.
  const Case cases[] = {
      {"cap 0", 5, 0, 1, 4},         {"at the cap", 3, 3, 3, 2},   {"over the cap", 9, 3, 3, 8},
      {"negative", -4, 3, 1, 1},     {"below the cap", 1, 3, 2, 1}, {"zero", 0, 3, 1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CSeizeTreasureModel::PlusValue(c.v, c.cap), c.plus) << c.name;
    EXPECT_EQ(CSeizeTreasureModel::MinusValue(c.v), c.minus) << c.name;
  }
  // The cap is the smaller of the two arguments, whichever side it is on.
  EXPECT_EQ(CSeizeTreasureModel::PurchaseCap(4, 9), 4);
  EXPECT_EQ(CSeizeTreasureModel::PurchaseCap(4, 2), 2);
}

TEST(SeizeModelPurchase, TheFirstBuyingRuleThatAppliesWins) {
  struct Case {
    const char* name;
    int asked, cap, remaining, price, coupons;
    SeizeBuyStep step;
  };
  // The rules run in this order: count, cap, shares left, price. With no shares and no coupons the
  // answer is therefore RewardingPrompt and not NoMoneyTip. The large price needs a wider type: 3
  // times 2000000000 is 6000000000, which wrapped to 32 bits would be 1705032704 and seem
  // affordable with 2000000000 coupons. Having exactly the price, 3 times 2 with 6 coupons, is
  // enough.
  const Case cases[] = {
      {"nothing asked", 0, 3, 10, 2, 100, SeizeBuyStep::Nothing},
      {"a negative count", -1, 3, 10, 2, 100, SeizeBuyStep::Nothing},
      {"more than the cap", 5, 3, 10, 2, 100, SeizeBuyStep::MorePeoplePrompt},
      {"cap 0 passes the cap rule, none left", 5, 0, 0, 2, 100, SeizeBuyStep::RewardingPrompt},
      {"cap 0, too few coupons", 5, 0, 10, 2, 9, SeizeBuyStep::NoMoneyTip},
      {"cap 0, sent", 5, 0, 10, 2, 10, SeizeBuyStep::Send},
      {"none left before the price", 2, 3, 0, 2, 0, SeizeBuyStep::RewardingPrompt},
      {"too few coupons", 3, 3, 10, 2, 5, SeizeBuyStep::NoMoneyTip},
      {"a price too large for an int", 3, 3, 10, 2000000000, 2000000000, SeizeBuyStep::NoMoneyTip},
      {"exactly enough", 3, 3, 10, 2, 6, SeizeBuyStep::Send},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CSeizeTreasureModel::CheckBuy(c.asked, c.cap, c.remaining, c.price, c.coupons), c.step) << c.name;
  }
}

TEST(SeizeModelPurchase, ReplyCodes) {
  EXPECT_EQ(CSeizeTreasureModel::OnBuyReply(1), SeizeBuyReplyStep::Bought);
  EXPECT_EQ(CSeizeTreasureModel::OnBuyReply(-2), SeizeBuyReplyStep::TreasureGone);
  EXPECT_EQ(CSeizeTreasureModel::OnBuyReply(-3), SeizeBuyReplyStep::NoSharesLeft);
  EXPECT_EQ(CSeizeTreasureModel::OnBuyReply(-4), SeizeBuyReplyStep::PurchasesUsedUp);
  // Codes without a rule of their own lead to no step, including the neighbours of the known ones.
  for (int other : {0, -1, -5, 2}) EXPECT_EQ(CSeizeTreasureModel::OnBuyReply(other), SeizeBuyReplyStep::Nothing);
  // 2 against 5 is a part success, while equal counts are a full one.
  EXPECT_TRUE(CSeizeTreasureModel::IsPartSuccess(2, 5));
  EXPECT_FALSE(CSeizeTreasureModel::IsPartSuccess(5, 5));
}

TEST(SeizeModelCalculation, NamesAreCutAtTwelveBytesBetweenCharacters) {
  struct Case {
    std::string name, shown;
  };
  // The limit counts bytes without the dots, so 13 bytes become 12 plus three dots. In the last
  // row, two letters and three characters make 11 bytes and the fourth character would end at 14,
  // so the cut falls back to 11 and does not split it.
  const Case cases[] = {
      {"", ""},
      {"exactly12byt", "exactly12byt"},
      {"thirteen byte", "thirteen byt..."},
      // 4 three-byte characters are 12 bytes: whole; a fifth is cut before it.
      {"\xe5\xa5\xbd\xe5\xa5\xbd\xe5\xa5\xbd\xe5\xa5\xbd", "\xe5\xa5\xbd\xe5\xa5\xbd\xe5\xa5\xbd\xe5\xa5\xbd"},
      {"ab\xe5\xa5\xbd\xe5\xa5\xbd\xe5\xa5\xbd\xe5\xa5\xbd", "ab\xe5\xa5\xbd\xe5\xa5\xbd\xe5\xa5\xbd..."},
  };
  for (const Case& c : cases) EXPECT_EQ(CSeizeTreasureModel::CutName(c.name), c.shown) << c.name;
}

// Every text of the screen takes exactly the arguments the screen gives it.
TEST(SeizeTexts, EveryKeyFormatsCleanlyWithItsArguments) {
  struct Case {
    const char* key;
    // The values in the braces live as long as the cases array because it is initialised in place;
    // a list assigned later would refer to values already gone.
    std::initializer_list<FormatArg> args;
  };
  // Number and type both matter: counts are passed as integers and names as strings, in the order
  // the text uses them. Empty braces mean that the text takes no argument.
  const Case cases[] = {
      {"which_period", {3}},
      {"already_signup_numb", {40, 100}},
      {"you_particate_times", {2}},
      {"reward_title", {}},
      {"other_particate_times", {7}},
      {"lucky_numb", {10000123}},
      {"reveal_time", {}},
      {"numb_st_title", {}},
      {"time_st_title", {}},
      {"total_need_numb", {100}},
      {"remain_numb", {60}},
      {"total_coupon", {30, std::string("coupon")}},
      {"per_human_time_image", {2}},
      {"other_coupon", {2, std::string("ticket"), 30, std::string("ticket")}},
      {"seize_treasure_name", {}},
      {"past_unveil", {}},
      {"this_time_particate_numb", {7}},
      {"this_time_lucky_numb", {10000123}},
      {"calculate_process", {}},
      {"last_buy_numb", {50}},
  };
  for (const Case& c : cases) {
    // Starts empty, so a key that yields no text is caught by the next check.
    std::string format;
    CSeizeTreasureData::Instance()->GetText(c.key, format);
    EXPECT_FALSE(format.empty()) << c.key;
    std::string out;
    // The key and the format are printed on failure, to show which text disagrees with its
    // arguments.
    EXPECT_TRUE(TryFormatText(format, c.args, out)) << c.key << ": " << format;
  }
}

}  // namespace
