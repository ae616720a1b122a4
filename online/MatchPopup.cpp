/*
 * Supplies the steps the match popups are assembled from. A popup claims touches, adds its
 * background and buttons, calls CentreForScaling and then RunOpenPop; RunClosePop later shrinks it
 * about the same anchor and removes it. The functions keep no state of their own: everything they
 * set lives on the layer or cell passed in.
 */
#include "online/MatchPopup.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "ui/MineMenu.h"

using namespace engine;

namespace match_popup {

void ClaimTouches(Node* layer, bool swallow) {
  auto* listener = EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(swallow);
  // Returning true claims the touch wherever it lands. The listener is tied to the layer's place
  // in the scene graph, so nodes drawn above it, such as its own buttons, are asked first.
  listener->onTouchBegan = [](Touch*, Event*) { return true; };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
}

void CentreForScaling(CCommonLayer* layer, Vec2 anchor) {
  const Size size = layer->getContentSize();
  const Vec2 at = layer->getPosition();
  layer->setIgnoreAnchorPointForPosition(false);
  layer->setAnchorPoint(anchor);
  // Expects a layer still placed by its bottom-left corner. A 640 by 960 layer at (0, 0) goes to
  // (320, 480) with the default anchor and looks unmoved; a second call would shift it by another
  // half size.
  layer->setPosition(at.x + anchor.x * size.width, at.y + anchor.y * size.height);
}

void RunOpenPop(Node* layer) {
  layer->setScale(0.5f);
  layer->runAction(Sequence::create(ScaleTo::create(0.2f, 1.1f), ScaleTo::create(0.1f, 1.0f)));
}

void RunClosePop(Node* layer) {
  // An opening pop still running would keep setting the scale against the shrink, so it is stopped
  // first.
  layer->stopAllActions();
  // Removal is the last step of the sequence, so the layer stays in the scene, and keeps its touch
  // listener, until the shrink ends.
  layer->runAction(Sequence::create(ScaleTo::create(0.2f, 0.0f), RemoveSelf::create()));
}

Scale9Sprite* AddCentredBackground(CCommonLayer* layer, const std::string& frame, Size size, int z, int tag) {
  return layer->AddScale9Sprite(frame, {0.5f, 0.5f}, size, z, tag, 0);
}

Label* NumberLabel(const std::string& text, const std::string& font, float scale, float kerning) {
  Label* l = Label::createWithBMFont(font, text);
  if (!l) l = ui_detail::SystemLabel(text, "", 20);
  l->setScale(scale);
  l->setAdditionalKerning(kerning);
  return l;
}

MenuItemSprite* AddCloseButton(CCommonLayer* layer, Vec2 ratio, int tag) {
  return layer->AddButton("com_close_green.png", "com_close_green.png", ratio, "", 30, tag, 0);
}

MenuItemSprite* AddCellButton(CCommonLayer* layer, Node* cell, Node* table, const std::string& frame, Vec2 point,
                              int tag) {
  // The normal and pressed looks are separate sprites of the same frame, since a node can have
  // only one parent position and scale at a time.
  Sprite* normal = ui_detail::FrameSprite(frame, "match_popup::AddCellButton()");
  Sprite* selected = ui_detail::FrameSprite(frame, "match_popup::AddCellButton()");
  selected->setScale(0.95f);
  MenuItemSprite* item = MenuItemSprite::create(normal, selected, layer->ClickToOwner());
  item->setTag(tag);
  item->setPosition(point);
  ui_detail::CentreItemImages(item);
  CMineMenu* menu = CMineMenu::create(item, nullptr);
  menu->setPosition(0, 0);
  menu->setTouchlimit(table);
  cell->addChild(menu, 1);
  return item;
}

_TTFConfigStr TitleText(const std::string& text, int fontSize, Vec2 at, Color4B outline, int coorTag) {
  _TTFConfigStr cfg;
  cfg.text = text;
  cfg.fontFile = "fonts/fangzhengshuiyun.TTF";
  cfg.fontSize = fontSize;
  cfg.position = at;
  cfg.color = Color3B(255, 255, 255);
  cfg.outlineColor = outline;
  cfg.outlineWidth = 2;
  cfg.coorTag = coorTag;
  return cfg;
}

void FillRoomCell(CCommonLayer* layer, Node* cell, Node* table, const _QZRoom& room, int tag) {
  // The point is in cell coordinates, about the middle of a cell 455 wide and 120 high. The name
  // goes in at z 2, over the button's menu at z 1, and its last argument 1 selects the same cell
  // coordinates.
  AddCellButton(layer, cell, table, "match_bg_2.png", {227, 57.5f}, tag);
  layer->AddLabelTTFToNode(cell, TitleText(FixedText(room.roomname), 30, {227, 60}, kRoomOutline, 1), 2);
}

}  // namespace match_popup
