#include "ui/CommonCode.h"

#include <cstdlib>
#include <ctime>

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
  // A fixed seed (tests, --seed) must keep giving the same board.
  if (!engine::isRandomSeedFixed()) srand48(static_cast<long>(std::time(nullptr)));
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
