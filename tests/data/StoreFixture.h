#pragma once
// Every data store fresh, over an empty writable folder of its own, with the packaged
// resources (and optionally a folder of test resources searched first).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/MatchData.h"
#include "data/PlayerData.h"
#include "data/RoadData.h"
#include "data/SavePlayData.h"
#include "data/SingleData.h"
#include "data/StateMachine.h"
#include "data/StoreFile.h"
#include "enginedata/TempDir.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/data/FileUtils.h"
#include "engine/data/Plist.h"
#include "engine/data/SettingsStore.h"

namespace testing_support {

// The folders and stores part, for fixtures that need it beside another base.
class StoreFolders {
 protected:
  void EnterFolders() {
    engine::FileUtils* fu = engine::FileUtils::getInstance();
    savedRoots_ = fu->getResourceRoots();
    savedSearch_ = fu->getSearchPaths();
    savedWritable_ = fu->getWritablePath();
    fu->setResourceRoots({resources.path(), M3_RESOURCE_DIR});
    fu->setSearchPaths({"animal"});
    ASSERT_TRUE(fu->setWritablePath(data.path()));
    ResetStores();
  }

  void LeaveFolders() {
    engine::FileUtils* fu = engine::FileUtils::getInstance();
    fu->setResourceRoots(savedRoots_);
    fu->setSearchPaths(savedSearch_);
    fu->setWritablePath(savedWritable_);
    engine::SettingsStore::getInstance()->reload();
    engine::setLogToStderr(true);
    // No frames run here, so drop what the stores' actions handed to the pool.
    engine::AutoreleasePool::instance().clear();
  }

  // Every store as a new process finds it, over the files now in the folders.
  static void ResetStores() {
    ForgetHeldStoreFiles();
    engine::SettingsStore::getInstance()->reload();
    CStateMachine::Instance()->Reset();
    CPlayerData::Instance()->Reset();
    CMatchData::Instance()->Reset();
    CSavePlayData::Instance()->Reset();
    CRoadData::Instance()->Reset();
    CSingleData::Instance()->Reset();
  }

  // Logs in as `playerId`, as the host's login answer does.
  static void LogIn(int playerId) {
    _QZRegistLoginRes login;
    login.playerid = playerId;
    CPlayerData::Instance()->SetQZRegistLoginRes(login);
  }

  // The property list of a file in the writable folder (an empty value when unreadable).
  engine::Value ReadData(const std::string& name) const {
    engine::Value v;
    engine::readPlist(data.file(name), v);
    return v;
  }

  TempDir data;       // the writable folder
  TempDir resources;  // test resources, searched before the packaged ones

 private:
  std::vector<std::string> savedRoots_, savedSearch_;
  std::string savedWritable_;
};

class StoreTest : public ::testing::Test, protected StoreFolders {
 protected:
  void SetUp() override { EnterFolders(); }
  void TearDown() override { LeaveFolders(); }
};

}  // namespace testing_support
