// The match's tool buttons: a row of the held tools at the top of the screen, the armed-tool
// marker, and a tool's consumption, after which the buttons right of it close ranks.
//
// A tool is held at most once per match (the layout grants it or not), so the row is at most
// three slots and the temporary-tool count is simply how many buttons still stand.
#include <algorithm>

#include "board/MatrixData.h"
#include "data/MatchData.h"
#include "engine/actions/IntervalActions.h"
#include "match/AdMode.h"

using namespace engine;
using ui_detail::FrameSprite;

namespace {

// One row of the look table: what makeToolButton needs to build a tool's button, apart from its
// place on the screen.
struct ToolLook {
  const char* entry;  // of "plist/nor_ctrl_button.plist"
  int tag;            // what the owner callback switches on
  const char* picture;
};

// By kind (HandleToolEnum 1 to 3).
constexpr ToolLook kToolLooks[] = {
    {"tool_1", 6, "com_rearrange.png"},
    {"tool_2", 7, "com_hammer.png"},
    {"tool_3", 8, "com_magic_stick.png"},
};

constexpr float kToolSlideSeconds = 0.5f;
constexpr float kApertureFadeSeconds = 0.5f;

bool IsToolKind(int kind) { return kind >= HandleRealignment && kind <= HandleMagicWand; }

}  // namespace

// ---- The row

void CAdMode::AddTool() {
  // Takes down the buttons and slot maps of an earlier row, so that a repeated call starts from
  // empty slots.
  DeleteAllTool();
  const std::map<int, int> granted = MatrixData::sharedMatrix()->getTempTool(GameInit::shareData()->getInitMatrixID());
  std::vector<int> kinds;
  // A std::map runs in rising key order, so the row reads realignment, hammer, wand whatever order
  // they were granted in.
  for (const auto& [kind, count] : granted)
    if (IsToolKind(kind) && count != 0) kinds.push_back(kind);
  // Counts kinds, not amounts: a grant of {1: 2, 3: 1} gives 2, one for each button placed.
  CMatchData::Instance()->SetTempToolCount(static_cast<int>(kinds.size()));
  placeTools(kinds);
}

// Slots 1, 2, 3 from the left, in the order given.
void CAdMode::placeTools(const std::vector<int>& kinds) {
  toolSlotPos = {{1, Vec2(0.304f, 0.948f)}, {2, Vec2(0.5f, 0.948f)}, {3, Vec2(0.696f, 0.948f)}};
  int slot = 0;
  for (int kind : kinds) {
    ++slot;
    const Vec2 ratio = toolSlotPos[slot];
    switch (kind) {
      case HandleRealignment: AddRealignment(ratio); break;
      case HandleHammer: AddHammer(ratio); break;
      case HandleMagicWand: AddMagicWand(ratio); break;
      // This continue belongs to the for loop, so a kind without a button skips the three map
      // writes below.
      default: continue;
    }
    // The three maps must agree: DeleteAndMoveTool finds the slot by kind, then shifts the rest by
    // slot.
    toolKindToSlot[kind] = slot;
    toolSlotToKind[slot] = kind;
    // A bare pointer; the CtrlBt member is what keeps the button alive.
    toolSlotToButton[slot] = toolButtonOf(kind).get();
  }
}

void CAdMode::DeleteAllTool() {
  DeleteRe();
  DeleteHm();
  DeleteMw();
  toolSlotPos.clear();
  toolKindToSlot.clear();
  toolSlotToKind.clear();
  toolSlotToButton.clear();
}

ControlButton* CAdMode::makeToolButton(const std::string& entry, int tag, const std::string& picture, Vec2 ratio) {
  ControlButton* button = GetCtrlBt(entry);
  button->setTag(tag);
  button->setPosition(PointFromCoorTag(ratio, 0));
  addChild(button, button->getLocalZOrder());
  Sprite* face = FrameSprite(picture, "CAdMode::makeToolButton()");
  face->setPosition(45.5f, 45.5f);
  button->addChild(face, 1);
  Sprite* badge = FrameSprite("play_free.png", "CAdMode::makeToolButton()");
  badge->setPosition(80, 80);
  button->addChild(badge, 1);
  return button;
}

void CAdMode::AddRealignment(Vec2 ratio) {
  // Overwriting the member alone would leave the old button on the layer, since its parent holds
  // it too.
  DeleteRe();
  // Kinds start at 1 and the table at 0, so realignment, kind 1, reads entry 0 and gets tag 6.
  const ToolLook& look = kToolLooks[HandleRealignment - 1];
  CtrlBtRe = makeToolButton(look.entry, look.tag, look.picture, ratio);
}

void CAdMode::AddHammer(Vec2 ratio) {
  DeleteHm();
  const ToolLook& look = kToolLooks[HandleHammer - 1];
  CtrlBtHm = makeToolButton(look.entry, look.tag, look.picture, ratio);
}

void CAdMode::AddMagicWand(Vec2 ratio) {
  DeleteMw();
  const ToolLook& look = kToolLooks[HandleMagicWand - 1];
  CtrlBtMw = makeToolButton(look.entry, look.tag, look.picture, ratio);
}

// Takes the member by reference, so the null at the end clears CtrlBtRe, CtrlBtHm or CtrlBtMw
// itself.
void CAdMode::deleteToolButton(RefPtr<ControlButton>& button) {
  if (!button) return;
  // The slot maps may still point at it: they only observe.
  for (auto it = toolSlotToButton.begin(); it != toolSlotToButton.end();) {
    if (it->second == button.get()) {
      it = toolSlotToButton.erase(it);
    } else {
      ++it;
    }
  }
  button->removeFromParentAndCleanup(true);
  button = nullptr;
}

void CAdMode::DeleteRe() { deleteToolButton(CtrlBtRe); }
void CAdMode::DeleteHm() { deleteToolButton(CtrlBtHm); }
void CAdMode::DeleteMw() { deleteToolButton(CtrlBtMw); }

// Returns the member itself so that it can be cleared through the result. A kind other than the
// first two gives the wand, so callers pass only kinds from the slot maps or the enum; toolButton
// answers null instead.
RefPtr<ControlButton>& CAdMode::toolButtonOf(int kind) {
  switch (kind) {
    case HandleRealignment: return CtrlBtRe;
    case HandleHammer: return CtrlBtHm;
    default: return CtrlBtMw;
  }
}

ControlButton* CAdMode::toolButton(int kind) const {
  switch (kind) {
    case HandleRealignment: return CtrlBtRe.get();
    case HandleHammer: return CtrlBtHm.get();
    case HandleMagicWand: return CtrlBtMw.get();
    default: return nullptr;
  }
}

std::vector<int> CAdMode::HeldTools() const {
  std::vector<int> kinds;
  for (const auto& [slot, kind] : toolSlotToKind) kinds.push_back(kind);
  return kinds;
}

// ---- Arming

void CAdMode::ClickHammer() {
  // Arming uses nothing up: the tool leaves the row in HammerHit, once the blow has worked on the
  // board.
  PlayData::shareData()->setOnSkill(SkillHammer);
  if (CtrlBtHm) AddAperture(CtrlBtHm->getPosition());
}

void CAdMode::ClickMagicWand() {
  PlayData::shareData()->setOnSkill(SkillMagicWand);
  if (CtrlBtMw) AddAperture(CtrlBtMw->getPosition());
}

void CAdMode::AddAperture(Vec2 point) {
  if (SpriteAperture) return;
  // With the marker up no second tool can be armed; RecoverBtClickState enables the buttons again.
  DisableAllCtrlBt();
  Sprite* ring = FrameSprite("click_tool_aperture.png", "CAdMode::AddAperture()");
  ring->setPosition(point);
  addChild(ring, 1);
  ring->runAction(RepeatForever::create(
      Sequence::create(FadeOut::create(kApertureFadeSeconds), FadeIn::create(kApertureFadeSeconds))));
  SpriteAperture = ring;
}

void CAdMode::DisableAllCtrlBt() {
  for (ControlButton* b : {CtrlBtRe.get(), CtrlBtHm.get(), CtrlBtMw.get()})
    if (b) b->setEnabled(false);
}

void CAdMode::EnableAllCtrlBt() {
  for (ControlButton* b : {CtrlBtRe.get(), CtrlBtHm.get(), CtrlBtMw.get()})
    if (b) b->setEnabled(true);
}

// Called after a hit and after a wand swap, used or not. The buttons are enabled only when a
// marker stood, but the feedback entry is made either way.
void CAdMode::RecoverBtClickState() {
  feedback_.push_back("tool back");
  if (!SpriteAperture) return;
  EnableAllCtrlBt();
  SpriteAperture->removeFromParentAndCleanup(true);
  SpriteAperture = nullptr;
}

// ---- Consumption

void CAdMode::DeleteAndMoveTool(HandleToolEnum kind) {
  // A kind no longer in the row ends here, so a repeated call neither lowers the count nor marks a
  // tool as used.
  const auto found = toolKindToSlot.find(kind);
  if (found == toolKindToSlot.end()) return;
  CMatchData* match = CMatchData::Instance();
  // The next score report carries this flag, and CGameServer::UpdateMatchScore then clears it.
  match->SetUseTool(1);
  // Copied out first, because the erase below invalidates the iterator.
  const int slot = found->second;
  toolKindToSlot.erase(found);
  toolSlotToKind.erase(slot);
  toolSlotToButton.erase(slot);
  deleteToolButton(toolButtonOf(kind));
  // The buttons right of the gap move one slot left, lowest slot first.
  std::vector<int> above;
  // Collected before moving, since the loop below changes the map this one walks.
  for (const auto& [s, k] : toolSlotToKind)
    if (s > slot) above.push_back(s);
  // With all three held, using realignment (slot 1) leaves {2, 3}: the hammer goes to slot 1, then
  // the wand to slot 2. In the reverse order the wand would overwrite the hammer's entry in slot
  // 2.
  for (int s : above) {
    const int k = toolSlotToKind[s];
    ControlButton* button = toolButtonOf(k).get();
    toolSlotToKind.erase(s);
    toolSlotToButton.erase(s);
    toolKindToSlot[k] = s - 1;
    toolSlotToKind[s - 1] = k;
    toolSlotToButton[s - 1] = button;
    if (button) button->runAction(MoveTo::create(kToolSlideSeconds, PointFromCoorTag(toolSlotPos[s - 1], 0)));
  }
  match->SetTempToolCount(std::max(0, match->GetTempToolCount() - 1));
}

void CAdMode::SaveScoreToSet(int total) {
  // Leaves a single entry for a total that is saved twice.
  toolScoreSet.erase(total);
  toolScoreSet.insert(total);
}
