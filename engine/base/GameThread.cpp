/*
 * Keeps a mutex-guarded queue for work from other threads and an unlocked map of pumps, so pumps
 * must be added, removed and run on one thread.
 */
#include "engine/base/GameThread.h"

#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {

struct Queue {
  std::mutex mutex;
  std::vector<std::function<void()>> pending;
};

Queue& queue() {
  static Queue q;
  return q;
}

struct Pumps {
  std::map<int, std::function<void()>> byId;
  int nextId = 1;
};

Pumps& pumps() {
  static Pumps p;
  return p;
}

std::thread::id& gameThreadId() {
  // Set by whichever thread gets here first, until markGameThread() overwrites it.
  static std::thread::id id = std::this_thread::get_id();
  return id;
}

}  // namespace

void markGameThread() { gameThreadId() = std::this_thread::get_id(); }

bool isGameThread() { return gameThreadId() == std::this_thread::get_id(); }

void runOnGameThread(std::function<void()> fn) {
  Queue& q = queue();
  std::lock_guard<std::mutex> lock(q.mutex);
  q.pending.push_back(std::move(fn));
}

void drainGameThreadQueue() {
  std::vector<std::function<void()>> batch;
  {
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    // Swapping under the lock and running after it is dropped lets a queued function queue more
    // work without deadlock.
    batch.swap(q.pending);
  }
  for (auto& fn : batch) fn();
}

int addFramePump(std::function<void()> fn) {
  Pumps& p = pumps();
  int id = p.nextId++;
  p.byId.emplace(id, std::move(fn));
  return id;
}

void removeFramePump(int id) { pumps().byId.erase(id); }

void runFramePumps() {
  // Copy the ids first: a pump may add or remove pumps.
  std::vector<int> ids;
  for (auto& [id, fn] : pumps().byId) ids.push_back(id);
  for (int id : ids) {
    // Looked up again because an earlier pump may have removed this one; pumps added during the
    // pass wait for the next.
    auto it = pumps().byId.find(id);
    if (it == pumps().byId.end()) continue;
    auto fn = it->second;  // keep the callable alive even if it removes itself
    fn();
  }
}

}  // namespace engine
