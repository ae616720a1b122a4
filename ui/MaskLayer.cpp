/*
 * Ties the veil to the time on stage: onEnter builds a fresh black layer and onExit removes it, so
 * repeated entries don't pile up veils. The touch listener is made once, in init.
 */
#include "ui/MaskLayer.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"

using namespace engine;

namespace {
// Out of 255, so about 59 percent opaque.
constexpr uint8_t kMaskAlpha = 150;
}  // namespace

MaskLayer* MaskLayer::create(const std::string&) { return createAutoreleased<MaskLayer>(); }

bool MaskLayer::init() {
  if (!Layer::init()) return false;
  auto* listener = EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(false);
  listener->onTouchBegan = [](Touch*, Event*) { return true; };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
  return true;
}

void MaskLayer::onEnter() {
  const Size s = Director::getInstance()->getVisibleSize();  // the 540 x 960 design area
  LayerColor* grey = LayerColor::create(Color4B(0, 0, 0, kMaskAlpha), s.width, s.height);
  grey->setPosition(0, 0);
  addChild(grey);
  setLayerColorGray(grey);
  // Runs after the veil is added, so the veil enters the stage together with the other children.
  Layer::onEnter();
}

void MaskLayer::onExit() {
  Layer::onExit();
  if (layerColorGray_) layerColorGray_->removeFromParent();
  setLayerColorGray(nullptr);
}
