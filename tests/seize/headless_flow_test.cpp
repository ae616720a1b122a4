// The seize-treasure screens played by the real program, headless, with the desktop host's
// treasure server pointed at the scripted treasure server and the prize pictures served on
// loopback: the shop, a treasure's detail, a full and a part purchase, past draws, a draw's
// calculation, the running records and their number pages, the ended records, the
// instructions, and a shop holding a draw of 0 shares.
//
// The taps go where the screen's layout puts its buttons; each step waits for the view (or the
// table cells) it opens, so the run is the same however long the server takes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/data/Plist.h"
#include "enginedata/TempDir.h"
#include "mscreens/MatchFlow.h"

using mscreens_testing::Find;
using mscreens_testing::FindIn;
using mscreens_testing::HasText;
using mscreens_testing::ServerProcess;
using nlohmann::json;

namespace {

// The server is started with this word and settings.plist hands the same one to the game, so both
// ends take it from here.
constexpr const char* kPassword = "loopback-seize-flow";

// The lists the server sends twice: each is asked for again on the way back.
const std::string kPastDraws = R"SCN(send u8:206 i32:2 past:runtimes=4|luckyNumb=10000088|winnerName=Ann|winnerTimes=7|revealTime="2026-01-01 12:00"|saveId=5 past:runtimes=3|luckyNumb=10000021|winnerName=Bob|winnerTimes=2|revealTime="2025-12-20 12:00"|saveId=4)SCN" "\n";
// Answers both 204 requests: opening the records and coming back from the number pages. The 250 in
// playerBuyTimes gives the three pages read later as 1/3 and 3/3, although the number replies
// carry only five numbers between them. The line break is a separate ordinary literal because a
// raw string would keep the backslash as text.
const std::string kRunningRecords = R"SCN(send u8:204 i32:1 treasure:treasureId=11|runtimes=5|goodsName="Gold coin"|totalTimesNeed=1000|humanTimeMax=300|couponName=coupon|couponNumbPerTime=2|goodsUrl={http}/_/picture/gold.png|alreadyBuyTimes=400|playerBuyTimes=250)SCN" "\n";
// Ring comes first and is the record whose calculation the script opens, so its luckyNumb 10000031
// is also the result in the second 207 reply. The list holds one won and one lost draw.
const std::string kEndedRecords = R"SCN(send u8:208 i32:2 ended:goodsName=Ring|runtimes=3|goodsUrl={http}/_/picture/ring.png|luckyNumb=10000031|winnerName=You|winnerTimes=9|revealTime="2025-12-24 20:00"|playerTimes=9|isWin=1|saveNo=31 ended:goodsName="Gold coin"|runtimes=4|goodsUrl={http}/_/picture/gold.png|luckyNumb=10000088|winnerName=Ann|winnerTimes=7|revealTime="2026-01-01 12:00"|playerTimes=3|isWin=0|saveNo=32)SCN" "\n";

// The expect and send lines follow the order in which the script's taps cause requests, so a
// change to those taps in kScript needs a matching change here. Going back to the detail and
// opening the instructions have no line because neither asks the server. The shared lists must
// stay above this string: globals in one file are initialised in order of definition. Treasure 14
// leaves out totalTimesNeed and alreadyBuyTimes, which the shop then shows as 0/0.
const std::string kScenario =
    std::string(R"SCN(http pictures
accept
expect u8:200 *
send u8:200 i32:0 i32:2 treasure:treasureId=11|runtimes=5|goodsName="Gold coin"|totalTimesNeed=100|humanTimeMax=10|couponName=coupon|couponNumbPerTime=2|goodsUrl={http}/_/picture/gold.png|alreadyBuyTimes=40 treasure:treasureId=12|runtimes=2|goodsName="Ring"|totalTimesNeed=50|humanTimeMax=5|couponName=coupon|couponNumbPerTime=1|goodsUrl={http}/_/picture/ring.png|alreadyBuyTimes=50 str:{http}/readme.png str:{http}/_/picture/formula.png
expect u8:201 *
send u8:201 i32:0 i32:0 i32:60
expect u8:202 *
send u8:202 i32:1 i32:0 i32:1 i32:58 i32:59
expect u8:206 *
)SCN") +
    kPastDraws +
    std::string(R"SCN(expect u8:207 *
send u8:207 str:"Sum of the last 2 purchase times: 240002468" str:"240002468 mod 100 = 68" str:"10000000 + 68 + 20 = 10000088" i32:2 detail:leftText="12:00:01.234"|rightText=120001234|name="a very long buyer name" detail:leftText="11:59:58.111"|rightText=115958111|name=Ann
expect u8:206 *
)SCN") +
    kPastDraws +
    std::string(R"SCN(expect u8:204 *
)SCN") +
    kRunningRecords +
    std::string(R"SCN(expect u8:205 *
send u8:205 i32:0 i32:3 number:numb=10000001|time="2026-01-01 11:00" number:numb=10000002|time="2026-01-01 11:00" number:numb=10000003|time="2026-01-01 11:01"
expect u8:205 *
send u8:205 i32:1 i32:1 number:numb=10000101|time="2026-01-01 11:05"
expect u8:205 *
send u8:205 i32:2 i32:1 number:numb=10000201|time="2026-01-01 11:09"
expect u8:204 *
)SCN") +
    kRunningRecords +
    std::string(R"SCN(expect u8:208 *
)SCN") +
    kEndedRecords +
    std::string(R"SCN(expect u8:207 *
send u8:207 str:"Sum of the last 1 purchase times: 200000000" str:"200000000 mod 9 = 2" str:"10000029 + 2 = 10000031" i32:1 detail:leftText="20:00:00.000"|rightText=200000000|name=You
expect u8:208 *
)SCN") +
    kEndedRecords +
    std::string(R"SCN(expect u8:203 *
send u8:203 i32:2 treasure:treasureId=11|runtimes=5|goodsName="Gold coin"|totalTimesNeed=100|humanTimeMax=10|couponName=coupon|couponNumbPerTime=2|goodsUrl={http}/_/picture/gold.png|alreadyBuyTimes=41 treasure:treasureId=14|runtimes=1|goodsName="Nothing yet"|couponName=coupon|goodsUrl={http}/_/picture/ring.png
expect u8:201 *
send u8:201 i32:0 i32:0 i32:58
expect u8:202 *
send u8:202 i32:1 i32:0 i32:1 i32:57 i32:58
wait 2000
)SCN");

// A page turn waits for SeizeTreasureCell, a class the page before also shows, so the short wait
// after the tap matters: without it the old cells could satisfy the waitfor. The two taps at y 198
// turn the number pages, with one 205 request each. The success dump comes 0.3 after the animation
// appears, to catch it playing, and the wait 3 lets it finish before the next tap. On the second
// visit to the detail, the tap at 355 340 before buying is the step the full purchase lacks.
const char* const kScript = R"SCR(waitfor CMainInterface 20
wait 1
tap 467 62
waitfor SeizeShopView 10
wait 1
dump @seize_shop.json
tap 267 588
wait 2f
waitfor SeizeDetailView 10
wait 0.5
dump @seize_detail.json
tap 270 216
wait 2f
waitfor SamAnimation 10
wait 0.3
dump @seize_success.json
wait 3
tap 384 545
wait 2f
waitfor SeizePastLotteryView 10
wait 0.5
dump @seize_past_draws.json
tap 133 460
wait 2f
waitfor SeizeCalculationView 10
wait 0.5
dump @seize_calculation.json
tap 88 635
wait 2f
waitfor SeizePastLotteryView 10
wait 0.5
tap 88 635
wait 2f
waitfor SeizeDetailView 10
wait 0.5
tap 270 705
wait 2f
waitfor SeizeTreasureCell 10
wait 0.5
dump @seize_running.json
tap 421 558
wait 2f
waitfor SeizeRunningNumbersView 10
wait 2f
waitfor SeizeTreasureCell 10
wait 0.5
dump @seize_numbers.json
tap 329 198
wait 2f
waitfor SeizeTreasureCell 10
wait 0.2
tap 402 198
wait 2f
waitfor SeizeTreasureCell 10
wait 0.2
dump @flow-numbers.json
tap 88 635
wait 2f
waitfor SeizeRecordsView 10
wait 2f
waitfor SeizeTreasureCell 10
wait 0.5
tap 341 640
wait 2f
waitfor SeizeTreasureCell 10
wait 0.5
dump @seize_ended.json
tap 421 518
wait 2f
waitfor SeizeCalculationView 10
wait 0.5
tap 88 635
wait 2f
waitfor SeizeRecordsView 10
wait 2f
waitfor SeizeTreasureCell 10
wait 0.5
dump @flow-ended.json
tap 411 705
wait 0.5
dump @seize_instructions.json
tap 130 705
wait 2f
waitfor SeizeShopView 10
wait 0.5
dump @flow-shop2.json
tap 267 588
wait 2f
waitfor SeizeDetailView 10
wait 0.5
tap 355 340
wait 0.2
tap 270 216
wait 2f
waitfor SamAnimation 10
wait 4
dump @flow-end.json
)SCR";

class SeizeHeadless : public ::testing::Test {
 protected:
  json Dump(const std::string& name) {
    std::ifstream in(dir.file(name + ".json"));
    // With exceptions off, a missing or broken dump becomes a discarded value instead of throwing,
    // and the test's own checks report it.
    return json::parse(in, nullptr, false);
  }
  // The screen's node of a dump, or null.
  static const json* Screen(const json& d) { return FindIn(d, "CSeizeTreasure"); }
  testing_support::TempDir dir;
};

TEST_F(SeizeHeadless, ThePlayerWalksThroughEveryViewOfTheLottery) {
  std::filesystem::create_directories(dir.file("pictures"));
  ServerProcess server;
  // Started before the host configuration is written, because that file needs the server's port.
  ASSERT_TRUE(server.Start(dir, "seize", kScenario, kPassword));
  const std::string data = dir.file("data");
  // Creates the data directory on the way, which the settings file needs as well.
  std::filesystem::create_directories(data + "/desktop_host");
  engine::Value settings = engine::Value::dict();
  settings.set("server_password", std::string(kPassword));
  ASSERT_TRUE(engine::writePlistAtomic(data + "/settings.plist", settings));
  testing_support::writeText(data + "/desktop_host/host_config.properties",
                             "upline=desktop\ntreasure_server=127.0.0.1:" + std::to_string(server.Port()) +
                                 "\nshop_url=http://127.0.0.1:9/shop\nroom.count=0\n");
  std::string script = kScript;
  // Turns @seize_shop.json into a path in the temporary directory, where Dump looks for it. The
  // search restarts at the front each time, so the directory's path must not contain the marker
  // itself.
  for (size_t at; (at = script.find('@')) != std::string::npos;) script.replace(at, 1, dir.file(""));
  // Ends the program after the last dump, so that std::system returns.
  script += "quit\n";
  testing_support::writeText(dir.file("script.txt"), script);
  // The fixed seed keeps runs alike, and the error output goes to the log that the checks below
  // search and print.
  const std::string cmd = std::string(M3_BINARY_DIR) + "/match3 --headless --seed 5 --data " + data + " --script " +
                          dir.file("script.txt") + " 2> " + dir.file("log.txt");
  const int status = std::system(cmd.c_str());
  // Comes ahead of the checks that can leave the test early, so the server is finished on a skip
  // or a failure too.
  const int serverExit = server.Finish();
  const std::string log = testing_support::readText(dir.file("log.txt"));
  // Tested before the exit status, so a build that cannot play the flow is skipped and not failed.
  if (log.find("the game runs without a host") != std::string::npos) GTEST_SKIP() << "no desktop host in this build";
  // The exit code means something only if the process ended normally.
  ASSERT_TRUE(WIFEXITED(status)) << log;
  ASSERT_EQ(WEXITSTATUS(status), 0) << log;
  // An expectation, not an assertion, so the dumps are still compared when the server reports a
  // mismatch.
  EXPECT_EQ(serverExit, 0) << server.Report();

  struct Step {
    const char* dump;
    const char* view;
    int tableMode;
  };
  // The detail and the instructions build no table, so they keep the mode of the table before
  // them: 6 from the shop and 20 from the ended records. The records view is shared by both
  // sub-tabs, and only the mode, 13 or 20, tells them apart.
  const Step steps[] = {
      {"seize_shop", "shop", 6},          {"seize_detail", "detail", 6},
      {"seize_past_draws", "past_lottery", 7}, {"seize_calculation", "calculation", 21},
      {"seize_running", "records", 13},   {"seize_numbers", "running_numbers", 15},
      {"flow-numbers", "running_numbers", 15}, {"seize_ended", "records", 20},
      {"flow-ended", "records", 20},      {"seize_instructions", "readme", 20},
      {"flow-shop2", "shop", 6},          {"flow-end", "detail", 6},
  };
  for (const Step& s : steps) {
    // Held in a variable because screen points into it.
    const json d = Dump(s.dump);
    const json* screen = Screen(d);
    ASSERT_NE(screen, nullptr) << s.dump;
    EXPECT_EQ((*screen)["view"], s.view) << s.dump;
    EXPECT_EQ((*screen)["table_mode"], s.tableMode) << s.dump;
  }
  // The shop's pictures came over loopback and show.
  const json shop = Dump("seize_shop");
  EXPECT_NE(Find(*Screen(shop), "Sprite"), nullptr);
  // Comes from alreadyBuyTimes=40 and totalTimesNeed=100 in the login reply. The loop has already
  // asserted that this dump has a screen.
  EXPECT_TRUE(HasText(Screen(shop), "Sold: 40/100"));
  // The full purchase played its flash; the last page reads 3 of 3.
  EXPECT_NE(FindIn(Dump("seize_success"), "SamAnimation"), nullptr);
  // The temporary dump lives until the whole expression is done, so the pointer Screen returns
  // into it is still valid inside HasText.
  EXPECT_TRUE(HasText(Screen(Dump("flow-numbers")), "3/3"));
  EXPECT_TRUE(HasText(Screen(Dump("seize_numbers")), "1/3"));
  // Back from an ended record's calculation lands on the ended sub-tab.
  EXPECT_EQ((*Screen(Dump("flow-ended")))["record_mode"], 2);
  // The shop again holds a draw of 0 shares; the part purchase's prompt came after its flash.
  EXPECT_TRUE(HasText(Screen(Dump("flow-shop2")), "Sold: 0/0"));
  // Read after the flash: the prompt must be up and the animation gone.
  const json end = Dump("flow-end");
  EXPECT_NE(FindIn(end, "CPrompt"), nullptr);
  EXPECT_EQ(FindIn(end, "SamAnimation"), nullptr);
}

}  // namespace
