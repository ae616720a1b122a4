// The remote configuration against a real local HTTP server: what is written, what is applied,
// what a bad answer leaves alone; and the upline that names the configuration's folder.
#include "ConfigServer.h"
#include "HubFixture.h"
#include "engine/data/Plist.h"

namespace {

using hub_testing::ConfigPlist;
using hub_testing::ConfigServer;
using hub_testing::HubTest;
using testing_support::fileExists;
using testing_support::readText;
using testing_support::writeText;

// Runs the configuration download against an HTTP server inside the test process and compares what
// ends up in the two files on disk and in the game's singletons. A test first puts its files,
// settings and server answer in place, then triggers the work, either with download() for the bare
// request or with reachMainInterface() for the whole start, and only then reads the results. The
// bodies written and served differ in version, mark or contents, so the text read back shows which
// of them was kept.
const char* const kPushTwo =
    "<key>push_message</key><dict><key>a</key><string>Double gold today</string>"
    "<key>b</key><string>New levels!</string></dict>\n";

class ConfigTest : public HubTest {
 protected:
  // A fatal failure here keeps the test body from running, so no test talks to a server that did
  // not come up. The host is set before any test triggers a request.
  void SetUp() override {
    HubTest::SetUp();
    ASSERT_TRUE(server.running());
    UserDefaultTest::Instance()->SetDownloadHost(server.host());
  }

  // The copy of the last good body, byte for byte. It is rewritten whatever the version says,
  // while localFile() is kept as long as the version stays the same.
  std::string serverFile() const { return data.file(CDownloadRes::kConfigFile); }
  std::string localFile() const { return data.file(CDownloadRes::kLocalConfigFile); }

  // One download of the upline's configuration, without a hub.
  void download(const std::string& upline = "u7") {
    // The path has to be set first, because the request goes to the folder the upline names.
    // Callers read files and values right after this returns, so the three steps must be enough
    // for the answer to be handled.
    CDownloadRes* res = CDownloadRes::getInstance();
    res->InitDownloadPath(upline);
    res->GetConfigFileFromNetwork();
    steps(3);
  }

  // GoogleTest builds a new fixture object for each test, so the answers and the recorded targets
  // of one test never reach the next.
  ConfigServer server;
};

// No local file is written beforehand, which is the one case where the version plays no part:
// there is nothing to compare with.
TEST_F(ConfigTest, WithoutALocalCopyTheBodyGoesToBothFilesAndTheServerCopyApplies) {
  const std::string body = ConfigPlist("1.0", std::string("<key>ko_shop</key><string>1</string>\n") + kPushTwo);
  server.answer(ConfigServer::configPath("u7"), 200, body);
  download();
  EXPECT_EQ(readText(serverFile()), body);
  EXPECT_EQ(readText(localFile()), body);
  EXPECT_EQ(CPlayerData::Instance()->GetIsKoShop(), 1);
  // Two texts are indices 0 and 1, nothing more, and each is logged.
  const std::map<int, std::string> push = CPlayerData::Instance()->GetPushMessageMap();
  // The whole map is compared, so a surplus entry fails as well as a missing one. The keys "a" and
  // "b" do not survive; only their order does, as 0 and 1.
  EXPECT_EQ(push, (std::map<int, std::string>{{0, "Double gold today"}, {1, "New levels!"}}));
  const std::vector<std::string> log = engine::recentLogLines();
  for (const char* line : {"CDownloadRes::AnalyseDict:s_message[Double gold today]",
                           "CDownloadRes::AnalyseDict:s_message[New levels!]"})
    EXPECT_NE(std::find(log.begin(), log.end(), line), log.end()) << line;
  // The version is kept as the text the server sent, "1.0", although comparisons treat it as a
  // number.
  EXPECT_EQ(CDownloadRes::getInstance()->GetServerVersion(), "1.0");
}

// One pair of version texts; `replaced` tells whether the local file must end up with the server's
// body.
struct VersionCase {
  const char* local;
  const char* server;
  bool replaced;
};

class VersionTable : public ConfigTest, public testing::WithParamInterface<VersionCase> {};

// Versions are numbers: "1.0" and "1" are the same version, "1.1" is another.
TEST_P(VersionTable, TheLocalCopyIsReplacedOnlyForAnotherVersion) {
  const VersionCase c = GetParam();
  // The mark gives the local file contents that the server's body lacks, so a kept file and a
  // replaced one differ in more than the version text.
  const std::string local = ConfigPlist(c.local, "<key>mark</key><string>old</string>\n");
  writeText(localFile(), local);
  const std::string body = ConfigPlist(c.server);
  server.answer(ConfigServer::configPath("u7"), 200, body);
  download();
  // For "1.0" against "1" the old text with its mark must still be there; for "1.0" against "1.1"
  // the file must equal the body.
  EXPECT_EQ(readText(localFile()), c.replaced ? body : local);
  // Holds for every row: keeping the local copy does not keep the old server copy.
  EXPECT_EQ(readText(serverFile()), body);
}

// The rule is "different", not "newer": a local "2" is replaced by a server "1.9". An empty
// version counts as 0, so it equals "0" and the file stays.
INSTANTIATE_TEST_SUITE_P(Versions, VersionTable,
                         testing::Values(VersionCase{"1.0", "1", false}, VersionCase{"1", "1.0", false},
                                         VersionCase{"1.0", "1.1", true}, VersionCase{"2", "1.9", true},
                                         VersionCase{"", "0", false}));

// Versions "1" and "1.0" are equal, so the local file survives the download and both sources are
// present when the values are applied. The font is taken from the local one, the shop switch and
// the texts from the server's.
TEST_F(ConfigTest, TheLocalCopysFontWinsAndItsShopAndTextsDoNot) {
  writeText(localFile(),
            ConfigPlist("1", "<key>lv_font</key><dict><key>font_size</key><string>31</string>"
                             "<key>color</key><string>255,0,0</string></dict>"
                             "<key>ko_shop</key><string>1</string>"
                             "<key>push_message</key><dict><key>a</key><string>local</string></dict>\n"));
  server.answer(ConfigServer::configPath("u7"), 200,
                ConfigPlist("1.0", "<key>lv_font</key><dict><key>font_size</key><string>12</string>"
                                   "<key>color</key><string>0,0,255</string></dict>\n"));
  download();
  EXPECT_EQ(CMatchData::Instance()->GetAdLvFontSize(), 31);
  EXPECT_EQ(CMatchData::Instance()->GetAdLvFontColor(), "255,0,0");
  // The server's body has no shop key and no texts, so the results are 0 and an empty map even
  // though the local file holds both.
  EXPECT_EQ(CPlayerData::Instance()->GetIsKoShop(), 0);
  EXPECT_TRUE(CPlayerData::Instance()->GetPushMessageMap().empty());
}

// A new body replaces the kept server copy: a second download in the same process applies its
// own texts, not the first one's.
TEST_F(ConfigTest, EachGoodDownloadIsAnalysedAfresh) {
  // Both bodies carry version "1", so the texts have to change without any help from a version
  // change.
  server.answer(ConfigServer::configPath("u7"), 200, ConfigPlist("1", kPushTwo));
  download();
  server.answer(ConfigServer::configPath("u7"), 200,
                ConfigPlist("1", "<key>push_message</key><dict><key>x</key><string>Only this</string></dict>\n"));
  download();
  // A single entry at index 0: the second list takes the place of the first instead of being added
  // behind it.
  EXPECT_EQ(CPlayerData::Instance()->GetPushMessageMap(), (std::map<int, std::string>{{0, "Only this"}}));
}

// Both copies have version "1", which would normally leave the local file alone, so only the flag
// can cause the rewrite.
TEST_F(ConfigTest, AForcedRewriteReplacesTheLocalCopyOfTheSameVersionOnce) {
  writeText(localFile(), ConfigPlist("1", "<key>mark</key><string>old</string>\n"));
  const std::string body = ConfigPlist("1");
  server.answer(ConfigServer::configPath("u7"), 200, body);
  CDownloadRes::getInstance()->SetIsNeedUpdateAllRes(true);
  download();
  EXPECT_EQ(readText(localFile()), body);
  // The download lowers the flag itself; the next one goes back to comparing versions.
  EXPECT_FALSE(CDownloadRes::getInstance()->GetIsNeedUpdateAllRes());
}

// What the server sends back, with a short name that identifies the row in the test output.
struct BadAnswer {
  const char* name;
  int status;
  const char* body;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name instead of the
// bytes of the struct.
void PrintTo(const BadAnswer& b, std::ostream* os) { *os << b.name; }

class BadAnswerTable : public ConfigTest, public testing::WithParamInterface<BadAnswer> {};

// A failed download, an empty body or one that is not a property list changes no file, and the
// hub still opens its main interface with the local copy.
TEST_P(BadAnswerTable, ChangesNoFileAndTheHubStillOpens) {
  // Both files exist before the start and hold different contents, so a write to either one, or a
  // swap between them, shows in the comparisons below.
  const std::string server_ = ConfigPlist("1", "<key>mark</key><string>server</string>\n");
  const std::string local = ConfigPlist("1", "<key>lv_font</key><dict><key>font_size</key><string>27</string>"
                                             "<key>color</key><string>1,2,3</string></dict>\n");
  writeText(serverFile(), server_);
  writeText(localFile(), local);
  server.answer(ConfigServer::configPath("u7"), GetParam().status, GetParam().body);
  // Goes through the full start instead of download(), since the second half of the promise is
  // that the hub opens in spite of the answer.
  reachMainInterface();
  EXPECT_EQ(readText(serverFile()), server_);
  EXPECT_EQ(readText(localFile()), local);
  EXPECT_EQ(CMatchData::Instance()->GetAdLvFontSize(), 27);  // the local copy was used
  // No loading box may be left up waiting for a configuration that will not come.
  EXPECT_FALSE(CStateMachine::Instance()->GetBeingLoadingSt());
}

// The status alone does not decide: two of the rows answer 200, one with nothing and one with
// HTML, and must be turned down for their body.
INSTANTIATE_TEST_SUITE_P(Answers, BadAnswerTable,
                         testing::Values(BadAnswer{"missing", 404, ""}, BadAnswer{"empty", 200, ""},
                                         BadAnswer{"not_a_plist", 200, "<html>maintenance</html>"},
                                         BadAnswer{"server_error", 500, "oops"}));

// The upline is the host's text: it goes into the address as one path segment.
TEST_F(ConfigTest, AnyUplineStaysOnePathSegment) {
  // Letters, digits, '_', '-' and '~' pass unchanged. The dot is escaped as well, so ".." becomes
  // "%2E%2E" and cannot climb out of the folder.
  EXPECT_EQ(CDownloadRes::EncodePathSegment("Desk_top-7~"), "Desk_top-7~");
  EXPECT_EQ(CDownloadRes::EncodePathSegment("../x/y z?#%"), "%2E%2E%2Fx%2Fy%20z%3F%23%25");
  // Escaping works byte by byte: the two UTF-8 bytes of one character give two escapes.
  EXPECT_EQ(CDownloadRes::EncodePathSegment("\xC3\xA9"), "%C3%A9");
  download("../../etc/passwd?a=b");
  const std::vector<std::string> targets = server.targets();
  // Must hold before targets[0] is read.
  ASSERT_EQ(targets.size(), 1u);
  // The slashes and the question mark of the upline arrive escaped, so they neither add folders
  // nor start a query, and the file name still follows as the last segment.
  EXPECT_EQ(targets[0], "/brivault/kqtm/ZPK_RES/%2E%2E%2F%2E%2E%2Fetc%2Fpasswd%3Fa%3Db/res_config.plist");
}

// Through the whole start: the probe and the download both ask the upline's folder; the
// configuration's texts start the marquee and its shop switch places the shop button.
TEST_F(ConfigTest, TheStartFetchesTheUplinesConfigurationAndApplies) {
  server.answer(ConfigServer::configPath("u7"), 200,
                ConfigPlist("1", std::string("<key>ko_shop</key><string>1</string>\n") + kPushTwo));
  reachMainInterface();
  EXPECT_EQ(server.targets(),
            (std::vector<std::string>{ConfigServer::configPath("u7"), ConfigServer::configPath("u7")}));
  EXPECT_EQ(CStateMachine::Instance()->GetPlayerUplineMode(), 2);
  EXPECT_NE(hub()->getNodePushMessage(), nullptr);
  bool shopButton = false;
  // A std::function, because the lambda calls itself. The search covers the whole tree, so the
  // test does not depend on where in the main interface the button hangs.
  std::function<void(engine::Node*)> find = [&](engine::Node* n) {
    if (dynamic_cast<engine::MenuItem*>(n) && n->getTag() == MainTagExchangeShop) shopButton = true;
    for (engine::Node* c : n->getChildren()) find(c);
  };
  find(mainInterface());
  EXPECT_TRUE(shopButton);
}

// ---- The upline reconciliation

TEST_F(ConfigTest, TheFirstStartAdoptsTheHostsUplineAndDropsTheOldResources) {
  CMatchData::Instance()->SetNetResPathToVect("old_pictures.plist");
  const std::string body = ConfigPlist("1");
  server.answer(ConfigServer::configPath("u7"), 200, body);
  // Same version as the server's body but another mark: without a forced rewrite this file would
  // be kept.
  writeText(localFile(), ConfigPlist("1", "<key>mark</key><string>another upline</string>\n"));
  UserDefaultTest* settings = UserDefaultTest::Instance();
  settings->SetResDownloadSt(true);
  reachMainInterface();
  EXPECT_EQ(settings->GetDefaultUpline(), "u7");
  EXPECT_EQ(settings->GetUpline(), "u7");
  EXPECT_FALSE(settings->GetResDownloadSt());
  EXPECT_EQ(settings->GetGameModuel(), 2);
  // The path planted at the top must be gone, just as the download state set above must be back to
  // false.
  EXPECT_TRUE(CMatchData::Instance()->GetNetResPathVect().empty());
  EXPECT_EQ(readText(localFile()), body);  // rewritten although the version is the same
  EXPECT_EQ(CDownloadRes::getInstance()->GetDownloadPath(), server.host() + "/brivault/kqtm/ZPK_RES/u7");
}

// The counterpart of the first start: both stored uplines already equal the host's "u7", so
// nothing may be reset.
TEST_F(ConfigTest, TheSameUplineAgainKeepsEverything) {
  UserDefaultTest* settings = UserDefaultTest::Instance();
  settings->SetUpline("u7");
  settings->SetDefaultUpline("u7");
  settings->SetResDownloadSt(true);
  // Different from the 2 that a first start leaves, so a reset would be noticed.
  settings->SetGameModuel(5);
  CMatchData::Instance()->SetNetResPathToVect("pictures.plist");
  const std::string local = ConfigPlist("1", "<key>mark</key><string>kept</string>\n");
  writeText(localFile(), local);
  // "1.0" equals the local "1", so the version gives no reason to rewrite the local file either.
  server.answer(ConfigServer::configPath("u7"), 200, ConfigPlist("1.0"));
  reachMainInterface();
  EXPECT_TRUE(settings->GetResDownloadSt());
  EXPECT_EQ(settings->GetGameModuel(), 5);
  // Exactly the one path put in above: the list was neither emptied nor added to.
  EXPECT_EQ(CMatchData::Instance()->GetNetResPathVect().size(), 1u);
  EXPECT_EQ(readText(localFile()), local);
  // The path is set up on every start, also when the upline has not changed.
  EXPECT_EQ(CDownloadRes::getInstance()->GetDownloadPath(), server.host() + "/brivault/kqtm/ZPK_RES/u7");
}

TEST_F(ConfigTest, ANewUplineFromTheHostMovesToItsFolder) {
  UserDefaultTest* settings = UserDefaultTest::Instance();
  settings->SetUpline("old");
  settings->SetDefaultUpline("old");
  // This is what the host reports, so it has to be set before the start asks for it.
  upline = "new";
  server.answer(ConfigServer::configPath("new"), 200, ConfigPlist("1"));
  reachMainInterface();
  EXPECT_EQ(settings->GetDefaultUpline(), "new");
  EXPECT_EQ(settings->GetUpline(), "new");
  // Only the last request is checked, the one that follows the move to the new folder.
  EXPECT_EQ(server.targets().back(), ConfigServer::configPath("new"));
}

}  // namespace
