// The automation script format and the headless runner.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/automation/Dump.h"
#include "engine/automation/RunOptions.h"
#include "engine/automation/Script.h"
#include "enginedata/TempDir.h"
#include "support/Headless.h"

using namespace engine;

namespace {

// Checks automation scripts from their text to their effect on a running scene. The first tests
// give text to parseScript and compare the commands or the error it fills in. The runner tests
// then pass parsed commands to a ScriptRunner that is stepped from the director's frame hook, so a
// script advances only as the test calls frames. Later tests add a command of their own, read a
// scene dump and parse program options. The last one starts the built program as a separate
// process.
struct BadScript {
  const char* source;
  const char* error;
};

void PrintTo(const BadScript& c, std::ostream* os) { *os << '"' << c.source << '"'; }

class BadScriptTable : public testing::TestWithParam<BadScript> {};

TEST_P(BadScriptTable, IsRefusedWithItsLine) {
  std::vector<ScriptCommand> cmds;
  std::string error;
  EXPECT_FALSE(parseScript(GetParam().source, cmds, error));
  EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, BadScriptTable,
    testing::Values(BadScript{"jump 1 2", "line 1: unknown command jump"},
                    BadScript{"# c\n\ntap 1", "line 3: tap takes X Y"},
                    BadScript{"wait", "line 1: wait takes one value: seconds (1.5) or frames (30f)"},
                    BadScript{"wait -1", "line 1: bad seconds -1"}, BadScript{"wait 2.5f", "line 1: bad frame count 2.5f"},
                    BadScript{"drag 1 2 3", "line 1: drag takes X1 Y1 X2 Y2 [SECONDS]"},
                    BadScript{"key home", "line 1: key takes: back"}, BadScript{"dump", "line 1: dump takes a file path"},
                    BadScript{"tap x 2", "line 1: tap takes X Y"}, BadScript{"wait 0", "line 1: bad seconds 0"},
                    BadScript{"wait 0f", "line 1: bad frame count 0f"}, BadScript{"wait infs", "line 1: bad seconds infs"},
                    BadScript{"wait 1e999", "line 1: bad seconds 1e999"},
                    BadScript{"wait nan", "line 1: bad seconds nan"},
                    BadScript{"wait 31536001s", "line 1: bad seconds 31536001s"},
                    BadScript{"wait 1e300f", "line 1: bad frame count 1e300f"},
                    BadScript{"wait 1892160001f", "line 1: bad frame count 1892160001f"},
                    BadScript{"drag 1 2 3 4 5e7", "line 1: drag takes X1 Y1 X2 Y2 [SECONDS]"},
                    BadScript{"drag 1 2 3 4 0", "line 1: drag takes X1 Y1 X2 Y2 [SECONDS]"},
                    BadScript{"drag 1 2 3 4 inf", "line 1: drag takes X1 Y1 X2 Y2 [SECONDS]"},
                    BadScript{"drag 1e300 2 3 4", "line 1: drag takes X1 Y1 X2 Y2 [SECONDS]"},
                    BadScript{"tap 1e39 0", "line 1: tap takes X Y"}));

TEST(ScriptParse, WaitsAndDragsUpToAYearAreTaken) {
  std::vector<ScriptCommand> cmds;
  std::string error;
  // The exact limits are still accepted, next to the refused values one higher in the table above.
  // Coordinates may be negative or lie far off the screen.
  ASSERT_TRUE(parseScript("wait 31536000\nwait 1892160000f\ndrag 0 0 -600 2000 31536000\ntap -1e6 1e6\n", cmds, error))
      << error;
  ASSERT_EQ(cmds.size(), 4u);
  EXPECT_DOUBLE_EQ(cmds[1].amount, 1892160000.0);
  EXPECT_DOUBLE_EQ(cmds[2].amount, 31536000.0);
}

TEST(ScriptParse, ReadsEveryCommand) {
  std::vector<ScriptCommand> cmds;
  std::string error;
  ASSERT_TRUE(parseScript("wait 1.5\nwait 30f\nwait 2s\ntap 10 20\ndrag 1 2 3 4 0.5\nkey back\ntext hello world\n"
                          "screenshot a.png\ndump b.json\ndown 1 1\nmove 2 2\nup 2 2\nquit\n",
                          cmds, error))
      << error;
  ASSERT_EQ(cmds.size(), 13u);
  EXPECT_EQ(cmds[0].kind, ScriptCommand::Kind::WaitSeconds);
  EXPECT_DOUBLE_EQ(cmds[0].amount, 1.5);
  EXPECT_EQ(cmds[1].kind, ScriptCommand::Kind::WaitFrames);
  EXPECT_DOUBLE_EQ(cmds[2].amount, 2);
  EXPECT_EQ(cmds[4].b, Vec2(3, 4));
  // text keeps the rest of its line, the space included, as one string.
  EXPECT_EQ(cmds[6].text, "hello world");
  EXPECT_EQ(cmds[7].text, "a.png");
}

class RunnerTest : public testing_support::HeadlessTest {
 protected:
  // Parses the source and installs the runner. No command runs here; the first one is reached in
  // the next frame. It returns void because ASSERT_TRUE can only be used in such a function.
  void run(const std::string& source) {
    std::vector<ScriptCommand> cmds;
    std::string error;
    ASSERT_TRUE(parseScript(source, cmds, error)) << error;
    runner = std::make_unique<ScriptRunner>(std::move(cmds));
    director()->setFrameHook([this](float dt) { runner->step(dt); });
  }
  void TearDown() override {
    // The hook holds a pointer to this fixture, so it is cleared before the fixture and its runner
    // are destroyed.
    director()->setFrameHook(nullptr);
    HeadlessTest::TearDown();
  }
  std::unique_ptr<ScriptRunner> runner;
};

TEST_F(RunnerTest, TapTouchesDownAndUpOnTheNextFrameAtSceneCoordinates) {
  Layer* button = Layer::create();
  scene->addChild(button);
  std::vector<std::pair<std::string, uint64_t>> seen;
  Vec2 where;
  auto* l = EventListenerTouchOneByOne::create();
  l->onTouchBegan = [&](Touch* t, Event*) {
    where = t->getLocation();
    seen.emplace_back("began", director()->getFrameCount());
    return true;
  };
  l->onTouchEnded = [&](Touch*, Event*) { seen.emplace_back("ended", director()->getFrameCount()); };
  input()->addEventListenerWithSceneGraphPriority(l, button);
  run("wait 10f\ntap 270 480\n");
  // One frame short of the wait, so no touch may have been seen yet. The three frames after it
  // leave room for the touch down and for the up that follows a frame later.
  frames(9);
  EXPECT_TRUE(seen.empty());
  frames(3);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].second + 1, seen[1].second);
  EXPECT_EQ(where, Vec2(270, 480));
  EXPECT_TRUE(runner->finished());
}

TEST_F(RunnerTest, DragMovesEveryFrameAndEndsOnItsPoint) {
  Layer* layer = Layer::create();
  scene->addChild(layer);
  int moves = 0;
  Vec2 end;
  auto* l = EventListenerTouchOneByOne::create();
  l->onTouchBegan = [](Touch*, Event*) { return true; };
  l->onTouchMoved = [&](Touch*, Event*) { ++moves; };
  l->onTouchEnded = [&](Touch* t, Event*) { end = t->getLocation(); };
  input()->addEventListenerWithSceneGraphPriority(l, layer);
  run("drag 100 100 100 400 0.1\n");
  frames(10);
  // 0.1 s is 6 frames with one move in each; the other frames of the ten leave room for the touch
  // to begin and end.
  EXPECT_EQ(moves, 6);
  EXPECT_EQ(end, Vec2(100, 400));
}

// An added command that counts down the frames its one word gives, logging each step.
class AddedCommand : public RunnerTest {
 protected:
  void SetUp() override {
    RunnerTest::SetUp();
    ScriptExtension countdown;
    countdown.check = [](const std::vector<std::string>& args, std::string& error) {
      // The empty word is tested separately because find_first_not_of finds nothing in it and
      // would let it pass, and std::stoi in step throws on an empty string.
      if (args.size() == 1 && !args[0].empty() && args[0].find_first_not_of("0123456789") == std::string::npos) return true;
      error = "countdown takes FRAMES";
      return false;
    };
    // Returns true when the command is done. first marks the call that loads the counter; later
    // calls only count it down.
    countdown.step = [this](const std::vector<std::string>& args, bool first) {
      if (first) left = std::stoi(args[0]);
      steps.push_back(first ? "first" : "again");
      // Compares before it decrements, so a count of N takes N + 1 steps: for 2 the values
      // compared are 2, 1 and 0, and the third call is done.
      return left-- <= 0;
    };
    // This runs before each test, so adding the same name again must succeed too. The step it
    // registers points to the current fixture.
    ASSERT_TRUE(addScriptCommand("countdown", countdown));
  }
  int left = 0;
  std::vector<std::string> steps;
};

TEST_F(AddedCommand, ItsWordsAreCheckedWhenTheScriptIsRead) {
  std::vector<ScriptCommand> cmds;
  std::string error;
  EXPECT_FALSE(parseScript("wait 1f\ncountdown soon\n", cmds, error));
  // The command's check supplies only the words after the colon; the parser puts the line number
  // in front.
  EXPECT_EQ(error, "line 2: countdown takes FRAMES");
  cmds.clear();
  ASSERT_TRUE(parseScript("countdown 3\n", cmds, error)) << error;
  ASSERT_EQ(cmds.size(), 1u);
  EXPECT_EQ(cmds[0].kind, ScriptCommand::Kind::Added);
  // args holds the words after the command name, not the name itself.
  EXPECT_EQ(cmds[0].args, std::vector<std::string>{"3"});
}

TEST_F(AddedCommand, BuiltInCommandsCannotBeReplaced) {
  EXPECT_FALSE(addScriptCommand("tap", ScriptExtension{}));
  EXPECT_FALSE(addScriptCommand("", ScriptExtension{}));
}

TEST_F(AddedCommand, StepsEveryFrameUntilDoneThenTheScriptGoesOnInThatFrame) {
  testing_support::TempDir dir;
  run("countdown 2\ndump " + dir.file("after.json") + "\n");
  frames(1);
  EXPECT_EQ(steps, std::vector<std::string>{"first"});
  EXPECT_FALSE(runner->finished());
  frames(1);
  EXPECT_FALSE(runner->finished());
  frames(1);
  EXPECT_EQ(steps, (std::vector<std::string>{"first", "again", "again"}));
  EXPECT_TRUE(runner->finished());
  EXPECT_TRUE(std::filesystem::exists(dir.file("after.json"))) << "the dump after it ran in the frame it was done";
  // Further frames must not call step again once the command has reported that it is done.
  frames(3);
  EXPECT_EQ(steps.size(), 3u);
}

TEST_F(RunnerTest, DumpListsNodesWithTheirSceneBoxes) {
  Node* n = Node::create();
  n->setContentSize({40, 20});
  n->setAnchorPoint({0.5f, 0.5f});
  n->setPosition(100, 200);
  n->setTag(9);
  scene->addChild(n, 3);
  auto j = dumpRunningScene();
  auto& child = j["scene"]["children"][0];
  EXPECT_EQ(child["class"], "Node");
  EXPECT_EQ(child["tag"], 9);
  EXPECT_EQ(child["z"], 3);
  // The box gives the lower corner and the size, not the position: the centred anchor takes off
  // half the size, so 100 - 20 = 80 and 200 - 10 = 190.
  EXPECT_EQ(child["box"], nlohmann::ordered_json({80.0, 190.0, 40.0, 20.0}));
}

TEST(RunOptionsParse, KnownAndUnknownOptions) {
  namespace fs = std::filesystem;
  // The process id in the name keeps test processes that run at the same time from sharing the
  // file.
  const std::string script = (fs::temp_directory_path() / ("m3_options_" + std::to_string(::getpid()) + ".txt")).string();
  std::ofstream(script) << "quit\n";
  const char* good[] = {"match3", "--headless", "--frames", "12", "--seed", "7", "--data", "/tmp/x", "--script", script.c_str()};
  RunOptions o;
  std::string error;
  // The count includes the program name, as argc does.
  ASSERT_TRUE(parseRunOptions(10, good, o, error)) << error;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 12u);
  EXPECT_EQ(*o.seed, 7u);
  const char* bad[] = {"match3", "--frames", "-3"};
  RunOptions o2;
  EXPECT_FALSE(parseRunOptions(3, bad, o2, error));
  const char* unknown[] = {"match3", "--fast"};
  EXPECT_FALSE(parseRunOptions(2, unknown, o2, error));
  EXPECT_EQ(error, "unknown option --fast");
  fs::remove(script);
}

// The real program, twice, with the same seed and script: the dumps are byte for byte the same.
TEST(HeadlessProgram, SameSeedAndScriptGiveIdenticalDumps) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("m3_runner_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // Both runs use this one script, so the second writes a.json again. The files compared are the
  // ones from --dump, which have a name for each run.
  std::ofstream(dir / "s.txt") << "wait 20f\ntap 270 480\nwait 0.5\ndump " << (dir / "a.json").string() << "\nquit\n";
  std::string exe = std::string(M3_BINARY_DIR) + "/match3";
  auto runOnce = [&](const std::string& name) {
    // Each run gets a data directory of its own, so nothing the first run saves there can change
    // the second.
    std::string cmd = exe + " --headless --seed 3 --data " + (dir / ("data_" + name)).string() + " --script " +
                      (dir / "s.txt").string() + " --dump " + (dir / (name + ".json")).string() + " 2>/dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(dir / (name + ".json"));
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  };
  std::string first = runOnce("one");
  std::string second = runOnce("two");
  // A dump that could not be opened reads as an empty string, and two of those would compare
  // equal, so this check must stand beside the comparison.
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, second);
  EXPECT_TRUE(fs::exists(dir / "a.json"));
  fs::remove_all(dir);
}

}  // namespace
