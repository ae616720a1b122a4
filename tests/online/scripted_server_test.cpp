// The scripted server: its scenario format, its reports, and the game's client played against
// it on 127.0.0.1 in the same process.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/data/SettingsStore.h"
#include "online/OnlineFixture.h"
#include "online/ReplyBytes.h"
#include "online/ServerThread.h"
#include "tools/servers/ScriptedServer.h"

using namespace online_testing;
using servers::Field;
using servers::Step;

namespace {

using Calls = std::vector<std::string>;

// ---- Scenarios

TEST(Scenario, ReadsEveryStepAndField) {
  // Both are out parameters of ParseScenario: `steps` receives the parsed script and `error` a
  // message when it refuses the text. ASSERT_TRUE ends the test on a refusal, so the indexing
  // below never reaches into an empty list.
  std::vector<Step> steps;
  std::string error;
  ASSERT_TRUE(servers::ParseScenario("# a comment\n\naccept\n"
                                     "expect u8:136 i32:-7 str:* *\n"
                                     "send u8:149 str:\"two words\\x21\" bool:true i64:-9000000000 rec:01.02_03\n"
                                     "send u8:143 board step=25 g_map=1,2 z_cane=\"a b\"\n"
                                     "wait 250\nclose\ndrop\n",
                                     steps, error))
      << error;
  ASSERT_EQ(steps.size(), 7u);
  EXPECT_EQ(steps[0].kind, Step::Kind::Accept);
  EXPECT_EQ(steps[0].line, 3);
  ASSERT_EQ(steps[1].fields.size(), 4u);
  EXPECT_EQ(steps[1].fields[1].number, -7);
  // `str:*` keeps its type and sets `any`, so one string of unknown content matches. The bare `*`
  // after it becomes a field of type Rest, which takes whatever bytes remain.
  EXPECT_TRUE(steps[1].fields[2].any);
  EXPECT_EQ(steps[1].fields[3].type, Field::Type::Rest);
  // Quotes hold the space inside one field, and the escape \x21 becomes the single byte 0x21, an
  // exclamation mark.
  EXPECT_EQ(steps[2].fields[1].bytes, "two words!");
  // This value does not fit in 32 bits, so it shows that i64 is parsed at full width.
  EXPECT_EQ(steps[2].fields[3].number, -9000000000LL);
  // The dot and underscore only separate hex pairs for the reader: 01.02_03 gives three bytes.
  EXPECT_EQ(steps[2].fields[4].bytes, std::string("\x01\x02\x03"));
  ASSERT_EQ(steps[3].fields.size(), 2u);
  // `board` with all its KEY=VALUE pairs collapses into one field holding the complete _MapData
  // record, which is why the step has two fields and not four.
  ASSERT_EQ(steps[3].fields[1].bytes.size(), sizeof(_MapData));
  _MapData board;
  // Copied out and not cast, because the bytes of a std::string carry no alignment promise for
  // _MapData.
  std::memcpy(&board, steps[3].fields[1].bytes.data(), sizeof board);
  EXPECT_EQ(board.step, 25);
  EXPECT_EQ(FixedText(board.g_map), "1,2");
  EXPECT_EQ(FixedText(board.z_cane), "a b");
  EXPECT_EQ(steps[4].waitMs, 250);
  EXPECT_EQ(steps[5].kind, Step::Kind::Close);
  EXPECT_EQ(steps[6].kind, Step::Kind::Drop);
}

TEST(Scenario, RefusesWhatItCannotPlay) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Each text breaks one rule, and its message is compared whole, so rewording a message in the
  // parser means changing it here too. The numeric cases sit just past the limit: 256 for u8 and
  // 2147483648 for i32. The case that starts with a newline checks that the line number moves on
  // to 2.
  const Case cases[] = {
      {"listen", "line 1: unknown step listen"},
      {"accept now", "line 1: accept takes nothing"},
      {"wait", "line 1: wait takes milliseconds, 0 to 600000"},
      {"wait -1", "line 1: wait takes milliseconds, 0 to 600000"},
      {"send", "line 1: send takes at least one field"},
      {"send u8:256", "line 1: bad u8 value 256"},
      {"send i32:2147483648", "line 1: bad i32 value 2147483648"},
      {"send u8:1 *", "line 1: * is for expect only"},
      {"send i32:*", "line 1: TYPE:* is for expect only"},
      {"expect * u8:1", "line 1: * must be the last field"},
      {"expect rec:*", "line 1: rec:* cannot tell the record's size"},
      {"send rec:123", "line 1: rec takes the hex of at least one byte"},
      {"send bool:2", "line 1: bad bool value 2"},
      {"send f32:1", "line 1: unknown field type f32"},
      {"send 12", "line 1: a field is TYPE:VALUE, not 12"},
      {"send str:\"open", "line 1: a quote is not closed"},
      {"send str:\"\\q\"", "line 1: unknown escape \\q"},
      {"\nsend board step=x", "line 2: board step takes a 32-bit integer"},
      {"send board colour=1", "line 1: no board key colour"},
      {"send board step", "line 1: board takes KEY=VALUE pairs, not step"},
  };
  for (const Case& c : cases) {
    std::vector<Step> steps;
    std::string error;
    EXPECT_FALSE(servers::ParseScenario(c.text, steps, error)) << c.text;
    EXPECT_EQ(error, c.error);
  }
  std::vector<Step> steps;
  std::string error;
  // The length limit is tested from both sides: 21 bytes are refused and 20, the stated maximum,
  // are taken.
  EXPECT_FALSE(servers::ParseScenario("send board diff_line=" + std::string(21, '1'), steps, error));
  EXPECT_EQ(error, "line 1: board diff_line holds at most 20 bytes");
  EXPECT_TRUE(servers::ParseScenario("send board diff_line=" + std::string(20, '1'), steps, error)) << error;
}

// Parses a one-line scenario and hands back the fields of its first step. A refused line is
// recorded as a failure and gives an empty list, so the caller goes on; ASSERT_TRUE cannot be used
// in a function that returns a value.
std::vector<Field> FieldsOf(const std::string& line) {
  std::vector<Step> steps;
  std::string error;
  EXPECT_TRUE(servers::ParseScenario(line, steps, error)) << error;
  return steps.empty() ? std::vector<Field>{} : steps[0].fields;
}

TEST(Scenario, MatchesExactlyAndReportsBothByteStrings) {
  // Nine bytes: the type 143 (8f), then 7 and 3 as big-endian 32-bit integers. Every match below
  // runs against this one message.
  const std::vector<uint8_t> got = Bytes(EncodeSignUpRequest(7, 3));
  std::vector<uint8_t> expected;
  EXPECT_TRUE(servers::MatchFields(FieldsOf("expect u8:143 i32:7 i32:3"), got, expected));
  EXPECT_TRUE(servers::MatchFields(FieldsOf("expect u8:143 i32:* i32:3"), got, expected));
  EXPECT_TRUE(servers::MatchFields(FieldsOf("expect u8:143 *"), got, expected));
  // A match must use up the message: after the type and one integer, four bytes remain and no `*`
  // takes them.
  EXPECT_FALSE(servers::MatchFields(FieldsOf("expect u8:143 i32:7"), got, expected)) << "bytes left over";
  // The opposite case: these fields need 13 bytes and only 9 arrived, so even a wildcard fails
  // when there is nothing left for it to cover.
  EXPECT_FALSE(servers::MatchFields(FieldsOf("expect u8:143 i32:7 i32:3 i32:*"), got, expected)) << "too short";
  EXPECT_FALSE(servers::MatchFields(FieldsOf("expect u8:143 i32:7 i32:2"), got, expected));
  // `expected` holds what the latest MatchFields call wrote, here the one ending in i32:2. Another
  // match placed in between would change this result.
  EXPECT_EQ(servers::DescribeBytes(expected), "8f 00 00 00 07 00 00 00 02");
  EXPECT_EQ(servers::DescribeBytes(got), "8f 00 00 00 07 00 00 00 03");
  // A wildcard shows what arrived, so only the real difference stands out.
  EXPECT_FALSE(servers::MatchFields(FieldsOf("expect u8:143 i32:* i32:4"), got, expected));
  EXPECT_EQ(servers::DescribeBytes(expected), "8f 00 00 00 07 00 00 00 04");
}

TEST(Scenario, LoginPasswordsAreMasked) {
  // The string's length prefix 00 03 stays readable and each password byte turns into **. The
  // version after it, 31 2e 30 for "1.0", is not hidden.
  EXPECT_EQ(servers::DescribeBytes(Bytes(EncodeLoginRequest(7, "pw!", "1.0"))),
            "88 00 00 00 07 00 03 ** ** ** 00 03 31 2e 30");
  // Type 200 (c8) also carries a password after the player id, so masking must cover more than the
  // login type 136 (88).
  engine::BitStream treasure;
  treasure.writeUInt8(200);
  treasure.writeInt32(7);
  treasure.writeString("pw");
  EXPECT_EQ(servers::DescribeBytes(Bytes(treasure)), "c8 00 00 00 07 00 02 ** **");
  // Other messages are shown whole.
  EXPECT_EQ(servers::DescribeBytes(Bytes(BannerBytes("pw"))), "95 00 02 70 77");
}

// ---- The client against a server in the same process

class AgainstScriptedServer : public OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    client()->SetTransportFactory(nullptr);  // a real peer
    // The client reads its server password from the settings, and the tests start the server with
    // the same kPassword. WrongPasswordIsNeverAccepted overwrites the setting to make the two
    // differ.
    engine::SettingsStore::getInstance()->setString("server_password", kPassword);
    _QZRegistLoginRes login;
    // Player 7, "host-pass" and version "1.0" are what the scenarios expect in the login request:
    // u8:136 i32:7 str:host-pass str:1.0. Change a value here and those lines must follow.
    login.playerid = 7;
    CopyFixedText(login.password, "host-pass");
    player()->SetQZRegistLoginRes(login);
    player()->ReadVersion("1.0");
  }

  // Pumps the client like a scene's per-frame timer until `call` was made, for at most 8 s.
  bool PumpUntilCalled(const std::string& call) {
    // A steady clock keeps the limit right even if the system time is changed during the run.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while (std::chrono::steady_clock::now() < end) {
      client()->StartGameServerUnpackNetworkPacket();
      // The whole record is searched from its start, so a call made before this function was
      // entered also counts. Waiting for a second occurrence of the same call would return at
      // once.
      for (const std::string& c : scenes.calls) {
        if (c == call) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Lists the calls that did happen, then returns false so that the caller's ASSERT_TRUE stops
    // the test.
    ADD_FAILURE() << "no " << call << "; calls so far: " << testing::PrintToString(scenes.calls);
    return false;
  }

  static constexpr const char* kPassword = "loopback-only-1";
  ServerThread server;
};

// The login reply of kind 3, written field by field as the server's table has it.
const char* kLoginKindThree =
    "send u8:136 i32:1 i32:2 i64:3 i64:4 i32:5 i32:3 i32:7 i32:8"
    " i32:9 i32:5 i32:1 i32:100 i32:13 i32:2 i32:15 str:\"Gold ticket(red)\" i32:17 i64:600 i32:19 i32:20"
    " bool:0 i32:25 i32:0 i32:24 i32:25 i32:26"
    " str:Title str:l1 str:l2 str:l3 str:l4 str:\"a block\""
    " i32:3 i32:50 i32:1 i32:10 i32:4 str:t1 str:t2 str:t3\n";

TEST_F(AgainstScriptedServer, LoginSignUpAndEnterTheMatch) {
  OnHub();
  // The script is the server's half of the talk: login, reply, sign-up, reply. The final wait
  // keeps it running for 200 ms after its last send.
  ASSERT_TRUE(server.Start(std::string("accept\n"
                                       "expect u8:136 i32:7 str:host-pass str:1.0\n") +
                               kLoginKindThree +
                               "expect u8:143 i32:7 i32:2\n"
                               "send u8:143 i32:0 i32:1 i32:25 i32:300 i32:0 i32:4 i32:2 i64:7000 i64:600"
                               " i32:1 i32:2 i32:3 i32:4 i32:9 board step=25 mode=1 g_map=1,2,3\n"
                               "wait 200\n",
                           kPassword));
  // The port is asked from the running server, so Start has to come before this call.
  client()->ConnectGameServer("127.0.0.1", server.Port());
  ASSERT_TRUE(PumpUntilCalled("hub.AddSignUp"));

  const _LoginInfo login = match()->GetLoginInfo();
  EXPECT_EQ(login.value4, 4);
  EXPECT_EQ(login.challengeTimesCanBuy, 5);
  EXPECT_EQ(login.goldEachTime, 100);
  EXPECT_EQ(login.couponEachTime, 2);
  // The reply carries "Gold ticket(red)"; the name is returned without the bracketed part.
  EXPECT_EQ(match()->GetCouponname(), "Gold ticket");
  EXPECT_EQ(login.countdownSeconds, 600);
  EXPECT_EQ(login.step, 25);
  EXPECT_EQ(login.value26, 26);
  EXPECT_EQ(login.settleAccountTimes, 4);
  EXPECT_EQ(FixedText(login.text3), "t3");
  EXPECT_EQ(player()->GetTotalShareCount(), 3);
  EXPECT_EQ(match()->GetMatchAreaType(), 1);
  std::vector<std::string> info;
  match()->GetMatchInfoFromList(&info);
  EXPECT_EQ(info, (std::vector<std::string>{"Title", "l1", "l2", "l3", "l4", "a block"}));

  // The script expects the sign-up request as 143, player 7 and then 2, so this count is set
  // before SignUp builds it.
  match()->SetChallangeTimes(2);
  client()->SignUp();
  ASSERT_TRUE(PumpUntilCalled("hub.GoToPlayGame"));
  // From here the values come from the sign-up reply: zone 9 is its last integer before the board,
  // and the four integers ahead of that, 1 2 3 4, are the secret key, so key[3] is 4.
  EXPECT_EQ(match()->GetZoneId(), 9);
  EXPECT_EQ(match()->GetMatchData().step, 25);
  EXPECT_EQ(FixedText(match()->GetMatchData().g_map), "1,2,3");
  EXPECT_EQ(player()->GetGold(), 7000);
  EXPECT_EQ(match()->GetSecretCode().key[3], 4);
  EXPECT_EQ(match()->GetSignUpInfo().startScore, 300);
  EXPECT_TRUE(server.Finish()) << server.Report();
}

TEST_F(AgainstScriptedServer, ReMatchInPlayRestartsTheRun) {
  InPlay();
  // The re-match request is expected as type 159 with player 7 and zone 9, so the zone must be in
  // place before RetryMatch.
  match()->SetZoneId(9);
  ASSERT_TRUE(server.Start("accept\n"
                           "expect u8:136 i32:7 str:* str:*\n"
                           "send u8:136 i32:0 i32:0 i64:0 i64:0 i32:0 i32:1 i32:0 i32:0\n"
                           "expect u8:159 i32:7 i32:9\n"
                           "send u8:159 i32:1 i32:20 i32:0 i32:0 i32:2 i32:1 i64:0 i64:500 i32:5 i32:6 i32:7 i32:8\n"
                           "wait 200\n",
                           kPassword));
  client()->ConnectGameServer("127.0.0.1", server.Port());
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
  // This login is awaited through its data, not through a recorded scene call, so the pump loop is
  // written out. The kind is the sixth number after the type byte, which is 1 in this reply.
  while (match()->GetLoginInfo().loginKind != 1 && std::chrono::steady_clock::now() < end) {
    client()->StartGameServerUnpackNetworkPacket();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // The loop also ends when its 8 s run out, so the kind is checked again before the re-match is
  // asked for.
  ASSERT_EQ(match()->GetLoginInfo().loginKind, 1);
  client()->RetryMatch();
  ASSERT_TRUE(PumpUntilCalled("ad.ReMatch"));
  EXPECT_EQ(match()->GetRemainChallangeTimes(), 1);
  EXPECT_EQ(match()->GetCurrentRank(), 2);
  EXPECT_EQ(flags()->GetSignupOrRetry(), 1);
  EXPECT_TRUE(server.Finish()) << server.Report();
}

TEST_F(AgainstScriptedServer, WrongPasswordIsNeverAccepted) {
  OnHub();
  // Replaces the password stored by SetUp, and must do so before the client connects.
  engine::SettingsStore::getInstance()->setString("server_password", "not-the-one");
  ASSERT_TRUE(server.Start("accept\n", kPassword, 1500));
  client()->ConnectGameServer("127.0.0.1", server.Port());
  ASSERT_TRUE(PumpUntilCalled("hub.AddPrompt(" + T("lost_connect") + ",12,11,retry_connect,exit_game)"));
  EXPECT_FALSE(client()->IsConnected());
  EXPECT_FALSE(server.Finish());
  // A client with the wrong password does not fulfil `accept`: the step is reported as if nobody
  // had connected.
  EXPECT_NE(server.Report().find("step 1 (line 1, accept): no client connected"), std::string::npos) << server.Report();
}

TEST_F(AgainstScriptedServer, DroppedConnectionIsRetriedAndTheLoginResynchronises) {
  InPlay();
  // Set before connecting, so the first connection and the retry both run with these timings.
  client()->SetConnectionTiming({12, 50, 300});
  // Scores are held encoded with the secret code. The 500 differs from the 300 in the server's
  // reply, so the two cannot be confused in the checks below.
  match()->SetSOriginScore(match()->GetSecretCode().Encode(500));
  // Sent for both logins, so any difference in the client's behaviour comes from the retry and not
  // from the data. It has kind 3, countdown 250, and then the end flag 1, step 8 and total score
  // 300.
  const std::string login =
      "send u8:136 i32:0 i32:0 i64:0 i64:0 i32:0 i32:3 i32:0 i32:0"
      " i32:0 i32:5 i32:1 i32:100 i32:0 i32:0 i32:0 str: i32:0 i64:250 i32:0 i32:0"
      " bool:1 i32:8 i32:300 i32:0 i32:0 i32:0 str: str: str: str: str: str: i32:0 i32:0 i32:0 i32:0 i32:0"
      " str: str: str:\n";
  // Two accepts in one script: the first connection is dropped right after its login reply, and
  // the second must bring a complete login again, this time matched exactly and not with
  // wildcards.
  ASSERT_TRUE(server.Start("accept\n"
                           "expect u8:136 i32:7 str:* str:*\n" +
                               login +
                               "drop\n"
                               "accept\n"
                               "expect u8:136 i32:7 str:host-pass str:1.0\n" +
                               login + "wait 200\n",
                           kPassword));
  client()->ConnectGameServer("127.0.0.1", server.Port());
  ASSERT_TRUE(PumpUntilCalled("play.AddPrompt(" + T("lost_connect") + ",12,10,retry_connect,exit)"));
  EXPECT_TRUE(flags()->GetIsPopRetryConnectSt());
  // The reply sent just before the drop was still handled: its score of 300 has arrived.
  EXPECT_EQ(match()->GetLoginInfo().totalScore, 300);
  EXPECT_FALSE(flags()->GetReconnectNetSychroData()) << "a first login does not re-synchronise";

  // The prompt's retry button: close, then connect again as a retry.
  client()->CloseConnect();
  client()->RetryConnectGameServer();
  EXPECT_TRUE(client()->IsRetry());
  ASSERT_TRUE(PumpUntilCalled("ad.SynchronDataForRetryConnect"));
  EXPECT_FALSE(flags()->GetIsPopRetryConnectSt());
  EXPECT_TRUE(flags()->GetReconnectNetSychroData());
  // End flag, step and score now stand in the local match state as the second reply gave them. The
  // local score is encoded, so it is decoded before comparing.
  EXPECT_TRUE(match()->GetIsEnd());
  EXPECT_EQ(match()->GetLocalMatchInfo().step, 8);
  EXPECT_EQ(match()->GetSecretCode().Decode(match()->GetLocalMatchInfo().totalScore), 300);
  EXPECT_NE(std::find(scenes.calls.begin(), scenes.calls.end(), "ad.AddCountDown(250)"), scenes.calls.end());
  EXPECT_TRUE(server.Finish()) << server.Report();
}

TEST_F(AgainstScriptedServer, MismatchNamesTheStepAndMasksTheLoginPassword) {
  OnHub();
  ASSERT_TRUE(server.Start("accept\n\n# the login\nexpect u8:136 i32:8 str:other-pass str:1.0\n", kPassword));
  client()->ConnectGameServer("127.0.0.1", server.Port());
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
  // Waits for the server's verdict, since a mismatch is seen on its side; the client is pumped
  // meanwhile so that its login goes out.
  while (!server.Done() && std::chrono::steady_clock::now() < end) {
    client()->StartGameServerUnpackNetworkPacket();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_FALSE(server.Finish());
  const std::string& report = server.Report();
  EXPECT_NE(report.find("step 2 (line 4, expect): the message differs"), std::string::npos) << report;
  // Masking keeps the lengths: 0a and ten masked bytes for "other-pass", against 09 and nine for
  // "host-pass" in the received line.
  EXPECT_NE(report.find("expected: 88 00 00 00 08 00 0a ** ** ** ** ** ** ** ** ** ** 00 03 31 2e 30"), std::string::npos)
      << report;
  EXPECT_NE(report.find("got:      88 00 00 00 07 00 09 ** ** ** ** ** ** ** ** ** 00 03 31 2e 30"), std::string::npos)
      << report;
  // The hex lines are covered above; this makes sure neither password shows up as plain text
  // anywhere in the report.
  EXPECT_EQ(report.find("host-pass"), std::string::npos);
  EXPECT_EQ(report.find("other-pass"), std::string::npos);
}

// ---- The program

std::string RunCommand(const std::string& command, int& exitCode) {
  std::string out;
  // Standard error is folded into the pipe, so messages are found whichever stream the program
  // writes them to.
  FILE* p = ::popen((command + " 2>&1").c_str(), "r");
  // If the pipe cannot be opened, `exitCode` keeps the value the caller had in it.
  if (!p) return out;
  // The output is read to its end before pclose, so the program cannot block on a full pipe while
  // this side waits for it to exit.
  char buf[512];
  while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  const int status = ::pclose(p);
  // pclose returns a wait status, not the exit code. A program ended by a signal has no exit code
  // and is given as -1.
  exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

TEST(ScriptedServerProgram, ExitCodesSayWhatHappened) {
  testing_support::TempDir dir;
  const std::string exe = std::string(M3_BINARY_DIR) + "/scripted-server";
  testing_support::writeText(dir.file("bad.txt"), "accept\nlisten\n");
  testing_support::writeText(dir.file("alone.txt"), "accept\n");
  testing_support::writeText(dir.file("nothing.txt"), "wait 1\n");
  testing_support::writeText(dir.file("pw.txt"), "from-a-file\n");

  int code = -1;
  std::string out = RunCommand(exe + " " + dir.file("bad.txt") + " --password x", code);
  // Exit code 2 means nothing was played, for a scenario that does not parse or a missing
  // password. Below, 1 is a script that failed while running and 0 one played to its end.
  EXPECT_EQ(code, 2);
  EXPECT_NE(out.find("line 2: unknown step listen"), std::string::npos) << out;
  RunCommand(exe + " " + dir.file("nothing.txt"), code);
  EXPECT_EQ(code, 2) << "no password";

  out = RunCommand(exe + " " + dir.file("alone.txt") + " --password-file " + dir.file("pw.txt") + " --port-file " +
                dir.file("port") + " --step-timeout 200 --linger 0",
            code);
  EXPECT_EQ(code, 1);
  EXPECT_NE(out.find("step 1 (line 1, accept): no client connected within 200 ms"), std::string::npos) << out;
  // The password read from the file must not appear in anything the program prints.
  EXPECT_EQ(out.find("from-a-file"), std::string::npos) << out;
  // The port file outlasts the program, so it can be read after the exit. atoi gives 0 for empty
  // or non-numeric text, which the next check rejects.
  const int port = std::atoi(testing_support::readText(dir.file("port")).c_str());
  EXPECT_GT(port, 0);
  EXPECT_LE(port, 65535);

  // A script of only `wait 1` needs no client, so the program can succeed on its own.
  out = RunCommand(exe + " " + dir.file("nothing.txt") + " --password x --linger 0", code);
  EXPECT_EQ(code, 0) << out;
}

}  // namespace
