// The lottery against the scripted treasure server on 127.0.0.1, pictures served from its
// folder: every request in turn and what its reply leaves in the store and on the screen; and
// the scenario lines that write the treasure server's records and serve its pictures.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/base/GameThread.h"
#include "engine/data/SettingsStore.h"
#include "enginedata/TempDir.h"
#include "online/ServerThread.h"
#include "tools/servers/PictureServer.h"
#include "treasure/TreasureFixture.h"

using namespace treasure_testing;

namespace {

// ---- Scenario lines

std::vector<servers::Field> FieldsOf(const std::string& line) {
  std::vector<servers::Step> steps;
  std::string error;
  // EXPECT rather than ASSERT, because gtest's fatal checks cannot be used in a function that
  // returns a value. After a failed parse `steps` may be empty, so the return line checks that
  // before it reads the first step.
  EXPECT_TRUE(servers::ParseScenario(line, steps, error)) << error;
  return steps.empty() ? std::vector<servers::Field>{} : steps[0].fields;
}

// Round trip: scenario text is parsed, encoded to bytes and read back with the client's own
// decoder, so the record layout written by the server tools and the one the client expects cannot
// drift apart unnoticed.
TEST(TreasureScenario, RecordsByFieldNameTravelAsTheClientReadsThem) {
  // The quotes keep the `|` inside the goods name from ending that part. The second `treasure:`
  // names no key at all, and i32:2 has to match the number of records that follow it.
  const auto fields = FieldsOf(
      "send u8:203 i32:2"
      " treasure:treasureId=11|goodsName=\"Gold coin|bar\"|totalTimesNeed=100|goodsUrl={http}/gold.png|playerBuyTimes=-3"
      " treasure:");
  // {http} must be replaced before encoding, since the record then carries the finished address as
  // plain bytes.
  const engine::BitStream message = servers::EncodeFields(servers::ExpandHttp(fields, "http://127.0.0.1:8080"));
  const std::vector<uint8_t> bytes = Bytes(message);
  const std::vector<_TreasureInfo> shop = DecodeTreasureListReply(bytes.data(), bytes.size());
  ASSERT_EQ(shop.size(), 2u);
  EXPECT_EQ(shop[0].treasureId, 11);
  EXPECT_EQ(shop[0].goodsName, "Gold coin|bar");
  EXPECT_EQ(shop[0].totalTimesNeed, 100);
  EXPECT_EQ(shop[0].goodsUrl, "http://127.0.0.1:8080/gold.png");
  EXPECT_EQ(shop[0].playerBuyTimes, -3);
  EXPECT_EQ(shop[1].treasureId, 0) << "a record of zeros";

  const auto others = FieldsOf(
      "send u8:1 past:saveId=90|winnerName=Ann detail:name=Bob|leftText=l|rightText=r ended:saveNo=33|isWin=1"
      " number:numb=10000001|time=\"2026-01-01 12:00\"");
  ASSERT_EQ(others.size(), 5u);
  // Field 0 is the plain u8, so the check for record fields starts at 1.
  for (size_t i = 1; i < others.size(); ++i) EXPECT_EQ(others[i].type, servers::Field::Type::Rec);
  // A record has its full size whichever keys are given: 10000001 fills 4 bytes and the time text
  // has room for 32, which makes the 36 bytes of a number record.
  EXPECT_EQ(others[1].bytes.size(), 80u);
  EXPECT_EQ(others[3].bytes.size(), 248u);
  EXPECT_EQ(others[4].bytes.size(), 36u);
}

TEST(TreasureScenario, RefusesRecordsAndFoldersItCannotServe) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"http", "line 1: http takes one folder"},
      {"http a b", "line 1: http takes one folder"},
      {"send treasure:colour=1", "line 1: no treasure key colour"},
      {"send treasure:treasureId", "line 1: treasure takes KEY=VALUE parts, not treasureId"},
      {"send past:saveId=x", "line 1: past saveId takes a 32-bit integer"},
      {"expect ended:*", "line 1: ended:* cannot tell the record's values"},
      {"send number:time=0123456789012345678901234567890123", "line 1: number time holds at most 32 bytes"},
      {"send number:time={http}/0123456789012", "line 1: number time holds at most 32 bytes with {http} filled in"},
  };
  for (const Case& c : cases) {
    std::vector<servers::Step> steps;
    std::string error;
    EXPECT_FALSE(servers::ParseScenario(c.text, steps, error)) << c.text;
    EXPECT_EQ(error, c.error);
  }
  // A folder that is not there fails its step, with the step named.
  std::vector<servers::Step> steps;
  std::string error, report;
  // The text parses although the folder is missing, because the folder is looked at only when the
  // step runs. The leading empty line makes the step number (1) differ from the line number (2),
  // so the report must show both correctly.
  ASSERT_TRUE(servers::ParseScenario("\nhttp /no/such/folder\n", steps, error)) << error;
  servers::ScriptedServer server;
  servers::ServerOptions options;
  options.password = "pw";
  ASSERT_TRUE(server.Start(options, error)) << error;
  // No client is needed here: http is the only step, and it fails before anything would wait for a
  // connection.
  EXPECT_FALSE(server.Run(steps, report));
  EXPECT_EQ(report, "step 1 (line 2, http): http: /no/such/folder is not a folder");
  server.Stop();
}

// ---- The client against the server

class AgainstScriptedTreasureServer : public TreasureTest {
 protected:
  void SetUp() override {
    TreasureTest::SetUp();
    engine::markGameThread();
    client()->Connection().SetTransportFactory(nullptr);  // a real peer
    // The client takes its password from the settings, so it has to be stored before a test
    // connects. It equals the one the server is started with.
    engine::SettingsStore::getInstance()->setString("server_password", kPassword);
    // The screen, as it enters, takes the shop of the login reply through its pictures.
    GetSeizeTreasureTargets().hub.AddSeizeTreasure = [this] {
      scenes.calls.push_back("hub.AddSeizeTreasure");
      scenes.OpenScreen();
      store()->SeizeTreasureShop();
    };
  }
  void TearDown() override {
    // Downloads that are still running are cancelled before the base class takes down the rest of
    // the fixture.
    CDownloadSTreasureRes::getInstance()->GetPictureClient()->cancelAll();
    TreasureTest::TearDown();
  }

  // Pumps the client and the picture downloads as the hub's frames do, until `call` was made
  // `times` times, for at most 8 s.
  bool PumpUntil(const std::string& call, int times = 1) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while (std::chrono::steady_clock::now() < end) {
      client()->StartServerUnpackPacket();
      engine::drainGameThreadQueue();
      engine::runFramePumps();
      // The count covers the whole test, as `calls` is not cleared between requests. One call too
      // many gives false just as a timeout does: waiting for the 2nd AddShop fails if a 3rd was
      // made in the same pass.
      if (scenes.Count(call) >= times) return scenes.Count(call) == times;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ADD_FAILURE() << "no " << call << "; calls so far: " << testing::PrintToString(scenes.calls);
    return false;
  }

  static constexpr const char* kPassword = "lottery-loopback-1";
  testing_support::TempDir served;
  online_testing::ServerThread server;
};

// Client and script move in lockstep: each `expect` fixes the next request with its values, and
// the test waits for the screen call of one reply before it sends the next request. Swapping two
// requests here means swapping their expect and send lines too.
TEST_F(AgainstScriptedTreasureServer, EveryRequestOfTheLotteryInTurn) {
  // Only the two goods pictures exist in the folder. The readme and formula addresses in the login
  // reply have no file behind them, and the list of HTTP requests at the end shows that they are
  // not fetched.
  testing_support::writeText(served.file("gold.png"), servers::SmallPicture());
  testing_support::writeText(served.file("silver.jpg"), servers::SmallPicture());
  // Left without the share counts, so that each reply can append its own alreadyBuyTimes and
  // playerBuyTimes with further `|` parts.
  const std::string gold =
      "treasure:treasureId=11|runtimes=3|goodsName=\"Gold coin\"|totalTimesNeed=100|humanTimeMax=10|couponName=coupon"
      "|couponNumbPerTime=2|goodsUrl={http}/gold.png";
  const std::string scenario =
      "http " + served.path() + "\n" +
      "accept\n"
      "expect u8:200 i32:7 str:host-pass str:1.0\n"
      "send u8:200 i32:0 i32:2 " + gold + "|alreadyBuyTimes=40|playerBuyTimes=3"
      " treasure:treasureId=12|totalTimesNeed=50|goodsUrl={http}/silver.jpg str:{http}/readme.png str:{http}/formula.png\n"
      "expect u8:201 i32:7 i32:11\n"
      "send u8:201 i32:1 i32:2 i32:500\n"
      "expect u8:202 i32:7 i32:11 i32:5\n"
      "send u8:202 i32:1 i32:0 i32:5 i32:490 i32:55\n"
      "expect u8:203 i32:7\n"
      "send u8:203 i32:1 " + gold + "|alreadyBuyTimes=45|playerBuyTimes=8\n"
      "expect u8:204 i32:7\n"
      "send u8:204 i32:1 " + gold + "|alreadyBuyTimes=45|playerBuyTimes=150\n"
      "expect u8:205 i32:7 i32:11 i32:3 i32:100 i32:0\n"
      "send u8:205 i32:0 i32:2 number:numb=10000001|time=\"2026-01-01 12:00\" number:numb=10000002\n"
      "expect u8:205 i32:7 i32:11 i32:3 i32:100 i32:1\n"
      "send u8:205 i32:1 i32:1 number:numb=10000101\n"
      "expect u8:206 i32:11\n"
      "send u8:206 i32:1 past:runtimes=2|luckyNumb=10000042|winnerName=Ann|winnerTimes=7|saveId=90\n"
      "expect u8:207 i32:7 i32:90\n"
      "send u8:207 str:\"sum of the times\" str:\"mod 100\" str:\"plus 10000001\" i32:2"
      " detail:name=Ann|leftText=120000|rightText=7 detail:name=Bob\n"
      "expect u8:208 i32:7\n"
      "send u8:208 i32:1 ended:goodsName=\"Gold coin\"|runtimes=2|goodsUrl={http}/gold.png|luckyNumb=10000042"
      "|playerTimes=3|saveNo=33\n"
      "expect u8:209 i32:7 i32:33 i32:100 i32:0\n"
      "send u8:209 i32:0 i32:1 number:numb=10000003\n"
      "wait 200\n";
  ASSERT_TRUE(server.Start(scenario, kPassword));

  // Connect: the login reply opens the screen, whose shop waits for its pictures.
  client()->ConnectServer("127.0.0.1", server.Port());
  ASSERT_TRUE(PumpUntil("screen.AddShop"));
  EXPECT_EQ(scenes.calls, (Calls{"hub.AddSeizeTreasure", "screen.AddShop"}));
  ASSERT_EQ(store()->GetTreasureInfoList().size(), 2u);
  // The last string of the login reply, with {http} replaced by the address the server really got.
  EXPECT_EQ(store()->GetFormulaUrl(), server.HttpAddress() + "/formula.png");
  EXPECT_TRUE(CDownloadSTreasureRes::IsFileExist(
      CSeizeTreasureData::GetImageNameFromNetPath(server.HttpAddress() + "/silver.jpg")));

  // The id must be chosen before the request, which sends it as the 11 in the expect line for 201.
  store()->SetTreasureId(11);
  client()->AskTreasureInfo();
  ASSERT_TRUE(PumpUntil("screen.AddShopDetail"));
  EXPECT_EQ(store()->GetPlayerSeizeCoupon(), 500);
  store()->InitTotalRemainTimesOfHuman();
  // The draw has 100 - 40 = 60 shares left and the player may still take 10 - 3 = 7, so the
  // smaller number, 7, counts.
  EXPECT_EQ(store()->TimeOfHumanOfPlayerCanBuy(), 7);

  store()->SetHumanTimesOfInput(5);
  client()->BuySeizeTreasure();
  ASSERT_TRUE(PumpUntil("screen.HandleBuyTreasure"));
  EXPECT_EQ(store()->GetHumanTimesOfSuccessBuy(), 5);
  // The purchase reply ends with 55 shares unsold of 100, hence 45 percent sold.
  EXPECT_EQ(store()->GetSoldPercentAfterBuy(), 45);

  client()->InquireSeizeTreasureShopInfo();
  // The login already caused one AddShop, so this one is the second.
  ASSERT_TRUE(PumpUntil("screen.AddShop", 2));
  // The new list replaces the two treasures of the login. Treasure 11 is still the chosen one, so
  // its bought shares now read 8 instead of 3.
  EXPECT_EQ(store()->GetTreasureInfoList().size(), 1u);
  EXPECT_EQ(store()->GetTimesOfPlayerAlreadyBuy(), 8);

  client()->InquireSeizeRecordRunning();
  ASSERT_TRUE(PumpUntil("screen.AddRecordRunningTableView"));
  store()->SetTreasureIdOfRecordRunning(11);
  // 150 shares at 100 to a page fill pages 0 and 1, so the last index is 1.
  EXPECT_EQ(store()->GetPageNumbsFromRecordRunning(), 1);

  // The request carries the chosen record's id 11 and runtimes 3, then the page size 100 and the
  // page index. The calls add up over the loop, hence `page + 1`.
  for (int page : {0, 1}) {
    store()->SetRecordRunningPageCount(page);
    client()->LookupNumbOfRecordRunning();
    ASSERT_TRUE(PumpUntil("screen.AddLookupNumbOfRecordRunningTableView", page + 1));
  }
  // Page 0 brought two numbers and page 1 one. A single entry left shows that a page replaces the
  // one before it.
  ASSERT_EQ(store()->GetLookupNumbOfRecordRunningList().size(), 1u);
  EXPECT_EQ(store()->GetLookupNumbOfRecordRunningList()[0].numb, 10000101);
  EXPECT_EQ(store()->GetPageIndexCheckupNumpOfRecordRunning(), 1);

  client()->InquirePastLotteryInfo();
  ASSERT_TRUE(PumpUntil("screen.AddPastLottery"));
  // The save id picks the past draw whose lucky number is read next, and it is also what the
  // detail request sends as 90.
  store()->SetDetailSaveId(90);
  EXPECT_EQ(store()->GetThisTimeLuckyNumb(), 10000042);

  client()->InquirePastLotteryDetail();
  ASSERT_TRUE(PumpUntil("screen.AddPastLotteryDetail"));
  std::string first, second, third;
  store()->GetCalculateProcess(first, second, third);
  EXPECT_EQ(first, "sum of the times");
  EXPECT_EQ(third, "plus 10000001");
  EXPECT_EQ(store()->GetLastBuyNumb(), 2);
  ASSERT_EQ(store()->GetPastLotteryDetailList().size(), 2u);
  EXPECT_EQ(store()->GetPastLotteryDetailList()[0].leftText, "120000");

  client()->InquireSeizeRecordEnd();
  ASSERT_TRUE(PumpUntil("screen.AddRecordEndTableView"));
  // As with the past draw, this one id serves both the lookup in the list and the request that
  // follows, where it is sent as 33.
  store()->SetSaveNoFromRecordEnd(33);
  EXPECT_EQ(store()->GetLuckyNumbFromRecordEnd(), 10000042);

  client()->LookupNumbOfRecordEnd();
  ASSERT_TRUE(PumpUntil("screen.AddLookupNumbOfRecordEndTableView"));
  EXPECT_EQ(store()->GetLookupNumbOfRecordEndList().size(), 1u);

  EXPECT_TRUE(server.Finish()) << server.Report();
  // Each picture came once; the ended record's was there already.
  EXPECT_EQ(server.HttpRequests(), (std::vector<std::string>{"/gold.png", "/silver.jpg"}));
}

TEST_F(AgainstScriptedTreasureServer, AWrongPasswordEndsInTheRetryPrompt) {
  // Replaces the password that SetUp stored; the server below is still started with the right one.
  engine::SettingsStore::getInstance()->setString("server_password", "not-the-one");
  ASSERT_TRUE(server.Start("accept\n", kPassword, 1500));
  client()->ConnectServer("127.0.0.1", server.Port());
  ASSERT_TRUE(PumpUntil(kHubLostPrompt));
  EXPECT_FALSE(client()->IsConnected());
  // The script's `accept` is never fulfilled, so the server reports failure, which is what this
  // test wants.
  EXPECT_FALSE(server.Finish());
}

}  // namespace
