#pragma once
// Actions that happen at once: they run on the first step after they start, and inside a
// sequence at the moment the sequence reaches them.
#include <functional>

#include "engine/actions/Action.h"

namespace engine {

class Show : public ActionInstant {
 public:
  static Show* create();
  bool init() { return true; }
  Show* clone() const override { return create(); }
  void update(float t) override;
};

class Hide : public ActionInstant {
 public:
  static Hide* create();
  bool init() { return true; }
  Hide* clone() const override { return create(); }
  void update(float t) override;
};

class ToggleVisibility : public ActionInstant {
 public:
  static ToggleVisibility* create();
  bool init() { return true; }
  ToggleVisibility* clone() const override { return create(); }
  void update(float t) override;
};

// Removes the node from its parent (with clean-up by default).
class RemoveSelf : public ActionInstant {
 public:
  static RemoveSelf* create(bool cleanup = true);
  bool init(bool cleanup) {
    cleanup_ = cleanup;
    return true;
  }
  RemoveSelf* clone() const override { return create(cleanup_); }
  void update(float t) override;

 private:
  bool cleanup_ = true;
};

class Place : public ActionInstant {
 public:
  static Place* create(Vec2 pos);
  bool init(Vec2 pos) {
    pos_ = pos;
    return true;
  }
  Place* clone() const override { return create(pos_); }
  void update(float t) override;

 private:
  Vec2 pos_;
};

// Changes the node's z-order among its siblings.
class ZOrderTo : public ActionInstant {
 public:
  static ZOrderTo* create(int z);
  bool init(int z) {
    z_ = z;
    return true;
  }
  ZOrderTo* clone() const override { return create(z_); }
  void update(float t) override;

 private:
  int z_ = 0;
};

// Calls a function. The node stays alive until the call returns, even if the call removes it.
class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(std::function<void()> fn);
  bool init(std::function<void()> fn) {
    fn_ = std::move(fn);
    return true;
  }
  CallFunc* clone() const override { return create(fn_); }
  void update(float t) override;

 private:
  std::function<void()> fn_;
};

// Calls a function with the node that runs the action.
class CallFuncN : public ActionInstant {
 public:
  static CallFuncN* create(std::function<void(Node*)> fn);
  bool init(std::function<void(Node*)> fn) {
    fn_ = std::move(fn);
    return true;
  }
  CallFuncN* clone() const override { return create(fn_); }
  void update(float t) override;

 private:
  std::function<void(Node*)> fn_;
};

}  // namespace engine
