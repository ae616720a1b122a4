/*
 * Places layout pictures, buttons and texts for the lobby's popups. AddHeld turns a screen
 * position into one inside a holder, so the holder needs its final place and scale first; a
 * ScaleAcrossAbout call therefore comes before it. The text helpers only fill a description and
 * leave the making of the label to the caller.
 */
#include "lobby/LobbyPopup.h"


using namespace engine;

namespace lobby {

namespace {

// The transform from `node`'s space to `screen`'s (identity when node is the screen).
AffineTransform NodeToScreen(const Node* node, const Node* screen) {
  // Walks up the parents, putting each step after those already gathered. If `screen` is not among
  // the ancestors, the walk ends at the root.
  AffineTransform m;
  for (const Node* n = node; n && n != screen; n = n->getParent()) m = n->getNodeToParentTransform().concat(m);
  return m;
}

}  // namespace

void AddHeld(Node* screen, Node* holder, Node* child, int z) {
  // With an unscaled holder whose space starts at (100, 50), a child at (130, 90) gets (30, 40).
  // Only the position is converted, so the child still takes on the holder's scale.
  child->setPosition(NodeToScreen(holder, screen).inverse().apply(child->getPosition()));
  holder->addChild(child, z);
}

// The node's own x is overwritten. For x 200 and scale 1.1 it becomes -20, and the point 200 stays
// put: 200 * 1.1 - 20 = 200.
void ScaleAcrossAbout(Node* node, float x, float scale) {
  node->setScaleX(scale);
  node->setPositionX(x * (1 - scale));
}

CControlButton* AddLayoutCtrlBt(CCommonLayer* screen, const CFatherPlistData& layout, const std::string& name) {
  CControlButton* button = layout.GetCtrlButton(name);
  button->Setcallback(&CCommonLayer::ControlButtonCallback, screen);
  screen->addChild(button, button->getLocalZOrder());
  return button;
}

Node* InsideOf(CControlButton* button) { return button ? button->getCtrlBt() : nullptr; }

void SetCtrlBtEnabled(CControlButton* button, bool enabled) {
  if (ControlButton* area = button ? button->getCtrlBt() : nullptr) area->setEnabled(enabled);
}

// A null button, or one without a touch area, counts as disabled.
bool IsCtrlBtEnabled(CControlButton* button) {
  ControlButton* area = button ? button->getCtrlBt() : nullptr;
  return area && area->isEnabled();
}

_TTFConfigStr OutlinedText(const std::string& text, const char* font, int size, Vec2 at, Color4B outline,
                           int outlineWidth, int coorTag) {
  _TTFConfigStr cfg;
  cfg.text = text;
  cfg.fontFile = font;
  cfg.fontSize = size;
  cfg.position = at;
  cfg.color = {255, 255, 255};
  cfg.outlineColor = outline;
  cfg.outlineWidth = outlineWidth;
  cfg.coorTag = coorTag;
  return cfg;
}

_TTFConfigStr PopupTitle(const std::string& text) {
  return OutlinedText(text, "fonts/fangzhengshuiyun.TTF", 30, {0.5f, 0.19f}, {255, 128, 0, 255}, 2);
}

std::string LayoutText(const CFatherPlistData& layout, const std::string& key) {
  std::string text;
  layout.GetText(key, text);
  return text;
}

}  // namespace lobby
