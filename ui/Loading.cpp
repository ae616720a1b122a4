/*
 * Runs the busy box and the temporary tip as two separate sets of child nodes on one layer.
 * AddBeingloaded raises the shared flag in CStateMachine, turns touch swallowing on and builds the
 * box; BeingLoadedFinished reverses all three. ownsBusyFlag_ and gBusyFlagOwner record who raised
 * the flag, so that leaving the stage or being destroyed can give it back. The tip never touches
 * the flag and is ended by an action of its own.
 */
#include "ui/Loading.h"

#include "data/StateMachine.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Director.h"
#include "ui/CommonLayer.h"

using namespace engine;

namespace {
// The box that raised the busy flag, if it still holds it.
Loading* gBusyFlagOwner = nullptr;
}  // namespace

Loading* Loading::create() { return createAutoreleased<Loading>(); }

bool Loading::init() {
  if (!Layer::init()) return false;
  Director* d = Director::getInstance();
  visibleSize_ = d->getVisibleSize();
  visibleOrigin_ = d->getVisibleOrigin();
  winSize_ = d->getWinSize();
  listener_ = EventListenerTouchOneByOne::create();
  listener_->setSwallowTouches(false);
  listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
  d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
  return true;
}

Loading::~Loading() { ReleaseBusyFlag(); }

void Loading::onEnter() { Layer::onEnter(); }

void Loading::onExit() {
  // A box that leaves the stage no longer blocks anything; let the next scene show its own.
  if (ownsBusyFlag_) BeingLoadedFinished();
  Layer::onExit();
}

// Claims every touch, because the dispatcher swallows only claimed ones; the listener's swallow
// setting alone then decides whether the scene below gets them.
bool Loading::onTouchBegan(Touch*, Event*) { return true; }

// Called by the destructor. If other code cleared the flag and a second box raised it since,
// gBusyFlagOwner names that box, and the shared flag is left as it is.
void Loading::ReleaseBusyFlag() {
  if (!ownsBusyFlag_) return;
  ownsBusyFlag_ = false;
  if (gBusyFlagOwner == this) {
    gBusyFlagOwner = nullptr;
    CStateMachine::Instance()->SetBeingLoadingSt(false);
  }
}

void Loading::AddBeingloaded(const std::string& text, Vec2 p, int fontSize, float) {
  CStateMachine* flags = CStateMachine::Instance();
  if (flags->GetBeingLoadingSt()) return;
  flags->SetBeingLoadingSt(true);
  ownsBusyFlag_ = true;
  gBusyFlagOwner = this;
  listener_->setSwallowTouches(true);
  RemoveBusyBox();  // leftovers of a box whose flag someone else cleared

  Sprite* spinner = ui_detail::FrameSprite("com_loading_circle.png", "Loading::AddBeingloaded()");
  const Size ss = spinner->getContentSize();
  Label* label = ui_detail::SystemLabel(text, "", fontSize);
  // With p.x 270, a spinner 40 wide and a text 100 wide, the label is centred at 290 and the
  // spinner at 290 - 50 - 20 = 220. Together they cover 200 to 340, which is centred on 270.
  label->setPosition(p.x + ss.width / 2, p.y);
  addChild(label, 2);
  const float wl = label->getContentSize().width;
  // Spinner and text side by side, the pair centred on p.
  spinner->setPosition(label->getPositionX() - wl / 2 - ss.width / 2, p.y);
  addChild(spinner, 2);
  // Each step turns 45 degrees in 0.1 seconds, so a full turn takes 0.8 seconds.
  spinner->runAction(RepeatForever::create(RotateBy::create(0.1f, 45)));

  Scale9Sprite* frame = ui_detail::FrameScale9("com_loading_bg.png", "Loading::AddBeingloaded()");
  frame->setPosition(p);
  frame->setPreferredSize({ss.width + wl + 20, ss.height + 10});
  // Added last but at z-order 1, so it is drawn beneath the label and spinner at 2.
  addChild(frame, 1);

  setSpriteBeingLoaded(frame);
  setSpriteBeingLoadedTTF(label);
  setSpriteRotate(spinner);
}

void Loading::BeingLoadedFinished() {
  CStateMachine::Instance()->SetBeingLoadingSt(false);
  if (gBusyFlagOwner == this) gBusyFlagOwner = nullptr;
  ownsBusyFlag_ = false;
  listener_->setSwallowTouches(false);
  RemoveBusyBox();
}

void Loading::RemoveBusyBox() {
  if (!spriteBeingLoaded_) return;
  for (Node* n : {static_cast<Node*>(spriteBeingLoaded_.get()), static_cast<Node*>(spriteBeingLoadedTTF_.get()),
                  static_cast<Node*>(spriteRotate_.get())}) {
    if (n) n->removeFromParent();
  }
  // The references are dropped only after the removal. Clearing spriteBeingLoaded_ also makes
  // IsShowingBusyBox false.
  setSpriteBeingLoaded(nullptr);
  setSpriteBeingLoadedTTF(nullptr);
  setSpriteRotate(nullptr);
}

void Loading::AddTemporaryTip(const std::string& frameName, const std::string& text, Vec2 p, int fontSize, float,
                              float, float, float delay) {
  if (spriteTempTip_) return;
  Label* label = ui_detail::SystemLabel(text, "", fontSize);
  label->setPosition(p);
  addChild(label, 2);
  const Size ls = label->getContentSize();
  Scale9Sprite* frame = ui_detail::FrameScale9(frameName, "Loading::AddTemporaryTip()");
  frame->setPosition(p);
  frame->setPreferredSize({ls.width + 20, ls.height + 10});
  addChild(frame, 1);
  setSpriteTempTip(frame);
  setSpriteTempTipTTF(label);
  // The delay runs on the frame itself. Until TipFinished clears spriteTempTip_, further calls
  // return at the first test.
  frame->runAction(Sequence::create(DelayTime::create(delay), CallFuncN::create([this](Node* n) { TipFinished(n); })));
}

void Loading::TipFinished(Node*) {
  if (spriteTempTip_) spriteTempTip_->removeFromParent();
  if (spriteTempTipTTF_) spriteTempTipTTF_->removeFromParent();
  setSpriteTempTip(nullptr);
  setSpriteTempTipTTF(nullptr);
}
