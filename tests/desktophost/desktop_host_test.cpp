// The desktop host, started as the game starts it, answers the game's requests like a phone's
// host: a login from a local profile, a wallet kept on disk, purchases, saved progress, rooms,
// the leaderboard, the lucky wheel, the shop, sharing.
#if M3_HAVE_JNI && defined(M3_HOST_TEST_JAR)
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/DesktopHost.h"
#include "app/HostAnswers.h"
#include "app/HostBridge.h"
#include "app/HostProgress.h"
#include "data/MatchData.h"
#include "data/PlayerData.h"
#include "data/RoadData.h"
#include "data/SavePlayData.h"
#include "data/SingleData.h"
#include "data/StateMachine.h"
#include "engine/base/Log.h"
#include "host/HostJvm.h"

namespace {

using host_testing::Frame;
using testing_support::readText;
using testing_support::writeText;

// Starts the desktop host the way main() does; the natives are bound by the host's start.
class DesktopHostEnvironment : public ::testing::Environment {
 public:
  // Runs once, before the first test. The writable folder has to be set before the start, because
  // the host keeps its files in desktop_host below it. All tests share this one temporary folder,
  // so the profile and the wallet carry over from test to test.
  void SetUp() override {
    engine::markGameThread();
    ASSERT_TRUE(engine::FileUtils::getInstance()->setWritablePath(dir_.path()));
    engine::RunOptions options;
    options.seed = 5;
    ASSERT_TRUE(StartDesktopHost(options));
  }
  // The host stops while dir_ still exists; the folder goes later, together with this object.
  void TearDown() override { StopDesktopHost(); }

 private:
  testing_support::TempDir dir_;
};

// The call runs while static objects are set up, before main starts the tests. GoogleTest takes
// ownership of the object and runs its SetUp and TearDown around the whole run; the variable is
// there only to make the call happen.
const auto* const kHost = ::testing::AddGlobalTestEnvironment(new DesktopHostEnvironment);

// An empty name gives the folder itself, with a slash at the end.
std::string HostFile(const std::string& name) {
  return engine::FileUtils::getInstance()->getWritablePath() + "desktop_host/" + name;
}

// Restarts the Java host on the same folder, as a new run of the game would.
void RestartHost() {
  host_testing::LocalFrame f;
  // JNI finds the method by this exact signature: a String and a long go in, a boolean comes out.
  // A failed ASSERT leaves only this helper, so the calling test would go on.
  ASSERT_TRUE(host_testing::CallBool("org/trevanix/cpp/desktop/DesktopHost", "start", "(Ljava/lang/String;J)Z",
                                     host_testing::JStr(engine::FileUtils::getInstance()->getWritablePath()),
                                     jlong{5}));
  Frame();
}

// Each test starts with fresh game-side stores, while the host with its profile and wallet goes on
// from the test before. For that reason balances are compared with values read earlier in the same
// test, not with fixed sums. The inventory and road stores are not reset here, so a test that
// depends on their start sets them up itself.
class DesktopHost : public ::testing::Test {
 protected:
  void SetUp() override {
    // Answers still under way from the test before are delivered first; after the resets they
    // would land in the fresh stores.
    Frame();
    Frame();
    CStateMachine::Instance()->Reset();
    CPlayerData::Instance()->Reset();
    CMatchData::Instance()->Reset();
    CSavePlayData::Instance()->Reset();
    ResetHostAnswerStores();
    GetHostAnswerTargets() = HostAnswerTargets{};
    engine::clearLog();
  }
  void TearDown() override {
    // Hooks are lambdas that refer to local variables of the finished test. They have to go now,
    // because the next SetUp runs two frames before its own reset, and a late answer would call
    // into variables that no longer exist.
    GetHostAnswerTargets() = HostAnswerTargets{};
    ResetHostAnswerStores();
  }

  // Two frames: the host's pump hands the answers to the natives, the next frame's queue runs
  // their handlers.
  static void Answer() {
    Frame();
    Frame();
  }

  static void LogIn() {
    Login();
    Answer();
  }

  static CPlayerData* Player() { return CPlayerData::Instance(); }
  static CStateMachine* Flags() { return CStateMachine::Instance(); }
};

TEST_F(DesktopHost, LogsInFromTheLocalProfileAndSendsTheWallet) {
  Login();
  Frame();
  EXPECT_FALSE(Player()->IsLoginSuccess());  // never inside the request, nor in its frame
  Frame();
  EXPECT_TRUE(Player()->IsLoginSuccess());

  std::string profile = readText(HostFile("profile.properties"));
  // The game and the host's file must agree on id, name and password, so the login is known to
  // come from this profile.
  EXPECT_NE(profile.find("player_id=" + std::to_string(Player()->GetPlayerId())), std::string::npos);
  EXPECT_NE(profile.find("nickname=" + Player()->GetPlayerNickname()), std::string::npos);
  EXPECT_GT(Player()->GetPlayerId(), 0);
  EXPECT_GE(Player()->GetPassword().size(), 32u);
  EXPECT_NE(profile.find("password=" + Player()->GetPassword()), std::string::npos);
  EXPECT_EQ(Flags()->GetStartGameTag(), "empty");

  EXPECT_GE(Player()->GetGold(), 0);
  EXPECT_EQ(Player()->GetPlayerVipLevel(), 1);
}

TEST_F(DesktopHost, ALogOutEndsInANewLoginOfTheSamePlayer) {
  LogIn();
  int id = Player()->GetPlayerId();
  std::vector<std::string> events;
  GetHostAnswerTargets().hub.LoginToScene = [&] { events.push_back("LoginToScene"); };
  Flags()->SetGameSceneSt(true);
  // Cleared by hand, so that a login state of true afterwards can only come from the new login.
  Player()->SetLoginSt(false);
  Logout();
  Answer();
  EXPECT_EQ(events, std::vector<std::string>{"LoginToScene"});
  EXPECT_TRUE(Player()->IsLoginSuccess());
  EXPECT_EQ(Player()->GetPlayerId(), id);
}

TEST_F(DesktopHost, TheProfileIsOwnerOnlyAndItsPasswordNeverReachesTheLog) {
  LogIn();
  struct stat st {};
  ASSERT_EQ(::stat(HostFile("profile.properties").c_str(), &st), 0);
  // The mask drops the file type and keeps the permission bits. 0600 lets only the owner read and
  // write the file, and 0700 lets only the owner use the folder.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(HostFile("").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  // Even a widened file is tightened again on the next start.
  ::chmod(HostFile("profile.properties").c_str(), 0644);
  RestartHost();
  ASSERT_EQ(::stat(HostFile("profile.properties").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // Logs in again after the restart, so the log searched below covers two logins and a host start.
  LogIn();
  std::string password = Player()->GetPassword();
  // An empty text is found at position 0 of any line, so without this check the loop would fail
  // with a misleading message.
  ASSERT_FALSE(password.empty());
  for (const std::string& line : engine::recentLogLines()) {
    EXPECT_EQ(line.find(password), std::string::npos) << line;
  }
}

// The first argument picks the currency: "999" takes gems and "1" takes gold. The last one comes
// back in the self parameter once the purchase went through, and a refused purchase leaves that
// empty.
TEST_F(DesktopHost, PurchasesTakeGemsOrGoldAndEchoTheKey) {
  LogIn();
  // Empties the balances the login brought, so the numbers read next come from the answer to this
  // request.
  Player()->SetQZPlayerScoreInfo({});
  long long gold = 0;
  int gems = 0;
  {
    AskPlayerScoreInfo();
    Answer();
    gold = Player()->GetGold();
    gems = Player()->GetGem();
  }
  // The purchases below cost 20 gems and 4000 gold; with less they would be refused and the later
  // checks would say nothing.
  ASSERT_GE(gems, 20);
  ASSERT_GE(gold, 4000);

  BuyGoodsGemOrGold("999", "20", "one_key_full");
  Flags()->SetSelfParam("");  // as the opener does right after asking
  Answer();
  EXPECT_EQ(Flags()->GetSelfParam(), "one_key_full");
  EXPECT_EQ(Player()->GetGem(), gems - 20);
  EXPECT_EQ(Player()->GetGold(), gold);

  Flags()->SetSelfParam("");
  BuyGoodsGemOrGold("1", "4000", "temp_buy_re");
  Answer();
  EXPECT_EQ(Flags()->GetSelfParam(), "temp_buy_re");
  EXPECT_EQ(Player()->GetGold(), gold - 4000);
  EXPECT_EQ(Player()->GetGem(), gems - 20);

  // The wallet is on disk: a new run of the host has the same balances.
  RestartHost();
  // Emptied again, or the game's own copy would pass the checks even if the restarted host had
  // lost the wallet.
  Player()->SetQZPlayerScoreInfo({});
  AskPlayerScoreInfo();
  Answer();
  EXPECT_EQ(Player()->GetGem(), gems - 20);
  EXPECT_EQ(Player()->GetGold(), gold - 4000);
}

// The rows fail for different reasons: too high a price, an unknown currency, a negative price and
// a number followed by letters. Each must end in exactly one end of the loading box, an empty echo
// and unchanged gems.
TEST_F(DesktopHost, ARefusedPurchaseEchoesNothingAndEndsTheLoadingBox) {
  LogIn();
  std::vector<std::string> events;
  GetHostAnswerTargets().hub.EndBeingLoading = [&] { events.push_back("EndBeingLoading"); };
  Flags()->SetGameSceneSt(true);
  int gems = Player()->GetGem();
  const char* refused[][3] = {
      {"999", "999999999", "five_bottle"},  // more than the player has
      {"7", "1", "one_bottle"},             // an unknown currency
      {"1", "-5", "buy_re"},                // not a price
      {"1", "12abc", "buy_re"},
  };
  for (const auto& r : refused) {
    events.clear();
    BuyGoodsGemOrGold(r[0], r[1], r[2]);
    Answer();
    EXPECT_EQ(Flags()->GetSelfParam(), "") << r[1];
    EXPECT_EQ(events, std::vector<std::string>{"EndBeingLoading"}) << r[1];
    EXPECT_EQ(Player()->GetGem(), gems);
  }
}

// Item 1 adds gold and gems, item 2 adds tickets. Only the direction is compared, so the amounts
// can change without breaking the test.
TEST_F(DesktopHost, TopUpsAdd) {
  LogIn();
  long long gold = Player()->GetGold();
  int gems = Player()->GetGem();
  int64_t tickets = Player()->GetPlayTicket();
  Purchase(1);
  Answer();
  EXPECT_GT(Player()->GetGold(), gold);
  EXPECT_GT(Player()->GetGem(), gems);
  Purchase(2);
  Answer();
  EXPECT_GT(Player()->GetPlayTicket(), tickets);
}

TEST_F(DesktopHost, TheProgressStringIsSavedPerPlayerAndComesBack) {
  LogIn();
  std::string id = std::to_string(Player()->GetPlayerId());
  const std::string progress = "{1,3},{2,3},{3,3},{4,0},{5,0},{6,120},{7,25},{8,4},{9,4341}";
  SavePlayData(id.c_str(), progress.c_str());
  SavePlayData("../../etc/passwd", "{1,9}");  // not a player id: refused
  SavePlayData("1", "{1,1}");                 // another player's
  EXPECT_NE(readText(HostFile("progress.properties")).find(progress), std::string::npos);

  // Two valid saves went to the host, and this must bring back the player's own: 4 levels and 120
  // silver, not the {1,1} of player 1.
  GetPlayData(Player()->GetPlayerId());
  Answer();
  EXPECT_TRUE(CSavePlayData::Instance()->GetReadSuccess());
  EXPECT_EQ(CSingleData::Instance()->GetLvNumb(), 4);
  EXPECT_EQ(CSingleData::Instance()->GetSilverNumb(), 120);
  // The path leads out of the host folder, so a save that used the id as a file name would show up
  // here.
  EXPECT_FALSE(std::filesystem::exists(HostFile("../../etc/passwd")));
}

TEST_F(DesktopHost, ADamagedStarFileSendsNoSaveAndTheNextRestoreBringsTheStarsBack) {
  LogIn();
  CRoadData* road = CRoadData::Instance();
  CSingleData* single = CSingleData::Instance();
  // The fixture leaves these two stores alone, so the test builds its own start: an empty star
  // file, the default inventory, this player as owner and three levels. With the same owner and
  // three levels on both sides, the later restore has only stars to bring back.
  road->Reset();
  road->DeleteStarFile();
  road->CreateStarPlist();
  single->Reset();
  single->initSingleData();
  single->SetPlayerId();
  single->SetLevel(3);
  const char* stars[] = {"4", "3", "2"};
  for (int lv = 1; lv <= 3; ++lv) road->SaveLvStarData(std::to_string(lv), "1", stars[lv - 1]);
  ASSERT_TRUE(SendProgressToHost());
  const std::string saved = readText(HostFile("progress.properties"));
  // Key 8 is the level count and key 9 has one digit per level. If this piece were missing, the
  // comparison with the saved file further down would prove nothing.
  ASSERT_NE(saved.find("{8,3},{9,432}"), std::string::npos);

  // The star file is damaged and the game starts again: the exit prompt, the settings or a
  // level entry would save now, and nothing reaches the host.
  writeText(road->GetStarFilePath(), "<plist><dict><key>1</key>");
  road->Reset();
  EXPECT_EQ(road->GetStarNumbFromLv(1), 0);
  // Sending now would replace the saved 432 with a text that lacks those stars. The result tells
  // the caller that nothing was sent.
  EXPECT_FALSE(SendProgressToHost());
  Answer();
  EXPECT_EQ(readText(HostFile("progress.properties")), saved);

  // The start-up chain's restore brings the host's stars back, and saving goes on.
  GetPlayData(Player()->GetPlayerId());
  Answer();
  ASSERT_TRUE(CSavePlayData::Instance()->GetReadSuccess());
  EXPECT_EQ(road->GetStarNumbFromLv(1), 4);
  EXPECT_EQ(road->GetStarNumbFromLv(2), 3);
  EXPECT_EQ(road->GetStarNumbFromLv(3), 2);
  EXPECT_TRUE(SendProgressToHost());
  EXPECT_NE(readText(HostFile("progress.properties")).find("{9,432}"), std::string::npos);
}

TEST_F(DesktopHost, RoomsAndTheTreasureServerPointAtThisMachine) {
  LogIn();
  Flags()->SetGameSceneSt(true);
  Flags()->SetIsMainInterface(true);
  GetRooms(0);
  GetTreasureServerIp();
  Answer();
  EXPECT_TRUE(Flags()->GetAddMatchAreaSt());
  std::vector<_QZRoom> rooms;
  CMatchData::Instance()->GetSecondRoomInfoFromList(&rooms);
  // An ASSERT, because rooms[1] below would read past the end of a shorter list.
  ASSERT_EQ(rooms.size(), 3u);
  for (const _QZRoom& r : rooms) {
    EXPECT_EQ(FixedText(r.ip), "127.0.0.1");
    EXPECT_GT(r.port, 0);
  }
  EXPECT_EQ(rooms[1].maxrequest, 2);
  const SeizeTreasureAnswers& treasure = GetHostAnswerStores().seizeTreasure;
  EXPECT_EQ(treasure.ip + ":" + std::to_string(treasure.port), "127.0.0.1:60200");
}

// Only the first of the three rooms is usable: the second has no numeric address, and the third
// has port 99999, above the limit of 65535. A bad room is dropped alone and does not take the good
// one with it.
TEST_F(DesktopHost, ARoomWithoutAUsableAddressIsLeftOut) {
  // Later tests use the same folder, so the original text is written back at the end. A restart
  // follows each change, so that the host works with the file as it then stands.
  std::string config = readText(HostFile("host_config.properties"));
  writeText(HostFile("host_config.properties"),
            "room.count=3\nroom.1.ip=127.0.0.1\nroom.1.port=60104\nroom.2.ip=not-an-ip\nroom.2.port=1\n"
            "room.3.ip=127.0.0.1\nroom.3.port=99999\nupline=elsewhere\n");
  RestartHost();
  LogIn();
  Flags()->SetGameSceneSt(true);
  Flags()->SetIsMainInterface(true);
  GetRooms(0);
  GetUpline();
  Answer();
  std::vector<_QZRoom> rooms;
  CMatchData::Instance()->GetSecondRoomInfoFromList(&rooms);
  EXPECT_EQ(rooms.size(), 1u);
  EXPECT_EQ(Player()->GetUpline(), "elsewhere");
  writeText(HostFile("host_config.properties"), config);
  RestartHost();
}

TEST_F(DesktopHost, TheWheelHasEightPrizesPerVipLevelAndDrawsOncePerBox) {
  LogIn();
  // These are references, not copies. They are taken before the requests, and what the answers
  // write into the store later shows through them.
  TurntableAnswers& wheel = GetHostAnswerStores().turntable;
  const auto& wheels = wheel.levels;
  const _QZLuckDrawRes& award = wheel.award;

  GetTurntableInfoWithLv(10);
  Answer();
  EXPECT_TRUE(wheel.allLevelsArrived);
  ASSERT_EQ(wheels.size(), 7u);
  for (const auto& [level, prizes] : wheels) {
    ASSERT_EQ(prizes.size(), 8u) << level;
    // A prize's index is its place on the wheel, which is what lets award.index serve as a
    // subscript below.
    for (int s = 0; s < 8; ++s) EXPECT_EQ(prizes[s].index, s);
  }

  long long gold = Player()->GetGold();
  GetTurntableAward(10);
  Answer();
  ASSERT_EQ(award.state, 1);
  ASSERT_GE(award.index, 0);
  ASSERT_LT(award.index, 8);
  // The draw belongs to the wheel of the player's own VIP level, so type and value must match the
  // prize at that place.
  const _QZLuckyInfoItem& won = wheels.at(Player()->GetPlayerVipLevel())[award.index];
  EXPECT_EQ(award.type, won.type);
  EXPECT_EQ(award.value, won.num);
  // For type 1 the award also carries the new gold balance, the gold before the draw plus the
  // prize.
  if (won.type == 1) {
    EXPECT_EQ(award.totalscore, gold + won.num);
  }

  GetTurntableAward(10);
  Answer();
  EXPECT_NE(award.state, 1);  // a box opens once
}

TEST_F(DesktopHost, AnswersTheOtherRequests) {
  LogIn();
  std::vector<std::string> events;
  auto& t = GetHostAnswerTargets();
  t.hub.EndBeingLoading = [&] { events.push_back("EndBeingLoading"); };
  // One hook reports both states, so the expected "no mail" means it was called with false and not
  // that it stayed silent.
  t.mainInterface.SetEmail = [&](bool show, int) { events.push_back(show ? "mail" : "no mail"); };
  t.gameServer.GetShareGold = [&] { events.push_back("share gold"); };
  Flags()->SetGameSceneSt(true);
  Flags()->SetIsMainInterface(true);
  Player()->SetModuelTag(1);
  std::string shot = engine::FileUtils::getInstance()->getWritablePath() + "screenshot.png";
  // The shared picture only has to exist; three letters of text do in place of a real image.
  writeText(shot, "png");

  GetRank(3);
  GetRank(7);  // no such board
  GetCellBind();
  RequestNotReadEmail();
  GetKoShopUrl();
  WeChatShare(shot.c_str());
  SetVibrate(1);
  Answer();
  // The ten rows belong to board 3; the request for the unknown board 7 must not disturb them.
  EXPECT_EQ(GetHostAnswerStores().treasureRank.gold.rows.size(), 10u);
  EXPECT_TRUE(GetHostAnswerStores().treasureRank.gold.success);
  EXPECT_TRUE(GetHostAnswerStores().turntable.bindAnswered);
  // Several answers arrive in the same two frames, so the events are searched without regard to
  // their order or number.
  for (const char* e : {"EndBeingLoading", "no mail", "share gold"}) {
    EXPECT_NE(std::find(events.begin(), events.end(), e), events.end()) << e;
  }
  EXPECT_EQ(Player()->GetKoShopUrl(), "http://127.0.0.1:8088/shop");
  EXPECT_TRUE(Flags()->GetIsGetKoShopUrl());
  auto lines = engine::recentLogLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "DesktopHost: vibrate"), lines.end());
}

// ---- Damaged, locked and oversized host files ---------------------------------------------------

// The lines of the log that name `text`.
long LogLinesWith(const std::string& text) {
  auto lines = engine::recentLogLines();
  return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// The copies of `name` set aside in the host folder, by file name.
std::vector<std::string> SetAside(const std::string& name) {
  std::vector<std::string> copies;
  for (const auto& entry : std::filesystem::directory_iterator(HostFile(""))) {
    std::string file = entry.path().filename().string();
    // Searching backwards from position 0 can match only at the start, so this tests a prefix:
    // both wallet.properties.bad and wallet.properties.bad.1 count.
    if (file.rfind(name + ".bad", 0) == 0) copies.push_back(file);
  }
  // A directory listing has no fixed order, so the names are sorted before they are compared with
  // a list.
  std::sort(copies.begin(), copies.end());
  return copies;
}

// Puts the host folder back as it was before a case, and the host with it.
class HostFolderGuard {
 public:
  // Only the contents are kept, in memory. Permissions are not, which is why the destructor sets
  // those of the profile again.
  HostFolderGuard() {
    for (const auto& entry : std::filesystem::directory_iterator(HostFile(""))) {
      if (entry.is_regular_file()) saved_[entry.path().filename().string()] = readText(entry.path().string());
    }
  }
  ~HostFolderGuard() {
    // The folder is emptied first, so .bad copies and other extra files of the case disappear.
    // Removing also works on a file left read-only, since POSIX checks the folder's permission for
    // that, whereas writing into the file would fail.
    for (const auto& entry : std::filesystem::directory_iterator(HostFile(""))) {
      std::filesystem::remove(entry.path());
    }
    for (const auto& [name, text] : saved_) writeText(HostFile(name), text);
    ::chmod(HostFile("profile.properties").c_str(), 0600);
    // Comes last, so the host starts from the restored files and not from those of the case.
    RestartHost();
  }

 private:
  std::map<std::string, std::string> saved_;
};

TEST_F(DesktopHost, ADamagedOrLockedHostFileNeitherStopsTheHostNorLosesItsBytes) {
  // Properties files are flat, so deep nesting does not apply to them.
  const std::string nul = std::string("gold=12\n") + '\0' + "gems=3\n";
  const std::string huge(50 * 1024 * 1024, 'a');
  struct Case {
    const char* damage;
    // A reference, so the array does not copy the 50 MB text. The strings have to outlive the
    // array; the temporary in the last row does, because initialising an aggregate with braces
    // extends its life.
    const std::string& bytes;
    bool readOnly;
  } cases[] = {
      {"a NUL byte", nul, false},
      {"50 MB", huge, false},
      {"read-only", std::string(), true},  // the file as the host wrote it, made read-only
  };
  for (const char* file : {"profile.properties", "wallet.properties", "host_config.properties", "progress.properties"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(file) + ", " + c.damage);
      // Declared inside the loop, so the folder is put back after each case and damage does not
      // add up.
      HostFolderGuard guard;
      // A file that no earlier test has created gets one line, so there is something to damage or
      // lock.
      if (!std::filesystem::exists(HostFile(file))) writeText(HostFile(file), "123=abc\n");
      const std::string before = c.readOnly ? readText(HostFile(file)) : c.bytes;
      if (!c.readOnly) writeText(HostFile(file), before);
      if (c.readOnly) ::chmod(HostFile(file).c_str(), 0444);
      // Cleared after the preparation and before the restart, so the count below covers this start
      // and the writes that follow it.
      engine::clearLog();

      RestartHost();
      LogIn();
      EXPECT_TRUE(Player()->IsLoginSuccess());
      // What the host would write to the file goes nowhere.
      Purchase(1);
      SavePlayData(std::to_string(Player()->GetPlayerId()).c_str(), "{1,1}");
      Answer();

      // Exactly one line: the trouble is reported, but not again for each later write.
      EXPECT_EQ(LogLinesWith(file), 1);
      if (c.readOnly) {
        EXPECT_EQ(readText(HostFile(file)), before);
        EXPECT_TRUE(SetAside(file).empty());
      } else {
        ASSERT_EQ(SetAside(file), std::vector<std::string>{std::string(file) + ".bad"});
        // Compared with == inside EXPECT_TRUE, so that a failure does not print 50 MB of text.
        EXPECT_TRUE(readText(HostFile(std::string(file) + ".bad")) == before);
        EXPECT_NE(readText(HostFile(file)), before);  // a fresh file took its place
      }
    }
  }
}

TEST_F(DesktopHost, ASetAsideCopyNeverReplacesAnEarlierOne) {
  HostFolderGuard guard;
  for (std::string damage : {"first", "second", "third"}) {
    // The NUL byte makes the file count as damaged, and the word before it tells the copies apart.
    writeText(HostFile("wallet.properties"), damage + '\0');
    RestartHost();
  }
  // The first copy gets .bad and the later ones a number after it. With a single name the third
  // start would have left only "third".
  ASSERT_EQ(SetAside("wallet.properties"),
            (std::vector<std::string>{"wallet.properties.bad", "wallet.properties.bad.1", "wallet.properties.bad.2"}));
  EXPECT_EQ(readText(HostFile("wallet.properties.bad")), std::string("first") + '\0');
  EXPECT_EQ(readText(HostFile("wallet.properties.bad.2")), std::string("third") + '\0');
}

TEST_F(DesktopHost, TheTemporariesOfKilledWritesAreRemovedAtStart) {
  HostFolderGuard guard;
  writeText(HostFile(".wallet.properties8141207746530418.tmp"), "gold=");
  writeText(HostFile(".progress.properties77.tmp"), "");
  writeText(HostFile("notes.tmp"), "the player's own");
  engine::clearLog();
  RestartHost();
  EXPECT_FALSE(std::filesystem::exists(HostFile(".wallet.properties8141207746530418.tmp")));
  EXPECT_FALSE(std::filesystem::exists(HostFile(".progress.properties77.tmp")));
  EXPECT_TRUE(std::filesystem::exists(HostFile("notes.tmp")));
  EXPECT_EQ(LogLinesWith("removed 2 temporary files"), 1);
}

TEST_F(DesktopHost, AHostThatCannotStartSaysWhy) {
  // The usual folder is not touched here, but the guard is still needed: its destructor starts the
  // host on that folder again for the tests that follow.
  HostFolderGuard guard;
  testing_support::TempDir elsewhere;
  writeText(elsewhere.file("desktop_host"), "a file where the host's folder belongs");
  engine::clearLog();
  {
    host_testing::LocalFrame f;
    // The failure comes back as false, and the log line checked below names the Java exception
    // behind it.
    EXPECT_FALSE(host_testing::CallBool("org/trevanix/cpp/desktop/DesktopHost", "start", "(Ljava/lang/String;J)Z",
                                        host_testing::JStr(elsewhere.path()), jlong{5}));
  }
  Frame();
  EXPECT_EQ(LogLinesWith("DesktopHost: cannot start: java.nio.file.FileAlreadyExistsException"), 1);
}

}  // namespace

#endif  // M3_HAVE_JNI && M3_HOST_TEST_JAR
