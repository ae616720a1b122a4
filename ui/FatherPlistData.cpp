/*
 * Loads one property list, remembers where its sections lie and serves texts and nodes from them.
 * initPlist has to come first: until it has run, every section pointer is null and the getters
 * work on an empty dictionary. Each node getter only picks its section and leaves the building to
 * CSpriteFromPlist, so layout data is held here but no nodes.
 */
#include "ui/FatherPlistData.h"

#include "engine/base/Log.h"
#include "engine/data/Plist.h"
#include "ui/SpriteFromPlist.h"

using namespace engine;

namespace {

// A key that holds something other than a dictionary counts as absent, so one null test covers
// both cases for the callers.
const Value* FindSection(const Value& layout, const char* key) {
  const Value* v = layout.find(key);
  return v && v->isDict() ? v : nullptr;
}

}  // namespace

void CFatherPlistData::initPlist(const std::string& path) {
  Value v;
  if (readPlist(path, v) && v.isDict()) {
    layout_ = std::move(v);
  } else {
    log("CFatherPlistData::initPlist() - \"%s\" cannot be read", path.c_str());
    layout_ = Value::dict();
  }
  // The pointers aim into layout_, so they are taken only once it has its final value. Assigning
  // layout_ again without repeating these lookups would leave them dangling.
  basePic_ = FindSection(layout_, "base_pic");
  baseBt_ = FindSection(layout_, "base_bt");
  sprite_ = FindSection(layout_, "sprite");
  ctrlBt_ = FindSection(layout_, "ctrl_bt");
  label_ = FindSection(layout_, "label");
  labelFnt_ = FindSection(layout_, "label_fnt");
  animation_ = FindSection(layout_, "animation");
  text_ = FindSection(layout_, "text");
}

void CFatherPlistData::AddPicToUI(Node* parent) const {
  if (!basePic_ || !parent) return;
  CSpriteFromPlist* factory = CSpriteFromPlist::Instance();
  for (const auto& [name, entry] : basePic_->items()) {
    const _SpriteStr s = _SpriteStr::Read(entry);
    parent->addChild(factory->AddPic(s.image, s.pos, s.scale, s.order, s.coorTag), s.order);
  }
}

// Overwrites out even when the section is missing, so a caller's old text never survives the call.
void CFatherPlistData::GetText(const std::string& key, std::string& out) const {
  out = text_ ? (*text_)[key].asString() : std::string();
}

Sprite* CFatherPlistData::GetSpriteOfAnimate(const std::string& name) const {
  return CSpriteFromPlist::Instance()->GetSpriteOfAnimate(Section(animation_), name);
}

Sprite* CFatherPlistData::GetSprite(const std::string& name) const {
  return CSpriteFromPlist::Instance()->GetSprite(Section(sprite_), name);
}

CMineMenu* CFatherPlistData::GetButton(const std::string& name, MenuItem::Callback click) const {
  return CSpriteFromPlist::Instance()->GetButton(Section(baseBt_), name, std::move(click));
}

CControlButton* CFatherPlistData::GetCtrlButton(const std::string& name) const {
  return CSpriteFromPlist::Instance()->GetCtrlButton(Section(ctrlBt_), name);
}

Label* CFatherPlistData::GetLabelFromPlist(const std::string& name) const {
  return CSpriteFromPlist::Instance()->GetLabelFromPlist(Section(label_), name);
}

Label* CFatherPlistData::GetFntLabelFromPlist(const std::string& name) const {
  return CSpriteFromPlist::Instance()->GetFntLabelFromPlist(Section(labelFnt_), name);
}
