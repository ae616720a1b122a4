// The screen base: visible rectangle, properties, click dispatch. The widget factory is in
// CommonLayerWidgets.cpp.
#include "ui/CommonLayer.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/NodeText.h"
#include "ui/CommonCode.h"
#include "ui/ControlButton.h"

using namespace engine;

// The shared cell holds this layer's address; closures from ClickToOwner watch the cell instead of
// keeping a bare pointer to the layer.
CCommonLayer::CCommonLayer() : alive_(std::make_shared<CCommonLayer*>(this)) {}

// Emptied before the members go, so a closure that still manages to lock the cell finds null.
CCommonLayer::~CCommonLayer() { *alive_ = nullptr; }

void CCommonLayer::InitFunc() {
  Director* d = Director::getInstance();
  visibleSize_ = d->getVisibleSize();
  visibleOrigin_ = d->getVisibleOrigin();
  Menu* menu = Menu::create();
  menu->setPosition(0, 0);
  // Virtual, so a subclass with its own menu storage receives this menu; each call of InitFunc
  // adds another one.
  setMenuButton(menu);
  addChild(menu, 2);
}

void CCommonLayer::setCallbackFunc(Ref* owner, OwnerCallback callback) {
  owner_ = owner;
  callback_ = std::move(callback);
}

// With origin (0, 0) and size 800 x 480, the ratio (0.25, 0.25) gives (200, 360) under flag 0, as
// y is flipped.
Vec2 CCommonLayer::PointFromCoorTag(Vec2 p, int coorTag) const {
  return coorTag == 0 ? CCommonCode::PsRatioToScene(p, visibleOrigin_, visibleSize_) : p;
}

// ---- Properties

void CCommonLayer::setMenuButton(Menu* menu) {
  if (menuButton_.get() != menu) menuButton_ = menu;
}

CControlButton* CCommonLayer::getSpecControlButton() const {
  // The downcast holds because the setter, the one writer of this field here, takes only a
  // CControlButton.
  return static_cast<CControlButton*>(specControlButton_.get());
}

void CCommonLayer::setSpecControlButton(CControlButton* button) {
  if (specControlButton_.get() != button) specControlButton_ = button;
}

void CCommonLayer::setLabelColor(LayerColor* layer) {
  if (labelColor_.get() != layer) labelColor_ = layer;
}

// ---- Click entries

void CCommonLayer::Dispatch(Ref* sender) {
  // A sender that is not a Node becomes null and is still passed on, so owner callbacks must allow
  // for null.
  auto* node = dynamic_cast<Node*>(sender);
  if (!owner_ || !callback_) return;
  // A copy: the owner may destroy this layer, and with it callback_, while the call runs.
  OwnerCallback callback = callback_;
  // No member may be read after this call.
  callback(node);
}

void CCommonLayer::buttonCallback(Ref* sender) { Dispatch(sender); }
void CCommonLayer::ToggleButtonCallback(Ref* sender) { Dispatch(sender); }
void CCommonLayer::valueChanged(Ref* sender, ControlEvent) { Dispatch(sender); }
void CCommonLayer::touchUpInsideAction(Ref* sender, ControlEvent) { Dispatch(sender); }

// A null or foreign layer drops the click.
void CCommonLayer::ControlButtonCallback(Ref* layer, Node* clicked) {
  if (auto* screen = dynamic_cast<CCommonLayer*>(layer)) screen->Dispatch(clicked);
}

MenuItem::Callback CCommonLayer::ClickToOwner() {
  std::weak_ptr<CCommonLayer*> weak = alive_;
  return [weak](Ref* sender) {
    auto alive = weak.lock();
    // The lock keeps only the cell alive, not the layer, hence the second test.
    if (alive && *alive) (*alive)->buttonCallback(sender);
  };
}

// ---- Helpers shared by the factories

namespace ui_detail {

Sprite* FrameSprite(const std::string& frame, const char* who) {
  if (Sprite* s = Sprite::createWithSpriteFrameName(frame)) return s;
  log("%s - no sprite frame \"%s\"", who, frame.c_str());
  return Sprite::create();
}

Scale9Sprite* FrameScale9(const std::string& frame, const char* who) {
  if (Scale9Sprite* s = Scale9Sprite::createWithSpriteFrameName(frame)) return s;
  log("%s - no sprite frame \"%s\"", who, frame.c_str());
  return createAutoreleased<Scale9Sprite>();
}

Label* SystemLabel(const std::string& text, const std::string& font, int fontSize) {
  // The fallback keeps the text but not the requested font or size.
  if (Label* l = Label::createWithSystemFont(text, font, static_cast<float>(fontSize))) return l;
  Label* l = Label::create();
  l->setString(text);
  return l;
}

Label* FntLabel(const std::string& fntFile, const std::string& text) {
  if (Label* l = Label::createWithBMFont(fntFile, text, TextHAlignment::LEFT, 0, Vec2())) return l;
  log("bitmap font \"%s\" cannot be read", fntFile.c_str());
  // The requested text is dropped too, leaving an empty label.
  return SystemLabel("", "", 20);
}

void CentreItemImages(MenuItemSprite* item) {
  for (Node* image : {item->getNormalImage(), item->getSelectedImage()}) {
    if (!image) continue;
    image->setAnchorPoint({0.5f, 0.5f});
    // A 100 x 40 image lands at (50, 20); scaled to 0.95 it spans 2.5 to 97.5 across, an equal
    // margin on both sides.
    const Size s = image->getContentSize();
    image->setPosition(s.width / 2, s.height / 2);
  }
}

}  // namespace ui_detail
