#pragma once
// Timers driven by the director once per frame.
//
// A timer belongs to a target (usually a node; may be null for services) and is known by a
// key. Scheduling a key that is already scheduled for the same target renews it (new interval,
// repeat and delay, time counted from now) and never makes it run twice. Timers of a paused
// target do not advance; a node pauses its timers when it leaves the stage and resumes them
// when it enters. Timers fire in the order they were first scheduled.
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Node;
class ActionManager;

using TimerCallback = std::function<void(float)>;

class Scheduler {
 public:
  static constexpr unsigned kRepeatForever = UINT_MAX - 1;

  Scheduler();
  ~Scheduler();

  // Calls fn every `interval` seconds (0: every frame), first after `delay`, `repeat` more
  // times after the first (kRepeatForever: until unscheduled). A once-only timer after a delay
  // is repeat 0. The target is retained while its callback runs.
  void schedule(TimerCallback fn, Ref* target, const std::string& key, float interval = 0,
                unsigned repeat = kRepeatForever, float delay = 0, bool paused = false);
  void unschedule(const std::string& key, Ref* target);
  void unscheduleAllForTarget(Ref* target);
  bool isScheduled(const std::string& key, Ref* target) const;

  // The per-frame update(dt) of a node, called every frame before the timers.
  void scheduleUpdate(Node* node, bool paused);
  void unscheduleUpdate(Node* node);

  void pauseTarget(Ref* target);
  void resumeTarget(Ref* target);
  bool isTargetPaused(Ref* target) const;

  // Scales the time handed to everything the scheduler drives (1 = normal).
  void setTimeScale(float s) { timeScale_ = s; }
  float getTimeScale() const { return timeScale_; }

  ActionManager* getActionManager() const { return actionManager_; }

  // One frame: actions, then node updates, then timers.
  void update(float dt);

  // Number of live timers (for tests and the dump).
  size_t timerCount() const;

 private:
  struct Timer {
    TimerCallback fn;
    Ref* target = nullptr;
    std::string key;
    float interval = 0;
    unsigned repeat = 0;
    float delay = 0;
    double elapsed = 0;
    unsigned timesFired = 0;
    bool delayDone = false;
    bool removed = false;
    uint64_t serial = 0;  // bumped on renewal, so a renewed timer restarts cleanly
  };
  struct UpdateEntry {
    Node* node = nullptr;
    bool removed = false;
  };

  Timer* findTimer(const std::string& key, Ref* target);
  const Timer* findTimer(const std::string& key, Ref* target) const;
  void compact();

  std::vector<Timer*> timers_;
  std::vector<UpdateEntry> updates_;
  std::unordered_map<Ref*, int> paused_;  // targets paused (value unused)
  ActionManager* actionManager_ = nullptr;
  float timeScale_ = 1.0f;
  bool updating_ = false;
  uint64_t serialCounter_ = 0;
};

}  // namespace engine
