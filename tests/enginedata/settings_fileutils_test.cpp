/*
 * Exercises the settings store and the file helpers against real files in temporary folders. Both
 * are reached through getInstance(), so their state outlives a test: the fixture saves the roots,
 * search paths and writable folder, points the writable folder at a fresh one, and restores
 * everything afterwards. Because the store keeps values between calls, tests call reload() after
 * changing the folder or the file beneath it. Logging to stderr is switched off around failures
 * that are expected.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <ctime>
#include <string>
#include <vector>

#include "enginedata/HostileFiles.h"
#include "enginedata/TempDir.h"
#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/data/Plist.h"
#include "engine/data/SettingsStore.h"

using engine::FileUtils;
using engine::SettingsStore;
using testing_support::TempDir;
using testing_support::writeText;

namespace {

// Points FileUtils at fresh folders for one test and puts everything back afterwards.
class FileUtilsFixture : public ::testing::Test {
 protected:
  // The old paths are saved before the writable folder changes, so TearDown has the right values
  // to restore.
  void SetUp() override {
    fu = FileUtils::getInstance();
    savedRoots = fu->getResourceRoots();
    savedSearch = fu->getSearchPaths();
    savedWritable = fu->getWritablePath();
    ASSERT_TRUE(fu->setWritablePath(data.path()));
  }
  void TearDown() override {
    fu->setResourceRoots(savedRoots);
    fu->setSearchPaths(savedSearch);
    fu->setWritablePath(savedWritable);
    // The reload comes after the writable path is restored; done earlier, it would read the test's
    // folder and leave those values for whatever runs next.
    SettingsStore::getInstance()->reload();
  }

  FileUtils* fu = nullptr;
  // GoogleTest builds a new fixture object for each test, so this folder is fresh every time. It
  // is removed when the object is destroyed, which is after TearDown has pointed FileUtils
  // elsewhere.
  TempDir data;
  std::vector<std::string> savedRoots, savedSearch;
  std::string savedWritable;
};

using SettingsStoreTest = FileUtilsFixture;

TEST_F(SettingsStoreTest, AbsentKeysGiveTheDefaults) {
  SettingsStore* s = SettingsStore::getInstance();
  // The store may still hold values from before the writable folder moved; reloading from the
  // empty folder clears them.
  s->reload();
  EXPECT_FALSE(s->getBool("never_set"));
  EXPECT_TRUE(s->getBool("never_set", true));
  EXPECT_EQ(s->getInt("never_set"), 0);
  EXPECT_EQ(s->getInt("never_set", 7), 7);
  EXPECT_EQ(s->getFloat("never_set", 1.5f), 1.5f);
  EXPECT_EQ(s->getString("never_set"), "");
  EXPECT_EQ(s->getString("never_set", "dflt"), "dflt");
  EXPECT_FALSE(s->hasKey("never_set"));
  // Reading writes nothing.
  EXPECT_FALSE(testing_support::fileExists(data.file("settings.plist")));
}

// Reloading after the setters drops what is in memory, so the values checked next must have come
// from the file. The setters are therefore expected to save without a separate call.
TEST_F(SettingsStoreTest, ValuesSurviveAReloadAndFollowTheWritableFolder) {
  SettingsStore* s = SettingsStore::getInstance();
  s->reload();
  EXPECT_TRUE(s->setBool("bMusicSettings", true));
  EXPECT_TRUE(s->setInt("share_count", -3));
  EXPECT_TRUE(s->setFloat("fSliderRoadPos", 0.25f));
  EXPECT_TRUE(s->setString("share_date", "20160704"));
  EXPECT_EQ(s->getPath(), data.file("settings.plist"));

  s->reload();
  EXPECT_TRUE(s->getBool("bMusicSettings"));
  EXPECT_EQ(s->getInt("share_count"), -3);
  EXPECT_FLOAT_EQ(s->getFloat("fSliderRoadPos"), 0.25f);
  EXPECT_EQ(s->getString("share_date"), "20160704");
  // A present value that is not a number reads as 0, not as the default.
  EXPECT_EQ(s->getInt("share_date", 9), 20160704);
  // The key is present, so the default of true does not apply, and 0.25 reads as false.
  EXPECT_FALSE(s->getBool("fSliderRoadPos", true));

  // The file on disk holds the same values.
  engine::Value onDisk;
  ASSERT_TRUE(engine::readPlist(data.file("settings.plist"), onDisk));
  EXPECT_EQ(onDisk["bMusicSettings"].asString(), "1");
  EXPECT_EQ(onDisk["share_count"].asString(), "-3");

  // Another writable folder has its own settings.
  TempDir other;
  // The store finds its file through the writable folder at the time of reload(). Changing the
  // folder and back shows that the second folder neither sees nor disturbs the first one's
  // settings.
  ASSERT_TRUE(fu->setWritablePath(other.path()));
  s->reload();
  EXPECT_FALSE(s->getBool("bMusicSettings"));
  ASSERT_TRUE(fu->setWritablePath(data.path()));
  s->reload();
  EXPECT_TRUE(s->getBool("bMusicSettings"));
}

// The file breaks off inside a tag. The store moves it to settings.plist.bad instead of dropping
// it, so the player's data is still there, and the later setInt starts a new file that loads
// normally.
TEST_F(SettingsStoreTest, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
  writeText(data.file("settings.plist"), "<?xml version=\"1.0\"?><plist><dict><key>x</key><str");
  engine::setLogToStderr(false);
  SettingsStore* s = SettingsStore::getInstance();
  s->reload();
  engine::setLogToStderr(true);
  EXPECT_FALSE(s->hasKey("x"));
  EXPECT_TRUE(testing_support::fileExists(data.file("settings.plist.bad")));
  EXPECT_TRUE(s->setInt("after", 1));
  s->reload();
  EXPECT_EQ(s->getInt("after"), 1);
}

using FileUtilsLookupTest = FileUtilsFixture;

// The lookup goes root by root. Inside a root the search path comes before the root folder. The
// files are laid out so that two places could answer most names, and the expected path shows which
// one wins.
TEST_F(FileUtilsLookupTest, RootsSearchPathsAndTexturesAreTriedInOrder) {
  TempDir first, second;
  fu->setResourceRoots({first.path(), second.path()});
  fu->setSearchPaths({"animal"});

  writeText(first.file("animal/piece.png"), "first/animal");
  writeText(first.file("piece.png"), "first/root");
  writeText(second.file("animal/only_second.png"), "second/animal");
  // Despite its name this file is in both roots: directly in the first, and under the search path
  // in the second.
  writeText(first.file("only_second.png"), "first/root");
  writeText(first.file("sheet.png"), "first/png");
  writeText(second.file("sheet.pvr.ccz"), "second/pvr");
  writeText(second.file("both.pvr.ccz"), "second/pvr");
  writeText(second.file("both.png"), "second/png");
  writeText(second.file("plist/config.plist"), "second/plist");

  struct Case {
    const char* name;
    std::string expected;
  };
  const Case cases[] = {
      // The search path comes before the root itself...
      {"piece.png", first.file("animal/piece.png")},
      // ...but an earlier root wins over a later root's search path.
      {"only_second.png", first.file("only_second.png")},
      // A packed texture name finds its .png, and the earlier root wins.
      {"sheet.pvr.ccz", first.file("sheet.png")},
      // In one root the name as given comes first.
      {"both.pvr.ccz", second.file("both.pvr.ccz")},
      {"plist/config.plist", second.file("plist/config.plist")},
      {"missing.png", ""},
      {"", ""},
      // Names that climb out of the roots are never resources.
      {"../etc/passwd", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(fu->fullPathForFilename(c.name), c.expected) << c.name;

  // An absolute path is used as it is when it exists.
  EXPECT_EQ(fu->fullPathForFilename(second.file("both.png")), second.file("both.png"));
  // A missing absolute path gives an empty result; it is not looked up again under the roots.
  EXPECT_EQ(fu->fullPathForFilename(second.file("nothing.png")), "");
  EXPECT_TRUE(fu->isFileExist("sheet.pvr.ccz"));

  // A root added in front takes over.
  TempDir front;
  writeText(front.file("piece.png"), "front");
  // piece.png was found in first/animal until now. The new root is tried before the others, so its
  // copy wins although it is not under a search path, and readFile resolves the name in the same
  // way.
  fu->addResourceRootFront(front.path());
  EXPECT_EQ(fu->fullPathForFilename("piece.png"), front.file("piece.png"));
  std::string text;
  ASSERT_TRUE(fu->readFile("piece.png", text));
  EXPECT_EQ(text, "front");
}

using FileUtilsFilesTest = FileUtilsFixture;

// The cap is inclusive: 1000 bytes pass with a cap of 1000 and fail with 999. A refused read
// leaves the output string as it was. readFile reports the same refusal in words through its last
// argument.
TEST_F(FileUtilsFilesTest, AFileIsReadWholeOnlyWithinItsCap) {
  const std::string path = data.file("notes.txt");
  writeText(path, std::string(1000, 'n'));
  std::string out = "before", why;
  EXPECT_EQ(FileUtils::readWholeFile(path, out, 1000), FileUtils::ReadResult::Ok);
  EXPECT_EQ(out.size(), 1000u);
  out = "before";
  EXPECT_EQ(FileUtils::readWholeFile(path, out, 999), FileUtils::ReadResult::TooLarge);
  EXPECT_EQ(out, "before");
  EXPECT_FALSE(fu->readFile(path, out, 999, &why));
  EXPECT_EQ(why, "larger than the 999 bytes allowed");
  EXPECT_FALSE(fu->readFile(data.file("absent.txt"), out, 999, &why));
  EXPECT_EQ(why, "missing or unreadable");

  // A pipe in a file's place is no file: the read neither blocks nor succeeds.
  const std::string fifo = data.file("pipe.plist");
  // Opening a pipe for reading normally waits for a writer, and there is none here, so a reader
  // that opened it like a file would hang the test.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  EXPECT_EQ(FileUtils::readWholeFile(fifo, out, 999), FileUtils::ReadResult::Missing);
}

// keepAside moves the file to the first free name and returns that name. Round 0 takes .bad; round
// 1 finds .bad and .bad.1 in use and takes .bad.2; round 2 takes .bad.3. With no file to move it
// returns an empty string.
TEST_F(FileUtilsFilesTest, DamagedFilesAreKeptAsideNeverOverwritingAnEarlierOne) {
  const std::string path = data.file("level_star.plist");
  writeText(path + ".bad.1", "kept by hand");
  const char* expected[] = {".bad", ".bad.2", ".bad.3"};
  for (int round = 0; round < 3; ++round) {
    writeText(path, "damaged " + std::to_string(round));
    EXPECT_EQ(FileUtils::keepAside(path), path + expected[round]);
    EXPECT_FALSE(testing_support::fileExists(path));
  }
  EXPECT_EQ(testing_support::readText(path + ".bad"), "damaged 0");
  EXPECT_EQ(testing_support::readText(path + ".bad.1"), "kept by hand");
  EXPECT_EQ(testing_support::readText(path + ".bad.2"), "damaged 1");
  EXPECT_EQ(testing_support::readText(path + ".bad.3"), "damaged 2");
  EXPECT_EQ(FileUtils::keepAside(data.file("absent.plist")), "");
}

TEST_F(FileUtilsFilesTest, OnlyThePlayersOwnWritableFilesMayBeReplaced) {
  const std::string path = data.file("single_data.plist");
  writeText(path, "<plist><dict/></plist>");
  EXPECT_TRUE(FileUtils::isOwnWritableFile(path));
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  // This is expected for the superuser too, who could write the file regardless of its mode, so
  // asking the system whether a write would succeed is not enough.
  EXPECT_FALSE(FileUtils::isOwnWritableFile(path));
  // The mode is made writable again so that the next check can fail only because of the owner.
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  if (testing_support::canGiveFilesAway()) {
    ASSERT_EQ(::chown(path.c_str(), testing_support::kOtherUser, testing_support::kOtherUser), 0);
    EXPECT_FALSE(FileUtils::isOwnWritableFile(path));
  }
  EXPECT_FALSE(FileUtils::isOwnWritableFile(data.file("absent.plist")));
  EXPECT_FALSE(FileUtils::isOwnWritableFile(data.path()));
}

// The pid of a process that has ended.
pid_t endedProcess() {
  // The child leaves through _exit so that it does not run the test program's exit handlers. The
  // parent must wait for it, because an ended child that nobody has waited for still occupies its
  // process number.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

// Temporaries are named after their target with ".tmp" and the writer's process number. One is
// removed when its writer is gone or when it is too old to belong to a write in progress; the
// table covers both reasons and the names that only look similar.
TEST_F(FileUtilsFilesTest, TheTemporariesOfKilledWritesAreRemovedAtStart) {
  const std::string gone = std::to_string(endedProcess());
  const std::string alive = std::to_string(::getpid());
  struct Case {
    std::string name;
    bool old;  // last written two hours ago
    bool removed;
  };
  const Case cases[] = {
      {"single_data.plist.tmp" + gone, false, true},   // its writer was killed
      {"settings.plist.tmp" + alive, false, false},   // a write of a running game
      {"level_star.plist.tmp" + alive, true, true},   // no write takes hours
      {"screenshot.png.tmp" + gone, false, true},
      {"notes.tmp", false, false},                      // not one of ours
      {"notes.tmpfile" + gone, false, false},
      {".tmp" + gone, false, false},
      {"level_star.plist", true, false},
  };
  for (const Case& c : cases) {
    writeText(data.file(c.name), "partial");
    if (c.old) {
      // utimbuf takes the access time and then the modification time; both are set 7200 seconds
      // back.
      const time_t then = std::time(nullptr) - 2 * 3600;
      const utimbuf times{then, then};
      ASSERT_EQ(::utime(data.file(c.name).c_str(), &times), 0);
    }
  }
  // The name fits and the process is gone, but this is a folder, and only files may be removed.
  ASSERT_EQ(::mkdir(data.file("folder.tmp" + gone).c_str(), 0755), 0);
  engine::setLogToStderr(false);
  engine::clearLog();
  // Setting the writable folder is what triggers the cleanup. SetUp already set the same path, but
  // the files did not exist then, so it is set again.
  ASSERT_TRUE(fu->setWritablePath(data.path()));
  for (const Case& c : cases) EXPECT_EQ(testing_support::fileExists(data.file(c.name)), !c.removed) << c.name;
  EXPECT_TRUE(testing_support::fileExists(data.file("folder.tmp" + gone)));
  // One line for each removed file: three rows of the table are marked as removed. The log was
  // cleared just before, so that earlier lines do not count.
  EXPECT_EQ(engine::recentLogLines().size(), 3u);
  engine::setLogToStderr(true);
}

}  // namespace
