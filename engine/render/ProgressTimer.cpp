/*
 * Draws the part of a sprite that a percentage uncovers. draw() fetches the sprite's quad, mixes
 * the sprite's tint and opacity with those of the visit, puts the corners in a fixed order and
 * hands over to drawBar() or drawRadial(). Both work out the shown shape in content coordinates,
 * cut it to the quad's box and use TexelMap to find the matching picture part. TexelMap and the
 * clipping rely on the corner order that draw() sets up.
 */
#include "engine/render/ProgressTimer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {
namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// Maps node-space points inside a quad's box to texels, linearly between its corners.
struct TexelMap {
  Vec2 origin, size;  // the box
  Vec2 t0, tx, ty;    // texel at the box's bottom-left, and steps along x and y
  // Expects corner 0 at the bottom left, 1 to its right, 2 opposite and 3 above. Mirrored texels
  // simply give steps of the opposite sign.
  explicit TexelMap(const TexturedQuad& q) {
    origin = q.corners[0];
    size = q.corners[2] - q.corners[0];
    t0 = q.texels[0];
    tx = q.texels[1] - q.texels[0];
    ty = q.texels[3] - q.texels[0];
  }
  Vec2 at(Vec2 p) const {
    const float fx = size.x != 0 ? (p.x - origin.x) / size.x : 0;
    const float fy = size.y != 0 ? (p.y - origin.y) / size.y : 0;
    return t0 + tx * fx + ty * fy;
  }
};

// Sutherland-Hodgman against the box [x0, x1] x [y0, y1].
std::vector<Vec2> clipToBox(std::vector<Vec2> poly, float x0, float y0, float x1, float y1) {
  // Cuts the polygon by one side of the box: points inside are kept, and each edge that changes
  // sides adds its crossing point. The order round the outline is preserved, which the next cut
  // and the triangle fan in drawRadial() depend on.
  auto clipEdge = [&](auto inside, auto cross) {
    std::vector<Vec2> out;
    for (size_t i = 0; i < poly.size(); ++i) {
      const Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
      const bool ia = inside(a), ib = inside(b);
      if (ia) out.push_back(a);
      if (ia != ib) out.push_back(cross(a, b));
    }
    poly.swap(out);
  };
  // Called only for edges whose ends lie on different sides, so b.x - a.x is not zero; the same
  // goes for atY and y.
  auto atX = [](Vec2 a, Vec2 b, float x) { return Vec2(x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)); };
  auto atY = [](Vec2 a, Vec2 b, float y) { return Vec2(a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y); };
  clipEdge([&](Vec2 p) { return p.x >= x0; }, [&](Vec2 a, Vec2 b) { return atX(a, b, x0); });
  clipEdge([&](Vec2 p) { return p.x <= x1; }, [&](Vec2 a, Vec2 b) { return atX(a, b, x1); });
  clipEdge([&](Vec2 p) { return p.y >= y0; }, [&](Vec2 a, Vec2 b) { return atY(a, b, y0); });
  clipEdge([&](Vec2 p) { return p.y <= y1; }, [&](Vec2 a, Vec2 b) { return atY(a, b, y1); });
  return poly;
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) { return createAutoreleased<ProgressTimer>(sprite); }

bool ProgressTimer::init(Sprite* sprite) {
  if (!sprite || !Node::init()) return false;
  anchor_ = {0.5f, 0.5f};
  setSprite(sprite);
  return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
  // A null sprite leaves the content size as it was, and draw() then shows nothing.
  sprite_ = sprite;
  if (sprite) setContentSize(sprite->getContentSize());
}

void ProgressTimer::dumpFields(nlohmann::ordered_json& out) const {
  out["percentage"] = std::round(percentage_ * 1000) / 1000;
}

void ProgressTimer::setPercentage(float p) { percentage_ = std::clamp(p, 0.0f, 100.0f); }

void ProgressTimer::setMidpoint(const Vec2& m) { midpoint_ = {std::clamp(m.x, 0.0f, 1.0f), std::clamp(m.y, 0.0f, 1.0f)}; }

void ProgressTimer::draw(Renderer& renderer, const VisitState& state) {
  TexturedQuad q;
  if (!sprite_ || !sprite_->getQuad(q) || percentage_ <= 0) return;
  const Color3B sc = sprite_->getColor();
  const Color4B color(static_cast<uint8_t>(state.color.r * sc.r / 255), static_cast<uint8_t>(state.color.g * sc.g / 255),
                      static_cast<uint8_t>(state.color.b * sc.b / 255),
                      static_cast<uint8_t>(state.opacity * sprite_->getOpacity() / 255));
  // Normalise the quad so corner 0 is the box's bottom-left (flipped sprites swap corners).
  if (q.corners[0].x > q.corners[1].x) {
    // Texels move with their corners, so the picture stays flipped on screen while the geometry is
    // put in order.
    std::swap(q.corners[0], q.corners[1]);
    std::swap(q.corners[2], q.corners[3]);
    std::swap(q.texels[0], q.texels[1]);
    std::swap(q.texels[2], q.texels[3]);
  }
  if (q.corners[0].y > q.corners[3].y) {
    std::swap(q.corners[0], q.corners[3]);
    std::swap(q.corners[1], q.corners[2]);
    std::swap(q.texels[0], q.texels[3]);
    std::swap(q.texels[1], q.texels[2]);
  }
  if (type_ == Type::BAR)
    drawBar(renderer, state, q, color);
  else
    drawRadial(renderer, state, q, color);
}

void ProgressTimer::drawBar(Renderer& renderer, const VisitState& state, const TexturedQuad& q, Color4B color) {
  const float alpha = percentage_ / 100;
  // Along an axis the shown extent is alpha where the rate is 1 and everything where it is 0;
  // it sits around the midpoint so that the midpoint's side grows first.
  auto extent = [&](float rate, float mid, float length, float& lo, float& hi) {
    // Rate 1, midpoint 0.5, length 200 at 25 percent: e is 0.25, lo is 75 and hi 125. With
    // midpoint 0 it runs from 0 to 50, and with rate 0 from 0 to 200.
    const float e = 1 - std::clamp(rate, 0.0f, 1.0f) * (1 - alpha);
    lo = mid * (1 - e) * length;
    hi = lo + e * length;
  };
  const Size cs = contentSize_;
  float x0, x1, y0, y1;
  extent(barChangeRate_.x, midpoint_.x, cs.width, x0, x1);
  extent(barChangeRate_.y, midpoint_.y, cs.height, y0, y1);
  // The extent is measured over the whole content, while a trimmed frame covers less, so the
  // overlap may be empty at low percentages.
  x0 = std::max(x0, q.corners[0].x);
  y0 = std::max(y0, q.corners[0].y);
  x1 = std::min(x1, q.corners[2].x);
  y1 = std::min(y1, q.corners[2].y);
  if (x1 <= x0 || y1 <= y0) return;
  const TexelMap map(q);
  TexturedQuad part;
  part.corners[0] = {x0, y0};
  part.corners[1] = {x1, y0};
  part.corners[2] = {x1, y1};
  part.corners[3] = {x0, y1};
  for (int i = 0; i < 4; ++i) part.texels[i] = map.at(part.corners[i]);
  renderer.drawQuads(sprite_->getTexture()->getBitmap(), state.toScene, &part, 1, color, toBlendMode(sprite_->getBlendFunc()));
}

void ProgressTimer::drawRadial(Renderer& renderer, const VisitState& state, const TexturedQuad& q, Color4B color) {
  const Size cs = contentSize_;
  const Vec2 m(midpoint_.x * cs.width, midpoint_.y * cs.height);
  const float sweep = kTwoPi * percentage_ / 100;
  const float sign = reverse_ ? -1.0f : 1.0f;
  // Angle of a direction, clockwise (or counter-clockwise reversed) from twelve o'clock.
  auto angleOf = [&](Vec2 d) {
    // The swapped arguments measure from +y towards +x: (1, 0) gives a quarter turn, or three
    // quarters when reversed. atan2 ends at pi, so negative results get a full turn added.
    float a = std::atan2(sign * d.x, d.y);
    return a < 0 ? a + kTwoPi : a;
  };
  // Where the ray from the midpoint at angle a leaves the content rectangle.
  auto hit = [&](float a) {
    const Vec2 d(sign * std::sin(a), std::cos(a));
    float t = 1e30f;
    if (d.x > 1e-6f) t = std::min(t, (cs.width - m.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -m.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (cs.height - m.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -m.y / d.y);
    return m + d * t;
  };
  std::vector<float> angles{0};
  const Vec2 corners[4] = {{0, 0}, {cs.width, 0}, {cs.width, cs.height}, {0, cs.height}};
  // A slice ends in a straight line, so the sweep is split at the content corners it passes, or
  // they would be cut off. For a square with a central midpoint at 50 percent the angles are 0,
  // pi/4, 3pi/4 and pi: three slices.
  for (const Vec2& c : corners) {
    const Vec2 d = c - m;
    if (d.x == 0 && d.y == 0) continue;
    const float a = angleOf(d);
    if (a > 0 && a < sweep) angles.push_back(a);
  }
  std::sort(angles.begin(), angles.end());
  angles.push_back(sweep);

  const TexelMap map(q);
  const Bitmap& tex = sprite_->getTexture()->getBitmap();
  const float tw = static_cast<float>(tex.width), th = static_cast<float>(tex.height);
  std::vector<Vertex> verts;
  std::vector<int> indices;
  auto vertex = [&](Vec2 p) {
    const Vec2 t = map.at(p);
    // drawQuads() is given texels, but these vertices carry fractions of the texture size.
    verts.push_back({state.toScene.apply(p), color, {t.x / tw, t.y / th}});
  };
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    // Each slice is clipped to the picture's box (a trimmed frame may not fill the content).
    std::vector<Vec2> tri = clipToBox({m, hit(angles[i]), hit(angles[i + 1])}, q.corners[0].x, q.corners[0].y,
                                      q.corners[2].x, q.corners[2].y);
    if (tri.size() < 3) continue;
    const int base = static_cast<int>(verts.size());
    for (const Vec2& p : tri) vertex(p);
    // Clipping keeps the slice convex, so a fan from its first point fills it: five points give
    // 0-1-2, 0-2-3 and 0-3-4.
    for (size_t k = 1; k + 1 < tri.size(); ++k) {
      indices.push_back(base);
      indices.push_back(base + static_cast<int>(k));
      indices.push_back(base + static_cast<int>(k + 1));
    }
  }
  renderer.drawGeometry(&tex, verts, indices, toBlendMode(sprite_->getBlendFunc()));
}

}  // namespace engine
