#include "ui/CommonCode.h"

#include "engine/base/Random.h"
#include "engine/core/Director.h"

CCommonCode* CCommonCode::Instance() {
  static CCommonCode instance;
  return &instance;
}

CCommonCode::CCommonCode() {
  engine::Director* d = engine::Director::getInstance();
  visibleSize_ = d->getVisibleSize();
  visibleOrigin_ = d->getVisibleOrigin();
  // Every launch deals a new board; a fixed seed (tests, --seed) keeps giving the same one.
  engine::seedRandomFromClock();
}

engine::Vec2 CCommonCode::PsRatioToScene(engine::Vec2 r, engine::Vec2 o, engine::Size s) {
  return {o.x + s.width * r.x, o.y + (1 - r.y) * s.height};
}

engine::Vec2 CCommonCode::CsRatioToScene(engine::Vec2 r, engine::Vec2 o, engine::Size s) {
  return {o.x + s.width * r.x, o.y + s.height * r.y};
}

engine::Vec2 CCommonCode::PsRatio(engine::Vec2 ratio) const {
  return PsRatioToScene(ratio, visibleOrigin_, visibleSize_);
}
