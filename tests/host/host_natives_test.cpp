// The host's answers, sent from Java with real Java objects, land in the stores, the flags and
// the neighbouring screens as the game expects, and only on the game thread.
#if M3_HAVE_JNI && defined(M3_HOST_TEST_JAR)
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "app/HostAnswers.h"
#include "app/HostBridge.h"
#include "data/MatchData.h"
#include "data/PlayerData.h"
#include "data/SavePlayData.h"
#include "data/SingleData.h"
#include "data/StateMachine.h"
#include "engine/base/Log.h"
#include "host/HostJvm.h"

using host_testing::CallBool;
using host_testing::CallVoid;
using host_testing::JStr;
using host_testing::LocalFrame;

namespace {

// The Java helper that builds record objects and passes them to the natives. Natives that take
// plain numbers and strings are called directly on kHostClass instead.
constexpr const char* kSender = "org/trevanix/cpp/AnswerSender";
constexpr const char* kString = "Ljava/lang/String;";

// How many lines of the log hold `text`.
long LogLinesWith(const std::string& text) {
  // Counts lines, not hits. Tests that expect an exact number clear the log first, because lines
  // of earlier tests would be counted as well.
  auto lines = engine::recentLogLines();
  return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// Joins argument types into the JNI signature of a void method: {"I", kString} gives
// "(ILjava/lang/String;)V". Callers use c_str() on the temporary result, which lives until the end
// of the call expression it stands in.
std::string Sig(std::initializer_list<const char*> parts) {
  std::string s = "(";
  for (const char* p : parts) s += p;
  return s + ")V";
}

// What the answers did to the hub, the play scene, the main interface and the game-server
// client, kept by fakes of them.
struct Neighbours {
  // Kept in order of arrival, so a comparison with a list checks the sequence as well as the
  // content.
  std::vector<std::string> events;

  // Starts from a blank set of targets, so nothing installed earlier remains. The callbacks hold a
  // pointer to this object, so they must be removed before it is destroyed; the fixture's TearDown
  // does that.
  void Install() {
    HostAnswerTargets& t = GetHostAnswerTargets();
    t = HostAnswerTargets{};
    // Makes a callback that records one fixed text. The text is captured by copy because the
    // parameter is gone by the time the callback runs.
    auto note = [this](std::string e) { return [this, e] { events.push_back(e); }; };
    t.hub.LoginToScene = note("Hub.LoginToScene");
    t.hub.EndBeingLoading = note("Hub.EndBeingLoading");
    t.hub.ExitGame = note("Hub.ExitGame");
    t.hub.ExchangeFareSuccess = note("Hub.ExchangeFareSuccess");
    t.play.EndBeingLoading = note("Play.EndBeingLoading");
    t.mainInterface.SetGoldNumb = [this](long long v) { events.push_back("SetGoldNumb(" + std::to_string(v) + ")"); };
    t.mainInterface.SetGemNumb = [this](int v) { events.push_back("SetGemNumb(" + std::to_string(v) + ")"); };
    t.mainInterface.SetGem = [this](long long v) { events.push_back("SetGem(" + std::to_string(v) + ")"); };
    t.mainInterface.SetEmail = [this](bool show, int n) {
      events.push_back(std::string("SetEmail(") + (show ? "true" : "false") + ", " + std::to_string(n) + ")");
    };
    t.gameServer.GetShareGold = note("GameServer.GetShareGold");
  }
};

// The answers kept for the wheel, the leaderboard and the lottery.
TurntableAnswers& Wheel() { return GetHostAnswerStores().turntable; }
TreasureRankAnswers& Ranks() { return GetHostAnswerStores().treasureRank; }

// The treasure server as the lottery screen reads it: "ip:port", or "" while the host has not
// named one.
std::string TreasureServer() {
  // A false return means that no usable address has been stored, and the caller sees that as an
  // empty text.
  std::string ip;
  int port = 0;
  if (!GetHostAnswerStores().seizeTreasure.GetTreasureServerIpAndPort(ip, port)) return "";
  return ip + ":" + std::to_string(port);
}

// Puts the shared singletons, answer stores and screen callbacks into a known state around each
// test. A test then sends an answer from Java, calls Deliver to run its handler, and looks at the
// stores, the flags and the recorded events.
class HostNatives : public ::testing::Test {
 protected:
  void SetUp() override {
    // The queue is emptied before the stores are reset. In the other order a leftover answer would
    // write into a store that had just been cleared.
    engine::drainGameThreadQueue();
    CStateMachine::Instance()->Reset();
    CPlayerData::Instance()->Reset();
    CMatchData::Instance()->Reset();
    CSavePlayData::Instance()->Reset();
    ResetHostAnswerStores();
    neighbours.Install();
    // The result is dropped on purpose: taking the calls is what empties the double's record,
    // which some tests compare exactly.
    host_testing::CallStrings(kHostClass, "takeCalls");
  }
  void TearDown() override {
    // Leftover answers run while the callbacks still have a live object to write to. Only then are
    // the targets replaced, because they point into the neighbours member that goes away with the
    // fixture.
    engine::drainGameThreadQueue();
    GetHostAnswerTargets() = HostAnswerTargets{};
    ResetHostAnswerStores();
  }

  // The start of the next frame: every answer queued so far reaches its handler.
  static void Deliver() { engine::drainGameThreadQueue(); }

  // Sets the two flags that many handlers look at: whether the hub scene is up, and whether its
  // main interface is shown. They are independent, so tests can also set the mixed states.
  static void Hub(bool up, bool mainInterface) {
    CStateMachine::Instance()->SetGameSceneSt(up);
    CStateMachine::Instance()->SetIsMainInterface(mainInterface);
  }

  // The exact JNI types matter here. CallVoid is variadic and the machine reads its arguments by
  // the signature, so a plain int given for J would be read with the wrong width.
  static void SendWallet(jlong gold, jint gems) { CallVoid(kSender, "wallet", "(JI)V", gold, gems); }
  // Calls the native directly, since all its arguments are numbers or strings. The frame frees the
  // five Java strings on return; the test thread never goes back to Java, so nothing else would.
  static void SendLogin(jint value1, jint id, const std::string& t1, const std::string& nick,
                        const std::string& t3, const std::string& t4, jint value3, const std::string& pw) {
    LocalFrame f;
    CallVoid(kHostClass, "GetLoginInfo", Sig({"II", kString, kString, kString, kString, "I", kString}).c_str(),
             value1, id, JStr(t1), JStr(nick), JStr(t3), JStr(t4), value3, JStr(pw));
  }
  // Two ints and the key come first, followed by the new balances. The signature built below,
  // "(IILjava/lang/String;JJIJI)V", must keep the same order and widths as the arguments.
  static void SendCost(jint state, jint datatype, const std::string& key, jlong gold, jlong prize, jint ingot,
                       jlong coupon, jint gems) {
    LocalFrame f;
    CallVoid(kSender, "cost", Sig({"II", kString, "JJIJI"}).c_str(), state, datatype, JStr(key), gold, prize, ingot,
             coupon, gems);
  }
  // Index and total give the room's place in its batch, counted from 1. The match number comes
  // back as maxrequest, which lets a test recognise a single room. The address is the last
  // parameter here only so that it can have a default; it is sent right after the name.
  static void SendRoom(jint id, const std::string& name, jint port, jint match, jint index, jint total, jint flag,
                       const std::string& ip = "127.0.0.1") {
    LocalFrame f;
    CallVoid(kSender, "room", Sig({"I", kString, kString, "IIIII"}).c_str(), id, JStr(name), JStr(ip), port, match,
             index, total, flag);
  }
  // The prize's own position is not sent; the receiver numbers prizes as they arrive. A last of 1
  // marks the final level of the wheel.
  static void SendPrize(jint type, jint num, const std::string& name, jint level, jint last) {
    LocalFrame f;
    CallVoid(kSender, "prize", Sig({"II", kString, "II"}).c_str(), type, num, JStr(name), level, last);
  }
  // Type 3 is the gold board and type 0 the experience board. The player's own rank and score
  // travel with each row, next to the row's index and the total of the batch.
  static void SendRank(jint rank, const std::string& nick, jlong score, jint ok, jint type, jint myRank,
                       jlong myScore, jint index, jint total) {
    LocalFrame f;
    CallVoid(kSender, "rank", Sig({"I", kString, "JIIIJII"}).c_str(), rank, JStr(nick), score, ok, type, myRank,
             myScore, index, total);
  }
  // For the natives that take a single string; the first parameter is the Java name of the native
  // to call.
  static void SendString(const char* native, const std::string& text) {
    LocalFrame f;
    CallVoid(kHostClass, native, Sig({kString}).c_str(), JStr(text));
  }
  static void SendIntString(const char* native, jint n, const std::string& text) {
    LocalFrame f;
    CallVoid(kHostClass, native, Sig({"I", kString}).c_str(), n, JStr(text));
  }

  static CPlayerData* Player() { return CPlayerData::Instance(); }
  static CStateMachine* Flags() { return CStateMachine::Instance(); }

  // Must live as long as the installed targets, whose callbacks write into it.
  Neighbours neighbours;
};

// ---- Delivery on the game thread -----------------------------------------------------------

TEST_F(HostNatives, AnAnswerLandsOnlyWhenTheGameThreadRunsItsQueue) {
  SendWallet(500, 9);
  // Checked before Deliver: the native has already returned, so a handler that ran directly on the
  // call would show here.
  EXPECT_FALSE(Player()->IsLoginSuccess());
  EXPECT_EQ(Player()->GetGold(), 0);
  Deliver();
  EXPECT_TRUE(Player()->IsLoginSuccess());
  EXPECT_EQ(Player()->GetGold(), 500);
}

TEST_F(HostNatives, AnAnswerGivenInsideTheRequestArrivesAfterTheRequestReturns) {
  // The double answers Login from inside the call. The login timer's caller clears its flag
  // right after asking; the answer must still be seen afterwards.
  Login();
  Player()->SetLoginSt(false);
  // Still 0 although the double has already answered, because the answer sits in the queue. The
  // 4242 and 777 below are the double's own values, not something this test sends.
  EXPECT_EQ(Player()->GetPlayerId(), 0);
  Deliver();
  EXPECT_TRUE(Player()->IsLoginSuccess());
  EXPECT_EQ(Player()->GetPlayerId(), 4242);
  EXPECT_EQ(Player()->GetGold(), 777);
}

TEST_F(HostNatives, AHostThreadAttachesAndItsAnswerWaitsForTheGameThread) {
  EXPECT_TRUE(CallBool(kSender, "walletFromHostThread", "(JI)Z", jlong{900}, jint{3}));
  EXPECT_EQ(Player()->GetGold(), 0);
  Deliver();
  EXPECT_EQ(Player()->GetGold(), 900);
  EXPECT_EQ(Player()->GetGem(), 3);
}

TEST_F(HostNatives, AnswersKeepTheirOrder) {
  // Both answers write the same field, so the text that remains tells which handler ran last.
  SendString("GetUplineResult", "first");
  SendString("GetUplineResult", "second");
  Deliver();
  EXPECT_EQ(Player()->GetUpline(), "second");
}

TEST_F(HostNatives, ANullObjectIsIgnoredWithoutATrace) {
  // Both flags are raised so that no handler can drop its answer because of the screen. What stays
  // unchanged below is then due to the null objects.
  Hub(true, true);
  CallVoid(kSender, "nullObjects", "()V");
  Deliver();
  EXPECT_FALSE(Player()->IsLoginSuccess());
  EXPECT_EQ(Flags()->GetSelfParam(), "");
  EXPECT_TRUE(neighbours.events.empty());
  EXPECT_TRUE(Wheel().collecting.empty());
  EXPECT_TRUE(Ranks().gold.rows.empty());
  EXPECT_FALSE(Wheel().awardArrived);
  // A null prize must not be counted either, or the wheel levels that follow would be split in the
  // wrong places.
  EXPECT_EQ(GetTurntableSectorCounter(), 0);
  std::vector<_QZRoom> rooms;
  CMatchData::Instance()->GetRoomInfoFromList(&rooms);
  EXPECT_TRUE(rooms.empty());
}

// ---- Login and wallet ------------------------------------------------------------------------

TEST_F(HostNatives, TheLoginRecordTakesTheArgumentsInOrder) {
  // Each argument has its own value, so two that changed places on the way from Java would show in
  // the record.
  SendLogin(5, 123456, "account", "Nick", "avatar", "t4", 9, "s3cret-token");
  Deliver();
  _QZRegistLoginRes r = Player()->GetQZRegistLoginRes();
  EXPECT_EQ(r.value1, 5);
  EXPECT_EQ(r.playerid, 123456);
  EXPECT_EQ(FixedText(r.text1), "account");
  EXPECT_EQ(FixedText(r.nickname), "Nick");
  EXPECT_EQ(FixedText(r.text3), "avatar");
  EXPECT_EQ(FixedText(r.text4), "t4");
  EXPECT_EQ(r.value3, 9);
  EXPECT_EQ(Player()->GetPassword(), "s3cret-token");
  EXPECT_FALSE(Player()->IsLoginSuccess());  // that waits for the wallet
  EXPECT_TRUE(neighbours.events.empty());     // no hub: stored only
}

TEST_F(HostNatives, ALoginWhileTheHubIsUpRestartsItsStartUpChain) {
  // The hub alone is enough here; the main interface is left hidden to show that a login does not
  // wait for it.
  Hub(true, false);
  SendLogin(1, 7, "", "Nick", "", "", 0, "pw");
  Deliver();
  EXPECT_EQ(neighbours.events, std::vector<std::string>{"Hub.LoginToScene"});
}

TEST_F(HostNatives, LoginTextsAreCutToTheirFieldsAtACharacterBoundary) {
  const std::string e = "\xC3\xA9";  // two bytes
  // Thirty-two characters of two bytes make 64 bytes, one more than the nickname keeps. A plain
  // cut at 63 would leave half of the last character, so 62 bytes are expected, which is 31 whole
  // characters.
  std::string e32;
  for (int i = 0; i < 32; ++i) e32 += e;  // 64 bytes
  // The lengths lie at and beyond each limit. A nickname keeps 63 bytes, so 63 fit and 64 lose
  // one; text4 keeps 31, so 40 lose nine; the password keeps 163, so 500 come back as 163.
  struct Case {
    std::string nickname, text4, password;
    std::string nickWant, text4Want;
    size_t passwordBytes;
  } cases[] = {
      {std::string(63, 'n'), "abc", "pw", std::string(63, 'n'), "abc", 2},
      {std::string(64, 'n'), std::string(31, 't'), std::string(163, 'p'), std::string(63, 'n'), std::string(31, 't'), 163},
      {std::string(300, 'n'), std::string(40, 't'), std::string(500, 'p'), std::string(63, 'n'), std::string(31, 't'), 163},
      {e32, "", "", e32.substr(0, 62), "", 0},  // a cut never splits the last character
  };
  for (const Case& c : cases) {
    SendLogin(0, 1, "", c.nickname, "", c.text4, 0, c.password);
    Deliver();
    _QZRegistLoginRes r = Player()->GetQZRegistLoginRes();
    EXPECT_EQ(Player()->GetPlayerNickname(), c.nickWant);
    // The byte after the longest possible nickname must be the terminator, since the field is read
    // as C text.
    EXPECT_EQ(r.nickname[63], '\0');
    EXPECT_EQ(FixedText(r.text4), c.text4Want);
    EXPECT_EQ(Player()->GetPassword().size(), c.passwordBytes);
  }
}

TEST_F(HostNatives, TheWalletTakesEveryFieldAndSetsTheLoginFlag) {
  SendWallet(500, 9);
  Deliver();
  // This call chooses just the gold of 500 and the gems of 9. Other expected numbers, such as the
  // prize of 2 and the viplevel of 11, are filled in by the Java helper.
  _QZPlayerScoreInfo w = Player()->GetQZPlayerScoreInfo();
  EXPECT_EQ(w.totalscore, 500);
  EXPECT_EQ(w.prize, 2);
  EXPECT_EQ(w.firstscore, 3);
  EXPECT_EQ(w.level, 4);
  EXPECT_EQ(w.win, 5);
  EXPECT_EQ(w.ingot, 6);
  EXPECT_EQ(w.mlPlayTicket, 7);
  EXPECT_EQ(w.mnChargeCount, 8);
  EXPECT_EQ(w.mnHaiFeiCount, 9);
  EXPECT_EQ(w.mnDiamonds, 9);
  EXPECT_EQ(w.viplevel, 11);
  EXPECT_EQ(w.mnDuoBaoQuan, 12);
  EXPECT_TRUE(Player()->IsLoginSuccess());
}

TEST_F(HostNatives, TheWalletShowsOnTheHubOnlyWhileItsMainInterfaceIs) {
  // The events hold what the main interface should be told: nothing unless both flags are set,
  // otherwise gold first and then gems.
  struct Case {
    bool hub, mainInterface;
    std::vector<std::string> events;
  } cases[] = {
      {false, false, {}},
      {false, true, {}},
      {true, false, {}},
      {true, true, {"SetGoldNumb(500)", "SetGemNumb(9)"}},
  };
  for (const Case& c : cases) {
    neighbours.events.clear();
    // The flag is lowered for each row. Without this the first row would leave it raised, and the
    // later rows would pass without proving anything.
    Player()->SetLoginSt(false);
    Hub(c.hub, c.mainInterface);
    SendWallet(500, 9);
    Deliver();
    EXPECT_EQ(neighbours.events, c.events) << c.hub << c.mainInterface;
    EXPECT_TRUE(Player()->IsLoginSuccess());  // stored and flagged whatever the screens
  }
}

TEST_F(HostNatives, AFieldOfAnotherTypeReadsAsZeroAndIsLoggedOnce) {
  engine::clearLog();
  CallVoid(kSender, "walletOfWrongTypes", "()V");
  Deliver();
  // Looking up a field under the wrong type raises a Java error. It must be gone by now, or the
  // following JNI calls would run with it pending.
  EXPECT_FALSE(host_testing::Env()->ExceptionCheck());
  EXPECT_EQ(Player()->GetGold(), 0);  // an int where a long belongs
  EXPECT_EQ(Player()->GetGem(), 5);
  EXPECT_TRUE(Player()->IsLoginSuccess());
  // The player's gold read as 0: the log says which field, once, however often it comes.
  CallVoid(kSender, "walletOfWrongTypes", "()V");
  Deliver();
  // Two answers with the same wrong field leave one line, so a host that keeps sending it cannot
  // fill the log.
  EXPECT_EQ(LogLinesWith("totalscore"), 1);
  EXPECT_EQ(LogLinesWith("mnDiamonds"), 0);  // that one has its type
}

// ---- Purchases -------------------------------------------------------------------------------

TEST_F(HostNatives, APurchaseResultActsByItsState) {
  // Gold, gems, echo and events are what is expected afterwards. Every row sends 8000 gold and 30
  // gems to a wallet of 100 and 50. State 0 ends the loading box of the scene that is up, -1 does
  // nothing, and 1 and 2 store the balances. Datatype 999 also takes the gems; with 5 the wallet
  // keeps its 50 while the gold still becomes 8000.
  struct Case {
    const char* name;
    bool hub, play;
    int state, datatype;
    long long gold;
    int gems;
    std::string echo;
    std::vector<std::string> events;
  } cases[] = {
      {"failed on the hub", true, false, 0, 999, 100, 50, "", {"Hub.EndBeingLoading"}},
      {"failed in play", false, true, 0, 999, 100, 50, "", {"Play.EndBeingLoading"}},
      {"failed, no scene", false, false, 0, 999, 100, 50, "", {}},
      {"ignored", true, false, -1, 999, 100, 50, "", {}},
      {"gems on the hub", true, false, 1, 999, 8000, 30, "one_key_full", {"SetGoldNumb(8000)", "SetGemNumb(30)"}},
      {"gold keeps the gems", true, false, 1, 5, 8000, 50, "one_key_full", {"SetGoldNumb(8000)", "SetGemNumb(50)"}},
      {"in play", false, true, 2, 999, 8000, 30, "one_key_full", {}},
  };
  for (const Case& c : cases) {
    // The starting balances differ from the ones sent, so an untouched field can be told from an
    // updated one. The wallet is set anew for each row because a successful row changes it.
    _QZPlayerScoreInfo before;
    before.totalscore = 100;
    before.prize = 1;
    before.ingot = 1;
    before.mlPlayTicket = 1;
    before.mnDiamonds = 50;
    before.viplevel = 4;
    Player()->SetQZPlayerScoreInfo(before);
    Flags()->SetSelfParam("");
    Flags()->SetGameSceneSt(c.hub);
    Flags()->SetPlayGameSt(c.play);
    neighbours.events.clear();

    SendCost(c.state, c.datatype, "one_key_full", 8000, 77, 66, 55, 30);
    Deliver();
    _QZPlayerScoreInfo w = Player()->GetQZPlayerScoreInfo();
    EXPECT_EQ(w.totalscore, c.gold) << c.name;
    EXPECT_EQ(w.mnDiamonds, c.gems) << c.name;
    // The purchase answer carries no such value, so it must survive: the handler has to change the
    // stored wallet, not replace it with a new one.
    EXPECT_EQ(w.viplevel, 4) << c.name;
    // For states 0 and -1 the gold and gems compared above already show that the balances sent
    // were not stored.
    if (c.state > 0) {
      EXPECT_EQ(w.prize, 77) << c.name;
      EXPECT_EQ(w.ingot, 66) << c.name;
      EXPECT_EQ(w.mlPlayTicket, 55) << c.name;
    }
    EXPECT_EQ(Flags()->GetSelfParam(), c.echo) << c.name;
    EXPECT_EQ(neighbours.events, c.events) << c.name;
  }
}

TEST_F(HostNatives, ALongPurchaseEchoIsCutToItsField) {
  // The echo keeps 103 bytes, so 47 of the 150 are dropped.
  SendCost(1, 999, std::string(150, 'k'), 1, 1, 1, 1, 1);
  Deliver();
  EXPECT_EQ(Flags()->GetSelfParam(), std::string(103, 'k'));
}

// ---- Rooms -----------------------------------------------------------------------------------

std::vector<_QZRoom> Collecting() {
  // Copies out the list in which arriving rooms are gathered, which may hold an unfinished batch.
  std::vector<_QZRoom> rooms;
  CMatchData::Instance()->GetRoomInfoFromList(&rooms);
  return rooms;
}

std::vector<_QZRoom> Published() {
  // Copies out the second list, which is filled from the first when a batch is complete and is the
  // one meant for readers.
  std::vector<_QZRoom> rooms;
  CMatchData::Instance()->GetSecondRoomInfoFromList(&rooms);
  return rooms;
}

TEST_F(HostNatives, RoomsArePublishedOnceTheLastOfTheBatchArrives) {
  Hub(true, true);
  // The rooms are numbered 1 to 3 of 3, so the first two leave the batch open and the third closes
  // it.
  SendRoom(1, "Newcomer", 60104, 11, 1, 3, 0);
  SendRoom(2, "Gold Cup", 60105, 12, 2, 3, 0);
  Deliver();
  EXPECT_EQ(Collecting().size(), 2u);
  EXPECT_TRUE(Published().empty());  // readers never see half a batch
  EXPECT_FALSE(Flags()->GetAddMatchAreaSt());
  SendRoom(3, "Ticket Cup", 60106, 13, 3, 3, 0);
  Deliver();
  auto rooms = Published();
  ASSERT_EQ(rooms.size(), 3u);
  EXPECT_EQ(FixedText(rooms[0].roomname), "Newcomer");
  // 13 is the match number sent with the third room, so the batch has kept its order.
  EXPECT_EQ(rooms[2].maxrequest, 13);
  EXPECT_EQ(Collecting().size(), 3u);  // the room screens empty it before they ask again
  EXPECT_TRUE(Flags()->GetAddMatchAreaSt());
}

TEST_F(HostNatives, ARoomBatchWithAnotherFlagIsPublishedWithoutRaisingTheFlag) {
  Hub(true, true);
  // The final argument is the batch flag. With 1 in place of 0 the rooms are published all the
  // same, but the add-match-area flag stays down.
  for (int i = 1; i <= 3; ++i) SendRoom(i, "Room", 60100 + i, i, i, 3, 1);
  Deliver();
  EXPECT_EQ(Published().size(), 3u);
  EXPECT_FALSE(Flags()->GetAddMatchAreaSt());
}

TEST_F(HostNatives, AnEmptyRoomBatchEmptiesBothListsWhateverItsIndex) {
  Hub(true, true);
  // Each list gets one old room, so that finding them empty later proves they were cleared.
  CMatchData::Instance()->SetRoomInfoToList(_QZRoom{});
  CMatchData::Instance()->SetSecondRoomInfoToList(_QZRoom{});
  // Index 5 lies beyond a total of 0, so the handler must decide by the total and not wait for
  // index and total to match. The flag of 1, which kept the add-match-area flag down for a filled
  // batch, does not do so for an empty one.
  SendRoom(9, "Stale", 1, 1, 5, 0, 1);
  Deliver();
  EXPECT_TRUE(Collecting().empty());
  EXPECT_TRUE(Published().empty());
  EXPECT_TRUE(Flags()->GetAddMatchAreaSt());

  // Lowered again, so that the second half shows the separate empty-rooms answer raising it by
  // itself.
  Flags()->SetAddMatchAreaSt(false);
  CMatchData::Instance()->SetSecondRoomInfoToList(_QZRoom{});
  CallVoid(kHostClass, "GetEmptyRooms", "()V");
  Deliver();
  EXPECT_TRUE(Published().empty());
  EXPECT_TRUE(Flags()->GetAddMatchAreaSt());
}

TEST_F(HostNatives, RoomsAreDroppedWhileTheMainInterfaceIsNotShown) {
  // Each pair lacks one of the two flags. The room is number 1 of 1 and would be published at once
  // if it were let through.
  for (auto [hub, main] : {std::pair{false, true}, std::pair{true, false}}) {
    Hub(hub, main);
    SendRoom(1, "Room", 60104, 1, 1, 1, 0);
    Deliver();
    EXPECT_TRUE(Collecting().empty());
    EXPECT_TRUE(Published().empty());
    EXPECT_FALSE(Flags()->GetAddMatchAreaSt());
  }
}

TEST_F(HostNatives, ARoomTakesEveryFieldWithItsTextsCut) {
  Hub(true, true);
  // Both texts are too long for their fields: 40 letters are cut to 29, and the 21 characters of
  // the address to 19.
  SendRoom(7, std::string(40, 'N'), 60104, 21, 1, 1, 0, "127.000.000.001.extra");
  Deliver();
  ASSERT_EQ(Published().size(), 1u);
  _QZRoom r = Published()[0];
  EXPECT_EQ(r.id, 7);
  // The numbers from 41 to 48 come from the Java helper and follow the order of the fields,
  // leaving out maxrequest, which this call sends as 21.
  EXPECT_EQ(r.gameid, 41);
  EXPECT_EQ(FixedText(r.roomname), std::string(29, 'N'));
  EXPECT_EQ(FixedText(r.ip), "127.000.000.001.ext");
  EXPECT_EQ(r.port, 60104);
  EXPECT_EQ(r.online, 42);
  EXPECT_EQ(r.limitnum, 43);
  EXPECT_EQ(r.roomtype, 44);
  EXPECT_EQ(r.roomratio, 45);
  EXPECT_EQ(r.entryfee, 46);
  EXPECT_EQ(r.minrequest, 47);
  EXPECT_EQ(r.maxrequest, 21);
  EXPECT_EQ(r.matchstate, 48);
  EXPECT_EQ(FixedText(r.starttime), "09:00-21:00");
  EXPECT_EQ(FixedText(r.urllitter), "http://127.0.0.1/s.png");
  EXPECT_EQ(FixedText(r.urlbig), "http://127.0.0.1/b.png");
  EXPECT_EQ(FixedText(r.blacklist), "b7");
  EXPECT_EQ(FixedText(r.whitelist), "w7");
  EXPECT_EQ(FixedText(r.remarks), std::string(199, 'r'));
}

// ---- Lucky wheel -----------------------------------------------------------------------------

TEST_F(HostNatives, EightPrizesMakeTheWheelOfOneLevel) {
  // The type alternates between 0 and 1 and the amounts run from 100 to 800. No position is sent,
  // so the index values checked below come from the order of arrival.
  for (int i = 0; i < 8; ++i) SendPrize(i % 2, 100 * (i + 1), "p" + std::to_string(i), 3, 0);
  Deliver();
  ASSERT_EQ(Wheel().levels.count(3), 1u);
  // The level is asserted to exist before this line, because indexing a map with a missing key
  // would add an empty entry.
  const auto& wheel = Wheel().levels[3];
  ASSERT_EQ(wheel.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(wheel[i].index, i);
    EXPECT_EQ(wheel[i].num, 100 * (i + 1));
    EXPECT_EQ(FixedText(wheel[i].name), "p" + std::to_string(i));
  }
  EXPECT_TRUE(Wheel().collecting.empty());
  EXPECT_FALSE(Wheel().allLevelsArrived);  // not the last level
  // The eighth prize closes the level and sets the counter back to 0, ready for the next one.
  EXPECT_EQ(GetTurntableSectorCounter(), 0);

  for (int i = 0; i < 8; ++i) SendPrize(1, 5, "q", 4, 1);
  Deliver();
  EXPECT_EQ(Wheel().levels.count(4), 1u);
  EXPECT_TRUE(Wheel().allLevelsArrived);
}

TEST_F(HostNatives, SevenPrizesShiftTheNextLevelByOne) {
  // The receiver counts prizes and does not compare their levels. Seven of level 1 and the first
  // of level 2 make eight, and the wheel is filed under the level of the eighth prize, 2. The
  // other seven of level 2 stay behind as an open batch, so the counter ends at 7.
  for (int i = 0; i < 7; ++i) SendPrize(1, 1, "one", 1, 0);
  for (int i = 0; i < 8; ++i) SendPrize(1, 2, "two", 2, 1);
  Deliver();
  ASSERT_EQ(Wheel().levels.size(), 1u);
  const auto& wheel = Wheel().levels[2];  // the first level's seven and one of the second
  ASSERT_EQ(wheel.size(), 8u);
  EXPECT_EQ(FixedText(wheel[6].name), "one");
  EXPECT_EQ(FixedText(wheel[7].name), "two");
  EXPECT_EQ(wheel[7].index, 7);
  EXPECT_TRUE(Wheel().allLevelsArrived);  // the eighth carried last = 1
  EXPECT_EQ(Wheel().collecting.size(), 7u);
  EXPECT_EQ(GetTurntableSectorCounter(), 7);
}

TEST_F(HostNatives, APrizeNameIsCutToItsField) {
  // The name keeps 63 bytes. One prize does not complete a level, so it is looked for in the
  // collecting list.
  SendPrize(0, 1, std::string(100, 'x'), 0, 0);
  Deliver();
  ASSERT_EQ(Wheel().collecting.size(), 1u);
  EXPECT_EQ(FixedText(Wheel().collecting[0].name), std::string(63, 'x'));
}

TEST_F(HostNatives, ADrawResultIsHandedToTheWheel) {
  LocalFrame f;
  // In order: the state, the message, the sector index, the prize type, its value, the new gold
  // total and the gems. The message of 200 letters is longer than its field and comes back as 127.
  CallVoid(kSender, "draw", Sig({"I", kString, "IIIJI"}).c_str(), jint{1}, JStr(std::string(200, 'm')), jint{5},
           jint{1}, jint{500}, jlong{9000}, jint{7});
  Deliver();
  EXPECT_TRUE(Wheel().awardArrived);
  EXPECT_EQ(Wheel().award.state, 1);
  EXPECT_EQ(FixedText(Wheel().award.msg), std::string(127, 'm'));
  EXPECT_EQ(Wheel().award.index, 5);
  EXPECT_EQ(Wheel().award.type, 1);
  EXPECT_EQ(Wheel().award.value, 500);
  EXPECT_EQ(Wheel().award.totalscore, 9000);
  EXPECT_EQ(Wheel().award.diamonds, 7);
}

TEST_F(HostNatives, ThePhoneBindingAnswerAlwaysArrivesAndBindsOnlyOnOne) {
  for (int ok : {0, 2, 1}) {
    // Both flags are cleared before each answer so that no round inherits a result. The answer 2
    // shows that binding needs exactly 1, not just a value other than 0.
    Wheel().phoneBound = Wheel().bindAnswered = false;
    CallVoid(kHostClass, "GetCellBindResult", "(I)V", jint{ok});
    Deliver();
    EXPECT_TRUE(Wheel().bindAnswered);
    EXPECT_EQ(Wheel().phoneBound, ok == 1);
  }
}

// ---- Leaderboard -----------------------------------------------------------------------------

TEST_F(HostNatives, ACompleteLeaderboardStoresTheRowsAndThePlayersOwnPlace) {
  Hub(true, false);
  // Row i scores 1000 - i, so the third has 997. The player's own rank of 7 and score of 8888 are
  // repeated in each row, and the board is marked complete once row 3 of 3 has come.
  for (int i = 1; i <= 3; ++i) SendRank(i, "Rival" + std::to_string(i), 1000 - i, 1, 3, 7, 8888, i, 3);
  Deliver();
  const RankBoardAnswers& gold = Ranks().gold;
  ASSERT_EQ(gold.rows.size(), 3u);
  EXPECT_EQ(FixedText(gold.rows[1].msNick), "Rival2");
  EXPECT_EQ(gold.rows[2].mlRankScore, 997);
  EXPECT_EQ(gold.myRank, 7);
  EXPECT_EQ(gold.myScore, 8888);
  EXPECT_TRUE(gold.success);
  EXPECT_TRUE(Ranks().experience.rows.empty());
  EXPECT_FALSE(Ranks().experience.success);

  // Type 0 goes to the other board. As row 1 of 1 it completes that board at once, and the gold
  // board filled above must not leak into it.
  SendRank(1, "Sage", 5, 1, 0, 2, 40, 1, 1);
  Deliver();
  const RankBoardAnswers& experience = Ranks().experience;
  EXPECT_EQ(experience.rows.size(), 1u);
  EXPECT_EQ(experience.myRank, 2);
  EXPECT_EQ(experience.myScore, 40);
  EXPECT_TRUE(experience.success);
}

TEST_F(HostNatives, LeaderboardEdgeCases) {
  // Each row sends one leaderboard record and states how many gold rows remain and whether the
  // board counts as complete. Row 1 of 3 is kept, but the board stays open. Row 2 of 2 with ok 0
  // empties the board and still completes it, so the screen does not go on waiting; with ok 2 the
  // row stays and the board is not completed.
  struct Case {
    const char* name;
    bool hub;
    int ok, type, index, total;
    size_t goldRows;
    bool success;
  } cases[] = {
      {"a row of a longer list", true, 1, 3, 1, 3, 1, false},
      // Both complete the board, empty: the leaderboard then shows nobody.
      {"total 0 empties the list", true, 1, 3, 4, 0, 0, true},
      {"a failed list is emptied at its end", true, 0, 3, 2, 2, 0, true},
      {"another result keeps the rows", true, 2, 3, 2, 2, 1, false},
      {"type 1 is ignored", true, 1, 1, 1, 1, 0, false},
      // The rows wait in the store for the leaderboard, whatever scene is up.
      {"no hub: the rows are kept", false, 1, 3, 1, 1, 1, true},
  };
  for (const Case& c : cases) {
    // Rows add up in the store, so it is cleared to make each count belong to one case.
    ResetHostAnswerStores();
    Hub(c.hub, false);
    SendRank(1, "Rival", 10, c.ok, c.type, 1, 10, c.index, c.total);
    Deliver();
    EXPECT_EQ(Ranks().gold.rows.size(), c.goldRows) << c.name;
    EXPECT_EQ(Ranks().gold.success, c.success) << c.name;
    EXPECT_TRUE(Ranks().experience.rows.empty()) << c.name;
  }
}

TEST_F(HostNatives, ALongNicknameIsCutTo131Bytes) {
  Hub(true, false);
  // Sent as row 1 of 2, so the row is stored while its board is still open.
  SendRank(1, std::string(200, 'z'), 1, 1, 3, 1, 1, 1, 2);
  Deliver();
  ASSERT_EQ(Ranks().gold.rows.size(), 1u);
  EXPECT_EQ(FixedText(Ranks().gold.rows[0].msNick), std::string(131, 'z'));
}

TEST_F(HostNatives, AnEmptyLeaderboardEndsTheHubsLoadingBox) {
  // The hub has not been marked as up, so this first answer must leave no event.
  CallVoid(kHostClass, "GetEmptyRank", "(IIIJ)V", jint{0}, jint{0}, jint{0}, jlong{0});
  Deliver();
  EXPECT_TRUE(neighbours.events.empty());
  Hub(true, false);
  CallVoid(kHostClass, "GetEmptyRank", "(IIIJ)V", jint{1}, jint{2}, jint{3}, jlong{4});
  Deliver();
  EXPECT_EQ(neighbours.events, std::vector<std::string>{"Hub.EndBeingLoading"});
}

// ---- Receive, exchanges, fare, mail, exit ------------------------------------------------------

TEST_F(HostNatives, AReceivedGoodAsksForTheWalletAgain) {
  // The values after the state are the gold total, the prize, the ingots and the play tickets. All
  // four differ, so a mix-up between fields would be seen.
  auto send = [](int state) { CallVoid(kSender, "receive", "(IJJIJ)V", jint{state}, jlong{10}, jlong{20}, jint{30}, jlong{40}); };
  Hub(true, false);
  send(1);
  Deliver();
  EXPECT_EQ(Player()->GetQZReceiveRes().state, 0);  // no main interface: dropped
  Hub(true, true);
  // State 0 is stored, as the total of 10 shows, but asks the host for nothing. State 2 is stored
  // too and also sends a new wallet request.
  send(0);
  Deliver();
  EXPECT_EQ(Player()->GetQZReceiveRes().totalscore, 10);
  EXPECT_TRUE(host_testing::CallStrings(kHostClass, "takeCalls").empty());
  send(2);
  Deliver();
  _QZReceiveRes r = Player()->GetQZReceiveRes();
  EXPECT_EQ(r.state, 2);
  EXPECT_EQ(r.prize, 20);
  EXPECT_EQ(r.ingot, 30);
  EXPECT_EQ(r.playerticket, 40);
  EXPECT_EQ(host_testing::CallStrings(kHostClass, "takeCalls"), std::vector<std::string>{"AskPlayerScoreInfo()"});
}

TEST_F(HostNatives, ExchangesUpdateTheWalletAndOnlyTheGiftTakesTickets) {
  // The first argument chooses between the gift exchange and the exchange to coins. Both send the
  // same values, among them 5000 as the new gold and 80 as the coupon.
  auto send = [](bool gift, int state) {
    CallVoid(kSender, "exchange", "(ZIJJIJ)V", jboolean{gift}, jint{state}, jlong{5000}, jlong{60}, jint{70}, jlong{80});
  };
  // Both kinds raise the gold from 100 to 5000, but the coupon of 80 replaces the 3 tickets only
  // for a gift. With state 0 or without the main interface the wallet keeps its 100 and 3.
  struct Case {
    bool gift;
    int state;
    bool mainInterface;
    long long gold, tickets;
    std::vector<std::string> events;
  } cases[] = {
      {false, 1, true, 5000, 3, {"SetGoldNumb(5000)"}},
      {true, 1, true, 5000, 80, {"SetGoldNumb(5000)"}},
      {true, 0, true, 100, 3, {}},   // stored, the wallet untouched
      {true, 1, false, 100, 3, {}},  // dropped
  };
  for (const Case& c : cases) {
    _QZPlayerScoreInfo before;
    before.totalscore = 100;
    before.mlPlayTicket = 3;
    Player()->SetQZPlayerScoreInfo(before);
    // Both records are cleared because the last row expects a coupon of 0, which an earlier row's
    // 80 would hide.
    Player()->ClearQZExchangeGiftRes();
    Player()->ClearQZExchangeToCoinRes();
    neighbours.events.clear();
    Hub(true, c.mainInterface);
    send(c.gift, c.state);
    Deliver();
    EXPECT_EQ(Player()->GetGold(), c.gold);
    EXPECT_EQ(Player()->GetPlayTicket(), c.tickets);
    EXPECT_EQ(neighbours.events, c.events);
    auto stored = c.gift ? Player()->GetQZExchangeGiftRes() : Player()->GetQZExchangeToCoinRes();
    // A failed exchange is still recorded with its 80; an answer that was dropped leaves the
    // cleared 0.
    EXPECT_EQ(stored.coupon, c.mainInterface ? 80 : 0);
  }
}

TEST_F(HostNatives, AFareExchangeReplacesThePrizeBalance) {
  auto send = [](int ok) { CallVoid(kHostClass, "GetExchangeFareResult", "(IJ)V", jint{ok}, jlong{12345}); };
  Hub(true, false);
  // The same success is sent first without the main interface and is dropped. With the interface
  // shown, a failure comes next and leaves the prize at 0, and the last success then sets it to
  // 12345.
  send(1);
  Deliver();
  EXPECT_EQ(Player()->GetQZPlayerScoreInfo().prize, 0);
  Hub(true, true);
  send(0);
  Deliver();
  EXPECT_EQ(Player()->GetQZPlayerScoreInfo().prize, 0);
  send(1);
  Deliver();
  EXPECT_EQ(Player()->GetQZPlayerScoreInfo().prize, 12345);
  // The shown balance is updated before the hub is told of the success, and the order is part of
  // the check. SetGem receives the prize balance here, while SetGemNumb is the call the wallet
  // uses for gems.
  EXPECT_EQ(neighbours.events, (std::vector<std::string>{"SetGem(12345)", "Hub.ExchangeFareSuccess"}));
}

TEST_F(HostNatives, TheMailBadgeShowsOnlyForUnreadMail) {
  // In the third row the request failed, so its count of 3 is not trusted and the badge is hidden
  // with 0. In the last row the main interface is not shown, and the badge is not touched at all.
  struct Case {
    int ok, count;
    bool mainInterface;
    std::vector<std::string> events;
  } cases[] = {
      {1, 3, true, {"SetEmail(true, 3)"}},
      {1, 0, true, {"SetEmail(false, 0)"}},
      {0, 3, true, {"SetEmail(false, 0)"}},
      {1, 3, false, {}},
  };
  for (const Case& c : cases) {
    neighbours.events.clear();
    Hub(true, c.mainInterface);
    CallVoid(kHostClass, "RequestNotReadEmailResult", "(II)V", jint{c.ok}, jint{c.count});
    Deliver();
    EXPECT_EQ(neighbours.events, c.events);
  }
}

TEST_F(HostNatives, AnExitRequestEndsTheGameOnlyFromTheHub) {
  // A level is being played and the hub is not up, so the first request is ignored. It is not kept
  // for later either: one exit is recorded after the second request.
  Flags()->SetPlayGameSt(true);
  CallVoid(kHostClass, "ExitGame", "()V");
  Deliver();
  EXPECT_TRUE(neighbours.events.empty());
  Hub(true, false);
  CallVoid(kHostClass, "ExitGame", "()V");
  Deliver();
  EXPECT_EQ(neighbours.events, std::vector<std::string>{"Hub.ExitGame"});
}

// ---- Share, progress, addresses, tags --------------------------------------------------------

TEST_F(HostNatives, ASuccessfulShareRewardsTheModuleBeingPlayed) {
  // The fixture does not reset this singleton, so the test does it itself.
  CSingleData::Instance()->Reset();
  bool singleRewarded = false;
  CSingleData::Instance()->SetShareSuccessHook([&] { singleRewarded = true; });
  // singleRewarded is never lowered between rows, so the row that expects it to be true has to
  // stay last. Module 1 is rewarded through the game server and module 0 through the hook; module
  // 2 gets nothing even when the share succeeded.
  struct Case {
    int module, ok;
    bool single;
    std::vector<std::string> events;
  } cases[] = {
      {1, 0, false, {}},
      {2, 1, false, {}},
      {1, 1, false, {"GameServer.GetShareGold"}},
      {0, 1, true, {}},
  };
  for (const Case& c : cases) {
    neighbours.events.clear();
    Player()->SetModuelTag(c.module);
    CallVoid(kHostClass, "ShareResult", "(I)V", jint{c.ok});
    Deliver();
    EXPECT_EQ(neighbours.events, c.events) << c.module;
    EXPECT_EQ(singleRewarded, c.single) << c.module;
  }
  // The hook refers to a local variable of this test, while the singleton outlives it. Left in
  // place, a later share would write to a variable that no longer exists.
  CSingleData::Instance()->SetShareSuccessHook(nullptr);
}

TEST_F(HostNatives, TheSavedProgressIsHandedToTheProgressStore) {
  // An empty progress text still counts as an answer that has been read. The check before Deliver
  // shows that it waits in the queue like the others.
  SendIntString("GetPlayDataResult", 99, "");
  EXPECT_FALSE(CSavePlayData::Instance()->GetReadSuccess());
  Deliver();
  EXPECT_TRUE(CSavePlayData::Instance()->GetReadSuccess());
}

TEST_F(HostNatives, StringAnswersLandInTheirStores) {
  // Four answers are queued and delivered together, each to a different store or flag, so none may
  // overwrite or hold back another.
  SendString("GetUplineResult", "desktop");
  SendIntString("GetKoShopUrlResult", 3, "http://127.0.0.1:8088/shop");
  SendString("SetStartGameTag", "gamecenter");
  SendString("GetTreasureServerIpRespone", "127.0.0.1:60200");
  Deliver();
  EXPECT_EQ(Player()->GetUpline(), "desktop");
  EXPECT_TRUE(Player()->GetUplineSt());
  EXPECT_EQ(Player()->GetKoShopUrl(), "http://127.0.0.1:8088/shop");
  EXPECT_TRUE(Flags()->GetIsGetKoShopUrl());
  EXPECT_TRUE(Flags()->IsStartFromGameCenter());
  EXPECT_EQ(TreasureServer(), "127.0.0.1:60200");
}

TEST_F(HostNatives, AnswersTheGameDoesNotUseChangeNothing) {
  // With the hub and its main interface up, an effect on the screens would not be held back by the
  // flags.
  Hub(true, true);
  {
    LocalFrame f;
    CallVoid(kHostClass, "PayResult", Sig({kString, kString}).c_str(), JStr("a"), JStr("b"));
    CallVoid(kHostClass, "ChangeNicknameResult", Sig({"I", kString, "I"}).c_str(), jint{1}, JStr("New"), jint{2});
  }
  CallVoid(kHostClass, "UpdateResult", "(I)V", jint{1});
  CallVoid(kHostClass, "TransRoomsEnd", "(II)V", jint{1}, jint{2});
  Deliver();
  EXPECT_TRUE(neighbours.events.empty());
  // The nickname "New" was sent, but the change result must not reach the stored player.
  EXPECT_EQ(Player()->GetPlayerNickname(), "");
  EXPECT_TRUE(Published().empty());
}

// ---- Answers that outlive their screens --------------------------------------------------------

TEST_F(HostNatives, ATreasureServerAnsweredBeforeAnyLotteryScreenIsThereWhenOneOpens) {
  // The first main interface asks; no lottery screen exists yet, and a level may be played
  // before one opens.
  GetHostAnswerTargets() = HostAnswerTargets{};
  // No scene is up and the callbacks have been replaced by blank targets, so the address can be
  // kept only in the store.
  Hub(false, false);
  Flags()->SetPlayGameSt(true);
  SendString("GetTreasureServerIpRespone", "127.0.0.1:60200");
  Deliver();

  // Later the lottery screen opens and reads its server from the store.
  Flags()->SetPlayGameSt(false);
  Hub(true, true);
  EXPECT_EQ(TreasureServer(), "127.0.0.1:60200");
}

TEST_F(HostNatives, ATreasureServerTextThatIsNotAnAddressKeepsTheLastGoodOne) {
  // This address differs from those in the list below, so finding it again proves that the bad
  // text changed nothing, not even the host part.
  SendString("GetTreasureServerIpRespone", "127.0.0.2:7000");
  Deliver();
  // Besides missing parts, the list tests the limits of the port: 0 is too low and 65536 is one
  // above the highest, 65535. A sign, a trailing letter or a blank also makes the whole text
  // invalid, so the port must be read strictly to its end.
  for (const char* bad : {"", "127.0.0.1", "127.0.0.1:", ":60200", "127.0.0.1:0", "127.0.0.1:65536",
                          "127.0.0.1:-80", "127.0.0.1:80x", "127.0.0.1: 80"}) {
    // Cleared for each text, so the single expected line belongs to that text alone.
    engine::clearLog();
    SendString("GetTreasureServerIpRespone", bad);
    Deliver();
    EXPECT_EQ(TreasureServer(), "127.0.0.2:7000") << bad;
    EXPECT_EQ(LogLinesWith("GetTreasureServerIp()"), 1) << bad;
  }
}

TEST_F(HostNatives, WheelAndLeaderboardAnswersWaitForTheirScreens) {
  GetHostAnswerTargets() = HostAnswerTargets{};
  Hub(false, false);
  // All eight prizes carry last = 1, yet the level is filed and the wheel marked complete by the
  // eighth. The targets are blank here, so the handlers must work without any screen to call.
  for (int i = 0; i < 8; ++i) SendPrize(1, 10 * i, "gold", 2, 1);
  {
    LocalFrame f;
    CallVoid(kSender, "draw", Sig({"I", kString, "IIIJI"}).c_str(), jint{1}, JStr("won"), jint{3}, jint{1},
             jint{30}, jlong{100}, jint{0});
  }
  CallVoid(kHostClass, "GetCellBindResult", "(I)V", jint{1});
  // Row 1 of 1, so the gold board is complete at once and stays in the store for a leaderboard
  // opened later.
  SendRank(1, "Rival", 10, 1, 3, 4, 99, 1, 1);
  Deliver();
  EXPECT_EQ(Wheel().levels[2].size(), 8u);
  EXPECT_TRUE(Wheel().allLevelsArrived);
  EXPECT_TRUE(Wheel().awardArrived);
  EXPECT_EQ(Wheel().award.index, 3);
  EXPECT_TRUE(Wheel().phoneBound);
  EXPECT_EQ(Ranks().gold.rows.size(), 1u);
  EXPECT_TRUE(Ranks().gold.success);
}

// ---- Bounded batches ---------------------------------------------------------------------------

TEST_F(HostNatives, ABatchThatNeverEndsKeepsAThousandRecordsAndSaysSoOnce) {
  Hub(true, true);
  engine::clearLog();
  // 1500 records are sent for a batch that claims 200000, so the end never comes and nothing may
  // be published. Without a limit the list would grow for as long as the host keeps sending.
  CallVoid(kSender, "roomFlood", "(II)V", jint{1500}, jint{200000});
  CallVoid(kSender, "rankFlood", "(II)V", jint{1500}, jint{200000});
  // Wheel levels end after eight prizes, so here it is the number of finished levels that has to
  // be limited, not an open batch.
  CallVoid(kSender, "wheelFlood", "(I)V", jint{1005});
  Deliver();
  EXPECT_EQ(Collecting().size(), kHostBatchLimit);
  EXPECT_TRUE(Published().empty());
  EXPECT_EQ(Ranks().gold.rows.size(), kHostBatchLimit);
  EXPECT_EQ(Wheel().levels.size(), kHostBatchLimit);
  // Hundreds of records are dropped in each flood, but each kind of batch writes one line.
  EXPECT_EQ(LogLinesWith("rooms in one batch"), 1);
  EXPECT_EQ(LogLinesWith("gold leaderboard rows in one batch"), 1);
  EXPECT_EQ(LogLinesWith("lucky-wheel levels in one batch"), 1);

  // The room screen empties its list and asks again: the new batch arrives whole.
  CMatchData::Instance()->ClearRoomInfoList();
  // A full list would refuse these rooms, so their arrival shows that clearing it also lets the
  // next batch begin and end normally.
  for (int i = 1; i <= 3; ++i) SendRoom(i, "Room", 60100 + i, i, i, 3, 0);
  Deliver();
  EXPECT_EQ(Published().size(), 3u);
  EXPECT_TRUE(Flags()->GetAddMatchAreaSt());
}

}  // namespace

#endif  // M3_HAVE_JNI && M3_HOST_TEST_JAR
