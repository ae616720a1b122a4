/*
 * Draws a node's children through a movable mesh, and provides two timed actions that move its
 * vertices. While the mesh is flat the children are drawn directly; once a vertex has been set,
 * they go into a scratch picture that is then stretched over the mesh. The actions size the grid
 * when they start, set every vertex from its original place on each update, and flatten the grid
 * when stopped. On a target that is not a NodeGrid they leave the vertices alone.
 */
#include "engine/render/NodeGrid.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

// ---- NodeGrid

NodeGrid* NodeGrid::create() {
  const Size s = Director::getInstance()->getVisibleSize();
  return create(Rect(0, 0, s.width, s.height));
}

NodeGrid* NodeGrid::create(const Rect& area) { return createAutoreleased<NodeGrid>(area); }

bool NodeGrid::init(const Rect& area) {
  if (!Node::init()) return false;
  area_ = area;
  setGridSize(1, 1);
  return true;
}

void NodeGrid::setGridSize(int columns, int rows) {
  // At least one cell each way keeps the divisions in getOriginalVertex valid; the upper limit
  // caps the mesh at 257 x 257 vertices.
  columns_ = std::clamp(columns, 1, 256);
  rows_ = std::clamp(rows, 1, 256);
  resetGrid();
}

// Computed from the area on each call, not stored: with 4 columns over a width of 200, column 1
// lies 50 from the left edge.
Vec2 NodeGrid::getOriginalVertex(int i, int j) const {
  i = std::clamp(i, 0, columns_);
  j = std::clamp(j, 0, rows_);
  return {area_.getMinX() + area_.size.width * i / columns_, area_.getMinY() + area_.size.height * j / rows_};
}

Vec2 NodeGrid::getVertex(int i, int j) const {
  if (i < 0 || j < 0 || i > columns_ || j > rows_) return {};
  // Vertices are stored row by row, each row holding columns + 1 of them: with 3 columns, vertex
  // (2, 1) is at index 6.
  return vertices_[static_cast<size_t>(j) * (columns_ + 1) + i];
}

void NodeGrid::setVertex(int i, int j, const Vec2& p) {
  if (i < 0 || j < 0 || i > columns_ || j > rows_) return;
  vertices_[static_cast<size_t>(j) * (columns_ + 1) + i] = p;
  // Cleared even when p equals the original place; only resetGrid turns direct drawing back on.
  flat_ = false;
}

void NodeGrid::resetGrid() {
  vertices_.resize(static_cast<size_t>(columns_ + 1) * (rows_ + 1));
  for (int j = 0; j <= rows_; ++j)
    for (int i = 0; i <= columns_; ++i) vertices_[static_cast<size_t>(j) * (columns_ + 1) + i] = getOriginalVertex(i, j);
  flat_ = true;
}

void NodeGrid::visit(Renderer& renderer, const VisitState& parent) {
  if (!visible_) return;
  if (flat_) {
    Node::visit(renderer, parent);
    return;
  }
  const AffineTransform toScene = parent.toScene.concat(getNodeToParentTransform());
  SDL_Rect area = renderer.pixelBounds(toScene, area_);
  if (area.w <= 0 || area.h <= 0) return;
  // The children as they would be drawn, then that picture through the moved mesh.
  Bitmap* picture = renderer.acquireScratch(area.w, area.h);
  // The layer covers the same pixel area the grid occupies, and the children get the unchanged
  // parent state, so the transform is not applied twice. The pop must come before the picture is
  // drawn, so that the mesh goes to the previous target.
  renderer.pushLayer(*picture, area);
  Node::visit(renderer, parent);
  renderer.popTarget();

  const AffineTransform px = renderer.toPixels(toScene);
  std::vector<Vertex> verts;
  verts.reserve(vertices_.size());
  for (int j = 0; j <= rows_; ++j)
    for (int i = 0; i <= columns_; ++i) {
      const Vec2 orig = px.apply(getOriginalVertex(i, j));
      // Texture coordinates come from the unmoved vertex and the position from the moved one,
      // which is what bends the picture. For an area starting at pixel 100 and 200 wide, an
      // original x of 150 gives 0.25.
      const Vec2 uv((orig.x - area.x) / area.w, (orig.y - area.y) / area.h);
      verts.push_back({toScene.apply(getVertex(i, j)), Color4B(255, 255, 255, 255), uv});
    }
  std::vector<int> idx;
  idx.reserve(static_cast<size_t>(columns_) * rows_ * 6);
  for (int j = 0; j < rows_; ++j)
    for (int i = 0; i < columns_; ++i) {
      // Corners of one cell, with c and d one row further on. With 2 columns the first cell is 0,
      // 1, 3, 4, split along the diagonal from a to d.
      const int a = j * (columns_ + 1) + i, b = a + 1, c = a + columns_ + 1, d = c + 1;
      idx.insert(idx.end(), {a, b, d, a, d, c});
    }
  renderer.drawGeometry(picture, verts, idx);
  // Released only after the draw call that reads it.
  renderer.releaseScratch(picture);
}

// ---- Effects

namespace {

NodeGrid* gridOf(Node* target, const Size& gridSize) {
  auto* grid = dynamic_cast<NodeGrid*>(target);
  // Resizing also resets all vertices, so an effect starts from a flat mesh.
  if (grid) grid->setGridSize(static_cast<int>(gridSize.width), static_cast<int>(gridSize.height));
  return grid;
}

}  // namespace

Waves* Waves::create(float duration, const Size& gridSize, unsigned waves, float amplitude, bool horizontal, bool vertical) {
  return createAutoreleased<Waves>(duration, gridSize, waves, amplitude, horizontal, vertical);
}

bool Waves::init(float duration, const Size& gridSize, unsigned waves, float amplitude, bool horizontal, bool vertical) {
  gridSize_ = gridSize;
  waves_ = waves;
  amplitude_ = amplitude;
  horizontal_ = horizontal;
  vertical_ = vertical;
  return initWithDuration(duration);
}

Waves* Waves::clone() const { return create(duration_, gridSize_, waves_, amplitude_, horizontal_, vertical_); }

void Waves::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  gridOf(target, gridSize_);
}

void Waves::stop() {
  // The grid is flattened before the base class stops the action, while target_ can still be read.
  if (auto* grid = dynamic_cast<NodeGrid*>(target_)) grid->resetGrid();
  ActionInterval::stop();
}

void Waves::update(float t) {
  auto* grid = dynamic_cast<NodeGrid*>(target_);
  if (!grid) return;
  // Two waves at t = 0.5 give a phase of one full turn. As the count is whole, the motion ends at
  // the phase where it began.
  const float phase = t * static_cast<float>(waves_) * 2 * std::numbers::pi_v<float>;
  for (int j = 0; j <= grid->getRows(); ++j)
    for (int i = 0; i <= grid->getColumns(); ++i) {
      const Vec2 o = grid->getOriginalVertex(i, j);
      Vec2 p = o;
      // The sine shifts by one radian per 100 points across the other axis, so neighbouring
      // vertices move slightly out of step. Offsets are added to the original place and do not
      // build up between updates.
      if (vertical_) p.y += std::sin(phase + o.x * 0.01f) * amplitude_;
      if (horizontal_) p.x += std::sin(phase + o.y * 0.01f) * amplitude_;
      grid->setVertex(i, j, p);
    }
}

Shaky* Shaky::create(float duration, const Size& gridSize, int range) {
  return createAutoreleased<Shaky>(duration, gridSize, range);
}

bool Shaky::init(float duration, const Size& gridSize, int range) {
  gridSize_ = gridSize;
  range_ = std::max(0, range);
  return initWithDuration(duration);
}

Shaky* Shaky::clone() const { return create(duration_, gridSize_, range_); }

void Shaky::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  gridOf(target, gridSize_);
}

void Shaky::stop() {
  if (auto* grid = dynamic_cast<NodeGrid*>(target_)) grid->resetGrid();
  ActionInterval::stop();
}

namespace {
// A whole offset in [-range, range] from the looks-only source.
float shake(int range) {
  if (range <= 0) return 0.0f;
  const uint32_t span = static_cast<uint32_t>(range) * 2 + 1;
  // A range of 3 gives a span of 7, so remainders 0 to 6 become -3 to 3. The cast to int comes
  // before the subtraction, which would wrap around in unsigned arithmetic.
  return static_cast<float>(static_cast<int>(effectRandom() % span) - range);
}
}  // namespace

// Progress is ignored: each update draws new offsets for both axes around the original vertex, so
// the shaking keeps its strength and never drifts.
void Shaky::update(float) {
  auto* grid = dynamic_cast<NodeGrid*>(target_);
  if (!grid) return;
  for (int j = 0; j <= grid->getRows(); ++j)
    for (int i = 0; i <= grid->getColumns(); ++i) {
      const Vec2 o = grid->getOriginalVertex(i, j);
      grid->setVertex(i, j, {o.x + shake(range_), o.y + shake(range_)});
    }
}

}  // namespace engine
