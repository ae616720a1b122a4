#pragma once
// A headless hub over a fresh writable folder, with every store new and a scripted host: the
// requests the hub sends are recorded (HostBridge's observer) and the start-up chain's are
// answered one frame later, as a host answers after the request has returned.
//
//   startHub();                 // a GameScene as the application makes it
//   reachMainInterface();       // through preloading, the chain and the configuration
//   EXPECT_TRUE(sent("GetRank(3)"));
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/DownloadRes.h"
#include "app/GameScene.h"
#include "app/HostAnswers.h"
#include "app/HostBridge.h"
#include "data/MatchData.h"
#include "data/PlayerData.h"
#include "data/RoadData.h"
#include "data/SavePlayData.h"
#include "data/SingleData.h"
#include "data/StateMachine.h"
#include "data/UserDefaultTest.h"
#include "engine/audio/Audio.h"
#include "engine/automation/RunOptions.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/data/FileUtils.h"
#include "engine/data/SettingsStore.h"
#include "engine/net/HttpClient.h"
#include "enginedata/TempDir.h"
#include "lobby/EntryData.h"
#include "lobby/LobbyLinks.h"
#include "lobby/MainInterface.h"
#include "lobby/PowerData.h"
#include "lobby/TurntableData.h"
#include "support/Headless.h"
#include "treasure/TreasureRank.h"
#include "treasure/TreasureRankData.h"
#include "ui/Loading.h"
#include "ui/UiLinks.h"

namespace hub_testing {

class HubTest : public testing_support::HeadlessTest {
 protected:
  void SetUp() override {
    engine::AudioEngine::setSilent(true);
    HeadlessTest::SetUp();
    engine::setLogToStderr(false);
    engine::clearLog();
    engine::FileUtils* fu = engine::FileUtils::getInstance();
    savedWritable_ = fu->getWritablePath();
    fu->setSearchPaths({"animal"});
    ASSERT_TRUE(fu->setWritablePath(data.path()));
    engine::Clock::instance().setFixed(engine::kHeadlessClockStart);
    engine::seedRandom(11);
    ResetStores();
    engine::HttpClient::getInstance()->setLockstep(true);
    SetHostRequestObserver([this](const std::string& r) { requests.push_back(r); });
    engine::AudioEngine::getInstance()->clearCalls();
  }

  void TearDown() override {
    SetHostRequestObserver(nullptr);
    engine::HttpClient::getInstance()->cancelAll();
    HeadlessTest::TearDown();  // the hub goes with the director
    GetHostAnswerTargets() = HostAnswerTargets{};
    GetUiLinks() = UiLinks{};
    GetLobbyLinks() = LobbyLinks{};
    CStateMachine::Instance()->Reset();
    engine::FileUtils::getInstance()->setWritablePath(savedWritable_);
    engine::SettingsStore::getInstance()->reload();
    engine::setLogToStderr(true);
  }

  // Every store as a new process finds it, over the files now in the writable folder.
  static void ResetStores() {
    engine::SettingsStore::getInstance()->reload();
    CStateMachine::Instance()->Reset();
    CPlayerData::Instance()->Reset();
    CMatchData::Instance()->Reset();
    CSavePlayData::Instance()->Reset();
    CRoadData::Instance()->Reset();
    CSingleData::Instance()->Reset();
    GetHostAnswerTargets() = HostAnswerTargets{};
    GetUiLinks() = UiLinks{};
    GetLobbyLinks() = LobbyLinks{};
    ResetHostAnswerStores();
    CTurntableData::Instance()->Reset();
    CTreasureRankData::Instance()->Reset();
    CEntryData::Instance()->ClearChoice();
    CPowerData::Instance()->SetUpdateCountDown(false);
    CDownloadRes::getInstance()->Reset();
  }

  // ---- The hub

  GameScene* startHub() {
    director()->replaceScene(GameScene::createScene());
    step();
    return game_scene;
  }
  GameScene* hub() const { return game_scene; }
  CMainInterface* mainInterface() const { return game_scene ? game_scene->GetMainInterface() : nullptr; }

  // One frame, then the host's answers to what was asked in it.
  void step() {
    frames(1);
    answerHost();
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) step();
  }
  bool stepUntil(const std::function<bool()>& done, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      step();
    }
    return done();
  }
  void reachMainInterface() {
    if (!hub()) startHub();
    ASSERT_TRUE(stepUntil([this] { return mainInterface() != nullptr; })) << "no main interface";
    // The leaderboard's rows and slide.
    steps(60);
  }
  // A node with a tag, as a screen hands its clicked button to the hub.
  engine::Node* button(int tag) {
    engine::Node* n = engine::Node::create();
    n->setTag(tag);
    return n;
  }

  // ---- The host

  bool sent(const std::string& request) const {
    return std::find(requests.begin(), requests.end(), request) != requests.end();
  }
  // The requests whose name is one of `names`, in order.
  std::vector<std::string> sentOf(std::initializer_list<const char*> names) const {
    std::vector<std::string> out;
    for (const std::string& r : requests) {
      const std::string name = r.substr(0, r.find('('));
      for (const char* n : names) {
        if (name == n) out.push_back(r);
      }
    }
    return out;
  }

  // Answers the start-up chain, the leaderboard, the mail and the rooms; other requests are
  // left for the test. Off: the host stays silent.
  void answerHost() {
    for (; answered_ < requests.size(); ++answered_) {
      if (!answering) continue;
      const std::string& r = requests[answered_];
      if (r == "Login") {
        _QZRegistLoginRes login;
        login.playerid = playerId;
        CopyFixedText(login.nickname, "Tester");
        GetLoginInfo(login);
        GetQZPlayerScoreInfo(wallet);
      } else if (r == "GetUpline") {
        GetUplineResult(upline);
      } else if (r.rfind("GetPlayData(", 0) == 0) {
        GetPlayDataResult(0, savedProgress);
      } else if (r == "RequestNotReadEmail") {
        RequestNotReadEmailResult(1, 0);
      } else if (r == "GetRank(3)" || r == "GetRank(0)") {
        const bool gold = r == "GetRank(3)";
        const int total = static_cast<int>(rankRows.size());
        for (int i = 0; i < total; ++i) {
          if (gold) {
            GetGoldRankResult(rankRows[i], 1, myRank, myScore, i + 1, total);
          } else {
            GetExperienceRankResult(rankRows[i], 1, myRank, myScore, i + 1, total);
          }
        }
        if (total == 0) GetGoldRankResult(_GoldRank{}, 1, 0, 0, 0, 0);
      }
    }
  }

  std::vector<std::string> requests;
  bool answering = true;
  int playerId = 4321;
  std::string upline = "u7";
  std::string savedProgress;
  _QZPlayerScoreInfo wallet = [] {
    _QZPlayerScoreInfo w;
    w.totalscore = 20000;
    w.mnDiamonds = 60;
    w.viplevel = 1;
    return w;
  }();
  std::vector<_GoldRank> rankRows;
  int myRank = 0;
  long long myScore = 0;

  testing_support::TempDir data;

 private:
  size_t answered_ = 0;
  std::string savedWritable_;
};

// A leaderboard row.
inline _GoldRank RankRow(int rank, const char* nick, long long score) {
  _GoldRank r;
  r.mnRank = rank;
  CopyFixedText(r.msNick, nick);
  r.mlRankScore = score;
  return r;
}

}  // namespace hub_testing
