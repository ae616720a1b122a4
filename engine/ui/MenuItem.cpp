/*
 * Holds the state of a menu button (enabled, selected, callback) and two richer kinds built on it.
 * The menu calls selected() and unselected() as the finger comes and goes, then activate() on the
 * lift. The sprite kind turns each state change into a choice of which image is visible, so its
 * overrides update the flag first and the images second. The toggle kind swaps one child for the
 * next on activation and passes the selected and enabled states on to its sub-items.
 */
#include "engine/ui/MenuItem.h"

#include <nlohmann/json.hpp>

#include <cstdarg>

namespace engine {

// ---- MenuItem

MenuItem* MenuItem::create() { return createAutoreleased<MenuItem>(); }

MenuItem* MenuItem::create(Callback callback) {
  auto* item = new MenuItem();
  if (!item->initWithCallback(std::move(callback))) {
    // Not yet handed to the autorelease pool, so it is deleted directly.
    delete item;
    return nullptr;
  }
  item->autorelease();
  return item;
}

bool MenuItem::initWithCallback(Callback callback) {
  if (!Node::init()) return false;
  setAnchorPoint({0.5f, 0.5f});
  setCascadeColorEnabled(true);
  setCascadeOpacityEnabled(true);
  callback_ = std::move(callback);
  enabled_ = true;
  selected_ = false;
  return true;
}

// Does nothing when disabled or without a callback.
void MenuItem::activate() {
  if (!enabled_ || !callback_) return;
  // The callback may remove the item (a close button): keep it alive until it returns.
  RefPtr<MenuItem> keep(this);
  // Runs a copy, because the callback may call setCallback on this item and so replace the
  // function object while it is running.
  Callback callback = callback_;
  callback(this);
}

void MenuItem::selected() { selected_ = true; }
void MenuItem::unselected() { selected_ = false; }
void MenuItem::setEnabled(bool on) { enabled_ = on; }

void MenuItem::dumpFields(nlohmann::ordered_json& out) const {
  out["selected"] = selected_;
  out["enabled"] = enabled_;
}

// ---- MenuItemSprite

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Callback callback) {
  return create(normal, selected, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
  auto* item = new MenuItemSprite();
  if (!item->initWithImages(normal, selected, disabled, std::move(callback))) {
    delete item;
    return nullptr;
  }
  item->autorelease();
  return item;
}

bool MenuItemSprite::initWithImages(Node* normal, Node* selected, Node* disabled, Callback callback) {
  if (!MenuItem::initWithCallback(std::move(callback))) return false;
  // The normal image goes first: it sets the item's size and is the fallback for the other two.
  setNormalImage(normal);
  setSelectedImage(selected);
  setDisabledImage(disabled);
  return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image, int z) {
  // Setting the image a slot already holds must stop here, or the removal below would take that
  // same image out of the tree.
  if (slot == image) return;
  if (image) {
    if (image->getParent() && image->getParent() != this) image->removeFromParentAndCleanup(false);
    if (!image->getParent()) addChild(image, z);
    image->setAnchorPoint({0, 0});
  }
  // The old image leaves the tree here; a null `image` therefore just empties the slot.
  if (slot) removeChild(slot, true);
  slot = image;
}

void MenuItemSprite::setNormalImage(Node* image) {
  replaceImage(normal_, image, 0);
  // Only the normal image sets the size, and so the touch area; clearing it leaves the last size
  // in place.
  if (normal_) setContentSize(normal_->getContentSize());
  updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
  replaceImage(selectedImage_, image, 0);
  updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image) {
  replaceImage(disabled_, image, 0);
  updateImagesVisibility();
}

// Disabled beats selected: a disabled item with no disabled image shows the normal one even while
// selected. Must run after every change of a flag or a slot, since nothing else sets the images'
// visibility.
void MenuItemSprite::updateImagesVisibility() {
  Node* shown = normal_;
  if (!enabled_ && disabled_) shown = disabled_;
  else if (enabled_ && selected_ && selectedImage_) shown = selectedImage_;
  for (Node* image : {normal_, selectedImage_, disabled_})
    if (image) image->setVisible(image == shown);
}

void MenuItemSprite::selected() {
  MenuItem::selected();
  updateImagesVisibility();
}

void MenuItemSprite::unselected() {
  MenuItem::unselected();
  updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool on) {
  MenuItem::setEnabled(on);
  updateImagesVisibility();
}

// ---- MenuItemToggle

MenuItemToggle* MenuItemToggle::create(MenuItem* item) {
  return createWithCallback(nullptr, std::vector<MenuItem*>{item});
}

MenuItemToggle* MenuItemToggle::createWithCallback(Callback callback, const std::vector<MenuItem*>& items) {
  auto* toggle = new MenuItemToggle();
  if (!toggle->initWithItems(std::move(callback), items)) {
    delete toggle;
    return nullptr;
  }
  toggle->autorelease();
  return toggle;
}

// The list must end with a null MenuItem*; the items are gathered into a vector for the other
// overload.
MenuItemToggle* MenuItemToggle::createWithCallback(Callback callback, MenuItem* item, ...) {
  std::vector<MenuItem*> items;
  va_list args;
  va_start(args, item);
  for (MenuItem* i = item; i; i = va_arg(args, MenuItem*)) items.push_back(i);
  va_end(args);
  return createWithCallback(std::move(callback), items);
}

bool MenuItemToggle::initWithItems(Callback callback, const std::vector<MenuItem*>& items) {
  if (!MenuItem::initWithCallback(std::move(callback))) return false;
  // The first item added is shown at once. With an empty list the toggle has no child, and
  // getSelectedItem gives null.
  for (MenuItem* item : items) addSubItem(item);
  setSelectedIndex(0);
  return true;
}

MenuItemToggle::~MenuItemToggle() {
  // Balances the retain in addSubItem; the tree's own hold on the shown item is separate.
  for (MenuItem* item : subItems_) item->release();
}

void MenuItemToggle::addSubItem(MenuItem* item) {
  if (!item) return;
  // Sub-items that are not shown have no place in the tree, so this reference is what keeps them
  // alive.
  item->retain();
  subItems_.push_back(item);
  if (subItems_.size() == 1) setSelectedIndex(0);
}

MenuItem* MenuItemToggle::getSelectedItem() const {
  return selectedIndex_ < subItems_.size() ? subItems_[selectedIndex_] : nullptr;
}

void MenuItemToggle::setSelectedIndex(unsigned index) {
  if (index >= subItems_.size()) return;
  MenuItem* next = subItems_[index];
  if (shown_ != next) {
    // Safe to detach without losing the item: subItems_ still holds a reference to it.
    if (shown_) removeChild(shown_, false);
    shown_ = next;
    // A node has one parent, so an item still attached elsewhere is detached before it is added
    // here.
    if (next->getParent()) next->removeFromParentAndCleanup(false);
    addChild(next, 0);
  }
  selectedIndex_ = index;
  const Size s = next->getContentSize();
  setContentSize(s);
  // Items are anchored at their centre, so half the size fills the toggle exactly: an 80 by 40
  // sub-item goes to 40, 20.
  next->setPosition(s.width / 2, s.height / 2);
}

// Moves the index on and wraps at the end: with three sub-items, index 2 goes to (2 + 1) % 3 = 0.
// This happens even when there is no callback; a disabled toggle does neither.
void MenuItemToggle::activate() {
  if (enabled_ && !subItems_.empty())
    setSelectedIndex(static_cast<unsigned>((selectedIndex_ + 1) % subItems_.size()));
  MenuItem::activate();
}

void MenuItemToggle::selected() {
  MenuItem::selected();
  if (MenuItem* item = getSelectedItem()) item->selected();
}

// Menu unselects before it activates, so this reaches the sub-item that was pressed and not the
// one activate() shows next.
void MenuItemToggle::unselected() {
  MenuItem::unselected();
  if (MenuItem* item = getSelectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool on) {
  MenuItem::setEnabled(on);
  // Hidden sub-items are set too, so the state still fits when the index moves to them.
  for (MenuItem* item : subItems_) item->setEnabled(on);
}

void MenuItemToggle::dumpFields(nlohmann::ordered_json& out) const {
  MenuItem::dumpFields(out);
  out["index"] = selectedIndex_;
}

}  // namespace engine
