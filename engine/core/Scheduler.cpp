/*
 * Runs everything that moves with time: each pass scales the frame time, hands it to the actions,
 * then to the nodes' updates, then to the timers. Callbacks may schedule or unschedule while a
 * pass walks the lists, so removal only marks an entry, and compact() frees it at once outside a
 * pass or at the end of one. New entries go to the back, beyond the count taken before each loop.
 * Timers and node updates share one table of paused targets.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/core/Node.h"

namespace engine {
namespace {
// Frame steps are sums of 1/60; a timer due "now" must not slip a frame by rounding.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

Scheduler::Scheduler() : actionManager_(new ActionManager()) {}

Scheduler::~Scheduler() {
  for (Timer* t : timers_) delete t;
  delete actionManager_;
}

// Skips timers marked removed, so a key unscheduled during a pass can be scheduled again as a new
// timer while the old one still waits for compact().
Scheduler::Timer* Scheduler::findTimer(const std::string& key, Ref* target) {
  for (Timer* t : timers_)
    if (!t->removed && t->target == target && t->key == key) return t;
  return nullptr;
}

const Scheduler::Timer* Scheduler::findTimer(const std::string& key, Ref* target) const {
  return const_cast<Scheduler*>(this)->findTimer(key, target);
}

void Scheduler::schedule(TimerCallback fn, Ref* target, const std::string& key, float interval,
                         unsigned repeat, float delay, bool paused) {
  Timer* t = findTimer(key, target);
  if (!t) {
    t = new Timer();
    t->target = target;
    t->key = key;
    timers_.push_back(t);
  }
  t->fn = std::move(fn);
  t->interval = std::max(0.0f, interval);
  t->repeat = repeat;
  t->delay = std::max(0.0f, delay);
  t->elapsed = 0;
  t->timesFired = 0;
  t->delayDone = false;
  // A renewed timer keeps its place in the list, and so its firing order. The higher serial makes
  // a running update() leave it alone until the next frame.
  t->serial = ++serialCounter_;
  // A false `paused` does not resume a target that is already paused; only resumeTarget() or
  // unscheduleAllForTarget() lifts that.
  if (paused && target) paused_[target] = 1;
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
  if (Timer* t = findTimer(key, target)) {
    t->removed = true;
    // Releases what the callback captured without waiting for compact(). A callback that
    // unschedules itself keeps running, because update() calls a copy.
    t->fn = nullptr;
    if (!updating_) compact();
  }
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
  for (Timer* t : timers_)
    if (t->target == target) {
      t->removed = true;
      t->fn = nullptr;
    }
  for (auto& u : updates_)
    if (u.node == target) u.removed = true;
  // The table is keyed by address, so a mark left behind would pause a later object allocated at
  // the same place.
  paused_.erase(target);
  if (!updating_) compact();
}

bool Scheduler::isScheduled(const std::string& key, Ref* target) const { return findTimer(key, target) != nullptr; }

void Scheduler::scheduleUpdate(Node* node, bool paused) {
  for (auto& u : updates_)
    if (u.node == node && !u.removed) return;
  updates_.push_back({node, false});
  if (paused) paused_[node] = 1;
}

void Scheduler::unscheduleUpdate(Node* node) {
  for (auto& u : updates_)
    if (u.node == node) u.removed = true;
  if (!updating_) compact();
}

void Scheduler::pauseTarget(Ref* target) {
  if (target) paused_[target] = 1;
}

void Scheduler::resumeTarget(Ref* target) { paused_.erase(target); }

bool Scheduler::isTargetPaused(Ref* target) const { return target && paused_.count(target) > 0; }

size_t Scheduler::timerCount() const {
  return static_cast<size_t>(std::count_if(timers_.begin(), timers_.end(), [](Timer* t) { return !t->removed; }));
}

void Scheduler::compact() {
  // A partition rather than remove_if, which would leave unspecified pointers in the tail and make
  // the deletes below wrong. Being stable, it also keeps the firing order.
  auto dead = std::stable_partition(timers_.begin(), timers_.end(), [](Timer* t) { return !t->removed; });
  for (auto it = dead; it != timers_.end(); ++it) delete *it;
  timers_.erase(dead, timers_.end());
  updates_.erase(std::remove_if(updates_.begin(), updates_.end(), [](const UpdateEntry& u) { return u.removed; }),
                 updates_.end());
}

void Scheduler::update(float rawDt) {
  const float dt = rawDt * timeScale_;
  updating_ = true;

  actionManager_->update(dt);

  // Entries added during this pass wait for the next frame.
  const size_t updateCount = updates_.size();
  // Walks by index because an update may append entries and move the vector's storage.
  for (size_t i = 0; i < updateCount; ++i) {
    if (updates_[i].removed) continue;
    Node* node = updates_[i].node;
    if (isTargetPaused(node)) continue;
    // Holds the node until its update returns, even if the call drops the last other reference to
    // it.
    RefPtr<Node> keep(node);
    node->update(dt);
  }

  // Timers scheduled or renewed during this pass start counting next frame.
  const size_t timerCount = timers_.size();
  const uint64_t frameSerial = serialCounter_;
  for (size_t i = 0; i < timerCount; ++i) {
    Timer* t = timers_[i];
    if (t->removed || t->serial > frameSerial || isTargetPaused(t->target)) continue;
    t->elapsed += dt;
    // A slow frame may owe several calls; a fixed cap keeps a stalled game from spinning.
    for (int guard = 0; guard < 16 && !t->removed; ++guard) {
      // With delay 2 and interval 0.5 the first call is due after 2 seconds and later ones every
      // 0.5. Without a delay the first call waits one interval.
      double due = t->delayDone || t->timesFired > 0 ? t->interval : (t->delay > 0 ? t->delay : t->interval);
      if (t->elapsed + kTimeEpsilon < due) break;
      float passed = static_cast<float>(due > 0 ? due : t->elapsed);
      // Carries the remainder over: interval 0.1 and a frame of 0.25 give two calls and leave
      // about 0.05. The clamp covers a call let through by the epsilon, where elapsed is slightly
      // below due.
      t->elapsed = due > 0 ? std::max(0.0, t->elapsed - due) : 0.0;
      t->delayDone = true;
      // Compared before the count goes up, so repeat 0 ends with the first call and repeat 2 with
      // the third.
      bool last = t->repeat != kRepeatForever && t->timesFired >= t->repeat;
      ++t->timesFired;
      uint64_t serial = t->serial;
      TimerCallback fn = t->fn;  // the callback may unschedule or renew itself
      if (last) {
        // Marked before the call, so the callback can schedule the same key again and get a fresh
        // timer instead of renewing one about to be deleted.
        t->removed = true;
        t->fn = nullptr;
      }
      RefPtr<Ref> keep(t->target);
      if (fn) fn(passed);
      // Renewed or removed from inside its own callback: the new settings start next frame.
      if (t->removed || t->serial != serial) break;
      if (due <= 0) break;  // every-frame timers fire once per frame
    }
  }

  updating_ = false;
  compact();
}

}  // namespace engine
