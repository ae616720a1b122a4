/*
 * Turns named property-list entries into ready sprites, animations, menus, buttons and labels. A
 * request by name finds the entry in a dictionary, copies it into a typed record and hands the
 * fields to one of the value-based builders, which can also be called directly. The builders
 * return nodes without a parent, and the caller adds them. The lists and the visible rectangle are
 * read once, when the single instance is made, and ratio points are worked out from that stored
 * rectangle from then on.
 */
#include "ui/SpriteFromPlist.h"

#include "data/AnimalData.h"
#include "data/ParseText.h"
#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/data/Plist.h"
#include "engine/render/Animation.h"
#include "ui/CommonCode.h"
#include "ui/CommonLayer.h"

using namespace engine;
using ui_detail::FrameSprite;

// ---- Entry records

namespace {

// Returns a reference into the entry; the records below have std::string members and so take their
// own copies.
const std::string& Text(const Value& entry, const char* key) { return entry[key].asString(); }
int Int(const Value& entry, const char* key) { return entry[key].asInt(); }
float Float(const Value& entry, const char* key) { return entry[key].asFloat(); }
Vec2 Point(const Value& entry, const char* key) { return ParsePoint(entry[key].asString()); }

}  // namespace

// The Read functions fill their records by position, so the values must stay in the order in which
// the fields are declared. Swapping two of the same type, such as name and com_name, would still
// compile.
_AnimationStr _AnimationStr::Read(const Value& e) {
  return {Text(e, "name"), Point(e, "pos"), Text(e, "com_name"), Int(e, "numb"), Float(e, "delay_time"),
          Int(e, "order")};
}

_SpriteStr _SpriteStr::Read(const Value& e) {
  // A missing coor_tag reads as 0, so the point is taken as a ratio. A missing scale also reads as
  // 0, which shrinks the sprite to nothing.
  return {Text(e, "image"), Point(e, "pos"), Float(e, "scale"), Int(e, "order"), Int(e, "coor_tag")};
}

_ButtonStr _ButtonStr::Read(const Value& e) {
  return {Text(e, "normal"), Text(e, "select"), Point(e, "pos"), Int(e, "tag"), Int(e, "order")};
}

_CtrlButtonStr _CtrlButtonStr::Read(const Value& e) {
  return {Text(e, "title"), Text(e, "normal"), Text(e, "select"), Point(e, "pos"),
          Int(e, "font_size"), Int(e, "tag"),   Int(e, "order")};
}

_NorButtonStr _NorButtonStr::Read(const Value& e) {
  return {Text(e, "title"),     Text(e, "normal"),   Float(e, "nor_scale"), Text(e, "select"), Float(e, "sel_scale"),
          Int(e, "font_size"), Point(e, "pos"),     Int(e, "tag"),         Int(e, "order")};
}

_LabelStr _LabelStr::Read(const Value& e) {
  return {Text(e, "font_name"), Text(e, "text"), Point(e, "pos"), Int(e, "font_size"), Int(e, "order"),
          Int(e, "coor_tag")};
}

_FntLabelStr _FntLabelStr::Read(const Value& e) {
  // The bitmap label is sized by fScale, where the system-font label has font_size.
  return {Text(e, "font_name"), Text(e, "text"), Point(e, "pos"), Float(e, "fScale"), Int(e, "order"),
          Int(e, "coor_tag")};
}

// ---- The factory

namespace {

// An unreadable file and one whose top level is not a dictionary end alike, in an empty
// dictionary, so later lookups miss and take the fallback for a missing entry.
Value LoadList(const char* path) {
  Value v;
  if (!readPlist(path, v) || !v.isDict()) {
    log("CSpriteFromPlist::Instance() - \"%s\" cannot be read", path);
    return Value::dict();
  }
  return v;
}

}  // namespace

CSpriteFromPlist* CSpriteFromPlist::Instance() {
  // The static local is set up once, at the first call. Since the constructor reads the visible
  // rectangle, that call must come after the Director knows its screen size.
  static CSpriteFromPlist* instance = new CSpriteFromPlist();  // never freed, like the engine's caches
  return instance;
}

CSpriteFromPlist::CSpriteFromPlist()
    : animationList_(LoadList("plist/animation.plist")),
      spriteList_(LoadList("plist/sprite.plist")),
      buttonList_(LoadList("plist/button.plist")),
      ctrlButtonList_(LoadList("plist/ctrl_button.plist")),
      norCtrlButtonList_(LoadList("plist/nor_ctrl_button.plist")),
      labelList_(LoadList("plist/label.plist")),
      fntLabelList_(LoadList("plist/fnt_label.plist")) {
  Director* d = Director::getInstance();
  visibleSize_ = d->getVisibleSize();
  visibleOrigin_ = d->getVisibleOrigin();
}

void CSpriteFromPlist::setSpecControlButton(CControlButton* b) {
  // The factory holds a counted reference, so the last control button stays alive until another
  // replaces it, even after its screen is gone.
  if (specControlButton_.get() != b) specControlButton_ = b;
}

Vec2 CSpriteFromPlist::PointFromCoorTag(Vec2 p, int coorTag) const {
  // Tag 0 means a ratio of the visible rectangle, so (0.5, 0.5) becomes its centre. With another
  // tag the point is already in the parent's coordinates, so (88, 35) stays (88, 35).
  return coorTag == 0 ? CCommonCode::PsRatioToScene(p, visibleOrigin_, visibleSize_) : p;
}

const Value* CSpriteFromPlist::Entry(const Value& dict, const std::string& name, const char* who) {
  // The result points into dict and is good only while dict is neither changed nor destroyed; the
  // callers read it into a record at once. An entry that is not a dictionary counts as missing.
  const Value* e = dict.find(name);
  if (!e || !e->isDict()) {
    log("%s - no entry \"%s\"", who, name.c_str());
    return nullptr;
  }
  return e;
}

CMineMenu* CSpriteFromPlist::Wrap(MenuItem* item, int z) {
  // A null item still gives a menu, so callers can add the result without testing it.
  CMineMenu* menu = item ? CMineMenu::createWithArray({item}) : CMineMenu::createWithArray({});
  menu->setPosition(0, 0);
  menu->setTag(kButtonMenuTag);
  // The z-order goes on the menu, because that is the node the caller adds to its screen.
  menu->setLocalZOrder(z);
  return menu;
}

// ---- By entry name

Sprite* CSpriteFromPlist::GetSpriteOfAnimate(const std::string& name) { return GetSpriteOfAnimate(animationList_, name); }

Sprite* CSpriteFromPlist::GetSpriteOfAnimate(const Value& dict, const std::string& name) {
  const Value* e = Entry(dict, name, "CSpriteFromPlist::GetSpriteOfAnimate()");
  if (!e) return Sprite::create();
  const _AnimationStr a = _AnimationStr::Read(*e);
  return AddAnimation(a.name, a.pos, a.comName, a.numb, a.delayTime, a.order);
}

Sprite* CSpriteFromPlist::GetSprite(const std::string& name) { return GetSprite(spriteList_, name); }

Sprite* CSpriteFromPlist::GetSprite(const Value& dict, const std::string& name) {
  const Value* e = Entry(dict, name, "CSpriteFromPlist::GetSprite()");
  if (!e) return Sprite::create();
  const _SpriteStr s = _SpriteStr::Read(*e);
  return AddSprite(s.image, s.pos, s.scale, s.order, s.coorTag);
}

CMineMenu* CSpriteFromPlist::GetButton(const std::string& name, MenuItem::Callback click) {
  return GetButton(buttonList_, name, std::move(click));
}

CMineMenu* CSpriteFromPlist::GetButton(const Value& dict, const std::string& name, MenuItem::Callback click) {
  const Value* e = Entry(dict, name, "CSpriteFromPlist::GetButton()");
  // No item is made, so the callback is dropped along with the missing entry.
  if (!e) return Wrap(nullptr, 0);
  const _ButtonStr b = _ButtonStr::Read(*e);
  return AddButton(std::move(click), b.normal, b.select, b.pos, b.tag, b.order);
}

CControlButton* CSpriteFromPlist::GetCtrlButton(const std::string& name) { return GetCtrlButton(ctrlButtonList_, name); }

CControlButton* CSpriteFromPlist::GetCtrlButton(const Value& dict, const std::string& name) {
  const Value* e = Entry(dict, name, "CSpriteFromPlist::GetCtrlButton()");
  // A missing entry goes through the same builder with a default record. The result has tag 0 and
  // an empty title, and it too becomes the last control button.
  const _CtrlButtonStr b = e ? _CtrlButtonStr::Read(*e) : _CtrlButtonStr{};
  return AddCtrlButton(b.normal, b.select, b.title, b.pos, b.fontSize, b.tag, b.order);
}

Label* CSpriteFromPlist::GetLabelFromPlist(const std::string& name) { return GetLabelFromPlist(labelList_, name); }

Label* CSpriteFromPlist::GetLabelFromPlist(const Value& dict, const std::string& name) {
  const Value* e = Entry(dict, name, "CSpriteFromPlist::GetLabelFromPlist()");
  const _LabelStr l = e ? _LabelStr::Read(*e) : _LabelStr{};
  // A default record has font size 0, so the fallback label is given 20 instead.
  return GetLabel(l.fontName, l.text, l.pos, e ? l.fontSize : 20, l.order, l.coorTag);
}

Label* CSpriteFromPlist::GetFntLabelFromPlist(const std::string& name) {
  return GetFntLabelFromPlist(fntLabelList_, name);
}

Label* CSpriteFromPlist::GetFntLabelFromPlist(const Value& dict, const std::string& name) {
  const Value* e = Entry(dict, name, "CSpriteFromPlist::GetFntLabelFromPlist()");
  // Without an entry there is no bitmap-font file to load, so an empty system-font label is
  // returned.
  if (!e) return ui_detail::SystemLabel("", "", 20);
  const _FntLabelStr l = _FntLabelStr::Read(*e);
  return GetFntLabel(l.fontName, l.text, l.pos, l.fScale, l.order, l.coorTag);
}

_NorButtonStr CSpriteFromPlist::GetNorButtonStr(const std::string& name) const {
  const Value* e = Entry(norCtrlButtonList_, name, "CSpriteFromPlist::GetNorButtonStr()");
  return e ? _NorButtonStr::Read(*e) : _NorButtonStr{};
}

// ---- From values

Sprite* CSpriteFromPlist::AddAnimation(const std::string& firstFrame, Vec2 ratio, const std::string& pattern, int count,
                                       float delay, int z) {
  Sprite* s = FrameSprite(firstFrame, "CSpriteFromPlist::AddAnimation()");
  // With a count of 3 and a delay of 0.1, one round of the loop lasts 0.3 seconds.
  Animation* anim = CAnimalData::getInstance()->imageAnimation(pattern.c_str(), count, delay);
  // An animation without frames or time would spin for ever inside one frame.
  if (!anim->getFrames().empty() && delay > 0) s->runAction(RepeatForever::create(Animate::create(anim)));
  s->setPosition(PointFromCoorTag(ratio, 0));
  s->setLocalZOrder(z);
  return s;
}

Sprite* CSpriteFromPlist::AddSprite(const std::string& frame, Vec2 point, float scale, int z, int coorTag) {
  Sprite* s = FrameSprite(frame, "CSpriteFromPlist::AddSprite()");
  s->setPosition(PointFromCoorTag(point, coorTag));
  s->setScale(scale);
  s->setLocalZOrder(z);
  return s;
}

Sprite* CSpriteFromPlist::AddPic(const std::string& frame, Vec2 point, float scale, int z, int coorTag) {
  return AddSprite(frame, point, scale, z, coorTag);
}

Label* CSpriteFromPlist::GetLabel(const std::string& font, const std::string& text, Vec2 point, int fontSize, int z,
                                  int coorTag) {
  Label* l = ui_detail::SystemLabel(text, font, fontSize);
  l->setPosition(PointFromCoorTag(point, coorTag));
  l->setLocalZOrder(z);
  return l;
}

Label* CSpriteFromPlist::GetFntLabel(const std::string& fntFile, const std::string& text, Vec2 point, float scale,
                                     int z, int coorTag) {
  Label* l = ui_detail::FntLabel(fntFile, text);
  l->setPosition(PointFromCoorTag(point, coorTag));
  l->setLocalZOrder(z);
  l->setScale(scale);
  return l;
}

CMineMenu* CSpriteFromPlist::AddButton(MenuItem::Callback click, const std::string& normal,
                                       const std::string& selected, Vec2 ratio, int tag, int z) {
  // Two sprites are needed even when both names are the same, because a node can have only one
  // parent.
  Sprite* normalImage = FrameSprite(normal, "CSpriteFromPlist::AddButton()");
  Sprite* selectedImage = FrameSprite(selected, "CSpriteFromPlist::AddButton()");
  selectedImage->setScale(1.025f);
  MenuItemSprite* item = MenuItemSprite::create(normalImage, selectedImage, std::move(click));
  item->setTag(tag);
  item->setPosition(PointFromCoorTag(ratio, 0));
  return Wrap(item, z);
}

CMineMenu* CSpriteFromPlist::AddBtMenu(const std::string& normal, const std::string& selected,
                                       MenuItem::Callback click, Vec2 ratio, int tag, int z) {
  CMineMenu* menu = AddButton(std::move(click), normal, selected, ratio, tag, z);
  // AddButton returns the menu, so the item is fetched back by its tag; the cast gives null for a
  // child of another kind.
  if (auto* item = dynamic_cast<MenuItemSprite*>(menu->getChildByTag(tag))) ui_detail::CentreItemImages(item);
  return menu;
}

CMineMenu* CSpriteFromPlist::AddBtMenu(const std::string& normal, const std::string& selected,
                                       MenuItem::Callback click, Vec2 ratio, float degrees, int tag, int z) {
  Sprite* normalImage = FrameSprite(normal, "CSpriteFromPlist::AddBtMenu()");
  Sprite* selectedImage = FrameSprite(selected, "CSpriteFromPlist::AddBtMenu()");
  selectedImage->setScale(1.025f);
  // Both images turn by the same angle, so the picture keeps its direction when pressed; the item
  // itself is not rotated.
  normalImage->setRotation(degrees);
  selectedImage->setRotation(degrees);
  MenuItemSprite* item = MenuItemSprite::create(normalImage, selectedImage, std::move(click));
  item->setTag(tag);
  item->setPosition(PointFromCoorTag(ratio, 0));
  item->setAnchorPoint({0.5f, 0.5f});
  CMineMenu* menu = Wrap(item, z);
  ui_detail::CentreItemImages(item);
  return menu;
}

CMineMenu* CSpriteFromPlist::AddBtMenu(const std::string& normal, const std::string& selected,
                                       const std::string& title, MenuItem::Callback click, Vec2 point, int fontSize,
                                       float scale, int tag, int z, int coorTag) {
  Sprite* normalImage = FrameSprite(normal, "CSpriteFromPlist::AddBtMenu()");
  normalImage->setTag(1);
  Sprite* selectedImage = FrameSprite(selected, "CSpriteFromPlist::AddBtMenu()");
  selectedImage->setTag(2);
  selectedImage->setScale(1.01f);
  MenuItemSprite* item = MenuItemSprite::create(normalImage, selectedImage, std::move(click));
  item->setTag(tag);
  // The scale sits on the item and so applies to both images and the title. At 0.5, images 200
  // wide show at 100, and at 101 while pressed.
  item->setScale(scale);
  item->setPosition(PointFromCoorTag(point, coorTag));
  Label* label = ui_detail::SystemLabel(title, "", fontSize);
  const Size s = normalImage->getContentSize();
  label->setPosition(s.width / 2, s.height / 2);
  // As a child of the item and not of an image, the title shows in both states and does not grow
  // with the selected image.
  item->addChild(label, 1);
  CMineMenu* menu = Wrap(item, z);
  item->setAnchorPoint({0.5f, 0.5f});
  ui_detail::CentreItemImages(item);
  return menu;
}

CMineMenu* CSpriteFromPlist::AddBtMenuWithPic(const std::string& frame, Vec2 point, float scale,
                                              const std::string& picFrame, Vec2 picPoint, float picScale,
                                              MenuItem::Callback click, int tag, int z, int coorTag) {
  Sprite* normalImage = FrameSprite(frame, "CSpriteFromPlist::AddBtMenuWithPic()");
  normalImage->setTag(1);
  // Here the images carry the scale, not the item, so the selected one multiplies both factors:
  // 0.5 gives 0.505.
  normalImage->setScale(scale);
  Sprite* selectedImage = FrameSprite(frame, "CSpriteFromPlist::AddBtMenuWithPic()");
  selectedImage->setTag(2);
  selectedImage->setScale(scale * 1.01f);
  // Each image needs a picture of its own, since a node has one parent. The last 1 makes picPoint
  // a point inside the image. The picture inherits the image's scale: 0.5 with a picScale of 0.8
  // shows it at 0.4, or 0.404 while pressed.
  for (Sprite* image : {normalImage, selectedImage}) image->addChild(AddPic(picFrame, picPoint, picScale, 1, 1));
  MenuItemSprite* item = MenuItemSprite::create(normalImage, selectedImage, std::move(click));
  item->setTag(tag);
  item->setPosition(PointFromCoorTag(point, coorTag));
  CMineMenu* menu = Wrap(item, z);
  item->setAnchorPoint({0.5f, 0.5f});
  ui_detail::CentreItemImages(item);
  return menu;
}

CControlButton* CSpriteFromPlist::AddCtrlButton(const std::string& normal, const std::string& selected,
                                                const std::string& title, Vec2 ratio, int fontSize, int tag, int z) {
  CControlButton* b = CControlButton::create();
  b->setTag(tag);
  const Vec2 point = PointFromCoorTag(ratio, 0);
  // The pressed look is drawn from the normal image, greyed; the selected frame is not used.
  b->initSpecCtrlBt(normal, title, point, fontSize, Color3B(255, 255, 255), Color3B(255, 0, 0));
  b->setLocalZOrder(z);
  // Recorded so that callers can fetch the button again through getSpecControlButton(), until the
  // next one is built.
  setSpecControlButton(b);
  return b;
}
