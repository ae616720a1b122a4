#pragma once
// The base of every screen and popup of the game, and its widget factory.
//
// A screen caches the visible rectangle (InitFunc), against which ratio positions become scene
// points; holds one shared menu for its buttons; and reports every click of the widgets it
// builds to one callback of its owner, the scene's root layer, which switches on the clicked
// node's tag. The owner may close and destroy the screen inside that callback: the dispatch
// touches nothing of the screen once it has handed the click on.
//
// Positions follow a position flag ("coor tag"): 0 means a ratio of the visible rectangle from
// its top-left corner, anything else scene coordinates (or coordinates inside the given parent).
// Images are sprite-frame names; a name that no loaded sheet holds gives an empty sprite and a
// log line, so a screen with a stale layout still opens. Every factory operation returns the
// node it made; "Add" operations add it to the layer (or the given parent), "Get" ones return it
// only.
//
// Sections: 1. label records; 2. the screen base; 3. properties; 4. click entries;
// 5. sprites and labels; 6. buttons; 7. switch and control buttons; 8. grey background;
// 9. popups.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/ControlSwitch.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

class CControlButton;

// ---------------------------------------------------------------------------------------------
// 1. Label records

// A label drawn in a TTF font.
struct _TTFConfigStr {
  std::string text;
  std::string fontFile;  // such as "fonts/tengxiangjialidayuanjian.ttf"
  int fontSize = 0;
  engine::Vec2 position;  // read by coorTag
  engine::Color3B color{0, 0, 0};
  engine::Color4B outlineColor{0, 0, 0, 0};
  engine::Color4B secondColor{0, 0, 0, 0};  // carried along; nothing draws it
  int outlineWidth = 0;
  bool shadow = false;  // a black shadow offset by (2, -2)
  int coorTag = 0;      // 0 ratio from the top-left, else absolute
};

// The same, laid out in a box.
struct _TTFConfigWithSizeStr : _TTFConfigStr {
  engine::Size boxSize;
  engine::TextHAlignment hAlign = engine::TextHAlignment::LEFT;
  engine::TextVAlignment vAlign = engine::TextVAlignment::TOP;
};

// ---------------------------------------------------------------------------------------------
// 2. The screen base

class CCommonLayer : public engine::Layer {
 public:
  // What the owner hears: the clicked node (a menu item, toggle, switch or control button).
  using OwnerCallback = std::function<void(engine::Node*)>;

  CCommonLayer();
  ~CCommonLayer() override;

  // Caches the visible rectangle and makes the shared menu (at (0, 0), z 2) through
  // setMenuButton. Call before building ratio-placed widgets or shared-menu buttons.
  void InitFunc();

  // Registers the owner and its member callback; a later call replaces both.
  template <class T>
  void setCallbackFunc(T* owner, void (T::*callback)(engine::Node*)) {
    setCallbackFunc(owner, owner && callback ? OwnerCallback([owner, callback](engine::Node* n) { (owner->*callback)(n); })
                                             : OwnerCallback());
  }
  void setCallbackFunc(engine::Ref* owner, OwnerCallback callback);
  engine::Ref* getCallbackOwner() const { return owner_; }

  // Flag 0: PsRatioToScene against the cached rectangle; any other flag: p unchanged.
  engine::Vec2 PointFromCoorTag(engine::Vec2 p, int coorTag) const;

  engine::Size getVisibleSize() const { return visibleSize_; }
  engine::Vec2 getVisibleOrigin() const { return visibleOrigin_; }

  // -------------------------------------------------------------------------------------------
  // 3. Properties (a subclass may keep the menu in storage of its own by overriding the pair;
  //    the base reaches the shared menu only through them)

  virtual engine::Menu* getMenuButton() const { return menuButton_.get(); }
  virtual void setMenuButton(engine::Menu* menu);
  virtual CControlButton* getSpecControlButton() const;
  virtual void setSpecControlButton(CControlButton* button);
  virtual engine::LayerColor* getLabelColor() const { return labelColor_.get(); }
  virtual void setLabelColor(engine::LayerColor* layer);

  // -------------------------------------------------------------------------------------------
  // 4. Click entries: each hands the sender to the owner callback (nothing without an owner)

  void buttonCallback(engine::Ref* sender);
  void ToggleButtonCallback(engine::Ref* sender);
  void valueChanged(engine::Ref* sender, engine::ControlEvent event);
  void touchUpInsideAction(engine::Ref* sender, engine::ControlEvent event);
  // Registered so that every control event has a target; they do nothing.
  void touchDownAction(engine::Ref* sender, engine::ControlEvent event) {}
  void touchDragInsideAction(engine::Ref* sender, engine::ControlEvent event) {}
  void touchDragOutsideAction(engine::Ref* sender, engine::ControlEvent event) {}
  void touchDragEnterAction(engine::Ref* sender, engine::ControlEvent event) {}
  void touchDragExitAction(engine::Ref* sender, engine::ControlEvent event) {}
  void touchUpOutsideAction(engine::Ref* sender, engine::ControlEvent event) {}
  void touchCancelAction(engine::Ref* sender, engine::ControlEvent event) {}
  // The callback CControlButton calls with the screen that built it as its user object.
  static void ControlButtonCallback(engine::Ref* layer, engine::Node* clicked);

  // A click function for buttons made elsewhere (the property-list factory): it reaches
  // buttonCallback while this layer lives and does nothing after.
  engine::MenuItem::Callback ClickToOwner();

  // -------------------------------------------------------------------------------------------
  // 5. Sprites and labels

  engine::Sprite* AddSprite(const std::string& frame, engine::Vec2 point, int z, int coorTag);
  engine::Sprite* AddSpriteToNode(engine::Node* parent, const std::string& frame, engine::Vec2 point, int z,
                                  int coorTag);
  // Stretched to `size`; position, tag, size and z set in that order.
  engine::Scale9Sprite* AddScale9Sprite(const std::string& frame, engine::Vec2 point, engine::Size size, int z,
                                        int tag, int coorTag);
  engine::Scale9Sprite* AddScale9SpriteToNode(engine::Node* parent, const std::string& frame, engine::Vec2 point,
                                              engine::Size size, int z, int tag, int coorTag);

  // System-font labels (an empty or unknown font name is the system font).
  engine::Label* AddLabel(const std::string& text, const std::string& font, engine::Vec2 point, int fontSize, int z,
                          int coorTag);
  engine::Label* AddLabelToNode(engine::Node* parent, const std::string& text, const std::string& font,
                                engine::Vec2 point, int fontSize, int z, int coorTag);
  engine::Label* AddLabel(const std::string& text, const std::string& font, engine::Vec2 point,
                          engine::Color3B color, int fontSize, int z, int coorTag);
  // Boxed, left aligned.
  engine::Label* AddLabel(const std::string& text, const std::string& font, engine::Vec2 point, engine::Size box,
                          engine::Color3B color, int fontSize, int z, int coorTag);
  engine::Label* AddLabel(const std::string& text, const std::string& font, engine::Vec2 point, engine::Size box,
                          engine::Color3B color, int fontSize, int z, engine::TextHAlignment hAlign, int coorTag);
  engine::Label* AddLabelWithAlign(const std::string& text, const std::string& font, engine::Vec2 point,
                                   engine::Size box, engine::Color3B color, int fontSize, int z,
                                   engine::TextHAlignment hAlign, engine::TextVAlignment vAlign, int coorTag);

  // Bitmap-font labels: left aligned, no line width limit. An unreadable font gives an empty
  // system-font label.
  engine::Label* AddLabelFnt(const std::string& text, const std::string& fntFile, engine::Vec2 point, int z,
                             int coorTag);
  engine::Label* AddLabelFntToNode(engine::Node* parent, const std::string& text, const std::string& fntFile,
                                   engine::Vec2 point, int z, int coorTag);

  // TTF labels: positioned by the record's flag, coloured, always outlined, shadowed on request.
  // An unreadable font file falls back to the system font.
  engine::Label* GetLabelTTF(const _TTFConfigStr& cfg);
  engine::Label* AddLabelTTF(const _TTFConfigStr& cfg, int z);
  engine::Label* AddLabelTTFToNode(engine::Node* parent, const _TTFConfigStr& cfg, int z);
  engine::Label* GetLabelWithSizeTTF(const _TTFConfigWithSizeStr& cfg);
  engine::Label* AddLabelWithSizeTTF(const _TTFConfigWithSizeStr& cfg, int z);

  // -------------------------------------------------------------------------------------------
  // 6. Buttons (taps reach the owner through buttonCallback or ToggleButtonCallback)

  // A sprite item in the shared menu: normal image tag 1, selected image tag 2 (shrunk to 0.95
  // when both frames are the same, so a press shrinks the button), a white title at its centre.
  engine::MenuItemSprite* AddButton(const std::string& normal, const std::string& selected, engine::Vec2 point,
                                    const std::string& title, int fontSize, int tag, int coorTag);
  // AddButton with one frame for both images and a picture (z 3) at `picPoint` inside each.
  engine::MenuItemSprite* AddButtonWithPicture(const std::string& frame, engine::Vec2 point,
                                               const std::string& picFrame, engine::Vec2 picPoint, int tag,
                                               int coorTag);
  engine::MenuItemSprite* AddButtonWithScalePicture(const std::string& frame, engine::Vec2 point,
                                                    const std::string& picFrame, engine::Vec2 picPoint,
                                                    float picScale, int tag, int coorTag);
  // AddButton with one frame and the TTF label (z 3) on each image; callers use flag 1 in the
  // record, since the label is placed inside the image.
  engine::MenuItemSprite* AddButtonWithTTF(const std::string& frame, engine::Vec2 point, const _TTFConfigStr& cfg,
                                           int tag, int coorTag);
  // A sprite item in a menu of its own (at (0, 0), z 1 in `parent`); a same-frame selected image
  // shrinks to 0.9 and the title sits on each image.
  engine::MenuItemSprite* AddButtonToNode(engine::Node* parent, const std::string& normal,
                                          const std::string& selected, engine::Vec2 point, const std::string& title,
                                          int fontSize, int tag, int coorTag);
  // A two-state toggle in a menu of its own (z 1): white title on the first state, red on the
  // second, both stretched 1.777 across.
  engine::MenuItemToggle* AddToggleButton(const std::string& first, const std::string& second, engine::Vec2 point,
                                          const std::string& firstTitle, const std::string& secondTitle,
                                          int fontSize, int tag, int coorTag);

  // -------------------------------------------------------------------------------------------
  // 7. Switch and control buttons

  // The switch of "pic/switch-*.png" with size-25 titles, at a ratio point, z 2; null when an
  // image is missing.
  engine::ControlSwitch* AddSwitchButton(int tag, engine::Vec2 ratio, const std::string& onTitle,
                                         const std::string& offTitle);
  // A CControlButton at an absolute point calling ControlButtonCallback with this layer.
  CControlButton* AddSpecCtrlBt(const std::string& image, const std::string& title, engine::Vec2 point,
                                int fontSize, engine::Color3B normalColor, engine::Color3B selectColor, int tag,
                                int z);
  // The engine's control button on nine-slice backgrounds, at a ratio point, returned only.
  // Refreshes the cached rectangle first, so it works on screens that skipped InitFunc.
  engine::ControlButton* AddCtrlBt(const std::string& normal, float normalScale, const std::string& selected,
                                   float selectScale, const std::string& title, engine::Vec2 ratio, int fontSize,
                                   int tag, int z);
  // AddCtrlBt with the entry `name` of "plist/nor_ctrl_button.plist".
  engine::ControlButton* GetCtrlBt(const std::string& name);

  // -------------------------------------------------------------------------------------------
  // 8. Grey background

  // A black layer twice the visible size behind every other child (z -1), fading to 150 over
  // 0.5 s; stored as LabelColor.
  engine::LayerColor* AddGrayBg();
  // Fades LabelColor back to 0 over 0.5 s; the layer stays.
  void DeleteGrayBg();

  // -------------------------------------------------------------------------------------------
  // 9. Popups

  // A one-touch listener that accepts and swallows every touch that begins, so nothing under
  // the popup is touched while it is on stage (its own widgets, drawn above it, still are).
  void SwallowAllTouches();
  // Claims every touch that begins without swallowing it: the widgets under the layer still get
  // theirs, but nothing behind it sees the touch as unclaimed (a sub-screen over the hub).
  void ClaimAllTouches();
  // Anchors the layer at its centre and places it at the centre of the visible rectangle, so an
  // opening or closing scale grows and shrinks it about the middle of the screen; at scale 1 its
  // points are still scene points.
  void CentreOnScreen();
  // The popups' opening: from half size to 1.1 in 0.2 s, then back to 1 in 0.1 s.
  void PopOpen();
  // The popups' closing: to nothing in 0.2 s, then the layer removes itself.
  void ShrinkAway();

 protected:
  engine::Size visibleSize_;
  engine::Vec2 visibleOrigin_;

 private:
  // Hands `sender` to the owner. The owner may destroy this layer inside the call.
  void Dispatch(engine::Ref* sender);
  // The images, title and item of AddButton and AddButtonToNode.
  engine::MenuItemSprite* MakeSpriteItem(const std::string& normal, const std::string& selected,
                                         float sameFrameScale, engine::Vec2 point, int tag, int coorTag);

  engine::Ref* owner_ = nullptr;  // not owned: the scene root outlives its screens
  OwnerCallback callback_;
  engine::RefPtr<engine::Menu> menuButton_;
  engine::RefPtr<engine::Ref> specControlButton_;  // a CControlButton
  engine::RefPtr<engine::LayerColor> labelColor_;
  // Cleared when the layer goes, so closures it handed out know.
  std::shared_ptr<CCommonLayer*> alive_;
};

// Helpers the factories share.
namespace ui_detail {
// A sprite of the frame, or an empty sprite (and a log line naming `who`) when no sheet has it.
engine::Sprite* FrameSprite(const std::string& frame, const char* who);
// A nine-slice sprite of the frame, or an empty one (and a log line).
engine::Scale9Sprite* FrameScale9(const std::string& frame, const char* who);
// A system-font label; never null.
engine::Label* SystemLabel(const std::string& text, const std::string& font, int fontSize);
// A bitmap-font label, or an empty system-font label when the font cannot be read.
engine::Label* FntLabel(const std::string& fntFile, const std::string& text);
// Anchors each image of a sprite item at its centre and places it at half its own size, so a
// scaled image grows or shrinks about its centre.
void CentreItemImages(engine::MenuItemSprite* item);
}  // namespace ui_detail
