/*
 * Builds the wheel popup, spins it to a given sector and plays the prize display. The first
 * onEnter builds the nodes and ends in ShowOwnVipLevel, which fills the working list in
 * CTurntableData and draws it. A spin starts in StartTurntable, which checks the sector, stores it
 * in CTurntableData and turns the disc; TurntableFinish reads it back and starts the shine and the
 * prize's flight, whose last step reports to buttonCallback. Drawn prizes are looked up in the
 * working list, so ShowOwnVipLevel must have run before a spin.
 */
#include "lobby/Turntable.h"

#include "app/HostBridge.h"
#include "data/PlayerData.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "lobby/LobbyLinks.h"
#include "lobby/TurntableData.h"
#include "ui/Muisc.h"
#include "ui/UiLinks.h"

using namespace engine;

namespace {

// Places, as ratios of the visible rectangle from its top-left corner.
constexpr Vec2 kClosePoint{0.898f, 0.16f};
constexpr Vec2 kDiscPoint{0.5f, 0.387f};
constexpr Vec2 kPointerPoint{0.5f, 0.354f};
constexpr Vec2 kVipBgPoint{0.5f, 0.814f};
constexpr Vec2 kTitlePoint{0.5f, 0.68f};
constexpr Vec2 kPrizeStart{0.5f, 0.224f};  // near the prize of the top sector
constexpr Vec2 kPrizeShown{0.5f, 0.45f};

struct VipTab {
  const char* frame;
  const char* caption;  // null: the layout text "vip0"
  Vec2 point;
};
// The index is the VIP level and also the button tag that BuildWheel passes, so the order of the
// entries matters.
constexpr VipTab kTabs[CTurntable::kLastVipTab + 1] = {
    {"turn_orange_bt.png", nullptr, {0.263f, 0.766f}}, {"turn_orange_bt.png", "VIP1", {0.5f, 0.766f}},
    {"turn_orange_bt.png", "VIP2", {0.737f, 0.766f}},  {"turn_orange_bt.png", "VIP3", {0.263f, 0.84f}},
    {"turn_orange_bt.png", "VIP4", {0.5f, 0.84f}},     {"turn_orange_bt.png", "VIP5", {0.737f, 0.84f}},
    {"turn_purple_bt.png", "VIP6", {0.5f, 0.918f}},
};

// The disc rests turned by half a sector so that the sector borders of its art fall between
// the prizes; the prize layer and the lights are turned back by as much.
constexpr float kDiscRest = 22.5f;
// Eight sectors share the circle: 360 / 8 = 45.
constexpr float kSectorDegrees = 45.0f;
constexpr float kSpinSeconds = 6.0f;
// It has to stay a multiple of 360, or the disc would stop at another sector.
constexpr float kSpinTurns = 7200.0f;  // 20 whole turns
constexpr float kRestOffset = 2.5f;    // the drawn sector stops this far clockwise of the top
constexpr float kRestSeconds = 1.0f;

// One quarter of the disc (and of its rim) per copy: anchored at its corner, which is the
// wheel's centre, and turned a quarter further each time.
struct Quarter {
  Vec2 point;
  float rotation;
};
// Each corner lies one unit past the centre, on the side away from its quarter, so neighbouring
// quarters overlap a little along their edges.
constexpr Quarter kQuarters[] = {{{-1, -1}, 0}, {{-1, 1}, 90}, {{1, 1}, 180}, {{1, -1}, 270}};

// All twelve lights lie on a circle of radius about 228. The yellow ones sit on the axes; a red
// one such as (88, 210) is about 22.7 degrees off its axis, close to a sector border.
constexpr Vec2 kYellowLights[] = {{0, 228}, {228, 0}, {0, -228}, {-228, 0}};
constexpr Vec2 kRedLights[] = {{88, 210},   {210, 88},   {210, -88}, {88, -210},
                               {-88, -210}, {-210, -88}, {-210, 88}, {-88, 210}};

constexpr int kButtonFontSize = 30;
constexpr int kAmountFontSize = 20;
constexpr Color3B kAmountOnWheel{110, 40, 20};
constexpr float kShineDistance = 0.69f;  // of the prize's distance from the centre

constexpr const char* kSpinSound = "sound_effect_files/turntable7s.ogg";
constexpr const char* kCoinSound = "sound_effect_files/flyingcoin.ogg";
constexpr const char* kRefusedTip = "tip_for_lucky_draw_only_once";

// Fades out and in for ever, a quarter of a second each way.
Action* Blinking() { return RepeatForever::create(Sequence::create(FadeOut::create(0.25f), FadeIn::create(0.25f))); }

}  // namespace

CTurntable* CTurntable::create(const char*) { return createAutoreleased<CTurntable>(); }

bool CTurntable::init() {
  if (!CCommonLayer::init()) return false;
  InitFunc();
  // Done ahead of onEnter, which builds the wheel from the places, texts and prize lists of
  // CTurntableData.
  CTurntableData::Instance()->init();
  SwallowAllTouches();
  return true;
}

CTurntable::~CTurntable() = default;

void CTurntable::setMenuButton(Menu* menu) {
  if (menuButton_.get() != menu) menuButton_ = menu;
}

void CTurntable::onEnter() {
  CCommonLayer::onEnter();
  // Both flags are cleared on every entry, before the check of built_, so a popup that enters a
  // scene again does not still look as if it were closing.
  setCloseUiEffectTag(false);
  setCloseUiQuick(false);
  // onEnter runs each time the node enters a scene; without this check a second entry would add
  // the whole wheel again.
  if (built_) return;
  built_ = true;
  BuildWheel();
  AddGrayBg();
  CentreOnScreen();
  setScale(0.7f);
  // The popup grows from 0.7 to 1.1 and settles at 1.0, in 0.3 s altogether; the zero-length
  // MoveBy moves nothing.
  runAction(Sequence::create(MoveBy::create(0, Vec2()), ScaleTo::create(0.2f, 1.1f), ScaleTo::create(0.1f, 1.0f)));
}

void CTurntable::onExit() {
  // The flag lives in CTurntableData, not in the popup. If it stayed set after leaving in the
  // middle of a spin, the owner would go on ignoring clicks.
  CTurntableData::Instance()->SetStartTurntableSt(false);
  CCommonLayer::onExit();
}

// ---- Layout

void CTurntable::BuildWheel() {
  // One parent for the whole wheel lets the prize display remove all of it in a single call, while
  // the flying prize stays on the popup.
  Node* group = Node::create();
  setNodeTurntable(group);
  addChild(group);

  AddButtonToNode(group, "com_close_purple.png", "com_close_purple.png", kClosePoint, "", kButtonFontSize, kCloseTag,
                  0);
  BuildDisc(group);
  // The pointer and the start button hang on the group and not on the disc, so they stand still
  // during a spin.
  AddSpriteToNode(group, "turn_point.png", kPointerPoint, 0, 0);
  AddButtonToNode(group, "turn_begin_bt.png", "turn_begin_bt.png", kDiscPoint, "", kButtonFontSize, kStartTag, 0);
  AddSpriteToNode(group, "turn_vip_bg.png", kVipBgPoint, 0, 0);
  AddSpriteToNode(group, "turn_text_1.png", kTitlePoint, 0, 0);
  CTurntableData* data = CTurntableData::Instance();
  for (int tag = 0; tag <= kLastVipTab; ++tag) {
    const VipTab& tab = kTabs[tag];
    const std::string caption = tab.caption ? tab.caption : data->GetLayoutText("vip0");
    AddButtonToNode(group, tab.frame, tab.frame, tab.point, caption, kButtonFontSize, tag, 0);
  }
  // Above the tabs' menus.
  setSpriteHook(AddSpriteToNode(group, "turn_hook_green.png", Vec2(), 2, 1));
  // Has to come last: it moves the hook and fills the prize layer, and both steps are skipped
  // silently while those nodes do not exist.
  ShowOwnVipLevel();
}

void CTurntable::BuildDisc(Node* group) {
  Node* disc = Node::create();
  disc->setPosition(PointFromCoorTag(kDiscPoint, 0));
  disc->setRotation(kDiscRest);
  group->addChild(disc);
  setNodeBg(disc);
  for (const Quarter& q : kQuarters) {
    // The last argument selects the kind of position: 1 for plain offsets from the parent, as
    // here, and 0 for ratios of the visible rectangle.
    Sprite* s = AddSpriteToNode(disc, "turn_bg_1.png", q.point, 1, 1);
    s->setAnchorPoint({0, 0});
    s->setRotation(q.rotation);
  }

  Node* rim = Node::create();
  disc->addChild(rim, 1);
  setNodeCircleBg(rim);
  for (const Quarter& q : kQuarters) {
    Sprite* s = AddSpriteToNode(rim, "turn_bg_frame.png", q.point, 0, 1);
    s->setAnchorPoint({0, 0});
    s->setRotation(q.rotation);
  }

  Node* lights = Node::create();
  // At rest the two rotations cancel (22.5 - 22.5 = 0), so the lights stand upright yet still turn
  // with the disc.
  lights->setRotation(-kDiscRest);
  disc->addChild(lights, 1);
  setNodeLightDot(lights);
  for (Vec2 p : kYellowLights) AddSpriteToNode(lights, "turn_yellow.png", p, 0, 1)->runAction(Blinking());
  for (Vec2 p : kRedLights) AddSpriteToNode(lights, "turn_red.png", p, 0, 1)->runAction(Blinking());

  // Rim, lights, this picture and the prize layer share z-order 1, so the order in which they are
  // added decides which is drawn on top.
  AddSpriteToNode(disc, "turn_bg_2.png", Vec2(), 1, 1);

  // Prizes get a layer of their own so that it can be emptied for another VIP level without
  // touching the disc.
  Node* prizes = Node::create();
  prizes->setRotation(-kDiscRest);
  disc->addChild(prizes, 1);
  setNodeAward(prizes);
}

void CTurntable::ShowOwnVipLevel() {
  CTurntableData* data = CTurntableData::Instance();
  const int vip = CPlayerData::Instance()->GetPlayerVipLevel();
  // Also selects this level as the clicked tab, so a later UpdateAward draws the same wheel until
  // another tab is chosen.
  data->SetClickVipLv(vip);
  SetHookToPosByLv(vip);
  // This copy is what FindDrawnItem later reads. Looking at other tabs does not change it, so a
  // draw is still matched with the player's own prizes.
  data->SetLuckyTurntableInfoToList(data->GetTurntableListFromMap(vip));
  std::vector<_QZLuckyInfoItem> own;
  data->GetLuckyTurntableInfoFromList(own);
  AddWardPictureAndNumb(own);
}

void CTurntable::SetHookToPosByLv(int vip) {
  Sprite* hook = getSpriteHook();
  if (!hook) return;
  const auto& places = CTurntableData::Instance()->GetHookPosByVipLevel();
  const auto it = places.find(vip);
  if (it != places.end()) hook->setPosition(PointFromCoorTag(it->second, 0));
}

void CTurntable::UpdateAward() {
  CTurntableData* data = CTurntableData::Instance();
  // The level comes from CTurntableData, so the clicked tab must be stored there before this call.
  AddWardPictureAndNumb(data->GetTurntableListFromMap(data->GetClickVipLv()));
}

void CTurntable::AddWardPictureAndNumb(const std::vector<_QZLuckyInfoItem>& items) {
  Node* layer = getNodeAward();
  if (!layer) return;
  // This also clears the shine of an earlier spin, which is a child of the same layer.
  layer->removeAllChildren();
  CTurntableData* data = CTurntableData::Instance();
  const auto& pictures = data->GetAwardPos();
  const auto& amounts = data->GetAwardNumbPos();
  const auto& angles = data->GetAwardAngle();
  for (const _QZLuckyInfoItem& item : items) {
    const int s = item.index;
    // A sector must be in all three tables, because at() throws for a missing key.
    if (!pictures.count(s) || !amounts.count(s) || !angles.count(s)) continue;  // not a sector of the wheel
    const float angle = angles.at(s);
    const std::string picture = CTurntableData::GetAwardImage(CTurntableData::GetAwardIdByAwardType(item.type), item.num);
    // A prize without a picture still gets its amount below.
    if (!picture.empty()) AddSpriteToNode(layer, picture, pictures.at(s), 3, 1)->setRotation(angle);
    Label* amount = AddLabelToNode(layer, data->GetDisplayNumbStr(item.num), "", amounts.at(s), kAmountFontSize, 3, 1);
    amount->setTextColor(Color4B(kAmountOnWheel, 255));
    amount->setRotation(angle);
  }
}

// ---- Tips

bool CTurntable::AddCommonTip(const std::string& frame, const std::string& text, Vec2 position, int fontSize,
                              float seconds, std::function<void()> whenEnded) {
  // The kept label doubles as the sign that a tip is showing.
  if (getSpriteTempTipTTF()) return false;
  Label* label = AddLabel(text, "", position, fontSize, 2, 1);
  setSpriteTempTipTTF(label);
  // The label is made before its box because the box is fitted to the text: a text of 200 by 24
  // gets a box of 220 by 34.
  const Size s = label->getContentSize();
  setSpriteTempTip(AddScale9Sprite(frame, position, Size(s.width + 20, s.height + 10), 1, -1, 1));
  // The timer runs on the label itself, and the ending is captured by value because it is called
  // long after this method has returned.
  label->runAction(Sequence::create(DelayTime::create(seconds), CallFunc::create([this, whenEnded] {
    // Removing the tip first frees the slot, so the ending may show a tip of its own.
    DeleteCommonTip();
    if (whenEnded) whenEnded();
  })));
  return true;
}

void CTurntable::DeleteCommonTip() {
  // Kept alive while its own ending runs.
  RefPtr<Label> label(getSpriteTempTipTTF());
  if (label) label->removeFromParent();
  if (Scale9Sprite* box = getSpriteTempTip()) box->removeFromParent();
  // Until the label pointer is cleared, AddCommonTip refuses every new tip.
  setSpriteTempTipTTF(nullptr);
  setSpriteTempTip(nullptr);
}

bool CTurntable::AddTip(const std::string& frame, const std::string& text, Vec2 position, int fontSize,
                        float seconds) {
  return AddCommonTip(frame, text, position, fontSize, seconds, [this] {
    // The player may have been looking at another tab; the wheel goes back to the player's own
    // prizes before the draw is requested.
    ShowOwnVipLevel();
    CallLink(GetLobbyLinks().hub.GetTurntableAwardCommonInterface, "CTurntable::AddTip()");
  });
}

bool CTurntable::AddTipNotBindCell(const std::string& frame, const std::string& text, Vec2 position, int fontSize,
                                   float seconds) {
  return AddCommonTip(frame, text, position, fontSize, seconds, [] { PlayerCenter(); });
}

bool CTurntable::AddTipAlreadyGetLottery(const std::string& frame, const std::string& text, Vec2 position,
                                         int fontSize, float seconds) {
  return AddCommonTip(frame, text, position, fontSize, seconds, nullptr);
}

bool CTurntable::AddTipForNoEnoughLevel(const std::string& frame, const std::string& text, Vec2 position,
                                        int fontSize, float seconds) {
  return AddCommonTip(frame, text, position, fontSize, seconds, nullptr);
}

// ---- Spin and prize display

bool CTurntable::FindDrawnItem(int sector, _QZLuckyInfoItem& out) const {
  std::vector<_QZLuckyInfoItem> own;
  CTurntableData::Instance()->GetLuckyTurntableInfoFromList(own);
  // The sector is used as a position in the list, while AddWardPictureAndNumb places prizes by
  // item.index. The list must therefore be in sector order for the two to agree. Negative values
  // are turned away before the cast to an unsigned type.
  if (sector < 0 || sector >= static_cast<int>(own.size())) return false;
  out = own[static_cast<size_t>(sector)];
  return true;
}

bool CTurntable::StartTurntable(int sector) {
  CTurntableData* data = CTurntableData::Instance();
  // The sector is wrapped in a draw record with state 1 so that IsGrantedDraw can judge it by the
  // same rule as a draw result.
  _QZLuckDrawRes asDrawn;
  asDrawn.state = 1;
  asDrawn.index = sector;
  _QZLuckyInfoItem item;
  Node* disc = getNodeBg();
  // The item found here only proves that the prize exists; AddAwardFlyToWhere looks it up again
  // after the spin.
  if (!CTurntableData::IsGrantedDraw(asDrawn, CPlayerData::Instance()->GetPlayerVipLevel()) ||
      !FindDrawnItem(sector, item) || !disc) {
    log("CTurntable::StartTurntable() - sector %d cannot be shown; taken as a refused draw", sector);
    const std::string text = GetSceneTextDict()[kRefusedTip].asString();
    AddTipAlreadyGetLottery("com_loading_bg.png", text, PointFromCoorTag({0.5f, 0.5f}, 0), 20, 2);
    return false;
  }
  // Set only once every check has passed, so a refused sector leaves the buttons working.
  data->SetStartTurntableSt(true);
  // TurntableFinish takes no argument and gets the sector from here.
  data->SetLuckyTurntableRewardId(sector);
  disc->stopAllActions();
  // RotateBy counts from the current angle, so a second spin must start from the rest position
  // again or it would end at the wrong sector.
  disc->setRotation(kDiscRest);
  // Sector 3 gives 2.5 - 135 + 7200 = 7067.5 degrees, which is 19 whole turns and 227.5. Its prize
  // sits 135 degrees clockwise of the top, and 135 + 227.5 = 362.5, so it stops 2.5 degrees past
  // the top.
  const float turn = kRestOffset - kSectorDegrees * static_cast<float>(sector) + kSpinTurns;
  disc->runAction(Sequence::create(ActionEase::create(EaseKind::SineInOut, RotateBy::create(kSpinSeconds, turn)),
                                   DelayTime::create(kRestSeconds), CallFunc::create([this] { TurntableFinish(); })));
  CMuisc::Instance()->PlayEffect(kSpinSound);
  return true;
}

void CTurntable::TurntableFinish() {
  const int sector = CTurntableData::Instance()->GetLuckyTurntableRewardId();
  AddShineForAward(sector);
  AddAwardFlyToWhere(sector);
  CMuisc::Instance()->PlayEffect(kCoinSound);
}

void CTurntable::AddShineForAward(int sector) {
  Node* layer = getNodeAward();
  const auto& pictures = CTurntableData::Instance()->GetAwardPos();
  const auto& angles = CTurntableData::Instance()->GetAwardAngle();
  if (!layer || !pictures.count(sector) || !angles.count(sector)) return;
  // Positions in the prize layer count from the wheel's centre, so scaling one slides it inwards
  // along the same ray: a prize at (0, 200) gets its shine at (0, 138).
  Sprite* shine = AddSpriteToNode(layer, "turn_light_2.png", pictures.at(sector) * kShineDistance, 3, 1);
  shine->setRotation(angles.at(sector));
  shine->runAction(Blinking());
}

void CTurntable::AddAwardFlyToWhere(int sector) {
  CTurntableData* data = CTurntableData::Instance();
  _QZLuckyInfoItem item;
  if (!FindDrawnItem(sector, item)) return;  // checked when the spin started
  const int prizeId = CTurntableData::GetAwardIdByAwardType(item.type);
  // The prize is recorded before the display starts, because the report at the end passes only the
  // sprite.
  data->SetRewardId(prizeId);
  data->SetRewardNumb(item.num);
  data->SetAwardClass(prizeId);

  const std::string picture = CTurntableData::GetAwardImage(prizeId, item.num);
  // Without a picture an empty sprite stands in, so the amount still shows and the sequence that
  // ends the popup still runs.
  Sprite* prize = picture.empty() ? Sprite::create() : ui_detail::FrameSprite(picture, "CTurntable::AddAwardFlyToWhere()");
  prize->setPosition(PointFromCoorTag(kPrizeStart, 0));
  prize->setScale(0.3f);
  // Added to the popup and not to the wheel group, which is removed while the prize is still on
  // show.
  addChild(prize, 1);
  const Size size = prize->getContentSize();
  // Half the picture's size is its middle, as children are placed from the parent's lower left
  // corner; z-order -1 puts the rays behind the prize.
  Sprite* rays = AddSpriteToNode(prize, "turn_light_1.png", Vec2(size.width / 2, size.height / 2), -1, 1);
  rays->runAction(RepeatForever::create(RotateBy::create(1.0f, 180.0f)));
  Sprite* plate = AddSpriteToNode(prize, "com_purple_bt.png", Vec2(size.width / 2, -size.height / 3), 0, 1);
  plate->setScale(0.5f);
  const Size plateSize = plate->getContentSize();
  Label* amount = AddLabelToNode(plate, data->GetDisplayNumbStr(item.num), "",
                                 Vec2(plateSize.width / 2, plateSize.height / 2 + 5), kAmountFontSize, 0, 1);
  // Cancels the plate's scale of 0.5, which the label inherits: 0.5 * 2.0 = 1.
  amount->setScale(2.0f);

  // The target is converted to the popup's own coordinates because the prize is its child and
  // MoveTo works in the parent's space.
  const Vec2 flyTo = convertToNodeSpace(data->GetAwardFlyToPosByItemId(prizeId));
  // The prize grows into view for 0.5 s, stays for 3 s and shrinks towards its target for 0.5 s,
  // so the report comes after about 4 s.
  prize->runAction(Sequence::create(
      Spawn::create(MoveTo::create(0.5f, PointFromCoorTag(kPrizeShown, 0)), ScaleTo::create(0.5f, 1.5f)),
      CallFunc::create([this] {
        // The wheel leaves the screen once the prize has reached its place, and the shine goes
        // with it.
        if (Node* group = getNodeTurntable()) group->removeFromParent();
      }),
      DelayTime::create(3.0f), Spawn::create(MoveTo::create(0.5f, flyTo), ScaleTo::create(0.5f, 0)),
      CallFuncN::create([this](Node* sprite) {
        // Has to be set before the report, since the popup may be gone when buttonCallback
        // returns.
        setCloseUiQuick(true);
        // The owner removes the popup here; nothing of it is touched afterwards.
        buttonCallback(sprite);
      })));
}

// ---- Closing

void CTurntable::CloseUiEffect() {
  DeleteGrayBg();
  setCloseUiEffectTag(true);
  // The popup swells to 1.1 and shrinks to 0.5 in 0.3 s. The report waits for the end of the
  // sequence, so the owner does not remove the popup in the middle of the animation.
  runAction(Sequence::create(ScaleTo::create(0.1f, 1.1f), ScaleTo::create(0.2f, 0.5f),
                             CallFunc::create([this] { buttonCallback(this); })));
}
