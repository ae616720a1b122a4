// The lottery store: what it answers about the open treasure and records, the page arithmetic,
// the sold percentage, the picture names, and what a page of a running record's numbers leads
// to.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <sys/stat.h>

#include "treasure/TreasureFixture.h"
#include "treasure/TreasurePictures.h"
#include "ui/UiLinks.h"

using namespace treasure_testing;

namespace {

class SeizeTreasureStore : public TreasureTest {};

// The lists hold ids 11, 21, 31 and 41, and 99 is in none of them. Since the ids differ from list
// to list, a getter that searched the wrong list would find nothing in the second half and show up
// there.
TEST_F(SeizeTreasureStore, LookupsOfIdsNotInTheirListsGiveZeroOrNothing) {
  store()->SetTreasureInfoList(Treasure(11, 100, 40, 3, 10, "http://p/a.png"));
  store()->SetRecordRunningList(Treasure(21));
  store()->SetRecordEndList(Ended(31, 150));
  store()->SetPastLotteryInfoList(_PastStInfo{1, 10000009, "w", 1, "t", 41});
  store()->SetTreasureId(99);
  store()->SetTreasureIdOfRecordRunning(99);
  store()->SetSaveNoFromRecordEnd(99);
  store()->SetDetailSaveId(99);
  // A value other than 0 is set first, so that "left unchanged" can be told apart from "reset to
  // zero".
  store()->SetTotalRemainTimesOfHuman(5);
  store()->InitTotalRemainTimesOfHuman();
  EXPECT_EQ(store()->GetTotalRemainTimesOfHuman(), 5) << "unchanged for a treasure not in the shop";
  // TimeOfHumanOfPlayerCanBuy is among these although 5 shares are still noted as remaining:
  // without a matching treasure there is no limit for the player, and the answer is 0.
  for (int v : {store()->GetTotalTimesNeedOfPerReward(), store()->GetHumanTimeMaxNumbOfPerReward(),
                store()->GetTimesOfPlayerAlreadyBuy(), store()->GetCouponNumbPerTimeOfHuman(),
                store()->TimeOfHumanOfPlayerCanBuy(), store()->GetRuntimesFromRecordRunningInfo(),
                store()->GetNumbOfPurchaseFromRecordRunning(), store()->GetPageNumbsFromRecordRunning(),
                store()->GetRuntimesFromRecordEnd(), store()->GetNumbOfPurchaseFromRecordEnd(),
                store()->GetLuckyNumbFromRecordEnd(), store()->GetPageNumbsFromRecordEnd(),
                store()->GetThisTimeLuckyNumb()}) {
    EXPECT_EQ(v, 0);
  }
  EXPECT_EQ(store()->GetNameOfCoupon(), "");
  EXPECT_EQ(store()->GetGoodsUrl(), "");
  EXPECT_EQ(store()->GetNameOfTreasureFromRecordRunning(), "");
  EXPECT_EQ(store()->GetNameOfTreasureFromRecordEnd(), "");
  EXPECT_FALSE(store()->IsRewardingRecordRunning());

  // The same lists again, now with ids that exist. The remaining shares have to be initialised
  // anew after the id changes: 100 - 40 = 60.
  store()->SetTreasureId(11);
  store()->SetTreasureIdOfRecordRunning(21);
  store()->SetSaveNoFromRecordEnd(31);
  store()->SetDetailSaveId(41);
  store()->InitTotalRemainTimesOfHuman();
  EXPECT_EQ(store()->GetTotalRemainTimesOfHuman(), 60);
  EXPECT_EQ(store()->GetTotalTimesNeedOfPerReward(), 100);
  EXPECT_EQ(store()->GetHumanTimeMaxNumbOfPerReward(), 10);
  EXPECT_EQ(store()->GetTimesOfPlayerAlreadyBuy(), 3);
  EXPECT_EQ(store()->GetCouponNumbPerTimeOfHuman(), 2);
  EXPECT_EQ(store()->GetNameOfCoupon(), "coupon");
  EXPECT_EQ(store()->GetGoodsUrl(), "http://p/a.png");
  EXPECT_EQ(store()->GetRuntimesFromRecordRunningInfo(), 210);
  EXPECT_EQ(store()->GetNameOfTreasureFromRecordRunning(), "Prize 21");
  EXPECT_EQ(store()->GetNameOfTreasureFromRecordEnd(), "Won 31");
  EXPECT_EQ(store()->GetNumbOfPurchaseFromRecordEnd(), 150);
  EXPECT_EQ(store()->GetLuckyNumbFromRecordEnd(), 10031);
  // 150 shares at 100 to a page: indexes 0 and 1.
  EXPECT_EQ(store()->GetPageNumbsFromRecordEnd(), 1);
  EXPECT_EQ(store()->GetThisTimeLuckyNumb(), 10000009);
}

TEST_F(SeizeTreasureStore, SharesThePlayerCanBuyAreTheSmallerOfTheLimitAndWhatIsLeft) {
  struct Case {
    int total, sold, mine, max;
    int remaining, canBuy;
  };
  // Remaining is total minus sold, and the player can buy the smaller of that and max minus mine;
  // neither goes below 0. Second row: 100 - 95 = 5 and 10 - 3 = 7 give 5. In the last row INT_MAX
  // - INT_MIN does not fit an int, and the answers stop at INT_MAX instead of wrapping to a
  // negative number.
  const Case cases[] = {
      {100, 50, 3, 10, 50, 7},    // the player's limit
      {100, 95, 3, 10, 5, 5},     // what is left
      {100, 100, 3, 10, 0, 0},    // sold out
      {100, 20, 12, 10, 80, 0},   // the limit already passed
      {100, 120, 0, 10, 0, 0},    // more sold than the draw holds
      {0, 0, 0, 0, 0, 0},         // a draw of nothing
      {INT_MAX, INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MAX},  // no overflow
  };
  for (const Case& c : cases) {
    // All cases use id 5, so the store is emptied first; a record left from the previous case
    // would match the same id.
    store()->Reset();
    store()->SetTreasureInfoList(Treasure(5, c.total, c.sold, c.mine, c.max));
    store()->SetTreasureId(5);
    // Needs the list and the id in place, because it leaves the remaining count alone when no
    // treasure matches.
    store()->InitTotalRemainTimesOfHuman();
    EXPECT_EQ(store()->GetTotalRemainTimesOfHuman(), c.remaining) << c.total << " " << c.sold;
    EXPECT_EQ(store()->TimeOfHumanOfPlayerCanBuy(), c.canBuy) << c.total << " " << c.sold << " " << c.mine;
  }
}

TEST_F(SeizeTreasureStore, TheLastPageIndexCountsHundredsOfShares) {
  struct Case {
    int shares, lastIndex;
  };
  // For a positive number of shares the index is (shares - 1) / 100, rounded down: 100 gives 0,
  // 101 gives 1 and 250 gives 2. Zero and negative counts also give 0, so there is always a first
  // page to ask for.
  const Case cases[] = {{-5, 0}, {0, 0}, {1, 0}, {99, 0}, {100, 0}, {101, 1}, {200, 1}, {201, 2}, {250, 2}, {1000, 9}};
  for (const Case& c : cases) {
    store()->Reset();
    // Running and ended records get the same share count, so one table checks both page getters.
    _TreasureInfo running = Treasure(3);
    running.playerBuyTimes = c.shares;
    store()->SetRecordRunningList(running);
    store()->SetTreasureIdOfRecordRunning(3);
    store()->SetRecordEndList(Ended(4, c.shares));
    store()->SetSaveNoFromRecordEnd(4);
    EXPECT_EQ(store()->GetPageNumbsFromRecordRunning(), c.lastIndex) << c.shares;
    EXPECT_EQ(store()->GetPageNumbsFromRecordEnd(), c.lastIndex) << c.shares;
  }
  EXPECT_EQ(CSeizeTreasureData::GetRecordRunningNumbPerPage(), 100);
  EXPECT_EQ(CSeizeTreasureData::GetRecordEndNumbPerPage(), 100);
}

TEST_F(SeizeTreasureStore, TheSoldPercentageIsGuardedAndKeptWithinTheBar) {
  struct Case {
    int sold, total, percent;
  };
  // The percentage is rounded down, so 1 of 3 is 33. A total of zero or less gives 0 rather than a
  // division by zero, and the result is held between 0 and 100. INT_MAX of INT_MAX must give 100,
  // though INT_MAX times 100 does not fit 32 bits.
  const Case cases[] = {{0, 0, 0},         {5, 0, 0},      {5, -3, 0},      {50, 100, 50},      {1, 3, 33},
                        {150, 100, 100},   {-5, 100, 0},   {INT_MAX, INT_MAX, 100}, {INT_MAX, 1, 100}, {INT_MIN, 7, 0}};
  for (const Case& c : cases) EXPECT_EQ(CSeizeTreasureData::GetSoldPercent(c.sold, c.total), c.percent) << c.sold << "/" << c.total;

  // After a purchase the detail's bar comes from what the reply left unsold.
  store()->SetTreasureInfoList(Treasure(8, 200, 10));
  store()->SetTreasureId(8);
  // The last value is the unsold rest: 200 - 50 = 150 sold, and 150 of 200 is 75 percent. The 10
  // sold shares in the shop's own entry would give 5, so the reply is what counts.
  store()->SetBuyTreasureInfo({1, 0, 40, 100, 50});
  EXPECT_EQ(store()->GetSoldPercentAfterBuy(), 75);
  // A negative rest would mean 270 of 200 sold, or 135 percent, and is cut to 100.
  store()->SetBuyTreasureInfo({1, 0, 40, 100, -70});
  EXPECT_EQ(store()->GetSoldPercentAfterBuy(), 100);
  // The total comes from the shop's entry, not from the reply. Once the shop is emptied there is
  // nothing to divide by, and the answer is 0.
  store()->Reset();
  store()->SetBuyTreasureInfo({1, 0, 40, 100, 50});
  EXPECT_EQ(store()->GetSoldPercentAfterBuy(), 0) << "the treasure is gone from the shop";
}

TEST_F(SeizeTreasureStore, APageOfARunningRecordLeadsToAPromptOrItsTable) {
  struct Case {
    const char* name;
    bool beingDrawn;  // every share sold
    int answer;       // the reply's page index
    Calls calls;
  };
  // Two things decide the outcome: whether the draw is sold out, and whether the reply's index is
  // -1 or a page. A sold-out draw leads to one of two prompts and not to the table. While shares
  // are on sale, -1 merely ends the loading display and a page opens the table.
  const Case cases[] = {
      {"drawn, -1", true, -1, {"hub.AddPromptForSeizeTreasureHaveLottery"}},
      {"drawn, a page", true, 0, {"hub.AddPromptForRewardingOfRecordRunning"}},
      {"drawn, a later page", true, 3, {"hub.AddPromptForRewardingOfRecordRunning"}},
      {"on sale, -1", false, -1, {"hub.EndBeingLoading"}},
      {"on sale, a page", false, 0, {"screen.AddLookupNumbOfRecordRunningTableView"}},
      {"on sale, a later page", false, 2, {"screen.AddLookupNumbOfRecordRunningTableView"}},
  };
  scenes.OpenScreen();
  for (const Case& c : cases) {
    store()->Reset();
    // Sold out is expressed through the shares, 100 of 100 against 60 of 100; no separate flag is
    // set.
    store()->SetRecordRunningList(Treasure(21, 100, c.beingDrawn ? 100 : 60, 5));
    store()->SetTreasureIdOfRecordRunning(21);
    store()->SetPageIndexCheckupNumpOfRecordRunning(c.answer);
    // Cleared right before the handler runs, so that the comparison sees nothing but the handler's
    // own calls.
    scenes.calls.clear();
    store()->HandleCheckupNumbInfoOfRecordRunning();
    EXPECT_EQ(scenes.calls, c.calls) << c.name;
  }
}

// Both addresses end in pic.png. Naming the files by that last part alone would let one picture
// overwrite, or pass for, the other.
TEST_F(SeizeTreasureStore, APictureFileIsNamedByItsWholeAddress) {
  const std::string a = CSeizeTreasureData::GetImageNameFromNetPath("http://p/1/pic.png");
  const std::string b = CSeizeTreasureData::GetImageNameFromNetPath("http://p/2/pic.png");
  EXPECT_NE(a, b);
  EXPECT_EQ(a, CSeizeTreasureData::GetImageNameFromNetPath("http://p/1/pic.png")) << "stable";
  EXPECT_EQ(CSeizeTreasureData::GetImageNameFromNetPath(""), "cbf29ce484222325") << "the 64-bit FNV-1a of nothing";
  struct Case {
    const char* url;
    const char* ending;
  };
  // An ending is kept only if the address itself ends in .png or .jpg, in upper or lower case, and
  // it is written in lower case. A query after it, as in pic.png?v=2, drops it. Nothing else of
  // the address reaches the name, so `..` and slashes cannot lead out of the picture folder.
  const Case cases[] = {
      {"http://p/pic.png", ".png"},       {"http://p/PIC.PNG", ".png"},    {"http://p/photo.jpg", ".jpg"},
      {"http://p/photo.Jpg", ".jpg"},     {"http://p/pic.png?v=2", ""},    {"http://p/pic.gif", ""},
      {"single_data.plist", ""},          {"http://p/..", ""},             {"http://p/", ""},
      {"http://p/a%2Fb", ""},             {"../../level_star.plist", ""},  {"no-slash-at-all", ""},
  };
  for (const Case& c : cases) {
    const std::string name = CSeizeTreasureData::GetImageNameFromNetPath(c.url);
    ASSERT_EQ(name.size(), 16 + std::string(c.ending).size()) << c.url;
    // The name starts with 16 hex digits. With an ending, the first other character is the dot at
    // index 16; without one there is none, and find_first_not_of gives npos.
    EXPECT_EQ(name.find_first_not_of("0123456789abcdef"), 16u == name.size() ? std::string::npos : 16u) << c.url;
    EXPECT_EQ(name.substr(16), c.ending) << c.url;
    // The store's path and the downloader's name must agree, or a picture that was saved would not
    // be found again.
    EXPECT_EQ(CSeizeTreasureData::GetImagePathOfLocal(c.url), data.file("treasure_pics/" + name)) << c.url;
    EXPECT_EQ(CDownloadSTreasureRes::GetFileNameFromUrl(c.url), name) << c.url;
  }
}

TEST_F(SeizeTreasureStore, OnlyARegularFileCountsAsAPicture) {
  const std::string name = CDownloadSTreasureRes::GetFileNameFromUrl("http://p/x.png");
  EXPECT_FALSE(CDownloadSTreasureRes::IsFileExist(name));
  // The parent folder has to exist before the one inside it, and mkdir creates a single level at a
  // time.
  ASSERT_EQ(::mkdir(data.file("treasure_pics").c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(data.file("treasure_pics/" + name).c_str(), 0755), 0);
  EXPECT_FALSE(CDownloadSTreasureRes::IsFileExist(name)) << "a folder of that name";
  ::rmdir(data.file("treasure_pics/" + name).c_str());
  // The folder of the same name had to be removed first, or the file could not be created. The
  // unnamed stream closes at the end of this statement, so the file is complete when it is looked
  // for.
  std::ofstream(data.file("treasure_pics/" + name)) << "x";
  EXPECT_TRUE(CDownloadSTreasureRes::IsFileExist(name));
  EXPECT_FALSE(CDownloadSTreasureRes::IsFileExist("")) << "no name";
  // This path does lead to the file just written, and it is still refused because it is more than
  // a bare name.
  EXPECT_FALSE(CDownloadSTreasureRes::IsFileExist("../treasure_pics/" + name)) << "a path is no picture name";
}

TEST_F(SeizeTreasureStore, ThePromptBoxReadsTheLotteryThroughItsLinks) {
  // Starts with empty links, where the limit has to be 0 instead of a call through an unset
  // function.
  GetUiLinks().seizeTreasure = UiLinks::SeizeTreasure{};
  EXPECT_EQ(SeizeTreasureBuyLimit(), 0);
  store()->LinkUi();
  store()->SetTreasureInfoList(Treasure(5, 100, 50, 3, 10));
  store()->SetTreasureId(5);
  store()->InitTotalRemainTimesOfHuman();
  store()->SetPlayerSeizeCoupon(4);
  // The player could buy min(10 - 3, 100 - 50) = 7 shares, but 4 coupons are fewer, so 4 is the
  // limit. With 40 coupons below, the 7 decides.
  EXPECT_EQ(SeizeTreasureBuyLimit(), 4);
  store()->SetPlayerSeizeCoupon(40);
  EXPECT_EQ(SeizeTreasureBuyLimit(), 7);
  GetUiLinks().seizeTreasure.SetHumanTimesOfInput(6);
  EXPECT_EQ(store()->GetHumanTimesOfInput(), 6);
  store()->SetBuyTreasureInfo({1, 0, 2, 36, 45});
  EXPECT_EQ(GetUiLinks().seizeTreasure.GetHumanTimesOfSuccessBuy(), 2);
  // The links outlive this test, so they are emptied again for whatever runs next.
  GetUiLinks().seizeTreasure = UiLinks::SeizeTreasure{};
}

TEST_F(SeizeTreasureStore, TheScreenTextsComeFromTheLotteryLayout) {
  std::string text;
  store()->GetText("which_period", text);
  EXPECT_FALSE(text.empty());
  // `text` still holds the text found before. An unknown key must clear it, or the caller would
  // show the old one.
  store()->GetText("no_such_key", text);
  EXPECT_EQ(text, "");
}

}  // namespace
