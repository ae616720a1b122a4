/*
 * Passes touches from the dispatcher on to the layer's virtual handlers. Until listenForTouches
 * has run there is no listener, so setSwallowTouches has no effect and isSwallowTouches returns
 * false.
 */
#include "engine/ui/TouchLayer.h"

#include "engine/core/Director.h"

namespace engine {

void TouchLayer::listenForTouches(bool swallow) {
  EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
  // Without this removal a second call would leave two listeners calling the same handlers.
  if (touchListener_) dispatcher->removeEventListener(touchListener_);
  touchListener_ = EventListenerTouchOneByOne::create();
  touchListener_->setSwallowTouches(swallow);
  touchListener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
  touchListener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
  touchListener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
  touchListener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
  dispatcher->addEventListenerWithSceneGraphPriority(touchListener_, this);
}

void TouchLayer::setSwallowTouches(bool on) {
  if (touchListener_) touchListener_->setSwallowTouches(on);
}

bool TouchLayer::isSwallowTouches() const { return touchListener_ && touchListener_->isSwallowTouches(); }

}  // namespace engine
