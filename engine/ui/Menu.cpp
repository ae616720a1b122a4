/*
 * Tracks one touch at a time over a set of items and activates the item under the finger when it
 * lifts. A touch that begins on an item moves the state from Waiting to TrackingTouch; each move
 * runs the hit test again and shifts the selection, and the end, a cancel, leaving the stage or a
 * pause brings the state back to Waiting. The selected item is held by a counted reference, so it
 * outlives its removal from the menu during a touch. The layout functions only set positions and
 * must be called again after items or their sizes change.
 */
#include "engine/ui/Menu.h"

#include <algorithm>

#include "engine/core/Director.h"

namespace engine {

Menu* Menu::create() { return createWithArray({}); }

// The list must end with a null MenuItem*, as the loop that reads it stops on nothing else. A null
// first item gives an empty menu and no further argument is read.
Menu* Menu::create(MenuItem* item, ...) {
  va_list args;
  va_start(args, item);
  Menu* menu = createWithItems(item, args);
  va_end(args);
  return menu;
}

std::vector<MenuItem*> Menu::itemsFromList(MenuItem* first, va_list rest) {
  std::vector<MenuItem*> items;
  for (MenuItem* i = first; i; i = va_arg(rest, MenuItem*)) items.push_back(i);
  return items;
}

// Reading moves `rest` on, so the caller may only end it afterwards, not read it again.
Menu* Menu::createWithItems(MenuItem* first, va_list rest) { return createWithArray(itemsFromList(first, rest)); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
  auto* menu = new Menu();
  if (!menu->initWithArray(items)) {
    delete menu;
    return nullptr;
  }
  menu->autorelease();
  return menu;
}

Menu* Menu::createWithItem(MenuItem* item) { return createWithArray({item}); }

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
  if (!Layer::init()) return false;
  enabled_ = true;
  const Size win = Director::getInstance()->getWinSize();
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(win);
  // With the anchor ignored, this places the menu's own origin: in a 960 by 640 window it is at
  // 480, 320, and items are positioned relative to that point.
  setPosition(win.width / 2, win.height / 2);
  int z = 0;
  // Later items get higher z-orders, so where two overlap the later one is in front and wins the
  // hit test.
  for (MenuItem* item : items) addChild(item, z++);
  state_ = State::Waiting;
  selectedItem_.reset();
  setCascadeColorEnabled(true);
  setCascadeOpacityEnabled(true);

  listenForTouches(true);
  return true;
}

// ---- Tracking

bool Menu::canTrackTouch() const {
  return state_ == State::Waiting && enabled_ && isVisibleWithAncestors();
}

// Walks the draw order backwards, so the front-most match is found first. The point is taken into
// each item's own space, which lets a scaled or moved item be tested against its plain content
// size.
MenuItem* Menu::getItemForTouch(Touch* touch) const {
  const Vec2 location = touch->getLocation();
  const auto& sorted = getSortedChildren();
  for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
    auto* item = dynamic_cast<MenuItem*>(*it);
    if (!item || !item->isVisible() || !item->isEnabled()) continue;
    const Vec2 local = item->convertToNodeSpace(location);
    const Size s = item->getContentSize();
    if (Rect(0, 0, s.width, s.height).containsPoint(local)) return item;
  }
  return nullptr;
}

void Menu::selectItem(MenuItem* item) {
  // Moves within one item end here, so selected() is not repeated for every move.
  if (selectedItem_.get() == item) return;
  if (selectedItem_) selectedItem_->unselected();
  selectedItem_ = item;
  if (item) item->selected();
}

// The member is emptied before unselected() runs, so an override of it already finds no selection
// in the menu.
RefPtr<MenuItem> Menu::unselectItem() {
  RefPtr<MenuItem> item = std::move(selectedItem_);
  selectedItem_.reset();
  if (item) item->unselected();
  return item;
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
  if (!canTrackTouch()) return false;
  MenuItem* item = getItemForTouch(touch);
  if (!item) return false;
  state_ = State::TrackingTouch;
  selectItem(item);
  return true;
}

// Sliding off every item selects null but tracking goes on, so sliding back onto an item selects
// it again.
void Menu::onTouchMoved(Touch* touch, Event*) {
  if (state_ != State::TrackingTouch) return;
  selectItem(getItemForTouch(touch));
}

void Menu::onTouchEnded(Touch*, Event*) {
  if (state_ != State::TrackingTouch) return;
  // The item's callback may remove this menu; the reference keeps it alive to the end of the
  // function. The state is Waiting before the callback runs, so the callback finds a menu ready
  // for a new touch.
  RefPtr<Menu> keep(this);
  state_ = State::Waiting;
  RefPtr<MenuItem> item = unselectItem();
  // An item taken out of the menu while the finger was on it no longer answers.
  if (item && item->getParent() == this) item->activate();
}

void Menu::onTouchCancelled(Touch*, Event*) {
  if (state_ != State::TrackingTouch) return;
  RefPtr<Menu> keep(this);
  state_ = State::Waiting;
  unselectItem();
}

void Menu::onExit() {
  // The touch being tracked will not be heard of again once the menu is off stage.
  if (state_ == State::TrackingTouch) {
    // Left in TrackingTouch, canTrackTouch would refuse every later touch.
    state_ = State::Waiting;
    unselectItem();
  }
  Layer::onExit();
}

void Menu::pause() {
  // A paused menu hears no end of the touch it tracks.
  if (state_ == State::TrackingTouch) {
    state_ = State::Waiting;
    unselectItem();
  }
  Layer::pause();
}

// A selected item is dropped before it leaves, so lifting the finger does not activate it.
// Tracking continues, and the finger may still slide onto another item.
void Menu::removeChild(Node* child, bool cleanup) {
  if (child && selectedItem_.get() == child) {
    selectedItem_->unselected();
    selectedItem_.reset();
  }
  Layer::removeChild(child, cleanup);
}

// ---- Layout

void Menu::alignItemsVertically(float padding) {
  // Starts at minus one padding because the loop adds one per child, and n children have n - 1
  // gaps. Three items 40 high with padding 5 give 130, so the centres land at 45, 0 and -45, first
  // item on top.
  float height = -padding;
  for (Node* child : children_) height += child->getContentSize().height * child->getScaleY() + padding;
  float y = height / 2;
  for (Node* child : children_) {
    const float h = child->getContentSize().height * child->getScaleY();
    child->setPosition(0, y - h / 2);
    y -= h + padding;
  }
}

void Menu::alignItemsHorizontally(float padding) {
  // Same sum as for the column, from left to right: two items 100 wide with padding 10 give 210,
  // and their centres land at -55 and 55.
  float width = -padding;
  for (Node* child : children_) width += child->getContentSize().width * child->getScaleX() + padding;
  float x = -width / 2;
  for (Node* child : children_) {
    const float w = child->getContentSize().width * child->getScaleX();
    child->setPosition(x + w / 2, 0);
    x += w + padding;
  }
}

}  // namespace engine
