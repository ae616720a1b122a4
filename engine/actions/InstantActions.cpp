/*
 * Applies a single change to the target node, or calls a function, from update, ignoring the time
 * value. Where this may free the node or the action, a reference is held until update returns.
 */
#include "engine/actions/InstantActions.h"

#include "engine/core/Node.h"

namespace engine {

Show* Show::create() { return createAutoreleased<Show>(); }
void Show::update(float) {
  if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return createAutoreleased<Hide>(); }
void Hide::update(float) {
  if (target_) target_->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() { return createAutoreleased<ToggleVisibility>(); }
void ToggleVisibility::update(float) {
  if (target_) target_->setVisible(!target_->isVisible());
}

RemoveSelf* RemoveSelf::create(bool cleanup) { return createAutoreleased<RemoveSelf>(cleanup); }
void RemoveSelf::update(float) {
  if (!target_) return;
  // The parent may hold the last reference to the node, so this one keeps it alive until the
  // removal has finished.
  RefPtr<Node> keep(target_);
  target_->removeFromParentAndCleanup(cleanup_);
}

Place* Place::create(Vec2 pos) { return createAutoreleased<Place>(pos); }
void Place::update(float) {
  if (target_) target_->setPosition(pos_);
}

ZOrderTo* ZOrderTo::create(int z) { return createAutoreleased<ZOrderTo>(z); }
void ZOrderTo::update(float) {
  if (target_) target_->setLocalZOrder(z_);
}

CallFunc* CallFunc::create(std::function<void()> fn) { return createAutoreleased<CallFunc>(std::move(fn)); }
void CallFunc::update(float) {
  // Calling an empty std::function would throw, so the action then does nothing and still counts
  // as done.
  if (!fn_) return;
  RefPtr<Node> keep(target_);
  RefPtr<CallFunc> self(this);
  auto fn = fn_;  // the call may drop the last reference to this action
  fn();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) { return createAutoreleased<CallFuncN>(std::move(fn)); }
void CallFuncN::update(float) {
  if (!fn_) return;
  RefPtr<Node> keep(target_);
  RefPtr<CallFuncN> self(this);
  auto fn = fn_;
  fn(target_);
}

}  // namespace engine
