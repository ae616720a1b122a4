// Every launch deals new random numbers, seeded from the clock, unless --seed fixed them. The
// seeding happens once per process, so each launch here runs in a process of its own: a child
// started afresh from this program, which goes through the program's start and writes down the
// first numbers of both random sources.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "engine/automation/RunOptions.h"
#include "engine/automation/Runner.h"
#include "engine/base/Random.h"

namespace {

constexpr const char* kDrawsDirVariable = "M3_LAUNCH_DRAWS_DIR";

// One folder per run of this program for what the children draw. It is named in the
// environment, so the children (which run the test body again up to their launch) use the
// parent's folder.
std::string DrawsDir() {
  if (!std::getenv(kDrawsDirVariable)) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "m3-launch-XXXXXX").string();
    if (const char* made = ::mkdtemp(tmpl.data())) ::setenv(kDrawsDirVariable, made, 1);
  }
  const char* dir = std::getenv(kDrawsDirVariable);
  return dir ? dir : "";
}

// The program's start with `args` (headless, one frame), then the first three numbers of
// lrand48 and of the engine's source written to `out`, one line each. Ends the process.
[[noreturn]] void LaunchAndWriteDraws(const std::vector<std::string>& args, const std::string& out) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::vector<const char*> argv{"match3"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  engine::RunOptions options;
  std::string error;
  if (!engine::parseRunOptions(static_cast<int>(argv.size()), argv.data(), options, error) ||
      !engine::applyRunOptions(options))
    std::_Exit(3);
  int code = 0;
  {
    AppDelegate app;
    code = engine::runApplication(app, options);
  }
  std::ofstream f(out);
  f << "lrand48";
  for (int i = 0; i < 3; ++i) f << ' ' << lrand48();
  f << "\nengine";
  for (int i = 0; i < 3; ++i) f << ' ' << engine::randomInt(0, INT_MAX);
  f << '\n';
  f.close();
  // Straight out: the child's engine singletons are never torn down.
  std::_Exit(f ? code : 4);
}

struct Draws {
  std::string lrand48;
  std::string engine;
};

class LaunchRandom : public ::testing::Test {
 protected:
  // Each child is this program run again for one test, never a copy of this process.
  static void SetUpTestSuite() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
  static void TearDownTestSuite() {
    std::error_code ec;
    std::filesystem::remove_all(DrawsDir(), ec);
    ::unsetenv(kDrawsDirVariable);
  }

  // One launch of the program with `extra` options, in a process of its own; what it drew.
  static Draws Launch(const std::string& name, const std::vector<std::string>& extra) {
    const std::string dir = DrawsDir();
    std::vector<std::string> args{"--headless", "--frames", "1", "--data", dir + "/data-" + name};
    args.insert(args.end(), extra.begin(), extra.end());
    const std::string out = dir + "/" + name + ".txt";
    EXPECT_EXIT(LaunchAndWriteDraws(args, out), ::testing::ExitedWithCode(0), "") << name;
    std::ifstream in(out);
    Draws d;
    std::getline(in, d.lrand48);
    std::getline(in, d.engine);
    EXPECT_FALSE(d.lrand48.empty() || d.engine.empty()) << name << " wrote nothing";
    return d;
  }
};

TEST_F(LaunchRandom, LaunchesAtOtherTimesDrawOtherNumbersFromBothSources) {
  const Draws noon = Launch("noon", {"--clock", "1767268800"});
  const Draws secondLater = Launch("second-later", {"--clock", "1767268801"});
  const Draws noonAgain = Launch("noon-again", {"--clock", "1767268800"});
  EXPECT_NE(noon.lrand48, secondLater.lrand48);
  EXPECT_NE(noon.engine, secondLater.engine);
  // Nothing but the clock goes into the seed.
  EXPECT_EQ(noon.lrand48, noonAgain.lrand48);
  EXPECT_EQ(noon.engine, noonAgain.engine);
}

TEST_F(LaunchRandom, AFixedSeedDrawsTheSameWhateverTheClock) {
  const Draws first = Launch("seed-noon", {"--seed", "77", "--clock", "1767268800"});
  const Draws later = Launch("seed-later", {"--seed", "77", "--clock", "1800000000"});
  const Draws other = Launch("other-seed", {"--seed", "78", "--clock", "1767268800"});
  EXPECT_EQ(first.lrand48, later.lrand48);
  EXPECT_EQ(first.engine, later.engine);
  EXPECT_NE(first.lrand48, other.lrand48);
  EXPECT_NE(first.engine, other.engine);
}

}  // namespace
