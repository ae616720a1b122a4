/*
 * Runs a button as a layer with two parts: an engine control that only senses touches, and a
 * sprite with a title that the player sees. The setters merely store image, title, position and
 * colours; AddControlButton reads them, so they have to be filled first, as initSpecCtrlBt does.
 * From then on the control's events pass through OnControlEvent, which swaps the normal and
 * pressed sprites. The two sprite pointers double as the state: a non-null one means that look is
 * up, and removeChild keeps them true.
 */
#include "ui/ControlButton.h"

#include "engine/actions/IntervalActions.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/render/Scale9Sprite.h"
#include "ui/CommonLayer.h"

using namespace engine;

namespace {
constexpr Color3B kNormalTint{255, 255, 255};
constexpr Color3B kPressedTint{150, 150, 150};
constexpr float kNormalScale = 1.0f;
// The base scale of the pressed look, around which it wobbles and breathes.
constexpr float kPressedScale = 0.9f;
}  // namespace

CControlButton* CControlButton::create() { return createAutoreleased<CControlButton>(); }

bool CControlButton::init() {
  Director* d = Director::getInstance();
  visibleSize_ = d->getVisibleSize();
  visibleOrigin_ = d->getVisibleOrigin();
  // Starts out as the visible size, not the full window size.
  winSize_ = visibleSize_;
  if (!Layer::init()) return false;
  // Has to exist before AddControlButton runs, because the touch handler takes its weak reference
  // from it.
  alive_ = std::make_shared<CControlButton*>(this);
  // Claims every touch without swallowing it, so the button never gets in another widget's way.
  auto* listener = EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(false);
  listener->onTouchBegan = [](Touch*, Event*) { return true; };
  d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
  return true;
}

CControlButton::~CControlButton() {
  // Runs before the members and the base layer are torn down, so an event arriving during that
  // teardown finds null. The cell itself is missing when Layer::init failed.
  if (alive_) *alive_ = nullptr;
}

// The user object is stored as a plain pointer, so whoever sets it must keep it alive as long as
// the button can be clicked. A null callback is allowed: the looks still change, but nothing is
// called.
void CControlButton::Setcallback(Callback callback, Ref* user) {
  callback_ = callback;
  user_ = user;
}

// The fields are cleared before the base call, which may destroy the child. The parent check keeps
// a node that belongs elsewhere from clearing them.
void CControlButton::removeChild(Node* child, bool cleanup) {
  if (child && child->getParent() == this) {
    if (child == normalBt_) normalBt_ = nullptr;
    if (child == selectBt_) selectBt_ = nullptr;
  }
  Layer::removeChild(child, cleanup);
}

// Both looks go at once, so both fields are cleared without a comparison. ctrlBt_ can stay, since
// it holds its own reference to the touch area.
void CControlButton::removeAllChildrenWithCleanup(bool cleanup) {
  normalBt_ = nullptr;
  selectBt_ = nullptr;
  Layer::removeAllChildrenWithCleanup(cleanup);
}

void CControlButton::initSpecCtrlBt(const std::string& image, const std::string& title, Vec2 point, int fontSize,
                                    Color3B normalColor, Color3B selectColor) {
  InitControlButtonImage(image, point);
  InitControlButtonTitle(title, fontSize);
  InitControlButtonFontColor(normalColor, selectColor);
  AddControlButton();
}

// Only stores the values. A look already on screen keeps its old image and place until the next
// one is built.
void CControlButton::InitControlButtonImage(const std::string& image, Vec2 point) {
  controlImage_ = image;
  controlPos_ = point;
}

void CControlButton::InitControlButtonTitle(const std::string& title, int fontSize) {
  controlTitle_ = title;
  fontSize_ = fontSize;
}

void CControlButton::InitControlButtonFontColor(Color3B normalColor, Color3B selectColor) {
  normalFontColor_ = normalColor;
  selectFontColor_ = selectColor;
}

void CControlButton::AddControlButton() {
  // The touch area: an invisible copy of the image, so it covers what the player sees.
  Scale9Sprite* background = ui_detail::FrameScale9(controlImage_, "CControlButton::AddControlButton()");
  background->setScale(1);
  background->setColor(normalFontColor_);
  // The touch area runs the same two actions as the visible look, at base scale 1.
  background->runAction(RepeatForever::create(GetSecondAction(1)));
  background->runAction(GetFirstAction(1));
  background->setOpacity(0);

  // A repeated call replaces the old touch area. It is taken off the layer first, because dropping
  // our reference alone would leave it there as a child.
  if (ctrlBt_) {
    ctrlBt_->removeFromParent();
    ctrlBt_.reset();
  }
  ControlButton* area = ControlButton::create(background);
  area->setAdjustBackgroundImage(false);
  area->setPosition(controlPos_);
  area->setTag(kTouchAreaTag);
  setCtrlBt(area);
  addChild(area, 1, kTouchAreaTag);

  AddNormalBtToControlBt();

  std::weak_ptr<CControlButton*> weak = alive_;
  // One handler receives every touch event, and OnControlEvent sorts them.
  area->addHandler(ControlEvent::AllTouchEvents, [weak](Ref*, ControlEvent event) {
    auto alive = weak.lock();
    if (alive && *alive) (*alive)->OnControlEvent(event);
  });
}

void CControlButton::OnControlEvent(ControlEvent event) {
  switch (event) {
    case ControlEvent::TouchDown:
    // DragInside can arrive many times during one press; the check in AddSelectBtToControlBt makes
    // the repeats do nothing. After a drag out and back in, it brings the pressed look up again.
    case ControlEvent::DragInside:
      AddSelectBtToControlBt();
      break;
    case ControlEvent::DragOutside:
    case ControlEvent::TouchUpOutside:
      AddNormalBtToControlBt();
      break;
    case ControlEvent::TouchUpInside: {
      // The normal look is restored before the callback, because afterwards the button may no
      // longer exist.
      AddNormalBtToControlBt();
      // Read everything first: the callback may destroy this button.
      Callback callback = callback_;
      Ref* user = user_;
      if (callback) callback(user, this);
      return;
    }
    default:
      break;
  }
}

// For the pressed base of 0.9 the steps are 1.05, 0.75, 1.0, 0.8, 0.95, 0.85 and 0.9, in 0.7 s
// altogether. The last step lands exactly on x, so no offset is left over.
ActionInterval* CControlButton::GetFirstAction(float x) {
  return Sequence::create(ScaleTo::create(0.1f, x + 0.15f), ScaleTo::create(0.1f, x - 0.15f),
                          ScaleTo::create(0.1f, x + 0.1f), ScaleTo::create(0.1f, x - 0.1f),
                          ScaleTo::create(0.1f, x + 0.05f), ScaleTo::create(0.1f, x - 0.05f),
                          ScaleTo::create(0.1f, x));
}

// With x = 1 the scale goes to (1.02, 0.98) and then to (0.98, 0.98). The targets are absolute, so
// repeating it forever does not drift.
ActionInterval* CControlButton::GetSecondAction(float x) {
  return Sequence::create(ScaleTo::create(0.5f, x + 0.02f, x - 0.02f), ScaleTo::create(0.5f, x - 0.02f, x - 0.02f));
}

// The pressed look is removed before the normal one is built, which keeps a single look on the
// layer. If someone else removed the look, its field is null and a new one is built here.
void CControlButton::AddNormalBtToControlBt() {
  if (normalBt_) return;
  DeleteSelectBt();
  AddNormalBt(controlImage_, controlTitle_, controlPos_);
}

void CControlButton::AddSelectBtToControlBt() {
  if (selectBt_) return;
  DeleteNormalBt();
  AddSelectBt(controlImage_, controlTitle_, controlPos_);
}

// Taking a look off the layer clears its field (removeChild).
void CControlButton::DeleteNormalBt() {
  if (normalBt_) normalBt_->removeFromParent();
}

void CControlButton::DeleteSelectBt() {
  if (selectBt_) selectBt_->removeFromParent();
}

// Also removes an earlier normal look, so a direct call replaces it and does not stack a second
// sprite.
void CControlButton::AddNormalBt(const std::string& image, const std::string& title, Vec2 point) {
  DeleteNormalBt();
  normalBt_ = MakeLook(image, title, point, kNormalTint, kNormalScale, normalFontColor_);
}

void CControlButton::AddSelectBt(const std::string& image, const std::string& title, Vec2 point) {
  DeleteSelectBt();
  selectBt_ = MakeLook(image, title, point, kPressedTint, kPressedScale, selectFontColor_);
}

Sprite* CControlButton::AddCommonBt(const std::string& image, Color3B tint, float baseScale) {
  Sprite* look = ui_detail::FrameSprite(image, "CControlButton::AddCommonBt()");
  addChild(look);
  look->setScale(baseScale);
  look->setColor(tint);
  // Both actions drive the scale of the same sprite. The wobble ends after 0.7 s, while the
  // breathing goes on until the look is removed.
  look->runAction(RepeatForever::create(GetSecondAction(baseScale)));
  look->runAction(GetFirstAction(baseScale));
  return look;
}

Sprite* CControlButton::MakeLook(const std::string& image, const std::string& title, Vec2 point, Color3B tint,
                                 float baseScale, Color3B titleColor) {
  Sprite* look = AddCommonBt(image, tint, baseScale);
  look->setPosition(point);
  Label* label = ui_detail::SystemLabel(title, "", fontSize_);
  label->setTextColor(Color4B(titleColor, 255));
  const Size s = look->getContentSize();
  // The centre is in the sprite's unscaled coordinates: a 200 by 80 frame gives (100, 40) even at
  // scale 0.9. As a child of the look, the title moves and scales with it.
  label->setPosition(s.width / 2, s.height / 2);
  look->addChild(label);
  return look;
}
