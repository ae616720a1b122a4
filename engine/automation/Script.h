#pragma once
// Automation scripts: one command per line, run one frame at a time by the director's frame
// hook. The format is documented in docs/automation.md; keep it stable.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

struct ScriptCommand {
  enum class Kind { WaitSeconds, WaitFrames, Tap, Down, Move, Up, Drag, KeyBack, Text, Screenshot, Dump, Quit };
  Kind kind = Kind::WaitFrames;
  double amount = 0;   // seconds or frames
  Vec2 a, b;           // points
  std::string text;    // file path or typed text
  int line = 0;
};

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
  bool finished() const { return next_ >= commands_.size() && gestureFrames_ < 0 && !tapPending_ && !waiting(); }
  // Set when a quit command ran.
  bool quitRequested() const { return quit_; }
  // False once a screenshot or dump could not be written.
  bool ok() const { return ok_; }

 private:
  bool waiting() const { return waitSeconds_ > 1e-9 || waitFrames_ > 0; }
  void runGestureStep();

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
};

}  // namespace engine
