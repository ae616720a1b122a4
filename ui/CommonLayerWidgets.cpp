// The widget factory of the screen base.
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "ui/CommonCode.h"
#include "ui/CommonLayer.h"
#include "ui/ControlButton.h"
#include "ui/SpriteFromPlist.h"

using namespace engine;
using ui_detail::FrameScale9;
using ui_detail::FrameSprite;
using ui_detail::SystemLabel;

namespace {

// AddButtonWithPicture and its relatives reach the two images through the item's getters, so these
// tags only serve lookups by tag. The sprites that AddToggleButton builds do not carry them.
constexpr int kNormalImageTag = 1;
constexpr int kSelectedImageTag = 2;
// Applied through setScaleX, so only the width of a toggle title grows: a title 90 wide is drawn
// about 160 wide at its usual height.
constexpr float kToggleTitleStretch = 1.777f;

// Alpha is fixed at 255, so a label coloured here starts with fully opaque text.
void Colour(Label* label, Color3B c) { label->setTextColor(Color4B(c, 255)); }

}  // namespace

// ---- Sprites

Sprite* CCommonLayer::AddSprite(const std::string& frame, Vec2 point, int z, int coorTag) {
  // The layer itself is the parent, so the point is in the layer's own coordinates.
  return AddSpriteToNode(this, frame, point, z, coorTag);
}

// The point is never used raw: it goes through PointFromCoorTag together with coorTag. With a null
// parent the sprite is still built and returned, and attaching it is left to the caller. The log
// label names AddSprite whichever of the two methods was called.
Sprite* CCommonLayer::AddSpriteToNode(Node* parent, const std::string& frame, Vec2 point, int z, int coorTag) {
  Sprite* s = FrameSprite(frame, "CCommonLayer::AddSprite()");
  s->setPosition(PointFromCoorTag(point, coorTag));
  if (parent) parent->addChild(s, z);
  return s;
}

Scale9Sprite* CCommonLayer::AddScale9Sprite(const std::string& frame, Vec2 point, Size size, int z, int tag,
                                            int coorTag) {
  return AddScale9SpriteToNode(this, frame, point, size, z, tag, coorTag);
}

// The frame is stretched to the given size through the preferred size and not through the node
// scale, so a later setScale multiplies that size.
Scale9Sprite* CCommonLayer::AddScale9SpriteToNode(Node* parent, const std::string& frame, Vec2 point, Size size,
                                                  int z, int tag, int coorTag) {
  Scale9Sprite* s = FrameScale9(frame, "CCommonLayer::AddScale9Sprite()");
  s->setPosition(PointFromCoorTag(point, coorTag));
  // Tag and z order are written to the sprite itself as well as passed to addChild, so a sprite
  // returned without a parent already carries them.
  s->setTag(tag);
  s->setPreferredSize(size);
  s->setLocalZOrder(z);
  if (parent) parent->addChild(s, z, tag);
  return s;
}

// ---- System-font labels

Label* CCommonLayer::AddLabel(const std::string& text, const std::string& font, Vec2 point, int fontSize, int z,
                              int coorTag) {
  return AddLabelToNode(this, text, font, point, fontSize, z, coorTag);
}

// No colour is set here, so the label keeps the one SystemLabel gave it. The overloads that take a
// colour always attach to this layer, while this one accepts another parent or none.
Label* CCommonLayer::AddLabelToNode(Node* parent, const std::string& text, const std::string& font, Vec2 point,
                                    int fontSize, int z, int coorTag) {
  Label* l = SystemLabel(text, font, fontSize);
  l->setPosition(PointFromCoorTag(point, coorTag));
  if (parent) parent->addChild(l, z);
  return l;
}

Label* CCommonLayer::AddLabel(const std::string& text, const std::string& font, Vec2 point, Color3B color,
                              int fontSize, int z, int coorTag) {
  Label* l = SystemLabel(text, font, fontSize);
  l->setPosition(PointFromCoorTag(point, coorTag));
  Colour(l, color);
  addChild(l, z);
  return l;
}

// The box overload without an alignment pins the text to the top left of the box.
Label* CCommonLayer::AddLabel(const std::string& text, const std::string& font, Vec2 point, Size box, Color3B color,
                              int fontSize, int z, int coorTag) {
  return AddLabelWithAlign(text, font, point, box, color, fontSize, z, TextHAlignment::LEFT, TextVAlignment::TOP,
                           coorTag);
}

// The argument after z selects this overload: a TextHAlignment lands here, a plain int is taken as
// the coorTag of the overload above. The vertical alignment stays at the top.
Label* CCommonLayer::AddLabel(const std::string& text, const std::string& font, Vec2 point, Size box, Color3B color,
                              int fontSize, int z, TextHAlignment hAlign, int coorTag) {
  return AddLabelWithAlign(text, font, point, box, color, fontSize, z, hAlign, TextVAlignment::TOP, coorTag);
}

// Both box overloads of AddLabel end here. The alignment places the text inside the box, while the
// point places the label node as a whole.
Label* CCommonLayer::AddLabelWithAlign(const std::string& text, const std::string& font, Vec2 point, Size box,
                                       Color3B color, int fontSize, int z, TextHAlignment hAlign,
                                       TextVAlignment vAlign, int coorTag) {
  Label* l = SystemLabel(text, font, fontSize);
  l->setPosition(PointFromCoorTag(point, coorTag));
  Colour(l, color);
  l->setDimensions(box.width, box.height);
  l->setAlignment(hAlign, vAlign);
  addChild(l, z);
  return l;
}

// ---- Bitmap-font labels

Label* CCommonLayer::AddLabelFnt(const std::string& text, const std::string& fntFile, Vec2 point, int z,
                                 int coorTag) {
  return AddLabelFntToNode(this, text, fntFile, point, z, coorTag);
}

Label* CCommonLayer::AddLabelFntToNode(Node* parent, const std::string& text, const std::string& fntFile, Vec2 point,
                                       int z, int coorTag) {
  // FntLabel takes the font file first and the text second, the reverse of this method's own
  // order. Both are strings, so swapping them would still compile.
  Label* l = ui_detail::FntLabel(fntFile, text);
  l->setPosition(PointFromCoorTag(point, coorTag));
  if (parent) parent->addChild(l, z);
  return l;
}

// ---- TTF labels

Label* CCommonLayer::GetLabelTTF(const _TTFConfigStr& cfg) {
  // createWithTTF returns null when the font file cannot be loaded, and the steps below use the
  // label without another check, so the fallback has to come first.
  Label* l = Label::createWithTTF(cfg.text, cfg.fontFile, static_cast<float>(cfg.fontSize));
  if (!l) {
    log("CCommonLayer::GetLabelTTF() - font \"%s\" cannot be opened; system font used", cfg.fontFile.c_str());
    // The replacement keeps the text and size, then gets the same position, colour, outline and
    // shadow as a TTF label. Callers therefore need no separate path for a missing font.
    l = SystemLabel(cfg.text, "", cfg.fontSize);
  }
  l->setPosition(PointFromCoorTag(cfg.position, cfg.coorTag));
  Colour(l, cfg.color);
  l->enableOutline(cfg.outlineColor, cfg.outlineWidth);
  // An opaque black shadow, offset by (2, -2) and with no blur.
  if (cfg.shadow) l->enableShadow(Color4B(0, 0, 0, 255), Size(2, -2), 0);
  return l;
}

Label* CCommonLayer::AddLabelTTF(const _TTFConfigStr& cfg, int z) { return AddLabelTTFToNode(this, cfg, z); }

// The label is positioned before it has a parent, so cfg.position has to be meant for the
// coordinates of the node passed in.
Label* CCommonLayer::AddLabelTTFToNode(Node* parent, const _TTFConfigStr& cfg, int z) {
  Label* l = GetLabelTTF(cfg);
  if (parent) parent->addChild(l, z);
  return l;
}

// Builds the plain TTF label first and then gives it a box, so the font fallback in GetLabelTTF
// covers boxed labels too. The result is not attached to anything; AddLabelWithSizeTTF does that.
Label* CCommonLayer::GetLabelWithSizeTTF(const _TTFConfigWithSizeStr& cfg) {
  Label* l = GetLabelTTF(cfg);
  l->setDimensions(cfg.boxSize.width, cfg.boxSize.height);
  l->setAlignment(cfg.hAlign, cfg.vAlign);
  return l;
}

Label* CCommonLayer::AddLabelWithSizeTTF(const _TTFConfigWithSizeStr& cfg, int z) {
  Label* l = GetLabelWithSizeTTF(cfg);
  addChild(l, z);
  return l;
}

// ---- Buttons

MenuItemSprite* CCommonLayer::MakeSpriteItem(const std::string& normal, const std::string& selected,
                                             float sameFrameScale, Vec2 point, int tag, int coorTag) {
  // Two separate sprites are made even when both names are equal, because a node can have only one
  // parent state and the pressed image needs its own scale and tag.
  Sprite* normalImage = FrameSprite(normal, "CCommonLayer::AddButton()");
  normalImage->setTag(kNormalImageTag);
  Sprite* selectedImage = FrameSprite(selected, "CCommonLayer::AddButton()");
  selectedImage->setTag(kSelectedImageTag);
  // One picture for both states: the pressed one shrinks a little.
  if (normal == selected) selectedImage->setScale(sameFrameScale);
  // The item is returned outside any menu. AddButton and AddButtonToNode each put it in one and
  // then call CentreItemImages.
  MenuItemSprite* item = MenuItemSprite::create(normalImage, selectedImage, ClickToOwner());
  item->setTag(tag);
  item->setPosition(PointFromCoorTag(point, coorTag));
  return item;
}

// The title is a child of the item and not of its images, so it keeps its size while a shared
// picture shrinks on press. The button joins the one menu that the buttons of this layer share.
MenuItemSprite* CCommonLayer::AddButton(const std::string& normal, const std::string& selected, Vec2 point,
                                        const std::string& title, int fontSize, int tag, int coorTag) {
  // With one picture for both states the pressed image is drawn at 0.95: a frame 200 wide shrinks
  // to 190.
  MenuItemSprite* item = MakeSpriteItem(normal, selected, 0.95f, point, tag, coorTag);
  Label* label = SystemLabel(title, "", fontSize);
  Colour(label, Color3B(255, 255, 255));
  const Size s = item->getContentSize();
  // The centre is in the item's own coordinates: an item of 200 by 80 puts the title at (100, 40).
  label->setPosition(s.width / 2, s.height / 2);
  item->addChild(label, 1);

  Menu* menu = getMenuButton();
  if (!menu) {
    // A screen that builds buttons before InitFunc; the original left them nowhere.
    log("CCommonLayer::AddButton() - no shared menu before InitFunc(); one is made now");
    // The menu is stored with setMenuButton, so the next button finds it and no second one is
    // made. Its position is set to (0, 0) so that item positions equal layer positions; any other
    // offset would shift every button in it.
    menu = Menu::create();
    menu->setPosition(0, 0);
    setMenuButton(menu);
    addChild(menu, 2);
  }
  menu->addChild(item);
  ui_detail::CentreItemImages(item);
  return item;
}

MenuItemSprite* CCommonLayer::AddButtonWithPicture(const std::string& frame, Vec2 point, const std::string& picFrame,
                                                   Vec2 picPoint, int tag, int coorTag) {
  // The picture keeps its own size: this is the scaled variant with a factor of 1.
  return AddButtonWithScalePicture(frame, point, picFrame, picPoint, 1.0f, tag, coorTag);
}

// The frame serves both states, so the pressed one shrinks to 0.95 through AddButton, whose title
// is left empty.
MenuItemSprite* CCommonLayer::AddButtonWithScalePicture(const std::string& frame, Vec2 point,
                                                        const std::string& picFrame, Vec2 picPoint, float picScale,
                                                        int tag, int coorTag) {
  MenuItemSprite* item = AddButton(frame, frame, point, "", 0, tag, coorTag);
  // Each image gets its own copy of the picture, since only one image shows at a time and a node
  // cannot hang under both. picPoint is in the image's coordinates, and the picture follows the
  // image's scale: with picScale 0.5 it is drawn at 0.475 while pressed.
  for (Node* image : {item->getNormalImage(), item->getSelectedImage()}) {
    Sprite* pic = FrameSprite(picFrame, "CCommonLayer::AddButtonWithPicture()");
    pic->setPosition(picPoint);
    pic->setScale(picScale);
    image->addChild(pic, 3);
  }
  return item;
}

// Builds an untitled button and puts one label on each image from the same config, so the title
// shows in both states and shrinks with the pressed one. cfg.position is therefore relative to the
// image, not to the layer.
MenuItemSprite* CCommonLayer::AddButtonWithTTF(const std::string& frame, Vec2 point, const _TTFConfigStr& cfg, int tag,
                                               int coorTag) {
  MenuItemSprite* item = AddButton(frame, frame, point, "", 0, tag, coorTag);
  AddLabelTTFToNode(item->getNormalImage(), cfg, 3);
  AddLabelTTFToNode(item->getSelectedImage(), cfg, 3);
  return item;
}

// Differs from AddButton in three ways: the button gets a menu of its own under the given parent,
// the pressed picture shrinks to 0.9 when both names are equal, and the title is built twice, once
// per image.
MenuItemSprite* CCommonLayer::AddButtonToNode(Node* parent, const std::string& normal, const std::string& selected,
                                              Vec2 point, const std::string& title, int fontSize, int tag,
                                              int coorTag) {
  MenuItemSprite* item = MakeSpriteItem(normal, selected, 0.9f, point, tag, coorTag);
  // The title rides on each image, so it shrinks with the pressed one.
  const Size s = item->getContentSize();
  for (Node* image : {item->getNormalImage(), item->getSelectedImage()}) {
    Label* label = SystemLabel(title, "", fontSize);
    Colour(label, Color3B(255, 255, 255));
    label->setPosition(s.width / 2, s.height / 2);
    image->addChild(label, 1);
  }
  // The menu sits at (0, 0) of the parent, so the item's point counts from the parent's origin.
  // With a null parent the menu is left unattached.
  Menu* menu = Menu::createWithItem(item);
  menu->setPosition(0, 0);
  if (parent) parent->addChild(menu, 1);
  ui_detail::CentreItemImages(item);
  return item;
}

MenuItemToggle* CCommonLayer::AddToggleButton(const std::string& first, const std::string& second, Vec2 point,
                                              const std::string& firstTitle, const std::string& secondTitle,
                                              int fontSize, int tag, int coorTag) {
  // Both images of each entry use the same frame, so pressing alone changes nothing; what the
  // player sees change is the switch from one entry to the other. The entries get no callback,
  // because the toggle around them reports the click.
  MenuItemSprite* one = MenuItemSprite::create(FrameSprite(first, "CCommonLayer::AddToggleButton()"),
                                               FrameSprite(first, "CCommonLayer::AddToggleButton()"));
  const Size s = one->getContentSize();
  // Measured on the first entry and used for both titles, so the two frames need the same size for
  // the second title to be centred.
  const Vec2 centre(s.width / 2, s.height / 2);
  Label* oneTitle = SystemLabel(firstTitle, "", fontSize);
  Colour(oneTitle, Color3B(255, 255, 255));
  oneTitle->setPosition(centre);
  oneTitle->setScaleX(kToggleTitleStretch);
  one->addChild(oneTitle, 1);

  MenuItemSprite* two = MenuItemSprite::create(FrameSprite(second, "CCommonLayer::AddToggleButton()"),
                                               FrameSprite(second, "CCommonLayer::AddToggleButton()"));
  Label* twoTitle = SystemLabel(secondTitle, "", fontSize);
  Colour(twoTitle, Color3B(255, 0, 0));
  twoTitle->setPosition(centre);
  twoTitle->setScaleX(kToggleTitleStretch);
  two->addChild(twoTitle, 1);

  // The callback holds a weak reference to the layer's alive_ cell instead of the layer. If the
  // cell is gone or holds null, the click is dropped, so a toggle that outlives its screen does
  // not call into it.
  std::weak_ptr<CCommonLayer*> weak = alive_;
  MenuItemToggle* toggle = MenuItemToggle::createWithCallback(
      [weak](Ref* sender) {
        auto alive = weak.lock();
        if (alive && *alive) (*alive)->ToggleButtonCallback(sender);
      },
      std::vector<MenuItem*>{one, two});
  toggle->setPosition(PointFromCoorTag(point, coorTag));
  toggle->setTag(tag);
  // The toggle gets its own menu at z 1 and does not touch the shared one, so it also works before
  // that menu exists.
  Menu* menu = Menu::createWithItem(toggle);
  menu->setPosition(0, 0);
  addChild(menu, 1);
  return toggle;
}

// ---- Switch and control buttons

ControlSwitch* CCommonLayer::AddSwitchButton(int tag, Vec2 ratio, const std::string& onTitle,
                                             const std::string& offTitle) {
  ControlSwitch* sw = ControlSwitch::create("pic/switch-mask.png", "pic/switch-on.png", "pic/switch-off.png",
                                            "pic/switch-thumb.png", SystemLabel(onTitle, "", 25),
                                            SystemLabel(offTitle, "", 25));
  // A null result is passed on to the caller, who must check it before use. Nothing has been added
  // to the layer by then.
  if (!sw) {
    log("CCommonLayer::AddSwitchButton() - the switch images cannot be loaded");
    return nullptr;
  }
  sw->setPosition(PointFromCoorTag(ratio, 0));
  sw->setTag(tag);
  addChild(sw, 2, tag);
  std::weak_ptr<CCommonLayer*> weak = alive_;
  // Uses the same alive_ check as the toggle, here before forwarding the change to valueChanged.
  sw->addHandler(ControlEvent::ValueChanged, [weak](Ref* sender, ControlEvent e) {
    auto alive = weak.lock();
    if (alive && *alive) (*alive)->valueChanged(sender, e);
  });
  return sw;
}

// The point is handed over without PointFromCoorTag, unlike in most of the methods here, and
// places the button inside its own layer. The callback receives this screen as its user object.
CControlButton* CCommonLayer::AddSpecCtrlBt(const std::string& image, const std::string& title, Vec2 point,
                                            int fontSize, Color3B normalColor, Color3B selectColor, int tag, int z) {
  CControlButton* b = CControlButton::create();
  b->initSpecCtrlBt(image, title, point, fontSize, normalColor, selectColor);
  b->Setcallback(&CCommonLayer::ControlButtonCallback, this);
  b->setTag(tag);
  addChild(b, z, tag);
  return b;
}

// Builds an engine control button with scaled backgrounds for the normal and highlighted states
// and forwards eight touch events to methods of the screen. The button is returned without a
// parent, so the caller has to add it.
ControlButton* CCommonLayer::AddCtrlBt(const std::string& normal, float normalScale, const std::string& selected,
                                       float selectScale, const std::string& title, Vec2 ratio, int fontSize, int tag,
                                       int z) {
  Director* d = Director::getInstance();
  // Refreshes members that AddGrayBg and CentreOnScreen read as well, so a change of the visible
  // area reaches those too.
  visibleSize_ = d->getVisibleSize();
  visibleOrigin_ = d->getVisibleOrigin();

  Scale9Sprite* normalBg = FrameScale9(normal, "CCommonLayer::AddCtrlBt()");
  // Taken from the frame itself and used below as the preferred size, so normalScale does not
  // enter it: a frame of 200 by 80 gives 200 by 80 at any scale.
  const Size normalSize = normalBg->getContentSize();
  normalBg->setScale(normalScale);
  Scale9Sprite* selectedBg = FrameScale9(selected, "CCommonLayer::AddCtrlBt()");
  selectedBg->setScale(selectScale);
  Label* label = SystemLabel(title, "", fontSize);
  Colour(label, Color3B(255, 255, 255));

  ControlButton* b = ControlButton::create(label, normalBg);
  b->setBackgroundSpriteForState(selectedBg, ControlState::Highlighted);
  b->setTitleColorForState(Color3B(255, 255, 255), ControlState::Highlighted);
  b->setPreferredSize(normalSize);
  b->setAnchorPoint({0.5f, 0.5f});
  b->setPosition(PointFromCoorTag(ratio, 0));
  b->setTag(tag);
  // The z order is stored on the button because no addChild here could carry it.
  b->setLocalZOrder(z);

  using Entry = void (CCommonLayer::*)(Ref*, ControlEvent);
  // Each row ties one event to one method of the screen, and the loop below registers them all;
  // forwarding another event takes only another row.
  const std::pair<ControlEvent, Entry> entries[] = {
      {ControlEvent::TouchDown, &CCommonLayer::touchDownAction},
      {ControlEvent::DragInside, &CCommonLayer::touchDragInsideAction},
      {ControlEvent::DragOutside, &CCommonLayer::touchDragOutsideAction},
      {ControlEvent::DragEnter, &CCommonLayer::touchDragEnterAction},
      {ControlEvent::DragExit, &CCommonLayer::touchDragExitAction},
      {ControlEvent::TouchUpInside, &CCommonLayer::touchUpInsideAction},
      {ControlEvent::TouchUpOutside, &CCommonLayer::touchUpOutsideAction},
      {ControlEvent::TouchCancel, &CCommonLayer::touchCancelAction},
  };
  std::weak_ptr<CCommonLayer*> weak = alive_;
  for (const auto& [event, handler] : entries) {
    // The method pointer is copied into the lambda, since the table is a local that is gone when
    // the first event arrives.
    b->addHandler(event, [weak, entry = handler](Ref* sender, ControlEvent e) {
      auto alive = weak.lock();
      if (alive && *alive) ((*alive)->*entry)(sender, e);
    });
  }
  return b;
}

// Looks the button up by name and passes its stored fields on. As with AddCtrlBt, the result still
// has to be added to a parent.
ControlButton* CCommonLayer::GetCtrlBt(const std::string& name) {
  const _NorButtonStr e = CSpriteFromPlist::Instance()->GetNorButtonStr(name);
  return AddCtrlBt(e.normal, e.norScale, e.select, e.selScale, e.title, e.pos, e.fontSize, e.tag, e.order);
}

// ---- Grey background

LayerColor* CCommonLayer::AddGrayBg() {
  // Starts fully transparent and is twice the visible size. On a 960 by 640 screen it measures
  // 1920 by 1280, so it still spans the screen when the layer is scaled to 0.5, as at the start of
  // PopOpen.
  LayerColor* grey = LayerColor::create(Color4B(0, 0, 0, 0), visibleSize_.width * 2, visibleSize_.height * 2);
  // A layer ignores its anchor point when positioned unless told otherwise; without this line the
  // position would set its lower left corner and not its middle.
  grey->setIgnoreAnchorPointForPosition(false);
  grey->setAnchorPoint({0.5f, 0.5f});
  grey->setPosition(visibleSize_.width / 2, visibleSize_.height / 2);
  // The negative z order draws the grey behind this layer's own widgets.
  addChild(grey, -1);
  // Stops at 150 of 255, about 59 percent opaque, so the screen below stays visible.
  grey->runAction(FadeTo::create(0.5f, 150));
  setLabelColor(grey);
  return grey;
}

// Finds the grey through the pointer AddGrayBg stored, and does nothing when there is none. The
// node is only faded to transparent: it stays a child of the layer.
void CCommonLayer::DeleteGrayBg() {
  if (LayerColor* grey = getLabelColor()) grey->runAction(FadeTo::create(0.5f, 0));
}

// ---- Popups

namespace {

// Returning true from onTouchBegan claims the touch; the swallow flag then decides whether
// listeners further back still receive it. Scene graph priority ties the listener to the layer:
// nodes drawn in front of it are asked first.
void ClaimTouches(Node* layer, bool swallow) {
  auto* listener = EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(swallow);
  listener->onTouchBegan = [](Touch*, Event*) { return true; };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
}

}  // namespace

// Makes a popup modal: touches that reach this layer go no further, while its own widgets in front
// still get theirs first.
void CCommonLayer::SwallowAllTouches() { ClaimTouches(this, true); }

void CCommonLayer::ClaimAllTouches() { ClaimTouches(this, false); }

// Puts the anchor in the middle, so the scaling in PopOpen and ShrinkAway happens around the
// centre. The visible origin is added because the visible area need not start at zero: origin (0,
// 40) and size 960 by 640 give (480, 360).
void CCommonLayer::CentreOnScreen() {
  setIgnoreAnchorPointForPosition(false);
  setAnchorPoint({0.5f, 0.5f});
  setPosition(visibleOrigin_.x + visibleSize_.width / 2, visibleOrigin_.y + visibleSize_.height / 2);
}

// Grows from half size to 1.1 in 0.2 s and settles at 1.0 in another 0.1 s. The start scale has to
// be set first, because ScaleTo begins from the current one.
void CCommonLayer::PopOpen() {
  setScale(0.5f);
  runAction(Sequence::create(ScaleTo::create(0.2f, 1.1f), ScaleTo::create(0.1f, 1.0f)));
}

// RemoveSelf comes last in the sequence, so the layer leaves its parent only after the 0.2 s
// shrink. That may destroy it, so callers should not count on the layer afterwards.
void CCommonLayer::ShrinkAway() { runAction(Sequence::create(ScaleTo::create(0.2f, 0), RemoveSelf::create())); }
