// Every file the game reads fails cleanly: the stores of the writable folder and the packaged
// files, each damaged in the ways disks, sync tools, second users and hostile downloads damage
// them. Nothing crashes; the old bytes are kept (aside as ".bad", or untouched); one log line
// says which file and why; the game goes on from defaults, or from the file it may not write.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <tuple>

#include "board/MatrixData.h"
#include "data/StoreFixture.h"
#include "data/UserDefaultTest.h"
#include "enginedata/HostileFiles.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteFrameCache.h"
#include "ui/UiLinks.h"

using testing_support::Damage;
using testing_support::StoreTest;

namespace {

// Lines of the engine's log that name `text`.
int logLinesNaming(const std::string& text) {
  int n = 0;
  for (const std::string& line : engine::recentLogLines()) n += line.find(text) != std::string::npos;
  return n;
}

std::string logLineNaming(const std::string& text) {
  for (const std::string& line : engine::recentLogLines())
    if (line.find(text) != std::string::npos) return line;
  return "";
}

// ---------------------------------------------------------------------------------------------
// The five files the game saves

// One saved file: how a player fills it, and what the game then shows of it.
struct StoreCase {
  const char* name;
  const char* file;
  std::function<void(int)> save;  // plays, leaving `value` in the file (or adding that many attempts)
  std::function<int()> show;      // what the game shows of the file; nothing reads the positions
  bool adds;                      // a save adds to what was there
  size_t maxBytes;                // larger files are refused before anything else is looked at
};

// The play log keeps one entry per attempt at a level.
void logAttempts(int count) {
  CSingleData* single = CSingleData::Instance();
  for (int i = 0; i < count; ++i) {
    single->CreateTestDataDict();
    single->TD_LEVEL(i + 1);
    single->ReleaseTestDataDicDict();
  }
}

int loggedAttempts() {
  engine::Value log;
  ReadStoreFile(StoreFilePath("test_data.plist"), log);
  return static_cast<int>(log.size());
}

const StoreCase kStores[] = {
    {"Settings", "settings.plist", [](int v) { UserDefaultTest::Instance()->SetPowerRemainTime(v); },
     [] { return UserDefaultTest::Instance()->GetPowerRemainTime(); }, false,
     engine::SettingsStore::kMaxFileBytes},
    {"SingleData", "single_data.plist", [](int v) { CSingleData::Instance()->SetLevel(v); },
     [] { return CSingleData::Instance()->GetLvNumb(); }, false,
     kMaxStoreFileBytes},
    {"Stars", "level_star.plist", [](int v) { CRoadData::Instance()->SaveLvStarData("5", "1", std::to_string(v)); },
     [] { return CRoadData::Instance()->GetStarNumbFromLv(5); }, false,
     kMaxStoreFileBytes},
    {"PlayLog", "test_data.plist", logAttempts, loggedAttempts, true, kMaxStoreFileBytes},
    {"LevelPositions", "lv_pos_by_table.plist", [](int) {}, nullptr, false, kMaxStoreFileBytes},
};

class DamagedStoreTest : public StoreTest, public ::testing::WithParamInterface<std::tuple<int, Damage>> {
 protected:
  const StoreCase& store() const { return kStores[std::get<0>(GetParam())]; }
  Damage damage() const { return std::get<1>(GetParam()); }
  std::string path() const { return data.file(store().file); }
  int shown() const { return store().show ? store().show() : 0; }
};

TEST_P(DamagedStoreTest, TheOldBytesAreKeptAndTheGameGoesOn) {
  // A player has saved some progress.
  store().save(3);
  ResetStores();
  ASSERT_EQ(shown(), store().show ? 3 : 0);
  ASSERT_TRUE(testing_support::fileExists(path()));

  if (!testing_support::damageFile(damage(), path())) GTEST_SKIP() << "only the superuser can give a file away";
  const std::string damaged = testing_support::readText(path());
  engine::setLogToStderr(false);
  engine::clearLog();

  // The next start.
  ResetStores();
  const int first = shown();
  EXPECT_EQ(logLinesNaming(path()), 1) << logLineNaming(path());
  const std::string why = damaged.size() > store().maxBytes ? "larger than" : testing_support::damageReason(damage());
  EXPECT_NE(logLineNaming(path()).find(why), std::string::npos) << logLineNaming(path());

  if (testing_support::isUnusable(damage())) {
    // Kept aside whole, and the store plays from defaults and saves again.
    EXPECT_EQ(first, 0);
    ASSERT_TRUE(testing_support::fileExists(path() + ".bad"));
    EXPECT_TRUE(testing_support::readText(path() + ".bad") == damaged);
    store().save(5);
    ResetStores();
    EXPECT_EQ(shown(), store().show ? 5 : 0);
    EXPECT_FALSE(testing_support::fileExists(path() + ".bad.1"));
  } else {
    // Read, never written: the game plays on from the file, its changes last for the run.
    EXPECT_EQ(first, store().show ? 3 : 0);
    store().save(4);
    EXPECT_EQ(shown(), !store().show ? 0 : store().adds ? 3 + 4 : 4);
    EXPECT_EQ(logLinesNaming(path()), 1);
    EXPECT_FALSE(testing_support::fileExists(path() + ".bad"));
    EXPECT_TRUE(testing_support::readText(path()) == damaged);
    // And the next start finds the file as it was.
    ResetStores();
    EXPECT_EQ(shown(), store().show ? 3 : 0);
    EXPECT_TRUE(testing_support::readText(path()) == damaged);
  }
}

std::string storeCaseName(const ::testing::TestParamInfo<std::tuple<int, Damage>>& info) {
  return std::string(kStores[std::get<0>(info.param)].name) + "_" + testing_support::damageName(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Stores, DamagedStoreTest,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kStores))),
                                            ::testing::Values(Damage::NulInString, Damage::DeepXml,
                                                              Damage::DeepBinary, Damage::ReadOnly,
                                                              Damage::AnotherUsersFile, Damage::FiftyMegabytes)),
                         storeCaseName);

// A second damaged file never takes the place of the first one kept aside.
TEST_F(StoreTest, EachDamagedFileIsKeptUnderANewName) {
  engine::setLogToStderr(false);
  const std::string path = data.file("single_data.plist");
  for (int round = 0; round < 3; ++round) {
    testing_support::writeText(path, "torn " + std::to_string(round));
    ResetStores();
    EXPECT_EQ(CSingleData::Instance()->GetPowerNumb(), 30);
  }
  EXPECT_EQ(testing_support::readText(path + ".bad"), "torn 0");
  EXPECT_EQ(testing_support::readText(path + ".bad.1"), "torn 1");
  EXPECT_EQ(testing_support::readText(path + ".bad.2"), "torn 2");
}

// A folder that refuses every write: the stores play from memory, and say so once.
TEST_F(StoreTest, AFolderThatCannotBeWrittenKeepsTheGameInMemory) {
  if (testing_support::canGiveFilesAway()) GTEST_SKIP() << "the superuser writes into any folder";
  engine::setLogToStderr(false);
  ASSERT_EQ(::chmod(data.path().c_str(), 0555), 0);
  engine::clearLog();
  CSingleData::Instance()->SetLevel(7);
  CSingleData::Instance()->SetLevel(8);
  EXPECT_EQ(CSingleData::Instance()->GetLvNumb(), 8);
  EXPECT_EQ(logLinesNaming("progress is kept in memory"), 1);
  ::chmod(data.path().c_str(), 0755);
}

// ---------------------------------------------------------------------------------------------
// The packaged files

class DamagedResourceTest : public StoreTest, public ::testing::WithParamInterface<Damage> {
 protected:
  // Puts `name` into the test resources (searched before the packaged ones), a copy of the
  // packaged file damaged; returns its path.
  std::string damageResource(const std::string& name) {
    const std::string path = resources.file(name);
    testing_support::writeText(path, testing_support::readText(std::string(M3_RESOURCE_DIR) + "/" + name));
    if (!testing_support::damageFile(GetParam(), path)) return "";
    engine::setLogToStderr(false);
    engine::clearLog();
    return path;
  }
  // A packaged file the game may not write is read like any other.
  bool readable() const { return !testing_support::isUnusable(GetParam()); }
  void expectOneLineWhy(const std::string& path) const {
    if (readable()) return;
    EXPECT_EQ(logLinesNaming(testing_support::damageReason(GetParam())), 1) << logLineNaming(path);
    EXPECT_NE(logLineNaming(path).find(testing_support::damageReason(GetParam())), std::string::npos)
        << logLineNaming(path);
  }
};

TEST_P(DamagedResourceTest, ALevelFileThatCannotBeUsedHasNoLevels) {
  const std::string path = damageResource("animal/stand_map.plist");
  if (path.empty()) GTEST_SKIP() << "only the superuser can give a file away";
  MatrixData::sharedMatrix()->init("stand_map.plist");
  EXPECT_EQ(MatrixData::sharedMatrix()->getStepSum(1) > 0, readable());
  expectOneLineWhy(path);
  ::unlink(path.c_str());
  MatrixData::sharedMatrix()->init("stand_map.plist");
}

TEST_P(DamagedResourceTest, ASheetThatCannotBeUsedAddsNoFrames) {
  const std::string path = damageResource("UI/ui_0_common.plist");
  if (path.empty()) GTEST_SKIP() << "only the superuser can give a file away";
  testing_support::writeText(resources.file("UI/ui_0_common.png"),
                             testing_support::readText(std::string(M3_RESOURCE_DIR) + "/UI/ui_0_common.png"));
  engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
  EXPECT_EQ(cache->addSpriteFramesWithFile("UI/ui_0_common.plist"), readable());
  cache->removeSpriteFramesFromFile("UI/ui_0_common.plist");
  expectOneLineWhy(path);
}

TEST_P(DamagedResourceTest, AParticleListThatCannotBeUsedMakesNoEmitter) {
  const std::string path = damageResource("animal/ef_1.plist");
  if (path.empty()) GTEST_SKIP() << "only the superuser can give a file away";
  engine::ParticleSystem* emitter = engine::ParticleSystem::create("ef_1.plist");
  EXPECT_EQ(emitter != nullptr, readable());
  expectOneLineWhy(path);
}

// The texts are read once per run, so each damaged config.plist gets a run of its own.
TEST_P(DamagedResourceTest, ATextFileThatCannotBeUsedLeavesTheTextsEmpty) {
  const std::string path = damageResource("plist/config.plist");
  if (path.empty()) GTEST_SKIP() << "only the superuser can give a file away";
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const bool hasTexts = GetSceneTextDict().size() > 0;
    const bool named = logLineNaming(path).find(testing_support::damageReason(GetParam())) != std::string::npos;
    ::_exit(hasTexts == readable() && (readable() || named) ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the run ended with signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

INSTANTIATE_TEST_SUITE_P(PackagedFiles, DamagedResourceTest,
                         ::testing::Values(Damage::NulInString, Damage::DeepXml, Damage::DeepBinary,
                                           Damage::ReadOnly, Damage::AnotherUsersFile, Damage::FiftyMegabytes),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                           return std::string(testing_support::damageName(info.param));
                         });

}  // namespace
