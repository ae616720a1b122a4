#pragma once
// A node that draws flat shapes: rectangles, polygons with a border, dots and segments. It is
// also the usual stencil of a clipping node (the board's playable columns).
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/Color4F.h"

namespace engine {

class DrawNode : public Node {
 public:
  static DrawNode* create();

  // The rectangle with opposite corners `origin` and `destination`.
  void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
  // Its outline, one point wide.
  void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
  // A polygon (filled as a fan from its first point, so convex or star-shaped) with a border
  // of `borderWidth` points centred on its edges; no border when the width is 0.
  void drawPolygon(const Vec2* points, int count, const Color4F& fill, float borderWidth, const Color4F& border);
  void drawPolygon(const std::vector<Vec2>& points, const Color4F& fill, float borderWidth, const Color4F& border) {
    drawPolygon(points.data(), static_cast<int>(points.size()), fill, borderWidth, border);
  }
  void drawSolidPoly(const Vec2* points, int count, const Color4F& color) { drawPolygon(points, count, color, 0, color); }
  void drawDot(const Vec2& center, float radius, const Color4F& color);
  // A segment with round-less square ends, `radius` points either side of the line.
  void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
  void drawLine(const Vec2& from, const Vec2& to, const Color4F& color) { drawSegment(from, to, 0.5f, color); }
  void clear() { shapes_.clear(); }
  bool empty() const { return shapes_.empty(); }

  // The shapes as axis-aligned rectangles in node space; false when any shape is not one.
  bool getAxisAlignedRects(std::vector<Rect>& out) const;
  // The smallest rectangle around every shape (node space); empty size when there is none.
  Rect getShapeBounds() const;
  // The lowest alpha of any shape (clipping thresholds).
  uint8_t getMinAlpha() const;

  void draw(Renderer& renderer, const VisitState& state) override;

 private:
  struct Shape {
    std::vector<Vec2> points;
    Color4B color;
    bool rect = false;  // an axis-aligned rectangle: points are min and max corners' four corners
  };
  void addShape(std::vector<Vec2> points, const Color4F& color, bool rect);
  std::vector<Shape> shapes_;
};

}  // namespace engine
