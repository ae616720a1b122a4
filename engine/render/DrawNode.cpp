/*
 * Collects flat polygons in node space and hands them to the renderer whenever the node is drawn.
 * The drawing methods reduce their shape to corner points and end in addShape(), which also
 * records whether the shape is an axis-aligned rectangle. That flag is what getAxisAlignedRects()
 * relies on. Shapes pile up in drawing order until clear().
 */
#include "engine/render/DrawNode.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/Renderer.h"

namespace engine {

DrawNode* DrawNode::create() { return createAutoreleased<DrawNode>(); }

void DrawNode::addShape(std::vector<Vec2> points, const Color4F& color, bool rect) {
  // Fewer than three points enclose no area. The bounds methods read points[0] of a stored shape
  // without checking, so this test must stay.
  if (points.size() < 3) return;
  shapes_.push_back({std::move(points), color.toColor4B(), rect});
}

void DrawNode::drawSolidRect(const Vec2& o, const Vec2& d, const Color4F& color) {
  const float x0 = std::min(o.x, d.x), x1 = std::max(o.x, d.x), y0 = std::min(o.y, d.y), y1 = std::max(o.y, d.y);
  addShape({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, color, true);
}

void DrawNode::drawRect(const Vec2& o, const Vec2& d, const Color4F& color) {
  const Vec2 pts[4] = {{o.x, o.y}, {d.x, o.y}, {d.x, d.y}, {o.x, d.y}};
  // The fill has alpha 0, so drawPolygon() adds only the border, one quad per side.
  drawPolygon(pts, 4, Color4F(0, 0, 0, 0), 1, color);
}

void DrawNode::drawPolygon(const Vec2* points, int count, const Color4F& fill, float borderWidth, const Color4F& border) {
  if (!points || count < 3) return;
  std::vector<Vec2> pts(points, points + count);
  // A four-cornered polygon with axis-parallel sides is a rectangle: stencils use the fast path.
  bool rect = false;
  if (count == 4) {
    // Two cases, as the first side may be horizontal or vertical. The comparison is exact, so a
    // corner off by a rounding error makes the shape an ordinary polygon.
    rect = (pts[0].y == pts[1].y && pts[1].x == pts[2].x && pts[2].y == pts[3].y && pts[3].x == pts[0].x) ||
           (pts[0].x == pts[1].x && pts[1].y == pts[2].y && pts[2].x == pts[3].x && pts[3].y == pts[0].y);
  }
  if (fill.a > 0) addShape(pts, fill, rect);
  if (borderWidth > 0 && border.a > 0) {
    const float h = borderWidth / 2;
    for (int i = 0; i < count; ++i) {
      const Vec2 a = pts[i], b = pts[(i + 1) % count];
      const Vec2 d = b - a;
      const float len = d.length();
      // A repeated point gives an edge without direction, and dividing by its length would fail.
      if (len <= 0) continue;
      // The edge stretched by half the width at both ends so that corners close.
      const Vec2 u = d / len, n(-u.y * h, u.x * h);
      const Vec2 a2 = a - u * h, b2 = b + u * h;
      const bool axis = d.x == 0 || d.y == 0;
      // An edge from (0, 0) to (10, 0) with width 2 becomes the rectangle from (-1, -1) to (11,
      // 1).
      addShape({a2 - n, b2 - n, b2 + n, a2 + n}, border, axis);
    }
  }
}

void DrawNode::drawDot(const Vec2& c, float radius, const Color4F& color) {
  if (radius <= 0) return;
  // Corners grow with the radius within limits: radius 3 gives 12, 20 gives 40, 50 gives 64.
  const int segments = std::clamp(static_cast<int>(radius * 2), 12, 64);
  std::vector<Vec2> pts;
  pts.reserve(segments);
  for (int i = 0; i < segments; ++i) {
    const float a = 2 * std::numbers::pi_v<float> * i / segments;
    pts.push_back({c.x + radius * std::cos(a), c.y + radius * std::sin(a)});
  }
  addShape(std::move(pts), color, false);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
  const Vec2 d = to - from;
  const float len = d.length();
  if (len <= 0 || radius <= 0) return;
  const Vec2 n(-d.y / len * radius, d.x / len * radius);
  addShape({from - n, to - n, to + n, from + n}, color, d.x == 0 || d.y == 0);
}

bool DrawNode::getAxisAlignedRects(std::vector<Rect>& out) const {
  out.clear();
  for (const Shape& s : shapes_) {
    // On false, `out` may already hold the rectangles of earlier shapes, so callers must not use
    // it.
    if (!s.rect) return false;
    float x0 = s.points[0].x, x1 = x0, y0 = s.points[0].y, y1 = y0;
    for (const Vec2& p : s.points) {
      x0 = std::min(x0, p.x);
      x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y);
      y1 = std::max(y1, p.y);
    }
    out.emplace_back(x0, y0, x1 - x0, y1 - y0);
  }
  return true;
}

Rect DrawNode::getShapeBounds() const {
  if (shapes_.empty()) return Rect();
  float x0 = shapes_[0].points[0].x, x1 = x0, y0 = shapes_[0].points[0].y, y1 = y0;
  for (const Shape& s : shapes_)
    for (const Vec2& p : s.points) {
      x0 = std::min(x0, p.x);
      x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y);
      y1 = std::max(y1, p.y);
    }
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

uint8_t DrawNode::getMinAlpha() const {
  // Also the result when there are no shapes.
  uint8_t a = 255;
  for (const Shape& s : shapes_) a = std::min(a, s.color.a);
  return a;
}

void DrawNode::draw(Renderer& renderer, const VisitState& state) {
  for (const Shape& s : shapes_) {
    Color4B c = s.color;
    // Channels multiply as fractions of 255, rounded down: 200 under a tint of 128 gives 100. The
    // stored shape keeps its own colour.
    c.r = static_cast<uint8_t>(c.r * state.color.r / 255);
    c.g = static_cast<uint8_t>(c.g * state.color.g / 255);
    c.b = static_cast<uint8_t>(c.b * state.color.b / 255);
    c.a = static_cast<uint8_t>(c.a * state.opacity / 255);
    renderer.fillPolygon(state.toScene, s.points, c);
  }
}

}  // namespace engine
