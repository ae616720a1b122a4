/*
 * Parses automation scripts and plays them against the running scene, one step a frame.
 * parseScript turns each line into a ScriptCommand, checking its arguments up front, and
 * ScriptRunner::step works through the list, sending touches and keys to the Director's event
 * dispatcher. Commands that take time leave their state in members, which the next step must
 * finish before it reads another command. Other code can add commands and a text sink through
 * tables shared by the whole program; added commands must be registered before the script is
 * parsed.
 */
#include "engine/automation/Script.h"

#include <cmath>
#include <limits>
#include <map>
#include <sstream>

#include "engine/automation/Dump.h"
#include "engine/automation/Numbers.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"

namespace engine {
namespace {

// A function-local static is built on first use, so a sink can be set even during static
// initialisation.
std::function<bool(const std::string&)>& textSink() {
  static std::function<bool(const std::string&)> sink;
  return sink;
}

// A scene coordinate: any point a float holds, on the screen or off it.
bool readCoordinate(const std::string& s, double& out) {
  // The range check keeps the later cast to float defined, since a double can hold values far
  // beyond a float's range.
  return readFiniteNumber(s, out) && std::fabs(out) <= std::numeric_limits<float>::max();
}

// Seconds of a wait or a drag: above 0 and at most a year.
bool readDuration(const std::string& s, double& out) {
  return readFiniteNumber(s, out) && out > 0 && out <= kMaxGameSeconds;
}

// Stripping "\r" lets scripts with Windows line endings parse like any other.
std::string trimmed(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

constexpr int kDefaultDragFrames = 18;  // 0.3 s at 60 frames a second

std::map<std::string, ScriptExtension>& addedCommands() {
  static std::map<std::string, ScriptExtension> commands;
  return commands;
}

// This list must match the words parseScript handles itself. A word missing here could be
// registered, but parseScript tests its own words first and would not reach the added command.
bool isBuiltIn(const std::string& word) {
  static const char* const kWords[] = {"wait", "waitfor", "waitgone", "tap",        "down", "move", "up",
                                       "drag", "key",     "text",     "screenshot", "dump", "quit"};
  for (const char* w : kWords)
    if (word == w) return true;
  return false;
}

// The added command's step for `c`: done when the command has gone since the script was parsed.
bool stepAdded(const ScriptCommand& c, bool first) {
  const auto it = addedCommands().find(c.text);
  // A command without a step function also counts as done, so it cannot stall the script.
  return it == addedCommands().end() || !it->second.step || it->second.step(c.args, first);
}

}  // namespace

// Registering the same word again replaces the earlier extension.
bool addScriptCommand(const std::string& word, ScriptExtension extension) {
  if (word.empty() || isBuiltIn(word)) return false;
  addedCommands()[word] = std::move(extension);
  return true;
}

void setScriptTextSink(std::function<bool(const std::string&)> sink) { textSink() = std::move(sink); }

// False when no sink is set or when the sink refuses the text.
bool deliverScriptText(const std::string& text) { return textSink() && textSink()(text); }

// Commands are appended to `out`, which is not cleared first; on failure it holds those from the
// lines before the bad one. Blank lines and lines starting with "#" are skipped but still counted,
// so error messages give the line number in the file.
bool parseScript(const std::string& source, std::vector<ScriptCommand>& out, std::string& error) {
  std::istringstream in(source);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    std::string line = trimmed(raw);
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ls(line);
    std::string word;
    ls >> word;
    std::vector<std::string> args;
    for (std::string a; ls >> a;) args.push_back(a);
    auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(lineNo) + ": " + why;
      return false;
    };
    // Reads args[0] to args[count - 1] unchecked, so callers test the argument count first in the
    // same condition.
    auto coordinates = [&](size_t count, double* vals) {
      for (size_t i = 0; i < count; ++i)
        if (!readCoordinate(args[i], vals[i])) return false;
      return true;
    };
    ScriptCommand c;
    c.line = lineNo;
    if (word == "wait") {
      if (args.size() != 1) return fail("wait takes one value: seconds (1.5) or frames (30f)");
      std::string v = args[0];
      double n = 0;
      if (!v.empty() && v.back() == 'f') {
        // "30f" is read as 30 once the suffix is cut. A fraction such as "1.5f" fails the floor
        // test, and "f" alone leaves an empty text, which the reader refuses.
        if (!readFiniteNumber(v.substr(0, v.size() - 1), n) || n < 1 || n > kMaxGameFrames || n != std::floor(n))
          return fail("bad frame count " + v);
        c.kind = ScriptCommand::Kind::WaitFrames;
      } else {
        // The "s" is optional: "1.5s" and "1.5" give the same wait.
        if (!v.empty() && v.back() == 's') v.pop_back();
        if (!readDuration(v, n)) return fail("bad seconds " + args[0]);
        c.kind = ScriptCommand::Kind::WaitSeconds;
      }
      c.amount = n;
    } else if (word == "waitfor" || word == "waitgone") {
      double seconds = kDefaultConditionWaitSeconds;
      if ((args.size() != 1 && args.size() != 2) || (args.size() == 2 && !readDuration(args[1], seconds)))
        return fail(word + " takes CLASS [SECONDS]");
      c.kind = word == "waitfor" ? ScriptCommand::Kind::WaitFor : ScriptCommand::Kind::WaitGone;
      c.text = args[0];
      c.amount = seconds;
    } else if (word == "tap" || word == "down" || word == "move" || word == "up") {
      double v[2];
      if (args.size() != 2 || !coordinates(2, v)) return fail(word + " takes X Y");
      c.kind = word == "tap" ? ScriptCommand::Kind::Tap
               : word == "down" ? ScriptCommand::Kind::Down
               : word == "move" ? ScriptCommand::Kind::Move
                                : ScriptCommand::Kind::Up;
      c.a = {static_cast<float>(v[0]), static_cast<float>(v[1])};
    } else if (word == "drag") {
      // Without a fifth argument the duration stays at 18 / 60 = 0.3 seconds.
      double v[5] = {0, 0, 0, 0, kDefaultDragFrames / 60.0};
      if ((args.size() != 4 && args.size() != 5) || !coordinates(4, v) || (args.size() == 5 && !readDuration(args[4], v[4])))
        return fail("drag takes X1 Y1 X2 Y2 [SECONDS]");
      c.kind = ScriptCommand::Kind::Drag;
      c.a = {static_cast<float>(v[0]), static_cast<float>(v[1])};
      c.b = {static_cast<float>(v[2]), static_cast<float>(v[3])};
      c.amount = v[4];
    } else if (word == "key") {
      if (args.size() != 1 || args[0] != "back") return fail("key takes: back");
      c.kind = ScriptCommand::Kind::KeyBack;
    } else if (word == "text") {
      c.kind = ScriptCommand::Kind::Text;
      // Takes the rest of the line rather than the split arguments, so that spaces inside the text
      // survive. A bare "text" gives an empty string.
      size_t at = line.find_first_of(" \t");
      c.text = at == std::string::npos ? "" : trimmed(line.substr(at));
    } else if (word == "screenshot" || word == "dump") {
      if (args.size() != 1) return fail(word + " takes a file path");
      c.kind = word == "dump" ? ScriptCommand::Kind::Dump : ScriptCommand::Kind::Screenshot;
      c.text = args[0];
    } else if (word == "quit") {
      if (!args.empty()) return fail("quit takes nothing");
      c.kind = ScriptCommand::Kind::Quit;
    } else if (const auto added = addedCommands().find(word); added != addedCommands().end()) {
      std::string why;
      // The extension's own check runs at parse time, so bad arguments stop the script before any
      // command is played.
      if (added->second.check && !added->second.check(args, why)) return fail(why);
      c.kind = ScriptCommand::Kind::Added;
      c.text = word;
      c.args = args;
    } else {
      return fail("unknown command " + word);
    }
    out.push_back(c);
  }
  return true;
}

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}

namespace {

// A node of that dump class shown on screen (itself and all its ancestors visible).
bool hasShownNode(const Node* node, const std::string& className) {
  // A hidden node ends the search of its whole branch, which is what makes a match visible along
  // with all its ancestors.
  if (!node || !node->isVisible()) return false;
  if (node->getDumpClassName() == className) return true;
  for (const Node* child : node->getChildren()) {
    if (hasShownNode(child, className)) return true;
  }
  return false;
}

}  // namespace

// With no running scene nothing is shown, so a waitgone is met at once and a waitfor is not.
bool ScriptRunner::conditionMet(const ScriptCommand& c) {
  const bool shown = hasShownNode(Director::getInstance()->getRunningScene(), c.text);
  return c.kind == ScriptCommand::Kind::WaitFor ? shown : !shown;
}

// Moves the touch one step along the straight line, then lifts it in a frame of its own. A drag of
// 18 frames makes 18 moves, the first at 1/18 of the way and the last exactly at the end point,
// and lifts on the 19th call. A total of 0 lifts on the first call without a move.
void ScriptRunner::runGestureStep() {
  EventDispatcher* input = Director::getInstance()->getEventDispatcher();
  if (gestureFrames_ < gestureTotal_) {
    ++gestureFrames_;
    float t = gestureTotal_ > 0 ? static_cast<float>(gestureFrames_) / gestureTotal_ : 1.0f;
    input->touchMoved(0, gestureFrom_ + (gestureTo_ - gestureFrom_) * t);
    return;
  }
  input->touchEnded(0, gestureTo_);
  // -1 marks that no drag is under way; 0 would mean one that has just touched down.
  gestureFrames_ = -1;
}

// Meant to be called once a frame. It first finishes what the previous command left pending, and
// returns early while that still needs frames; only then does it read new commands.
void ScriptRunner::step(float dt) {
  Director* director = Director::getInstance();
  EventDispatcher* input = director->getEventDispatcher();

  // A wait for a condition holds game time, frame after frame, until the condition holds; the
  // commands after it run in the frame it does.
  if (holding_) {
    const ScriptCommand& c = commands_[holdCommand_];
    if (!conditionMet(c)) {
      // The deadline is in real time because game time stands still during the hold and could not
      // run out.
      if (std::chrono::steady_clock::now() < holdDeadline_) return;
      log("script line %d: %s %s: not met after %g s", c.line,
          c.kind == ScriptCommand::Kind::WaitFor ? "waitfor" : "waitgone", c.text.c_str(), c.amount);
      timedOut_ = true;
      holding_ = false;
      // Time is released on the failing path too, so the Director is not left held when the run
      // ends.
      director->holdTime(false);
      director->end();
      return;
    }
    holding_ = false;
    director->holdTime(false);
  }

  // A tap lifts the frame after it touched down; a drag moves one step a frame.
  if (tapPending_) {
    tapPending_ = false;
    input->touchEnded(0, tapAt_);
    // The lift uses up this frame: a tap touching down in frame 10 lifts in frame 11, and the next
    // command runs in frame 12.
    return;
  }
  if (gestureFrames_ >= 0) {
    runGestureStep();
    return;
  }
  if (added_) {
    if (!stepAdded(*added_, false)) return;
    added_ = nullptr;
  }
  if (waitFrames_ > 0) {
    // With "3f" read in frame 10, the count falls to 2, 1 and 0 in frames 11, 12 and 13, and the
    // next command runs in frame 13.
    --waitFrames_;
    if (waitFrames_ > 0) return;
  }
  if (waitSeconds_ > 1e-9) {
    waitSeconds_ -= dt;
    // The tolerance keeps a tiny rounding remainder from costing another frame. Time overshot by
    // the last frame is dropped, not taken off a later wait.
    if (waitSeconds_ > 1e-9) return;
    waitSeconds_ = 0;
  }

  // A case that ends in `break` goes on to the next command in the same frame, while `return`
  // gives the frame up. Key, text, dump and screenshot commands in a row therefore all act within
  // one frame.
  while (next_ < commands_.size() && !quit_) {
    const ScriptCommand& c = commands_[next_++];
    switch (c.kind) {
      case ScriptCommand::Kind::WaitSeconds:
        waitSeconds_ = c.amount;
        if (waitSeconds_ > 1e-9) return;
        break;
      case ScriptCommand::Kind::WaitFrames:
        waitFrames_ = static_cast<long>(c.amount);
        if (waitFrames_ > 0) return;
        break;
      case ScriptCommand::Kind::WaitFor:
      case ScriptCommand::Kind::WaitGone:
        // A condition that already holds costs no frame and does not stop game time.
        if (conditionMet(c)) break;
        holding_ = true;
        // next_ has already moved past this command, so its own index is one less.
        holdCommand_ = next_ - 1;
        holdDeadline_ = std::chrono::steady_clock::now() +
                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(c.amount));
        director->holdTime(true);
        return;
      case ScriptCommand::Kind::Tap:
        input->touchBegan(0, c.a);
        tapPending_ = true;
        tapAt_ = c.a;
        return;
      // Each hand-made touch event ends the frame, so a down, move and up in a row reach the scene
      // in three separate frames.
      case ScriptCommand::Kind::Down: input->touchBegan(0, c.a); return;
      case ScriptCommand::Kind::Move: input->touchMoved(0, c.a); return;
      case ScriptCommand::Kind::Up: input->touchEnded(0, c.a); return;
      case ScriptCommand::Kind::Drag:
        input->touchBegan(0, c.a);
        gestureFrom_ = c.a;
        gestureTo_ = c.b;
        // Turns seconds into whole frames: 0.3 s at 1/60 s a frame gives 18. A duration under half
        // a frame rounds to 0, leaving only the touch and the lift.
        gestureTotal_ = static_cast<int>(std::lround(c.amount / director->getAnimationInterval()));
        gestureFrames_ = 0;
        return;
      case ScriptCommand::Kind::KeyBack:
        input->keyPressed(KeyCode::Back);
        input->keyReleased(KeyCode::Back);
        break;
      case ScriptCommand::Kind::Text:
        if (!deliverScriptText(c.text)) log("script line %d: no edit box takes text", c.line);
        break;
      case ScriptCommand::Kind::Screenshot:
        // A failed write is remembered for the exit code but does not stop the script; the dump
        // below does the same.
        if (!director->saveScreenshot(c.text)) {
          log("script line %d: cannot write screenshot %s", c.line, c.text.c_str());
          ok_ = false;
        }
        break;
      case ScriptCommand::Kind::Dump:
        if (!writeSceneDump(c.text)) {
          log("script line %d: cannot write dump %s", c.line, c.text.c_str());
          ok_ = false;
        }
        break;
      case ScriptCommand::Kind::Quit:
        quit_ = true;
        director->end();
        return;
      case ScriptCommand::Kind::Added:
        // The first call comes in the frame the command is reached; if it is not done, later
        // frames call it again with `first` false.
        if (stepAdded(c, true)) break;
        // Points into commands_, so that vector must not be resized while an added command is
        // running.
        added_ = &c;
        return;
    }
  }
}

}  // namespace engine
