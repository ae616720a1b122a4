/*
 * Follows one touch from press to release and activates the item under it unless the finger has
 * wandered. onTouchBegan decides whether the touch is taken at all; the later handlers change the
 * selection only in the TrackingTouch state, and both the end and the cancel return to Waiting.
 */
#include "ui/MineMenu.h"

#include <cmath>

using namespace engine;

CMineMenu* CMineMenu::create(MenuItem* item, ...) {
  va_list args;
  va_start(args, item);
  CMineMenu* menu = createWithItems(item, args);
  va_end(args);
  return menu;
}

CMineMenu* CMineMenu::createWithItems(MenuItem* first, va_list rest) {
  return createWithArray(itemsFromList(first, rest));
}

CMineMenu* CMineMenu::createWithArray(const std::vector<MenuItem*>& items) {
  auto* menu = new CMineMenu();
  if (!menu->initWithArray(items)) {
    // The menu is not yet in the autorelease pool here, so a failed one is deleted directly.
    delete menu;
    return nullptr;
  }
  menu->autorelease();
  return menu;
}

bool CMineMenu::initWithArray(const std::vector<MenuItem*>& items) {
  if (!Menu::initWithArray(items)) return false;
  setSwallowTouches(false);
  return true;
}

void CMineMenu::setTouchlimit(Node* node) {
  touchLimit_ = node;
  hasTouchLimit_ = node != nullptr;
}

bool CMineMenu::isInTouchLimit(Touch* touch) const {
  if (!hasTouchLimit_ || !touchLimit_) return false;
  const Vec2 local = touchLimit_->convertToNodeSpace(touch->getLocation());
  const Size s = touchLimit_->getBoundingBox().size;
  return !Rect(0, 0, s.width, s.height).containsPoint(local);
}

bool CMineMenu::onTouchBegan(Touch* touch, Event*) {
  moved_ = false;
  beganPoint_ = touch->getLocation();
  if (!canTrackTouch()) return false;
  if (isInTouchLimit(touch)) return false;
  MenuItem* item = getItemForTouch(touch);
  if (!item) return false;
  state_ = State::TrackingTouch;
  selectItem(item);
  return true;
}

void CMineMenu::onTouchMoved(Touch* touch, Event*) {
  const Vec2 p = touch->getLocation();
  // From a start at x 100, moving to 115 is still a tap and 116 is not. Coming back to 100 doesn't
  // help, since moved_ stays set for the rest of the touch.
  if (std::fabs(p.x - beganPoint_.x) > kTapSlop || std::fabs(p.y - beganPoint_.y) > kTapSlop) moved_ = true;
  if (state_ != State::TrackingTouch) return;
  selectItem(getItemForTouch(touch));
}

void CMineMenu::onTouchEnded(Touch*, Event*) {
  // The activated item's callback may remove this menu, so the reference keeps it alive until the
  // handler returns.
  RefPtr<CMineMenu> keep(this);
  if (state_ != State::TrackingTouch) return;
  state_ = State::Waiting;
  RefPtr<MenuItem> item = unselectItem();
  if (!item) return;
  if (moved_) {
    moved_ = false;
    return;
  }
  // An item taken out of the menu while the finger was on it no longer answers.
  if (item->getParent() == this) item->activate();
}

void CMineMenu::onTouchCancelled(Touch*, Event*) {
  if (state_ != State::TrackingTouch) return;
  RefPtr<CMineMenu> keep(this);
  state_ = State::Waiting;
  unselectItem();
}
