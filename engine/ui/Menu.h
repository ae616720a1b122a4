#pragma once
// A menu: a full-screen layer holding menu items, with one touch listener for all of them.
//
// A touch that begins on an enabled, visible item is claimed (and, by default, swallowed); the
// item under the finger is shown selected as the finger moves, and the item under the finger
// when it lifts is activated. A touch that begins elsewhere is left to the layers behind.
//
// Subclasses can change the rules (a menu inside a scrolling list that lets the touch through,
// cancels on a long drag and only answers inside the list): the four touch handlers are
// virtual, and the tracking state, the item search and the selected item are theirs to use.
#include <cstdarg>
#include <vector>

#include "engine/ui/MenuItem.h"
#include "engine/ui/TouchLayer.h"

namespace engine {

class Menu : public TouchLayer {
 public:
  enum class State { Waiting, TrackingTouch };

  static Menu* create();
  // Items ended by a null item.
  static Menu* create(MenuItem* item, ...);
  static Menu* createWithItems(MenuItem* first, va_list rest);
  // The items of a null-ended list (for the create functions of subclasses).
  static std::vector<MenuItem*> itemsFromList(MenuItem* first, va_list rest);
  static Menu* createWithArray(const std::vector<MenuItem*>& items);
  static Menu* createWithItem(MenuItem* item);
  bool init() override { return initWithArray({}); }
  // Covers the window, centred (the anchor does not count for the position); items get
  // z-orders 0, 1, 2, ... in the given order; colour and opacity cascade; a swallowing listener.
  virtual bool initWithArray(const std::vector<MenuItem*>& items);

  virtual void setEnabled(bool on) { enabled_ = on; }
  bool isEnabled() const { return enabled_; }

  // Lays the items out in a column (or row) centred on the menu's origin, `padding` apart.
  void alignItemsVertically(float padding = 5);
  void alignItemsHorizontally(float padding = 5);

  State getState() const { return state_; }
  MenuItem* getSelectedItem() const { return selectedItem_.get(); }

  void onExit() override;
  void pause() override;
  void removeChild(Node* child, bool cleanup = true) override;

 protected:
  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchMoved(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;
  void onTouchCancelled(Touch* touch, Event* event) override;

  // The front-most enabled, visible item under the touch, or null.
  virtual MenuItem* getItemForTouch(Touch* touch) const;
  // True when the menu may start tracking: waiting, enabled, and shown with all its ancestors.
  bool canTrackTouch() const;
  // Makes `item` (may be null) the selected one, unselecting the previous one.
  void selectItem(MenuItem* item);
  // Unselects the selected item (if any) and forgets it; returns it, still alive.
  RefPtr<MenuItem> unselectItem();

  State state_ = State::Waiting;
  RefPtr<MenuItem> selectedItem_;
  bool enabled_ = true;
};

}  // namespace engine
