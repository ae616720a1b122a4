/*
 * Defines the colour constants and the two operations that build a bounding rectangle from the
 * smallest and largest coordinates.
 */
#include "engine/base/Types.h"

#include <algorithm>

namespace engine {

const Color3B Color3B::WHITE{255, 255, 255};
const Color3B Color3B::BLACK{0, 0, 0};
const Color3B Color3B::RED{255, 0, 0};
const Color3B Color3B::GREEN{0, 255, 0};
const Color3B Color3B::BLUE{0, 0, 255};
const Color3B Color3B::YELLOW{255, 255, 0};
const Color3B Color3B::GRAY{166, 166, 166};
const Color4B Color4B::WHITE{255, 255, 255, 255};
const Color4B Color4B::BLACK{0, 0, 0, 255};
const Color4B Color4B::TRANSPARENT{0, 0, 0, 0};

// A zero-size rectangle still counts as a point: {0,0,0,0} joined with {10,10,5,5} gives
// {0,0,15,15}.
Rect Rect::unionWith(const Rect& r) const {
  float minX = std::min(getMinX(), r.getMinX()), minY = std::min(getMinY(), r.getMinY());
  float maxX = std::max(getMaxX(), r.getMaxX()), maxY = std::max(getMaxY(), r.getMaxY());
  return {minX, minY, maxX - minX, maxY - minY};
}

// All four corners are mapped because a rotation can make any of them the extreme. A quarter turn
// (a=0, b=1, c=-1, d=0) takes {0,0,2,1} to {-1,0,1,2}.
Rect AffineTransform::applyToRect(const Rect& r) const {
  Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
               apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
  float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
  for (auto& q : p) {
    minX = std::min(minX, q.x);
    maxX = std::max(maxX, q.x);
    minY = std::min(minY, q.y);
    maxY = std::max(maxY, q.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
