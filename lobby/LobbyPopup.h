#pragma once
// Small pieces the lobby's popups (entry, result, stamina) share.
//
// A popup is a full-screen CCommonLayer that takes every touch while it is up
// (CCommonLayer::SwallowAllTouches), pops open about the screen's centre
// (CCommonLayer::CentreOnScreen, PopOpen) and shrinks away to close (ShrinkAway). Its layout entries are placed in the popup's
// own space (the 540 x 960 design area); pictures that a button or a backing sprite "holds" are
// moved into that holder's space so they stay where the layout put them on the screen.
#include <string>

#include "engine/core/Node.h"
#include "ui/CommonLayer.h"
#include "ui/ControlButton.h"
#include "ui/FatherPlistData.h"

namespace lobby {


// Adds `child` to `holder`, a node inside `screen`, keeping the child where it stands in the
// screen's space (its position is read as a point of the screen).
void AddHeld(engine::Node* screen, engine::Node* holder, engine::Node* child, int z);
// Scales `node` across by `scale` about the screen point x, so that what stands at x stays.
// For full-screen holders (control buttons), whose scale runs about their bottom-left corner.
void ScaleAcrossAbout(engine::Node* node, float x, float scale);

// A control button of the layout, reporting its clicks to `screen`'s owner, added to `screen`
// at the entry's z-order.
CControlButton* AddLayoutCtrlBt(CCommonLayer* screen, const CFatherPlistData& layout, const std::string& name);
// The button's touch area: pictures placed "inside the button" in points from its bottom-left
// corner go there. Null for a button that has not been built.
engine::Node* InsideOf(CControlButton* button);
// Whether the button reacts to touches.
void SetCtrlBtEnabled(CControlButton* button, bool enabled);
bool IsCtrlBtEnabled(CControlButton* button);

// A white outlined text of a TTF font, placed by `coorTag` (0: a ratio of the screen).
_TTFConfigStr OutlinedText(const std::string& text, const char* font, int size, engine::Vec2 at,
                           engine::Color4B outline, int outlineWidth, int coorTag = 0);
// A popup's title at (0.5, 0.19): white "fonts/fangzhengshuiyun.TTF" at size 30, outlined in
// orange.
_TTFConfigStr PopupTitle(const std::string& text);

// The layout's "text" entry for `key`; "" when the layout lacks it.
std::string LayoutText(const CFatherPlistData& layout, const std::string& key);

}  // namespace lobby
