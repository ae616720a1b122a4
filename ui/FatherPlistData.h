#pragma once
// CFatherPlistData: the base of the per-screen layout-data objects.
//
// A lobby or online screen keeps its layout in a property list of its own, sectioned by kind:
// "base_pic" (background pictures), "base_bt" (buttons), "sprite", "ctrl_bt" (control buttons),
// "label", "label_fnt" (bitmap labels), "animation" and "text" (the screen's texts). A subclass
// is a process-wide object (its own Instance, made on first use, never freed) whose
// construction calls initPlist once with its list. Every Get builds a fresh node from the held
// data through the element factory (CSpriteFromPlist), returned with its z-order and not added.
//
// A section the list lacks is empty: AddPicToUI adds nothing and the Get operations give the
// factory's empty nodes.
#include <string>

#include "engine/core/Node.h"
#include "engine/data/Value.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/MenuItem.h"
#include "ui/ControlButton.h"
#include "ui/MineMenu.h"

class CFatherPlistData {
 public:
  CFatherPlistData() = default;
  virtual ~CFatherPlistData() = default;
  CFatherPlistData(const CFatherPlistData&) = delete;
  CFatherPlistData& operator=(const CFatherPlistData&) = delete;

  // Loads the list (an unreadable one is empty, with a log line) and finds its eight sections.
  void initPlist(const std::string& path);

  // Adds every "base_pic" entry to `parent` as a sprite at the entry's "order" as z-order.
  void AddPicToUI(engine::Node* parent) const;
  // The "text" section's value for `key`; "" when absent.
  void GetText(const std::string& key, std::string& out) const;

  engine::Sprite* GetSpriteOfAnimate(const std::string& name) const;
  engine::Sprite* GetSprite(const std::string& name) const;
  // A one-button CMineMenu with tag 1500.
  CMineMenu* GetButton(const std::string& name, engine::MenuItem::Callback click) const;
  // A CControlButton without callback: register CCommonLayer::ControlButtonCallback with the
  // screen through Setcallback before adding it.
  CControlButton* GetCtrlButton(const std::string& name) const;
  engine::Label* GetLabelFromPlist(const std::string& name) const;
  engine::Label* GetFntLabelFromPlist(const std::string& name) const;

  // The whole list, for subclasses that read keys of their own.
  const engine::Value& GetLayout() const { return layout_; }

 private:
  // A section, or an empty dictionary when the list lacks it.
  const engine::Value& Section(const engine::Value* section) const { return section ? *section : empty_; }

  engine::Value layout_ = engine::Value::dict();
  engine::Value empty_ = engine::Value::dict();
  // Sections inside layout_ (null when absent); layout_ never changes after initPlist.
  const engine::Value* basePic_ = nullptr;
  const engine::Value* baseBt_ = nullptr;
  const engine::Value* sprite_ = nullptr;
  const engine::Value* ctrlBt_ = nullptr;
  const engine::Value* label_ = nullptr;
  const engine::Value* labelFnt_ = nullptr;
  const engine::Value* animation_ = nullptr;
  const engine::Value* text_ = nullptr;
};
