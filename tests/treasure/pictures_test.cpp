// The prize pictures: the download chains over a scripted HTTP client, then over the real one
// against the scripted server's picture folder on loopback: what is fetched, what is kept,
// where it is written, and which view opens when.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

#include "engine/base/GameThread.h"
#include "engine/render/Bitmap.h"
#include "enginedata/TempDir.h"
#include "tools/servers/PictureServer.h"
#include "treasure/TreasureFixture.h"
#include "treasure/TreasurePictures.h"

using namespace treasure_testing;
using engine::HttpResponse;
namespace fs = std::filesystem;

namespace {

std::string PictureFileOf(const std::string& url) { return CSeizeTreasureData::GetImagePathOfLocal(url); }
// Looks the picture up by the name made from its address, the same name the downloads save it
// under.
bool HasPicture(const std::string& url) { return CDownloadSTreasureRes::IsFileExist(CSeizeTreasureData::GetImageNameFromNetPath(url)); }

// The treasures differ only in their address and their id, which counts from 1 in the order of the
// addresses.
std::vector<_TreasureInfo> ShopOf(const std::vector<std::string>& urls) {
  std::vector<_TreasureInfo> shop;
  for (size_t i = 0; i < urls.size(); ++i) shop.push_back(Treasure(static_cast<int>(i + 1), 100, 0, 0, 10, urls[i]));
  return shop;
}

// The store adds each treasure to its list, so the list is cleared first. Otherwise a second call
// in the same test would leave the earlier addresses in the chain.
void PutShop(const std::vector<std::string>& urls) {
  CSeizeTreasureData* store = CSeizeTreasureData::Instance();
  store->ClearTreasureInfoList();
  for (const _TreasureInfo& t : ShopOf(urls)) store->SetTreasureInfoList(t);
}

// ---- The chains over a scripted HTTP client

// An HTTP client that keeps each request until the test answers it.
struct ScriptedHttp {
  struct Request {
    std::string url;
    std::string tag;
    engine::HttpClient::Completion done;
  };
  std::vector<Request> requests;

  std::vector<std::string> Urls() const {
    std::vector<std::string> urls;
    for (const Request& r : requests) urls.push_back(r.url);
    return urls;
  }
  // Puts the request's own tag on the answer, as the downloads expect to get back what they sent.
  // The index is the order of the requests, whichever kind they belong to, and at() throws if that
  // request was never made.
  void Answer(size_t i, const HttpResponse& response) {
    HttpResponse r = response;
    r.tag = requests.at(i).tag;
    requests.at(i).done(r);
  }
};

HttpResponse PictureAnswer(const std::string& body = servers::SmallPicture()) {
  HttpResponse r;
  r.succeeded = true;
  r.statusCode = 200;
  r.body = body;
  return r;
}

// Leaves `succeeded` at its default, so this is a failure whatever the status says: "body too
// large" comes with a status of 200. A status of 0 stands for no HTTP answer at all.
HttpResponse FailedAnswer(const char* why, long status = 0) {
  HttpResponse r;
  r.statusCode = status;
  r.error = why;
  return r;
}

// Puts a scripted client in the place of the real fetch, so a test decides when and in what order
// the answers come. No frames have to run: a chain moves on inside the call to Answer.
class PictureChain : public TreasureTest {
 protected:
  void SetUp() override {
    TreasureTest::SetUp();
    // The screen must be open, because a finished chain opens its view only on an open screen.
    scenes.OpenScreen();
    CDownloadSTreasureRes::getInstance()->SetFetchForTests(
        [this](const std::string& url, const std::string& tag, engine::HttpClient::Completion done) {
          http.requests.push_back({url, tag, std::move(done)});
        });
  }
  static void PlacePicture(const std::string& url) {
    // A failed ASSERT leaves only this helper. The test that called it goes on, marked as failed.
    ASSERT_TRUE(SaveTreasurePicture(CSeizeTreasureData::GetImageNameFromNetPath(url), servers::SmallPicture()));
  }
  ScriptedHttp http;
};

TEST_F(PictureChain, TakesTheAddressesInOrderAndSkipsThePicturesThere) {
  PlacePicture("http://p/b.png");
  PutShop({"http://p/a.png", "http://p/b.png", "", "http://p/c.jpg"});
  store()->SeizeTreasureShop();
  // One picture is asked for at a time, so c.jpg has to wait although nothing else stands in its
  // way.
  EXPECT_EQ(http.Urls(), (std::vector<std::string>{"http://p/a.png"}));
  // The tag is the local file name, so a completion can tell where its picture belongs.
  EXPECT_EQ(http.requests[0].tag, CSeizeTreasureData::GetImageNameFromNetPath("http://p/a.png"));
  EXPECT_EQ(CDownloadSTreasureRes::getInstance()->GetDownloadMode(), CDownloadSTreasureRes::kShopPictures);
  // The answer saves a.png and asks for the next one needed. b.png is in the folder and the empty
  // address has nothing to fetch, so that is c.jpg.
  http.Answer(0, PictureAnswer());
  EXPECT_EQ(http.Urls(), (std::vector<std::string>{"http://p/a.png", "http://p/c.jpg"}));
  EXPECT_TRUE(scenes.calls.empty());
  http.Answer(1, PictureAnswer());
  EXPECT_EQ(scenes.calls, Calls{"screen.AddShop"});
  EXPECT_TRUE(HasPicture("http://p/a.png"));
  EXPECT_TRUE(HasPicture("http://p/c.jpg"));
  // The file holds the body byte for byte; the picture is not encoded anew.
  EXPECT_EQ(testing_support::readText(PictureFileOf("http://p/c.jpg")), servers::SmallPicture());
}

TEST_F(PictureChain, AnAnswerThatIsNoPictureSkipsOnlyThatPicture) {
  struct Case {
    const char* name;
    HttpResponse answer;
  };
  std::string oversize = servers::SmallPicture();
  // A good picture made longer with zeros to one byte over the limit, so that its size is the
  // reason to refuse it.
  oversize.resize(kMaxTreasurePictureBytes + 1, '\0');
  // The first two are failures reported by the client. The others arrive as successes with status
  // 200, so only a look at the body can turn them down; the broken one keeps the first 40 bytes of
  // a good picture.
  const Case cases[] = {
      {"not found", FailedAnswer("status 404", 404)},
      {"too large for the client", FailedAnswer("body too large", 200)},
      {"empty", PictureAnswer("")},
      {"a text", PictureAnswer("<html>no picture here</html>")},
      {"a broken picture", PictureAnswer(servers::SmallPicture().substr(0, 40))},
      {"a picture over 2 MiB", PictureAnswer(oversize)},
  };
  // Gives every case addresses of its own. A good picture kept from an earlier case would be
  // skipped, and the second request would never come.
  int n = 0;
  for (const Case& c : cases) {
    const std::string bad = "http://p/bad" + std::to_string(n) + ".png";
    // The number goes up only here, so both addresses of a case share it.
    const std::string good = "http://p/good" + std::to_string(n++) + ".png";
    // Clearing the requests makes 0 and 1 the bad and the good picture of this case.
    http.requests.clear();
    scenes.calls.clear();
    PutShop({bad, good});
    store()->SeizeTreasureShop();
    http.Answer(0, c.answer);
    ASSERT_EQ(http.Urls(), (std::vector<std::string>{bad, good})) << c.name << ": the chain goes on";
    http.Answer(1, PictureAnswer());
    EXPECT_EQ(scenes.calls, Calls{"screen.AddShop"}) << c.name;
    // A refused body leaves no file, so a later list would ask for that address again.
    EXPECT_FALSE(HasPicture(bad)) << c.name;
    EXPECT_TRUE(HasPicture(good)) << c.name;
  }
}

TEST_F(PictureChain, ANewerListRestartsItsKindAndTheViewOpensOnce) {
  PutShop({"http://p/a.png", "http://p/b.png"});
  store()->SeizeTreasureShop();
  PutShop({"http://p/d.png"});
  // Starts a second chain of the same kind while the first still waits for a.png.
  store()->SeizeTreasureShop();
  ASSERT_EQ(http.Urls(), (std::vector<std::string>{"http://p/a.png", "http://p/d.png"}));
  // The late answer belongs to the replaced list: its picture is saved, but it neither asks for
  // b.png nor opens the view.
  http.Answer(0, PictureAnswer());
  EXPECT_TRUE(HasPicture("http://p/a.png")) << "a picture that arrived is kept";
  EXPECT_EQ(http.requests.size(), 2u) << "the replaced list goes no further";
  EXPECT_TRUE(scenes.calls.empty());
  http.Answer(1, PictureAnswer());
  EXPECT_EQ(scenes.calls, Calls{"screen.AddShop"});
}

TEST_F(PictureChain, EachKindHasItsOwnChain) {
  PutShop({"http://p/shop.png"});
  store()->SeizeTreasureShop();
  store()->SetRecordRunningList(Treasure(21, 100, 0, 1, 10, "http://p/running.png"));
  store()->HandleRecordRunningInfo();
  store()->SetRecordEndList(Ended(31, 1, "http://p/ended.png"));
  store()->HandleRecordEnd();
  ASSERT_EQ(http.Urls(), (std::vector<std::string>{"http://p/shop.png", "http://p/running.png", "http://p/ended.png"}));
  // The mode names the kind started last, even though the shop's and the running records' requests
  // are still open.
  EXPECT_EQ(CDownloadSTreasureRes::getInstance()->GetDownloadMode(), CDownloadSTreasureRes::kRecordEndPictures);
  // The shop's completion comes last but still continues the shop's chain.
  http.Answer(1, PictureAnswer());
  // The only ended picture fails, and its view opens all the same.
  http.Answer(2, FailedAnswer("status 500", 500));
  // The mode still says record-end pictures when this answer comes. The completion therefore has
  // to carry its own kind, or the wrong view would open here.
  http.Answer(0, PictureAnswer());
  EXPECT_EQ(scenes.calls,
            (Calls{"screen.AddRecordRunningTableView", "screen.AddRecordEndTableView", "screen.AddShop"}));
}

// Goes through four states of the formula's address: to be fetched, already in the folder, not to
// be had, and empty. Each ends with the view opened exactly once.
TEST_F(PictureChain, TheFormulaOpensOnceItsPictureIsThereOrCouldNotBe) {
  CDownloadSTreasureRes* downloads = CDownloadSTreasureRes::getInstance();
  store()->SetFormulaUrl("http://p/formula.jpg");
  downloads->DownloadFormulaImageFromUrl();
  EXPECT_EQ(downloads->GetDownloadMode(), CDownloadSTreasureRes::kFormulaPicture);
  ASSERT_EQ(http.Urls(), (std::vector<std::string>{"http://p/formula.jpg"}));
  EXPECT_TRUE(scenes.calls.empty());
  http.Answer(0, PictureAnswer());
  EXPECT_EQ(scenes.calls, Calls{"screen.AddFormula"});
  EXPECT_TRUE(HasPicture("http://p/formula.jpg"));

  scenes.calls.clear();
  // The file is in the folder now, so the view opens within this call and no answer is awaited.
  downloads->DownloadFormulaImageFromUrl();
  EXPECT_EQ(http.requests.size(), 1u) << "there already";
  EXPECT_EQ(scenes.calls, Calls{"screen.AddFormula"});

  scenes.calls.clear();
  store()->SetFormulaUrl("http://p/gone.jpg");
  downloads->DownloadFormulaImageFromUrl();
  // The index is 1 because the run before made no request.
  http.Answer(1, FailedAnswer("status 404", 404));
  EXPECT_EQ(scenes.calls, Calls{"screen.AddFormula"}) << "the view opens without it";

  scenes.calls.clear();
  // With no address there is nothing to wait for, so the view opens at once.
  store()->SetFormulaUrl("");
  downloads->DownloadFormulaImageFromUrl();
  EXPECT_EQ(http.requests.size(), 2u);
  EXPECT_EQ(scenes.calls, Calls{"screen.AddFormula"});
}

TEST_F(PictureChain, AViewWhoseScreenClosedMeanwhileIsNotOpened) {
  PutShop({"http://p/a.png"});
  store()->SeizeTreasureShop();
  // The screen closes while the request is open. The completion must look at the screen when it
  // runs, not rely on what held when the chain began.
  RecordingScenes::CloseScreen();
  http.Answer(0, PictureAnswer());
  EXPECT_TRUE(scenes.calls.empty());
  // The picture is kept even so, and the next visit need not fetch it.
  EXPECT_TRUE(HasPicture("http://p/a.png"));
}

// ---- The real client against the scripted server's picture folder

class PictureDownloads : public TreasureTest {
 protected:
  void SetUp() override {
    TreasureTest::SetUp();
    // Makes the test's own thread the game thread. The frames that RunUntilCalled runs there are
    // what hand on the finished downloads.
    engine::markGameThread();
    std::string error;
    ASSERT_TRUE(pictures.Start(served.path(), error)) << error;
    scenes.OpenScreen();
  }
  void TearDown() override {
    // Open transfers are given up first, while the server and the fixture they report to still
    // exist.
    CDownloadSTreasureRes::getInstance()->GetPictureClient()->cancelAll();
    pictures.Stop();
    TreasureTest::TearDown();
  }
  std::string Url(const std::string& path) const { return pictures.Address() + path; }

  // Runs frames until `call` was made `times` times (at most 10 s), then a few more frames, in
  // which nothing more may happen.
  bool RunUntilCalled(const std::string& call, int times = 1) {
    // The steady clock is not moved by changes to the system time, so the limit holds.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (scenes.Count(call) < times && std::chrono::steady_clock::now() < end) {
      engine::drainGameThreadQueue();
      engine::runFramePumps();
      // The transfers run in real time, so the loop gives them a moment instead of spinning.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (int i = 0; i < 5; ++i) engine::runFramePumps();
    // Testing for equality makes a second opening of the view a failure, just as running out of
    // time is.
    return scenes.Count(call) == times;
  }

  // The names in a folder.
  static std::set<std::string> NamesIn(const std::string& dir) {
    std::set<std::string> names;
    std::error_code ec;
    // With the error code, a folder that does not exist gives an empty set instead of an
    // exception.
    for (const auto& e : fs::directory_iterator(dir, ec)) names.insert(e.path().filename().string());
    return names;
  }

  // Makes pictures whose files differ by size and colour: side 3 gives red 30 and side 5 gives red
  // 50. The side must stay at 25 or below for red to fit in a byte. The file is read back before
  // its temporary folder goes.
  static std::string PngOf(int side) {
    testing_support::TempDir dir;
    engine::Bitmap b = engine::makeBitmap(side, side);
    for (uint32_t& p : b.pixels) p = engine::packARGB(255, 10 * side, 20, 30);
    EXPECT_TRUE(engine::saveBitmapPNG(b, dir.file("p.png")));
    return testing_support::readText(dir.file("p.png"));
  }

  testing_support::TempDir served;
  servers::PictureServer pictures;
};

TEST_F(PictureDownloads, TheClientOfPicturesHasItsOwnCapAndTimeOuts) {
  engine::HttpClient* client = CDownloadSTreasureRes::getInstance()->GetPictureClient();
  EXPECT_NE(client, engine::HttpClient::getInstance());
  // 2u << 20 is 2,097,152 bytes, which is 2 MiB.
  EXPECT_EQ(client->getMaxBodyBytes(), 2u << 20);
  EXPECT_EQ(client->getConnectTimeout(), 30);
  EXPECT_EQ(client->getTotalTimeout(), engine::HttpClient::kDefaultTotalTimeout);
}

TEST_F(PictureDownloads, AShopWhosePicturesAreAllThereOpensAtOnceWithoutARequest) {
  const std::vector<std::string> urls = {Url("/a.png"), Url("/b.jpg")};
  for (const std::string& url : urls) {
    ASSERT_TRUE(SaveTreasurePicture(CSeizeTreasureData::GetImageNameFromNetPath(url), servers::SmallPicture()));
  }
  PutShop(urls);
  store()->SeizeTreasureShop();
  // No frame has run since the call, so the view was opened inside SeizeTreasureShop itself.
  EXPECT_EQ(scenes.calls, Calls{"screen.AddShop"});
  EXPECT_TRUE(pictures.Requests().empty());
}

TEST_F(PictureDownloads, AnAddressSharedByTwoTreasuresIsFetchedOnce) {
  testing_support::writeText(served.file("shared.png"), servers::SmallPicture());
  // The chain looks in the folder again when it reaches the second treasure, and by then the first
  // one's download is there.
  PutShop({Url("/shared.png"), Url("/shared.png")});
  store()->SeizeTreasureShop();
  ASSERT_TRUE(RunUntilCalled("screen.AddShop"));
  EXPECT_EQ(pictures.Requests(), (std::vector<std::string>{"/shared.png"}));
  EXPECT_TRUE(HasPicture(Url("/shared.png")));
}

// The file name has to come from the whole address. Made from its last part alone, both would be
// pic.png and one picture would replace the other.
TEST_F(PictureDownloads, TwoAddressesEndingAlikeAreTwoFiles) {
  const std::string first = PngOf(3), second = PngOf(5);
  testing_support::writeText(served.file("1/pic.png"), first);
  testing_support::writeText(served.file("2/pic.png"), second);
  PutShop({Url("/1/pic.png"), Url("/2/pic.png")});
  store()->SeizeTreasureShop();
  ASSERT_TRUE(RunUntilCalled("screen.AddShop"));
  EXPECT_EQ(testing_support::readText(PictureFileOf(Url("/1/pic.png"))), first);
  EXPECT_EQ(testing_support::readText(PictureFileOf(Url("/2/pic.png"))), second);
}

TEST_F(PictureDownloads, NoAddressWritesOutsideThePictureFolder) {
  // The game's own files, which an address ending in their name must never replace.
  testing_support::writeText(data.file("single_data.plist"), "<plist>the player's progress</plist>");
  testing_support::writeText(data.file("level_star.plist"), "<plist>stars</plist>");
  // Taken before any download, so that whatever the downloads add to the data folder shows up as a
  // difference.
  const std::set<std::string> before = NamesIn(data.path());
  // The served folder holds a picture named like a game file.
  testing_support::writeText(served.file("single_data.plist"), servers::SmallPicture());
  // Used as file names, the ends of these addresses would be a game file's name, the parent
  // folder, nothing at all, or a path with slashes once %2F is decoded.
  const std::vector<std::string> urls = {
      Url("/single_data.plist"),
      Url("/_/picture/x/.."),
      Url("/_/picture/"),
      Url("/_/picture/a%2Fb"),
      Url("/_/picture/..%2F..%2Flevel_star.plist"),
  };
  PutShop(urls);
  store()->SeizeTreasureShop();
  ASSERT_TRUE(RunUntilCalled("screen.AddShop"));
  // Every address is really asked for. The protection lies in the name a picture is saved under,
  // not in turning addresses away.
  EXPECT_EQ(pictures.Requests().size(), urls.size());

  std::set<std::string> after = NamesIn(data.path());
  // The picture folder must be the one new entry. erase returns 1 only if it was there, and what
  // remains has to match the names from before.
  EXPECT_EQ(after.erase("treasure_pics"), 1u);
  EXPECT_EQ(after, before);
  EXPECT_EQ(testing_support::readText(data.file("single_data.plist")), "<plist>the player's progress</plist>");
  EXPECT_EQ(testing_support::readText(data.file("level_star.plist")), "<plist>stars</plist>");
  const std::set<std::string> kept = NamesIn(data.file("treasure_pics"));
  // Five files for five addresses, so no two of these odd names fall together.
  EXPECT_EQ(kept.size(), urls.size());
  for (const std::string& url : urls) {
    EXPECT_EQ(kept.count(CSeizeTreasureData::GetImageNameFromNetPath(url)), 1u) << url;
    EXPECT_EQ(testing_support::readText(PictureFileOf(url)), servers::SmallPicture()) << url;
  }
}

// The good picture stands last, so it is reached only if the chain gets past all four failures.
TEST_F(PictureDownloads, AnOversizeAMissingAndANonPictureAreSkippedAndTheShopStillOpens) {
  testing_support::writeText(served.file("good.png"), servers::SmallPicture());
  const std::vector<std::string> urls = {Url("/_/oversize.png"), Url("/_/missing.png"), Url("/_/not-a-picture.png"),
                                         Url("/nowhere.png"), Url("/good.png")};
  PutShop(urls);
  store()->SeizeTreasureShop();
  ASSERT_TRUE(RunUntilCalled("screen.AddShop"));
  // Each address is tried once; a failed one is not asked for again.
  EXPECT_EQ(pictures.Requests().size(), urls.size());
  EXPECT_EQ(NamesIn(data.file("treasure_pics")),
            (std::set<std::string>{CSeizeTreasureData::GetImageNameFromNetPath(Url("/good.png"))}))
      << "nothing else is kept, not even half";
}

TEST_F(PictureDownloads, ARunningRecordsChainStartedWhileAShopChainWaitsOpensEachViewOnce) {
  // The server holds this picture back, so the running records' chain, although started later,
  // finishes first.
  PutShop({Url("/_/slow/300/shop.png")});
  store()->SeizeTreasureShop();
  store()->SetRecordRunningList(Treasure(21, 100, 0, 1, 10, Url("/_/picture/running.png")));
  store()->HandleRecordRunningInfo();
  ASSERT_TRUE(RunUntilCalled("screen.AddRecordRunningTableView"));
  ASSERT_TRUE(RunUntilCalled("screen.AddShop"));
  // The whole list is compared, which settles the order and rules out a third call.
  EXPECT_EQ(scenes.calls, (Calls{"screen.AddRecordRunningTableView", "screen.AddShop"}));
  EXPECT_TRUE(HasPicture(Url("/_/slow/300/shop.png")));
  EXPECT_TRUE(HasPicture(Url("/_/picture/running.png")));
}

TEST_F(PictureDownloads, HeadlessRunsGetEachPictureInTheFrameAfterItsRequest) {
  // Set on the shared client, and the pictures' own client follows it. The frames are then counted
  // exactly, without waiting for real time.
  engine::HttpClient::getInstance()->setLockstep(true);
  PutShop({Url("/_/picture/a.png"), Url("/_/picture/b.png")});
  store()->SeizeTreasureShop();
  // This frame brings a.png, and only then is b.png asked for. The second frame brings that one
  // and opens the view.
  engine::runFramePumps();
  EXPECT_TRUE(scenes.calls.empty());
  engine::runFramePumps();
  EXPECT_EQ(scenes.calls, Calls{"screen.AddShop"});
  // The client outlives the test, so the setting is taken back. The checks above are EXPECTs,
  // which do not return, so this line runs even after one fails.
  engine::HttpClient::getInstance()->setLockstep(false);
}

}  // namespace
