#pragma once
// What the popups of the match flow share: how they take touches, how they grow in and shrink
// away about the middle of the screen, their centred nine-slice background and the bitmap
// numbers they show.
#include <string>

#include "data/Records.h"
#include "engine/core/Node.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/ui/MenuItem.h"
#include "ui/CommonLayer.h"

namespace match_popup {

// Claims every touch that begins anywhere; with `swallow` nothing under the popup hears it.
void ClaimTouches(engine::Node* layer, bool swallow);

// Puts the layer's anchor at `anchor` (a ratio of its size, from the bottom-left) and the layer
// where that anchor already was, so that scaling it grows and shrinks the popup about that
// point of the screen (by default its middle). Its children keep their places.
void CentreForScaling(CCommonLayer* layer, engine::Vec2 anchor = {0.5f, 0.5f});

// The opening pop: from half size to 1.1 in 0.2 s, then to full size in 0.1 s.
void RunOpenPop(engine::Node* layer);
// Shrinks to nothing in 0.2 s, then removes the layer from its parent.
void RunClosePop(engine::Node* layer);

// A nine-slice background of `frame` at the centre of the visible rectangle.
engine::Scale9Sprite* AddCentredBackground(CCommonLayer* layer, const std::string& frame, engine::Size size, int z,
                                           int tag);

// A bitmap-font number at `scale` with extra kerning; the same text in the system font when the
// font cannot be read.
engine::Label* NumberLabel(const std::string& text, const std::string& font, float scale, float kerning);

// The close button every board and dialog of the match flow carries.
engine::MenuItemSprite* AddCloseButton(CCommonLayer* layer, engine::Vec2 ratio, int tag);

// A button of one frame (pressed at 0.95) inside a table cell: it sits in a menu of its own
// that lets the table scroll and takes only touches inside `table`; its clicks reach the owner
// of `layer`.
engine::MenuItemSprite* AddCellButton(CCommonLayer* layer, engine::Node* cell, engine::Node* table,
                                      const std::string& frame, engine::Vec2 point, int tag);

// The outlined white title text of the match screens ("fonts/fangzhengshuiyun.TTF") at a
// ratio point (or, with `coorTag` 1, a point inside its parent).
inline constexpr engine::Color4B kTitleOutline{255, 128, 0, 255};  // orange: dialogs and boards
inline constexpr engine::Color4B kRoomOutline{244, 113, 124, 255};  // pink: rooms and areas
_TTFConfigStr TitleText(const std::string& text, int fontSize, engine::Vec2 at, engine::Color4B outline,
                        int coorTag = 0);

// A room's cell of a room list: its button (tag `tag`) with the room's name over it.
void FillRoomCell(CCommonLayer* layer, engine::Node* cell, engine::Node* table, const _QZRoom& room, int tag);

}  // namespace match_popup
