// A whole level played by the automatic player: on the board rules alone without animations,
// and through the play scene headless with every action stepped at 1/60 s (the goal
// introduction, every move, the bonus time and the mascot's win included). Validating every
// packaged level stays cheap as long as these stay small.
#include <benchmark/benchmark.h>

#include "data/MatchData.h"
#include "data/PlayerData.h"
#include "data/SingleData.h"
#include "data/StateMachine.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/data/FileUtils.h"
#include "play/AutoPlayer.h"
#include "play/PlayGame.h"
#include "tests/enginedata/TempDir.h"

namespace {

// The packaged resources and an empty writable folder of the benchmark's own.
void UsePackagedLevels(const testing_support::TempDir& data) {
  engine::setLogToStderr(false);
  engine::AudioEngine::setSilent(true);
  engine::FileUtils* files = engine::FileUtils::getInstance();
  files->setResourceRoots({M3_RESOURCE_DIR});
  files->setSearchPaths({"animal"});
  files->setWritablePath(data.path());
  CSingleData::Instance()->Reset();
}

// Level `state.range(0)` on the rules alone, a new seed each time.
void BM_LevelOnCore(benchmark::State& state) {
  testing_support::TempDir data;
  UsePackagedLevels(data);
  const AutoLevel level = ReadAutoLevel(static_cast<int>(state.range(0)));
  uint32_t seed = 1;
  int64_t moves = 0, wins = 0;
  for (auto _ : state) {
    const AutoResult result = PlayOnCore(level, seed++);
    moves += result.movesUsed;
    wins += result.won;
    benchmark::DoNotOptimize(result.score);
  }
  state.counters["moves"] = benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kAvgIterations);
  state.counters["won"] = benchmark::Counter(static_cast<double>(wins), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LevelOnCore)->Arg(1)->Arg(12)->Arg(30)->Arg(45)->Unit(benchmark::kMicrosecond);

// Level `state.range(0)` in the play scene, headless, from its introduction to its end.
void BM_LevelInPlayScene(benchmark::State& state) {
  testing_support::TempDir data;
  UsePackagedLevels(data);
  int64_t frames = 0, wins = 0;
  uint32_t seed = 1;
  // The pictures are decoded once, as a game run does it; the figure is the level's own.
  engine::Director::getInstance()->setHeadless(true);
  engine::RefPtr<engine::Scene> warm(PlayGame::createLevelScene(static_cast<int>(state.range(0))));
  warm = nullptr;
  for (auto _ : state) {
    state.PauseTiming();
    engine::Director::reset();
    CStateMachine::Instance()->Reset();
    CPlayerData::Instance()->Reset();
    CMatchData::Instance()->Reset();
    CSingleData::Instance()->Reset();
    engine::seedRandom(seed);
    srand48(seed++);
    engine::Director* d = engine::Director::getInstance();
    d->setHeadless(true);
    d->setOpenGLView(engine::View::createHeadless("bench", 540, 960));
    d->setAnimationInterval(1.0 / 60);
    state.ResumeTiming();

    d->runWithScene(PlayGame::createLevelScene(static_cast<int>(state.range(0))));
    const AutoResult result = PlayInScene([d, &frames] {
      d->mainLoopFrame();
      ++frames;
    }, 60 * 600);
    wins += result.won;
  }
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.counters["won"] = benchmark::Counter(static_cast<double>(wins), benchmark::Counter::kAvgIterations);
  engine::Director::reset();
}
BENCHMARK(BM_LevelInPlayScene)->Arg(1)->Arg(12)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
