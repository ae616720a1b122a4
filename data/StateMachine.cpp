/*
 * Treats the start-tag vector as a queue: the front-most non-zero tag is current, and a
 * switched-to tag joins at the back.
 */
#include "data/StateMachine.h"

#include <algorithm>

CStateMachine* CStateMachine::Instance() {
  static CStateMachine instance;
  return &instance;
}

int CStateMachine::GetCurrentUiStartTag() const {
  for (AllUiStartTag t : startTags_) {
    if (t != StartTagNone) return t;
  }
  return StartTagNone;
}

void CStateMachine::InitUiStartTag() {
  startTags_.clear();
  startTags_.push_back(StartTagTreasureRank);
}

bool CStateMachine::SwitchUiStartTag(AllUiStartTag tag) {
  const int current = GetCurrentUiStartTag();
  if (!openUiFinish_ || tag == current) return false;
  auto it = std::find(startTags_.begin(), startTags_.end(), current);
  // An empty stack makes `current` StartTagNone and the search end(), which erase() must not
  // receive.
  if (it != startTags_.end()) startTags_.erase(it);
  startTags_.push_back(tag);
  lastUiStatus_ = current;
  return true;
}
