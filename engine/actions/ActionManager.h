#pragma once
// Steps every running action once per frame, in the order the nodes first ran one.
//
// While an action steps, both it and its node are retained, so a call-back that removes the
// node or stops its actions cannot free either under our feet.
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
 public:
  ActionManager() = default;
  ~ActionManager();
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  void addAction(Action* action, Node* target, bool paused);
  void removeAction(Action* action);
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsFromTarget(Node* target);
  Action* getActionByTag(int tag, const Node* target) const;
  size_t getNumberOfRunningActionsInTarget(const Node* target) const;
  void pauseTarget(Node* target);
  void resumeTarget(Node* target);

  void update(float dt);

 private:
  struct Entry {
    Node* target = nullptr;
    std::vector<Action*> actions;  // retained; null once removed
    bool paused = false;
    bool dead = false;
  };

  Entry* find(const Node* target);
  const Entry* find(const Node* target) const;
  void compact();

  std::vector<Entry*> entries_;
  std::unordered_map<const Node*, Entry*> byTarget_;
  bool updating_ = false;
};

}  // namespace engine
