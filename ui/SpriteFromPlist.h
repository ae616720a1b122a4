#pragma once
// CSpriteFromPlist: the element property-list factory.
//
// Many screens describe their sprites, looping animations, buttons, control buttons and labels
// as named entries of property lists. The factory reads seven element lists once and turns an
// entry, looked up by name in one of them or in a section of a screen's layout list
// (CFatherPlistData), into a ready node. Nodes are returned, not added: each carries its
// z-order from the entry, and the caller adds it.
//
// Buttons come wrapped in a one-item CMineMenu with tag 1500 (kButtonMenuTag), the item
// carrying the entry's own tag, so they work inside scrolling lists.
//
// Entries are read at the edge into the records below; a key an entry lacks reads as an empty
// text or 0. A name that the list does not hold gives an empty node of the asked kind (an empty
// sprite, a wrapper menu without a button, ...) and a log line, so a screen with a stale layout
// still opens.
//
// Sections: 1. entry records; 2. the factory.
#include <string>

#include "engine/base/Ref.h"
#include "engine/data/Value.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/MenuItem.h"
#include "ui/ControlButton.h"
#include "ui/MineMenu.h"

// ---------------------------------------------------------------------------------------------
// 1. Entry records

// An animation entry ("plist/animation.plist", layout sections "animation").
struct _AnimationStr {
  std::string name;     // "name": the frame shown first
  engine::Vec2 pos;     // "pos": ratio from the top-left, always
  std::string comName;  // "com_name": frame-name pattern with one %d, numbered from 1
  int numb = 0;         // "numb": frame count
  float delayTime = 0;  // "delay_time": seconds per frame
  int order = 0;        // "order": z-order
  static _AnimationStr Read(const engine::Value& entry);
};

// A sprite entry ("plist/sprite.plist", layout sections "sprite" and "base_pic").
struct _SpriteStr {
  std::string image;
  engine::Vec2 pos;  // by coorTag
  float scale = 0;
  int order = 0;
  int coorTag = 0;
  static _SpriteStr Read(const engine::Value& entry);
};

// A button entry ("plist/button.plist", layout section "base_bt").
struct _ButtonStr {
  std::string normal;
  std::string select;
  engine::Vec2 pos;  // ratio, always
  int tag = 0;       // "tag", truncated ("7.9" is 7)
  int order = 0;     // z-order of the wrapping menu
  static _ButtonStr Read(const engine::Value& entry);
};

// A control-button entry ("plist/ctrl_button.plist", layout section "ctrl_bt").
struct _CtrlButtonStr {
  std::string title;
  std::string normal;  // the image of both looks
  std::string select;  // read, not drawn
  engine::Vec2 pos;    // ratio, always
  int fontSize = 0;
  int tag = 0;
  int order = 0;
  static _CtrlButtonStr Read(const engine::Value& entry);
};

// A plain control-button entry ("plist/nor_ctrl_button.plist"), for CCommonLayer::GetCtrlBt.
struct _NorButtonStr {
  std::string title;
  std::string normal;
  float norScale = 0;
  std::string select;
  float selScale = 0;
  int fontSize = 0;
  engine::Vec2 pos;  // ratio, always
  int tag = 0;
  int order = 0;
  static _NorButtonStr Read(const engine::Value& entry);
};

// A label entry ("plist/label.plist", layout section "label").
struct _LabelStr {
  std::string fontName;  // system font name
  std::string text;
  engine::Vec2 pos;
  int fontSize = 0;
  int order = 0;
  int coorTag = 0;
  static _LabelStr Read(const engine::Value& entry);
};

// A bitmap-label entry ("plist/fnt_label.plist", layout section "label_fnt").
struct _FntLabelStr {
  std::string fontName;  // bitmap-font file
  std::string text;
  engine::Vec2 pos;
  float fScale = 0;
  int order = 0;
  int coorTag = 0;
  static _FntLabelStr Read(const engine::Value& entry);
};

// ---------------------------------------------------------------------------------------------
// 2. The factory

class CSpriteFromPlist {
 public:
  // The tag of the one-item menu around every factory button.
  static constexpr int kButtonMenuTag = 1500;

  // The factory; the first call caches the visible rectangle and loads the seven lists.
  static CSpriteFromPlist* Instance();
  virtual ~CSpriteFromPlist() = default;

  // The last control button the factory built.
  virtual CControlButton* getSpecControlButton() const { return specControlButton_.get(); }
  virtual void setSpecControlButton(CControlButton* b);

  // ---- By entry name: in the factory's own list, or in `dict` (a section of a layout list)
  engine::Sprite* GetSpriteOfAnimate(const std::string& name);
  engine::Sprite* GetSpriteOfAnimate(const engine::Value& dict, const std::string& name);
  engine::Sprite* GetSprite(const std::string& name);
  engine::Sprite* GetSprite(const engine::Value& dict, const std::string& name);
  CMineMenu* GetButton(const std::string& name, engine::MenuItem::Callback click);
  CMineMenu* GetButton(const engine::Value& dict, const std::string& name, engine::MenuItem::Callback click);
  CControlButton* GetCtrlButton(const std::string& name);
  CControlButton* GetCtrlButton(const engine::Value& dict, const std::string& name);
  engine::Label* GetLabelFromPlist(const std::string& name);
  engine::Label* GetLabelFromPlist(const engine::Value& dict, const std::string& name);
  engine::Label* GetFntLabelFromPlist(const std::string& name);
  engine::Label* GetFntLabelFromPlist(const engine::Value& dict, const std::string& name);
  // The fields of a plain control-button entry (all empty when the list lacks it).
  _NorButtonStr GetNorButtonStr(const std::string& name) const;

  // ---- From values
  // The first frame's sprite playing frames pattern%d for 1..count for ever, at a ratio point.
  engine::Sprite* AddAnimation(const std::string& firstFrame, engine::Vec2 ratio, const std::string& pattern,
                               int count, float delay, int z);
  // A sprite positioned by the flag, scaled, z-order set (AddSprite and AddPic are one).
  engine::Sprite* AddSprite(const std::string& frame, engine::Vec2 point, float scale, int z, int coorTag);
  engine::Sprite* AddPic(const std::string& frame, engine::Vec2 point, float scale, int z, int coorTag);
  engine::Label* GetLabel(const std::string& font, const std::string& text, engine::Vec2 point, int fontSize, int z,
                          int coorTag);
  engine::Label* GetFntLabel(const std::string& fntFile, const std::string& text, engine::Vec2 point, float scale,
                             int z, int coorTag);
  // One-button menus: the selected image is 1.025 times the normal one and grows from its
  // lower-left corner.
  CMineMenu* AddButton(engine::MenuItem::Callback click, const std::string& normal, const std::string& selected,
                       engine::Vec2 ratio, int tag, int z);
  // As AddButton, the images centred so the selected one grows about its centre.
  CMineMenu* AddBtMenu(const std::string& normal, const std::string& selected, engine::MenuItem::Callback click,
                       engine::Vec2 ratio, int tag, int z);
  // Both images rotated by `degrees`.
  CMineMenu* AddBtMenu(const std::string& normal, const std::string& selected, engine::MenuItem::Callback click,
                       engine::Vec2 ratio, float degrees, int tag, int z);
  // Titled and scaled; the selected image is 1.01 times the normal one.
  CMineMenu* AddBtMenu(const std::string& normal, const std::string& selected, const std::string& title,
                       engine::MenuItem::Callback click, engine::Vec2 point, int fontSize, float scale, int tag, int z,
                       int coorTag);
  // One frame for both images (the selected one 1.01 times larger), each carrying a picture.
  CMineMenu* AddBtMenuWithPic(const std::string& frame, engine::Vec2 point, float scale, const std::string& picFrame,
                              engine::Vec2 picPoint, float picScale, engine::MenuItem::Callback click, int tag, int z,
                              int coorTag);
  // A CControlButton (white title, red while pressed) at a ratio point, without callback: the
  // caller registers CCommonLayer::ControlButtonCallback with Setcallback and adds it.
  CControlButton* AddCtrlButton(const std::string& normal, const std::string& selected, const std::string& title,
                                engine::Vec2 ratio, int fontSize, int tag, int z);

 private:
  CSpriteFromPlist();
  engine::Vec2 PointFromCoorTag(engine::Vec2 p, int coorTag) const;
  // The entry `name` of `dict`, or null (and a log line naming `who`).
  static const engine::Value* Entry(const engine::Value& dict, const std::string& name, const char* who);
  // The one-item menu around a button item.
  static CMineMenu* Wrap(engine::MenuItem* item, int z);

  engine::Value animationList_;
  engine::Value spriteList_;
  engine::Value buttonList_;
  engine::Value ctrlButtonList_;
  engine::Value norCtrlButtonList_;
  engine::Value labelList_;
  engine::Value fntLabelList_;
  engine::Size visibleSize_;
  engine::Vec2 visibleOrigin_;
  engine::RefPtr<CControlButton> specControlButton_;
};
