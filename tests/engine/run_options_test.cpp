// The program's command line: which values the options take, how long a run lasts, and what the
// game says when it cannot run. The tables at the end run the real program.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/automation/RunOptions.h"
#include "engine/automation/Runner.h"
#include "enginedata/TempDir.h"

using namespace engine;
using testing_support::readText;
using testing_support::TempDir;
using testing_support::writeText;

namespace {

// Checks the command line at two levels. The first tests stay in this process: `parses` puts a
// program name in front of the arguments, as argv[0], and calls the parser, and runFrameLimit
// turns the parsed options into a number of frames. The later ones start the built program through
// a shell with its files in a temporary folder, and judge it by its exit code, its error output
// and the frame number in the dump it leaves. Most cases are table rows, so a new one needs only a
// new row.
bool parses(std::vector<const char*> args, RunOptions& out, std::string& error) {
  args.insert(args.begin(), "match3");
  return parseRunOptions(static_cast<int>(args.size()), args.data(), out, error);
}

struct OptionValue {
  const char* option;
  const char* value;
  bool good;
};

// The test framework finds this by the type of its argument and uses it to show the row of a
// failed case in readable form. It has to stay in the same namespace as the struct.
void PrintTo(const OptionValue& c, std::ostream* os) { *os << c.option << ' ' << c.value; }

class OptionValueTable : public testing::TestWithParam<OptionValue> {};

TEST_P(OptionValueTable, TakesOnlyCountsAndTimesAboveZeroAndUnderAYear) {
  RunOptions o;
  std::string error;
  EXPECT_EQ(parses({GetParam().option, GetParam().value}, o, error), GetParam().good) << error;
  if (!GetParam().good) {
    // A refusal must name the option at fault, so a user who gave several knows which one to mend.
    EXPECT_NE(error.find(GetParam().option), std::string::npos) << error;
  }
}

// The upper limits agree with each other: a year is 365 * 86400 = 31536000 seconds, and at 60
// frames a second that is 1892160000 frames, with one more refused in both. Frames and seeds must
// be plain whole numbers, so "1e3" and "2.5" fail there, while times may have a fraction. A
// leading space and hexadecimal are refused even though the C number functions would read them.
// Zero is a valid seed and a valid clock but not a valid length of run. The largest seed is 2^64 -
// 1.
INSTANTIATE_TEST_SUITE_P(
    Values, OptionValueTable,
    testing::Values(OptionValue{"--frames", "1", true}, OptionValue{"--frames", "1892160000", true},
                    OptionValue{"--frames", "1892160001", false}, OptionValue{"--frames", "0", false},
                    OptionValue{"--frames", "-3", false}, OptionValue{"--frames", "2.5", false},
                    OptionValue{"--frames", "1e3", false}, OptionValue{"--frames", "99999999999999999999999", false},
                    OptionValue{"--frames", "", false}, OptionValue{"--seconds", "0.5", true},
                    OptionValue{"--seconds", "31536000", true}, OptionValue{"--seconds", "31536001", false},
                    OptionValue{"--seconds", "0", false}, OptionValue{"--seconds", "-1", false},
                    OptionValue{"--seconds", "inf", false}, OptionValue{"--seconds", "nan", false},
                    OptionValue{"--seconds", "1e308", false}, OptionValue{"--seconds", "1e999", false},
                    OptionValue{"--seconds", " 5", false}, OptionValue{"--seconds", "0x10", false},
                    OptionValue{"--seed", "7", true}, OptionValue{"--seed", "18446744073709551615", true},
                    OptionValue{"--seed", "0", true}, OptionValue{"--seed", "-1", false},
                    OptionValue{"--seed", "18446744073709551616", false}, OptionValue{"--seed", "1e5", false},
                    OptionValue{"--clock", "1767268800", true}, OptionValue{"--clock", "0.5", true},
                    OptionValue{"--clock", "0", true}, OptionValue{"--clock", "-5", false},
                    OptionValue{"--clock", "inf", false}, OptionValue{"--clock", "1e308", false},
                    OptionValue{"--clock", "253402300800", false}));

TEST(RunOptionsParse, AValueIsNeededAfterAnOptionThatTakesOne) {
  RunOptions o;
  std::string error;
  // --seconds comes last, so there is nothing after it to take as its value.
  EXPECT_FALSE(parses({"--headless", "--seconds"}, o, error));
  EXPECT_EQ(error, "--seconds needs a value");
}

TEST(RunOptionsParse, ResourcesMustBeAFolderAndTheScriptAReadableFile) {
  TempDir dir;
  writeText(dir.file("s.txt"), "quit\n");
  std::filesystem::create_directories(dir.file("res"));
  RunOptions o;
  std::string error;
  // The strings behind these c_str() pointers are temporaries that live until the whole expression
  // ends, which is long enough for this one call but not for a table.
  EXPECT_TRUE(parses({"--resources", dir.file("res").c_str(), "--script", dir.file("s.txt").c_str()}, o, error))
      << error;

  // Named strings, because the table below stores only pointers into them and is read later in the
  // loop.
  const std::string missing = dir.file("nothing"), file = dir.file("s.txt"), folder = dir.path();
  // Existing is not enough: a file is no resources folder, a folder is no script, and /dev/null is
  // refused too although it can be opened and read.
  const std::vector<std::pair<std::vector<const char*>, std::string>> bad = {
      {{"--resources", missing.c_str()}, "--resources: no folder " + missing},
      {{"--resources", file.c_str()}, "--resources: no folder " + file},
      {{"--script", missing.c_str()}, "--script: " + missing + " is not a readable file"},
      {{"--script", folder.c_str()}, "--script: " + folder + " is not a readable file"},
      {{"--script", "/dev/null"}, "--script: /dev/null is not a readable file"},
  };
  for (const auto& [args, message] : bad) {
    // Fresh options for each row, so nothing carries over from the row before. `error` is shared,
    // so each failed parse has to replace the old message, not add to it.
    RunOptions r;
    EXPECT_FALSE(parses(args, r, error)) << message;
    EXPECT_EQ(error, message);
  }
}

// One set of options and the number of frames it must give; `hasScript` is handed to runFrameLimit
// separately from the options. An expected 0 means no limit.
struct LimitCase {
  const char* name;
  std::vector<const char*> args;
  bool hasScript;
  unsigned long long frames;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class FrameLimitTable : public testing::TestWithParam<LimitCase> {};

TEST_P(FrameLimitTable, TheFirstLimitGivenEndsTheRun) {
  RunOptions o;
  std::string error;
  std::vector<const char*> args = GetParam().args;
  // Added here so the rows list only the limits; the count for a run without a limit is the
  // headless default.
  args.push_back("--headless");
  ASSERT_TRUE(parses(args, o, error)) << error;
  // The second argument is the length of a frame, so 1.5 seconds make 1.5 * 60 = 90 frames.
  EXPECT_EQ(runFrameLimit(o, 1.0 / 60, GetParam().hasScript), GetParam().frames);
}

// When both limits are given the smaller one wins, whichever was typed first: 0.1 seconds is 6
// frames and beats 100. A time shorter than a frame, such as 0.001 seconds, still runs one frame,
// since 0 would mean no limit. Without limits a script decides its own end, and only a run with no
// script falls back to the default.
INSTANTIATE_TEST_SUITE_P(
    Limits, FrameLimitTable,
    testing::Values(LimitCase{"framesOnly", {"--frames", "3"}, false, 3},
                    LimitCase{"secondsOnly", {"--seconds", "1.5"}, false, 90},
                    LimitCase{"framesFirst", {"--frames", "3", "--seconds", "10"}, false, 3},
                    LimitCase{"secondsFirst", {"--seconds", "0.1", "--frames", "100"}, false, 6},
                    LimitCase{"underOneFrameRunsOne", {"--seconds", "0.001"}, false, 1},
                    LimitCase{"aYear", {"--seconds", "31536000"}, false, 1892160000ull},
                    LimitCase{"noLimitNoScript", {}, false, kDefaultHeadlessFrames},
                    LimitCase{"scriptRunsToItsEnd", {}, true, 0},
                    LimitCase{"scriptWithALimit", {"--frames", "5"}, true, 5}),
    [](const testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

// The real program, run from the build folder with a fresh data folder.
class ProgramTest : public testing::Test {
 protected:
  struct Result {
    int code = -1;
    std::string err;
  };
  // `env` goes before the program ("env -u DISPLAY"); a run that hangs is killed after a minute.
  Result run(const std::string& args, const std::string& env = "") {
    // Each run overwrites this file, so the text returned belongs to that run alone.
    const std::string errFile = dir.file("stderr.txt");
    // `env` stands before timeout, so whatever it sets or unsets reaches the game through it. Runs
    // within one test share the same data folder. After 60 seconds timeout asks the game to stop,
    // and 5 seconds later it kills it.
    const std::string cmd = env + " timeout -k 5 60 " + std::string(M3_BINARY_DIR) + "/match3 --data " +
                            dir.file("data") + " " + args + " >/dev/null 2>" + errFile;
    const int status = std::system(cmd.c_str());
    Result r;
    // std::system returns a wait status, not the exit code, so it has to be unpacked. A run that
    // timeout stops still counts as an exit, with timeout's own code, so it cannot pass for 0, 1
    // or 2.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = readText(errFile);
    return r;
  }
  // The frame recorded by the dump written at the end of the run, or -1 without a dump.
  long long dumpedFrame() {
    // The last argument turns exceptions off: text that is not JSON gives a discarded value, which
    // is no object, and so ends in -1 instead of a throw.
    auto j = nlohmann::json::parse(readText(dir.file("dump.json")), nullptr, false);
    return j.is_object() && j.contains("frame") ? j["frame"].get<long long>() : -1;
  }
  // A new fixture is made for each test, so tests do not see each other's dumps or game data.
  TempDir dir;
};

struct ProgramLimitCase {
  const char* name;
  const char* args;
  long long frames;  // -1: refused with exit code 2
};

// The quotes keep the row with no arguments visible in the output.
void PrintTo(const ProgramLimitCase& c, std::ostream* os) { *os << '"' << c.args << '"'; }

// ProgramTest is already a test fixture, so the parameter comes from the bare interface;
// TestWithParam would bring in a second testing::Test base.
class ProgramLimitTable : public ProgramTest, public testing::WithParamInterface<ProgramLimitCase> {};

TEST_P(ProgramLimitTable, RunsTheFramesOfTheFirstLimitOrRefusesTheOption) {
  Result r = run(std::string("--headless ") + GetParam().args + " --dump " + dir.file("dump.json"));
  if (GetParam().frames < 0) {
    EXPECT_EQ(r.code, 2) << r.err;
    EXPECT_NE(r.err.find("usage:"), std::string::npos) << r.err;
    // The dump was asked for, so its absence shows the program stopped before running and did not
    // merely report the error at the end.
    EXPECT_FALSE(testing_support::fileExists(dir.file("dump.json")));
  } else {
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(dumpedFrame(), GetParam().frames);
  }
}

// The same rules seen from outside: 0.25 seconds give 15 frames and no limit gives 600. A valid
// limit does not rescue a bad option beside it, so "--frames 3 --seconds inf" is refused as a
// whole.
INSTANTIATE_TEST_SUITE_P(
    Runs, ProgramLimitTable,
    testing::Values(ProgramLimitCase{"frames3", "--frames 3", 3}, ProgramLimitCase{"seconds", "--seconds 0.25", 15},
                    ProgramLimitCase{"framesBeforeSeconds", "--frames 3 --seconds 10", 3},
                    ProgramLimitCase{"secondsBeforeFrames", "--frames 100 --seconds 0.1", 6},
                    ProgramLimitCase{"noLimit", "", 600}, ProgramLimitCase{"framesZero", "--frames 0", -1},
                    ProgramLimitCase{"secondsZero", "--seconds 0", -1},
                    ProgramLimitCase{"secondsInfinite", "--seconds inf", -1},
                    ProgramLimitCase{"secondsHuge", "--seconds 1e308", -1},
                    ProgramLimitCase{"bothZero", "--frames 0 --seconds 0", -1},
                    ProgramLimitCase{"framesAndInfiniteSeconds", "--frames 3 --seconds inf", -1},
                    ProgramLimitCase{"secondsOverAYear", "--seconds 31536001", -1},
                    ProgramLimitCase{"seedZero", "--frames 3 --seed 0", 3},
                    ProgramLimitCase{"clockInfinite", "--frames 3 --clock inf", -1}),
    [](const testing::TestParamInfo<ProgramLimitCase>& info) { return std::string(info.param.name); });

TEST_F(ProgramTest, AScriptRunsToItsEndUnlessALimitComesFirst) {
  // The script's own dump goes to another file, so dump.json holds only the one written at the end
  // of the run.
  writeText(dir.file("s.txt"), "wait 20f\ndump " + dir.file("end.json") + "\n");
  EXPECT_EQ(run("--headless --script " + dir.file("s.txt") + " --dump " + dir.file("dump.json")).code, 0);
  // The run ends one frame past the 20 that the script waits.
  EXPECT_EQ(dumpedFrame(), 21);
  // Both runs write the same dump.json. If this one left no dump, the 21 from before would still
  // be there and the next check would fail.
  EXPECT_EQ(run("--headless --frames 5 --script " + dir.file("s.txt") + " --dump " + dir.file("dump.json")).code, 0);
  EXPECT_EQ(dumpedFrame(), 5);
}

TEST_F(ProgramTest, AMissingResourcesFolderOrAScriptThatIsNoFileIsABadOption) {
  std::filesystem::create_directories(dir.file("folder"));
  // Mistakes inside a script are found before the run and treated like a bad option: exit code 2,
  // with the script line and the reason in the message.
  writeText(dir.file("bad.txt"), "wait 1e300f\n");
  writeText(dir.file("drag.txt"), "drag 10 10 200 200 5e7\n");
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"--resources " + dir.file("none"), "no folder"},
      {"--script " + dir.file("none.txt"), "not a readable file"},
      {"--script " + dir.file("folder"), "not a readable file"},
      {"--script " + dir.file("bad.txt"), "line 1: bad frame count 1e300f"},
      {"--script " + dir.file("drag.txt"), "line 1: drag takes X1 Y1 X2 Y2 [SECONDS]"},
  };
  for (const auto& [args, says] : cases) {
    Result r = run("--headless --frames 3 " + args);
    EXPECT_EQ(r.code, 2) << args << "\n" << r.err;
    EXPECT_NE(r.err.find(says), std::string::npos) << args << "\n" << r.err;
  }
}

// Without a display the game stops at once with a word on how to run headless, whatever SDL
// would fall back to: its own choice, a driver that finds no server, or the ones that draw nowhere.
struct DisplayCase {
  const char* name;
  // Words for the env command, either "-u NAME" to unset a variable or "NAME=value" to set one.
  const char* env;
};

void PrintTo(const DisplayCase& c, std::ostream* os) { *os << c.env; }

class NoDisplayTable : public ProgramTest, public testing::WithParamInterface<DisplayCase> {};

TEST_P(NoDisplayTable, SaysSoAndExitsWithOne) {
  // --headless is left out on purpose, as the game must look for a display here. Both display
  // variables are unset first, so the result does not depend on the desktop the tests run on.
  Result r = run("--frames 3", std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + GetParam().env);
  // Code 1 keeps a missing display apart from a bad option, which gives 2.
  EXPECT_EQ(r.code, 1) << r.err;
  EXPECT_NE(r.err.find("no display found"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

// The first row unsets the driver variable, so a value inherited from the shell cannot stand in
// for SDL's own choice.
INSTANTIATE_TEST_SUITE_P(Drivers, NoDisplayTable,
                         testing::Values(DisplayCase{"sdlChooses", "-u SDL_VIDEODRIVER"},
                                         DisplayCase{"x11", "SDL_VIDEODRIVER=x11"},
                                         DisplayCase{"dummy", "SDL_VIDEODRIVER=dummy"},
                                         DisplayCase{"offscreen", "SDL_VIDEODRIVER=offscreen"}),
                         [](const testing::TestParamInfo<DisplayCase>& info) { return std::string(info.param.name); });

}  // namespace
