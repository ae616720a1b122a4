/*
 * Plain values that own nothing and are copied freely. A rectangle stores an origin and a size and
 * works out its far edges on demand, so moving the origin moves the whole shape. Transforms map
 * points, chain through concat() and are undone by inverse(); their rectangle form returns an
 * upright bounding box, which can be larger than the mapped shape.
 */
#pragma once
// Small value types shared by the whole engine: points, sizes, rectangles, colours and 2D
// affine transforms. Scene coordinates have their origin at the bottom-left corner, y up.
#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  // Compares the floats exactly, with no tolerance, so equal-looking results of different
  // arithmetic may not match.
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
  float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
  float width = 0, height = 0;
  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  constexpr Size operator*(float s) const { return {width * s, height * s}; }
  constexpr bool operator==(const Size&) const = default;
};

struct Rect {
  Vec2 origin;
  Size size;
  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
  float getMinX() const { return origin.x; }
  float getMaxX() const { return origin.x + size.width; }
  float getMidX() const { return origin.x + size.width / 2; }
  float getMinY() const { return origin.y; }
  float getMaxY() const { return origin.y + size.height; }
  float getMidY() const { return origin.y + size.height / 2; }
  // Edges included, like a finger on the border of a button.
  bool containsPoint(Vec2 p) const {
    // Relies on a width and height of zero or more; with a negative size the minimum lies past the
    // maximum and no point matches.
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
  }
  // Only a real gap separates two rectangles: {0,0,10,10} and {10,0,5,5} share an edge and count
  // as intersecting.
  bool intersectsRect(const Rect& r) const {
    return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
             r.getMaxY() < getMinY());
  }
  Rect unionWith(const Rect& r) const;
  constexpr bool operator==(const Rect&) const = default;
};

struct Color3B {
  uint8_t r = 255, g = 255, b = 255;
  constexpr Color3B() = default;
  constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
  constexpr bool operator==(const Color3B&) const = default;
  // Defined in Types.cpp, since the type is still incomplete here and cannot be constructed.
  static const Color3B WHITE, BLACK, RED, GREEN, BLUE, YELLOW, GRAY;
};

struct Color4B {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr Color4B() = default;
  constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  // Not explicit, so a Color3B can be passed where a Color4B is expected and becomes fully opaque.
  constexpr Color4B(Color3B c, uint8_t a_ = 255) : r(c.r), g(c.g), b(c.b), a(a_) {}
  constexpr bool operator==(const Color4B&) const = default;
  static const Color4B WHITE, BLACK, TRANSPARENT;
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct AffineTransform {
  // The defaults form the identity, which is what an empty {} yields below.
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  static constexpr AffineTransform identity() { return {}; }
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // (this * o): apply o first, then this.
  AffineTransform concat(const AffineTransform& o) const {
    // With this = move by (10,0) and o = scale by 2, x = 3 becomes 3*2 + 10 = 16; the other order
    // would give 26.
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  AffineTransform inverse() const {
    float det = a * d - b * c;
    // A transform that flattens the plane has no inverse; the identity is returned instead of
    // dividing by zero.
    if (det == 0) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The new offset is the old one sent through the inverted matrix and negated: scale 2 with tx
    // 10 gives 0.5 and -5, taking 16 back to 3.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  Rect applyToRect(const Rect& r) const;
};

}  // namespace engine
