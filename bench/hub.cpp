// The start of the game, headless, with the desktop host: from a new hub to its main interface,
// through the 26 UI sheets (decoded afresh each time), the login, upline and progress answers
// and the configuration probe (to a loopback address where nothing answers).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/DesktopHost.h"
#include "app/DownloadRes.h"
#include "app/GameScene.h"
#include "app/HostAnswers.h"
#include "data/MatchData.h"
#include "data/PlayerData.h"
#include "data/SavePlayData.h"
#include "data/SingleData.h"
#include "data/StateMachine.h"
#include "engine/audio/Audio.h"
#include "engine/automation/RunOptions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/data/FileUtils.h"
#include "engine/data/SettingsStore.h"
#include "engine/net/HttpClient.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "lobby/TurntableData.h"
#include "treasure/TreasureRankData.h"
#include "ui/UiLinks.h"

using namespace engine;

namespace {

// A process-wide data folder and desktop host: a process embeds one Java machine.
bool StartHostOnce() {
  static const bool started = [] {
    setLogToStderr(false);
    AudioEngine::setSilent(true);
    const std::string dir = (std::filesystem::temp_directory_path() / "m3_bench_hub").string();
    std::filesystem::remove_all(dir);
    FileUtils::getInstance()->setWritablePath(dir);
    FileUtils::getInstance()->setSearchPaths({"animal"});
    SettingsStore::getInstance()->reload();
    RunOptions options;
    options.seed = 1;
    HttpClient::getInstance()->setLockstep(true);
    return StartDesktopHost(options);
  }();
  return started;
}

// The stores and caches as a new process finds them.
void FreshProcess() {
  CStateMachine::Instance()->Reset();
  CPlayerData::Instance()->Reset();
  CMatchData::Instance()->Reset();
  CSavePlayData::Instance()->Reset();
  CSingleData::Instance()->Reset();
  CTurntableData::Instance()->Reset();
  CTreasureRankData::Instance()->Reset();
  CDownloadRes::getInstance()->Reset();
  SpriteFrameCache::getInstance()->removeSpriteFrames();
  TextureCache::getInstance()->removeAllTextures();
}

void BM_StartToMainInterface(benchmark::State& state) {
  if (!StartHostOnce()) {
    state.SkipWithError("the desktop host did not start");
    return;
  }
  uint64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Director::reset();
    FreshProcess();
    Director* d = Director::getInstance();
    d->setHeadless(true);
    d->setOpenGLView(View::createHeadless("bench", 540, 960));
    d->setAnimationInterval(1.0 / 60);
    state.ResumeTiming();

    d->runWithScene(GameScene::createScene());
    const uint64_t start = d->getFrameCount();
    while (!(game_scene && game_scene->GetMainInterface()) && d->getFrameCount() - start < 2000) d->mainLoopFrame();
    frames = d->getFrameCount() - start;

    state.PauseTiming();
    if (!game_scene || !game_scene->GetMainInterface() || game_scene->GetLoadedSheetCount() != GameScene::kSheetCount)
      state.SkipWithError("the main interface did not open");
    Director::reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_StartToMainInterface)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
