/*
 * Builds the settings panel in two stages: init makes the backing and copies the texts, and the
 * first onEnter adds the title, the switch rows and the buttons, then opens it. The switches start
 * from the stored settings and afterwards only report to the owner. ApplySwitch is static and
 * works on the shared stores alone, so it needs no panel on stage.
 */
#include "lobby/Settings.h"

#include "data/StateMachine.h"
#include "data/UserDefaultTest.h"
#include "engine/render/Create.h"
#include "ui/Muisc.h"
#include "ui/UiLinks.h"

using namespace engine;

namespace {

constexpr Size kPanelSize{480, 590};
constexpr Vec2 kTitlePoint{0.5f, 0.228f};
constexpr Vec2 kClosePoint{0.924f, 0.216f};
constexpr float kIconX = 0.37f;
constexpr float kSwitchX = 0.62f;
constexpr Vec2 kLogOutPoint{0.311f, 0.681f};
constexpr Vec2 kQuitPoint{0.685f, 0.681f};
constexpr Vec2 kCaptionInButton{95, 38};
constexpr Vec2 kHelpPoint{0.5f, 0.741f};
constexpr Color3B kHelpColor{91, 55, 35};

// One row per switch: its icon, its line and its tag.
struct SwitchRow {
  const char* icon;
  float y;
  int tag;
};
// Rows differ only in icon, height and tag; the x of icons and switches is shared. A new row also
// needs its own case in StoredClosed and in ApplySwitch.
constexpr SwitchRow kRows[] = {
    {"set_music.png", 0.347f, CSettings::kMusicTag},
    {"set_effect.png", 0.447f, CSettings::kEffectsTag},
    {"set_vibrate.png", 0.549f, CSettings::kVibrationTag},
};

// The stored "switched off" of a switch.
bool StoredClosed(int tag) {
  const UserDefaultTest* stored = UserDefaultTest::Instance();
  switch (tag) {
    case CSettings::kMusicTag:
      return stored->GetCloseMuiscSettings();
    case CSettings::kEffectsTag:
      return stored->GetCloseEffectSettings();
    // Vibration is the fallback, so a tag without a case of its own would show the vibration
    // setting.
    default:
      return stored->GetCloseVibrateSettings();
  }
}

}  // namespace

CSettings* CSettings::create(const char* background) {
  return createInitialised<CSettings>([background](CSettings* p) { return p->init(background ? background : ""); });
}

bool CSettings::init(const std::string& background) {
  if (!CCommonLayer::init()) return false;
  InitFunc();
  CentreOnScreen();
  SwallowAllTouches();
  AddScale9Sprite(background, {0.5f, 0.5f}, kPanelSize, 0, -1, 0);
  if (const Value* texts = GetSceneTextDict().find("settings_text"); texts && texts->isDict()) texts_ = *texts;
  return true;
}

std::string CSettings::Text(const char* key) const { return texts_[key].asString(); }

void CSettings::onEnter() {
  CCommonLayer::onEnter();
  // onEnter can run more than once for the same node; without this guard each further entry would
  // add a second set of children on top of the first.
  if (built_) return;
  built_ = true;

  _TTFConfigStr title;
  title.text = Text("0");
  title.fontFile = "fonts/fangzhengshuiyun.TTF";
  title.fontSize = 35;
  title.position = kTitlePoint;
  title.color = Color3B(255, 255, 255);
  title.outlineColor = Color4B(255, 128, 0, 255);
  title.outlineWidth = 2;
  AddLabelTTF(title, 3);
  AddButton("com_close_green.png", "com_close_green.png", kClosePoint, "", 0, kCloseTag, 0);
  AddSprite("set_bg_2.png", kTitlePoint, 0, 0);
  for (const SwitchRow& row : kRows) {
    AddSprite("set_bg_3.png", {0.5f, row.y}, 0, 0);
    AddSprite(row.icon, {kIconX, row.y}, 1, 0);
    ControlSwitch* sw = AddSwitchButton(row.tag, {kSwitchX, row.y}, Text("open"), Text("close"));
    // Without a switch the row keeps its backing and icon, and the remaining rows are still built.
    if (!sw) continue;
    // Shown as stored without telling the owner: the value has not changed, nothing is to do.
    sw->removeHandlersForEvents(ControlEvent::ValueChanged);
    sw->setOn(!StoredClosed(row.tag));
    // Attached after setOn, so that only later changes reach the owner. The lambda holds its own
    // copy of the click function and passes the switch on as sender, from which the owner can read
    // tag and state.
    sw->addHandler(ControlEvent::ValueChanged, [click = ClickToOwner()](Ref* sender, ControlEvent) { click(sender); });
  }
  AddButtonWithPicture("com_orange_bt.png", kLogOutPoint, "set_logout.png", kCaptionInButton, kLogOutTag, 0);
  AddButtonWithPicture("com_purple_bt.png", kQuitPoint, "set_exit.png", kCaptionInButton, kQuitTag, 0);
  AddLabel(Text("client_qq"), "", kHelpPoint, kHelpColor, 20, 1, 0);

  PopOpen();
}

void CSettings::CloseEffect() { ShrinkAway(); }

// Each case keeps the live state and the stored one in step, the stored one inverted. Music turned
// off gives volume 0, play flag false and stored "closed" true; the next panel then calls
// setOn(!true) and shows the switch off.
bool CSettings::ApplySwitch(int tag, bool on) {
  CStateMachine* flags = CStateMachine::Instance();
  UserDefaultTest* stored = UserDefaultTest::Instance();
  switch (tag) {
    case kMusicTag:
      CMuisc::Instance()->SetBackgroundMusicVolume(on ? 1.0f : 0.0f);
      flags->SetPlayMusicSt(on);
      stored->SetCloseMuiscSettings(!on);
      return true;
    case kEffectsTag:
      CMuisc::Instance()->SetEffectsVolume(on ? 1.0f : 0.0f);
      flags->SetPlayEffectSt(on);
      stored->SetCloseEffectSettings(!on);
      return true;
    case kVibrationTag:
      // Vibration has no volume to set, so the flag alone carries the effect.
      flags->SetVibrateSt(on);
      stored->SetCloseVibrateSettings(!on);
      return true;
    default:
      return false;
  }
}
