#pragma once
// Automation scripts: one command per line, run one frame at a time by the director's frame
// hook. The format is documented in docs/automation.md; keep it stable.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

struct ScriptCommand {
  enum class Kind {
    WaitSeconds, WaitFrames, WaitFor, WaitGone, Tap, Down, Move, Up, Drag, KeyBack, Text, Screenshot, Dump, Quit,
    Added,  // a command the application added (addScriptCommand)
  };
  Kind kind = Kind::WaitFrames;
  double amount = 0;   // seconds or frames; for WaitFor and WaitGone wall-clock seconds
  Vec2 a, b;           // points
  std::string text;    // file path, typed text, the class a WaitFor or WaitGone looks for, or an added command's name
  std::vector<std::string> args;  // an added command's words after its name
  int line = 0;
};

// A command the application adds to the script language (its own test aids). `check` reads
// the words after the command's name when the script is parsed and returns false, with the
// reason in `error`, for words it does not take. `step` runs in the frame the command is
// reached (`first` set) and then at the start of every frame until it returns true; the
// commands after it run in the frame it does.
struct ScriptExtension {
  std::function<bool(const std::vector<std::string>& args, std::string& error)> check;
  std::function<bool(const std::vector<std::string>& args, bool first)> step;
};

// Adds the command `word`, or replaces the one added under that name. A built-in command's
// name is refused (false).
bool addScriptCommand(const std::string& word, ScriptExtension extension);

// How long waitfor and waitgone wait by default, in wall-clock seconds.
constexpr double kDefaultConditionWaitSeconds = 10;

// Parses a whole script; false with "line N: why" in `error`.
bool parseScript(const std::string& source, std::vector<ScriptCommand>& out, std::string& error);

// Where `text` commands go (the focused edit box). Returns false when nothing takes text.
void setScriptTextSink(std::function<bool(const std::string&)> sink);
bool deliverScriptText(const std::string& text);

class ScriptRunner {
 public:
  explicit ScriptRunner(std::vector<ScriptCommand> commands);
  // Runs what is due this frame: commands up to the next wait, or the next step of a gesture.
  void step(float dt);
  bool finished() const {
    return next_ >= commands_.size() && gestureFrames_ < 0 && !tapPending_ && !waiting() && !holding_ && !added_;
  }
  // Set when a quit command ran.
  bool quitRequested() const { return quit_; }
  // False once a screenshot or dump could not be written.
  bool ok() const { return ok_; }
  // Set when a waitfor or waitgone was not met in time (the run then ends).
  bool timedOut() const { return timedOut_; }

 private:
  bool waiting() const { return waitSeconds_ > 1e-9 || waitFrames_ > 0; }
  void runGestureStep();
  // Whether the condition of a WaitFor or WaitGone holds in the running scene.
  static bool conditionMet(const ScriptCommand& c);

  std::vector<ScriptCommand> commands_;
  size_t next_ = 0;
  double waitSeconds_ = 0;
  long waitFrames_ = 0;
  // A gesture in progress: drag from a to b over `gestureTotal` frames.
  Vec2 gestureFrom_, gestureTo_;
  int gestureFrames_ = -1;
  int gestureTotal_ = 0;
  bool tapPending_ = false;
  Vec2 tapAt_;
  bool quit_ = false;
  bool ok_ = true;
  // A WaitFor or WaitGone not met yet: game time is held until it is, or until the deadline.
  bool holding_ = false;
  size_t holdCommand_ = 0;
  std::chrono::steady_clock::time_point holdDeadline_;
  bool timedOut_ = false;
  // An added command still running: its `step` is called every frame until it is done.
  const ScriptCommand* added_ = nullptr;
};

}  // namespace engine
