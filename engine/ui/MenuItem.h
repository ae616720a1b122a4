#pragma once
// Menu items: the things a Menu hit-tests, selects while a finger is on them and activates on
// release. An item is a node anchored at its centre; its images and titles are its children.
//
// Items cascade colour and opacity to their children, so fading a menu fades its buttons.
#include <functional>
#include <vector>

#include "engine/core/Node.h"

namespace engine {

class MenuItem : public Node {
 public:
  // Receives the activated item.
  using Callback = std::function<void(Ref*)>;

  static MenuItem* create();
  static MenuItem* create(Callback callback);
  bool init() override { return initWithCallback(nullptr); }
  bool initWithCallback(Callback callback);

  // Calls the callback with this item, when enabled.
  virtual void activate();
  // The finger came onto the item / left it (or lifted).
  virtual void selected();
  virtual void unselected();
  bool isSelected() const { return selected_; }

  virtual void setEnabled(bool on);
  bool isEnabled() const { return enabled_; }

  void setCallback(Callback callback) { callback_ = std::move(callback); }

  // The item's rectangle in its parent's space.
  Rect rect() const { return getBoundingBox(); }

  void dumpFields(nlohmann::ordered_json& out) const override;

 protected:
  Callback callback_;
  bool enabled_ = true;
  bool selected_ = false;
};

// An item drawn by up to three image nodes (usually sprites): normal, selected (shown while the
// finger is on it) and disabled. Missing selected or disabled images fall back to the normal one.
// The item takes the normal image's content size; images are anchored at their bottom-left.
class MenuItemSprite : public MenuItem {
 public:
  static MenuItemSprite* create(Node* normal, Node* selected, Callback callback = nullptr);
  static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback = nullptr);
  bool initWithImages(Node* normal, Node* selected, Node* disabled, Callback callback);

  void setNormalImage(Node* image);
  void setSelectedImage(Node* image);
  void setDisabledImage(Node* image);
  Node* getNormalImage() const { return normal_; }
  Node* getSelectedImage() const { return selectedImage_; }
  Node* getDisabledImage() const { return disabled_; }

  void selected() override;
  void unselected() override;
  void setEnabled(bool on) override;

 protected:
  // Shows exactly the image that fits the item's state.
  void updateImagesVisibility();
  // Swaps `slot` for `image` among the children.
  void replaceImage(Node*& slot, Node* image, int z);

  // Children of the item (the item holds them through the tree).
  Node* normal_ = nullptr;
  Node* selectedImage_ = nullptr;
  Node* disabled_ = nullptr;
};

// An item that cycles through sub-items on each activation: the selected index moves on first,
// then the callback runs, so the callback sees the new state. Only the current sub-item is a
// child; the toggle keeps the others alive.
class MenuItemToggle : public MenuItem {
 public:
  static MenuItemToggle* create(MenuItem* item);
  static MenuItemToggle* createWithCallback(Callback callback, const std::vector<MenuItem*>& items);
  // Items ended by a null item.
  static MenuItemToggle* createWithCallback(Callback callback, MenuItem* item, ...);
  bool initWithItems(Callback callback, const std::vector<MenuItem*>& items);
  ~MenuItemToggle() override;

  void addSubItem(MenuItem* item);
  const std::vector<MenuItem*>& getSubItems() const { return subItems_; }
  // Shows sub-item `index` (ignored when out of range).
  void setSelectedIndex(unsigned index);
  unsigned getSelectedIndex() const { return selectedIndex_; }
  MenuItem* getSelectedItem() const;

  void activate() override;
  void selected() override;
  void unselected() override;
  void setEnabled(bool on) override;

  void dumpFields(nlohmann::ordered_json& out) const override;

 private:
  std::vector<MenuItem*> subItems_;  // retained
  unsigned selectedIndex_ = 0;
  MenuItem* shown_ = nullptr;  // the current sub-item while it is our child
};

}  // namespace engine
