/*
 * Runs actions for many nodes, with one live entry per node held in a vector for the stepping
 * order and in a map for lookup. addAction retains an action, and its removal, its completion or
 * the destructor releases it. While update is running, removals only null the slot or mark the
 * entry dead, so the indexes in its loops stay valid. compact drops the empty slots and entries
 * after the outermost pass, or at once when no pass is running.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/core/Node.h"

namespace engine {

ActionManager::~ActionManager() {
  for (Entry* e : entries_) {
    for (Action* a : e->actions)
      if (a) a->release();
    delete e;
  }
}

ActionManager::Entry* ActionManager::find(const Node* target) {
  auto it = byTarget_.find(target);
  return it == byTarget_.end() ? nullptr : it->second;
}

const ActionManager::Entry* ActionManager::find(const Node* target) const {
  auto it = byTarget_.find(target);
  return it == byTarget_.end() ? nullptr : it->second;
}

// paused counts only when this call creates the node's entry; an existing entry keeps its own
// state.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target) return;
  Entry* e = find(target);
  if (!e) {
    e = new Entry();
    e->target = target;
    e->paused = paused;
    entries_.push_back(e);
    byTarget_[target] = e;
  }
  action->retain();
  e->actions.push_back(action);
  action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  for (Entry* e : entries_) {
    for (Action*& a : e->actions) {
      if (a == action) {
        // The slot is cleared before stop, so a nested removal no longer finds the action here and
        // cannot release it twice.
        a = nullptr;
        action->stop();
        action->release();
        if (!updating_) compact();
        return;
      }
    }
  }
}

// Takes out the first match only; others with the same tag stay.
void ActionManager::removeActionByTag(int tag, Node* target) {
  Entry* e = find(target);
  if (!e) return;
  for (Action*& a : e->actions) {
    if (a && a->getTag() == tag) {
      Action* victim = a;
      a = nullptr;
      victim->stop();
      victim->release();
      break;
    }
  }
  if (!updating_) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  Entry* e = find(target);
  if (!e) return;
  std::vector<Action*> victims;
  for (Action*& a : e->actions) {
    if (a) victims.push_back(a);
    a = nullptr;
  }
  e->dead = true;
  // The entry leaves the map before the actions stop, so an action added to this node meanwhile
  // gets a fresh entry instead of joining a dead one.
  byTarget_.erase(target);
  for (Action* a : victims) {
    a->stop();
    a->release();
  }
  if (!updating_) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  const Entry* e = find(target);
  if (!e) return nullptr;
  for (Action* a : e->actions)
    if (a && a->getTag() == tag) return a;
  return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  const Entry* e = find(target);
  if (!e) return 0;
  return static_cast<size_t>(std::count_if(e->actions.begin(), e->actions.end(), [](Action* a) { return a != nullptr; }));
}

void ActionManager::pauseTarget(Node* target) {
  if (Entry* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  if (Entry* e = find(target)) e->paused = false;
}

void ActionManager::compact() {
  for (Entry* e : entries_) e->actions.erase(std::remove(e->actions.begin(), e->actions.end(), nullptr), e->actions.end());
  auto keep = std::stable_partition(entries_.begin(), entries_.end(),
                                    [](Entry* e) { return !e->dead && !e->actions.empty(); });
  for (auto it = keep; it != entries_.end(); ++it) {
    Entry* e = *it;
    // A dead entry left the map earlier, and its node may since have a new entry under the same
    // key, which must stay.
    if (!e->dead) byTarget_.erase(e->target);
    delete e;
  }
  entries_.erase(keep, entries_.end());
}

void ActionManager::update(float dt) {
  // A nested update finds updating_ set and leaves the compacting to the outer call, whose loops
  // still use the indexes.
  const bool outer = !updating_;
  updating_ = true;
  // Entries and actions added during this pass start stepping next frame.
  const size_t entryCount = entries_.size();
  for (size_t i = 0; i < entryCount; ++i) {
    Entry* e = entries_[i];
    if (e->dead || e->paused) continue;
    RefPtr<Node> keepTarget(e->target);
    const size_t actionCount = e->actions.size();
    for (size_t j = 0; j < actionCount && !e->dead; ++j) {
      Action* a = e->actions[j];
      if (!a) continue;
      RefPtr<Action> keepAction(a);
      a->step(dt);
      if (e->dead || e->actions[j] != a) continue;  // removed from inside its own step
      if (a->isDone()) {
        e->actions[j] = nullptr;
        a->stop();
        a->release();
      }
    }
  }
  if (outer) {
    updating_ = false;
    compact();
  }
}

}  // namespace engine
