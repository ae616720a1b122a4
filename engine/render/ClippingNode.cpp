/*
 * Draws a node's children only where a stencil node covers them, or only where it does not when
 * inverted. visit() first tries visitWithRects(), which turns a stencil of upright rectangles into
 * a clip region; if that declines, visitWithMask() draws content and stencil into two offscreen
 * layers and erases content pixels by the stencil's alpha. The stencil is not added as a child
 * here, so the enter, exit and cleanup calls are passed on to it by hand.
 */
#include "engine/render/ClippingNode.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawNode.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

// Rectangles that only touch, or miss each other, give zero width and height, which callers test
// for.
SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

// The stencil's extent in scene space: its shapes or its content, and its children's.
bool stencilBounds(const Node* node, const AffineTransform& toScene, Renderer& r, SDL_Rect& out, bool& any) {
  // A hidden node hides its whole subtree, so its children are not measured either.
  if (!node->isVisible()) return true;
  Rect local(Vec2(0, 0), node->getContentSize());
  if (auto* d = dynamic_cast<const DrawNode*>(node)) local = d->getShapeBounds();
  if (local.size.width > 0 && local.size.height > 0) {
    SDL_Rect px = r.pixelBounds(toScene, local);
    if (px.w > 0 && px.h > 0) {
      // The first rectangle is taken as it is; a union with the initial zero rectangle would
      // stretch the bounds to the origin.
      if (!any) {
        out = px;
        any = true;
      } else {
        int x0 = std::min(out.x, px.x), y0 = std::min(out.y, px.y);
        int x1 = std::max(out.x + out.w, px.x + px.w), y1 = std::max(out.y + out.h, px.y + px.h);
        out = {x0, y0, x1 - x0, y1 - y0};
      }
    }
  }
  for (const Node* c : node->getChildren()) stencilBounds(c, toScene.concat(c->getNodeToParentTransform()), r, out, any);
  return true;
}

}  // namespace

// Cuts the bounds into vertical slabs at each rectangle edge, merges the spans within a slab, and
// joins equal spans of neighbouring slabs. For 10 x 10 squares at (0, 0) and (5, 5) inside larger
// bounds, the slabs 0-5, 5-10 and 10-15 have the spans 0-10, 0-15 and 5-15, so three rectangles
// come out. With `complement` and no input rectangles, the whole bounds come back.
std::vector<SDL_Rect> disjointRects(const std::vector<SDL_Rect>& rects, const SDL_Rect& bounds, bool complement) {
  std::vector<SDL_Rect> in;
  for (const SDL_Rect& r : rects) {
    SDL_Rect c = intersect(r, bounds);
    if (c.w > 0 && c.h > 0) in.push_back(c);
  }
  std::vector<int> xs{bounds.x, bounds.x + bounds.w};
  for (const SDL_Rect& r : in) {
    xs.push_back(r.x);
    xs.push_back(r.x + r.w);
  }
  std::sort(xs.begin(), xs.end());
  // Duplicate edges would make slabs of zero width.
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());

  std::vector<SDL_Rect> out;
  std::vector<size_t> open;  // indices in `out` that reach the current slab's left edge
  for (size_t i = 0; i + 1 < xs.size(); ++i) {
    const int x0 = xs[i], x1 = xs[i + 1];
    // Vertical spans of this slab: the union of the rectangles crossing it ...
    std::vector<std::pair<int, int>> spans;
    // Each edge is a slab boundary, so a rectangle spans a slab completely or not at all.
    for (const SDL_Rect& r : in)
      if (r.x <= x0 && r.x + r.w >= x1) spans.emplace_back(r.y, r.y + r.h);
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<int, int>> merged;
    // Sorted by top, so comparing with the last merged span is enough. Spans that touch are joined
    // too.
    for (auto& s : spans) {
      if (!merged.empty() && s.first <= merged.back().second)
        merged.back().second = std::max(merged.back().second, s.second);
      else
        merged.push_back(s);
    }
    // ... or the gaps between them.
    if (complement) {
      std::vector<std::pair<int, int>> gaps;
      // y is the lowest point covered so far: in bounds 0 to 20, the span 5-10 leaves the gaps 0-5
      // and 10-20.
      int y = bounds.y;
      for (auto& s : merged) {
        if (s.first > y) gaps.emplace_back(y, s.first);
        y = std::max(y, s.second);
      }
      if (y < bounds.y + bounds.h) gaps.emplace_back(y, bounds.y + bounds.h);
      merged.swap(gaps);
    }
    // Spans equal to one of the previous slab's extend that rectangle.
    std::vector<size_t> nowOpen;
    for (auto& s : merged) {
      bool extended = false;
      for (size_t idx : open) {
        SDL_Rect& r = out[idx];
        if (r.y == s.first && r.y + r.h == s.second && r.x + r.w == x0) {
          r.w += x1 - x0;
          nowOpen.push_back(idx);
          extended = true;
          break;
        }
      }
      if (!extended) {
        out.push_back({x0, s.first, x1 - x0, s.second - s.first});
        nowOpen.push_back(out.size() - 1);
      }
    }
    open.swap(nowOpen);
  }
  return out;
}

ClippingNode* ClippingNode::create() { return createAutoreleased<ClippingNode>(nullptr); }

ClippingNode* ClippingNode::create(Node* stencil) { return createAutoreleased<ClippingNode>(stencil); }

bool ClippingNode::init(Node* stencil) {
  if (!Node::init()) return false;
  setStencil(stencil);
  return true;
}

ClippingNode::~ClippingNode() = default;

void ClippingNode::setStencil(Node* stencil) {
  // Setting the same node again must not send it through an exit and a second enter.
  if (stencil_.get() == stencil) return;
  // The old stencil leaves while it is still held, before the assignment replaces it.
  if (stencil_ && running_) stencil_->onExit();
  stencil_ = stencil;
  if (stencil_ && running_) stencil_->onEnter();
}

void ClippingNode::onEnter() {
  Node::onEnter();
  if (stencil_) stencil_->onEnter();
}

void ClippingNode::onExit() {
  if (stencil_ && stencil_->isRunning()) stencil_->onExit();
  Node::onExit();
}

void ClippingNode::cleanup() {
  if (stencil_) stencil_->cleanup();
  Node::cleanup();
}

void ClippingNode::visit(Renderer& renderer, const VisitState& parent) {
  if (!visible_) return;
  if (!stencil_ || !stencil_->isVisible()) {
    // Nothing passes an absent stencil; everything passes its inverse.
    if (inverted_) Node::visit(renderer, parent);
    return;
  }
  const AffineTransform toScene = parent.toScene.concat(getNodeToParentTransform());
  const AffineTransform stencilToScene = toScene.concat(stencil_->getNodeToParentTransform());
  if (visitWithRects(renderer, parent, stencilToScene)) return;
  visitWithMask(renderer, parent, toScene);
}

// False means nothing was drawn and the mask path must take over; true means the visit is
// finished, even if everything was clipped away.
bool ClippingNode::visitWithRects(Renderer& renderer, const VisitState& parent, const AffineTransform& stencilToScene) {
  auto* shapes = dynamic_cast<DrawNode*>(stencil_.get());
  if (!shapes || !shapes->getChildren().empty()) return false;
  // Flat shapes all count unless a threshold could reject some of them.
  const float opacity = shapes->getOpacity() / 255.0f;
  // With threshold 0.6 and full opacity, a shape of alpha 128 is at or below 153 and would be
  // rejected pixel by pixel, so the mask has to decide.
  if (alphaThreshold_ < 1 && shapes->getMinAlpha() * opacity <= alphaThreshold_ * 255) return false;
  const AffineTransform px = renderer.toPixels(stencilToScene);
  // Non-zero b or c means rotation or skew, after which the rectangles may no longer be upright in
  // pixels.
  if (std::fabs(px.b) > 1e-3f || std::fabs(px.c) > 1e-3f) return false;
  std::vector<Rect> rects;
  if (!shapes->getAxisAlignedRects(rects)) return false;
  std::vector<SDL_Rect> pixels;
  for (const Rect& r : rects) {
    SDL_Rect p = renderer.pixelBounds(stencilToScene, r);
    if (p.w > 0 && p.h > 0) pixels.push_back(p);
  }
  // The inverse is taken within the current clip, so an outer clip still holds. The push is
  // matched by the pop below on both outcomes.
  renderer.pushClipRegion(disjointRects(pixels, renderer.getClipRect(), inverted_));
  if (!renderer.isClippedAway()) Node::visit(renderer, parent);
  renderer.popClipRect();
  return true;
}

void ClippingNode::visitWithMask(Renderer& renderer, const VisitState& parent, const AffineTransform& toScene) {
  // An inverted stencil shows content outside its shapes, so it needs the whole clip area; a
  // normal one can shrink the area to the stencil's bounds.
  SDL_Rect area = renderer.getClipRect();
  if (!inverted_) {
    SDL_Rect bounds{0, 0, 0, 0};
    bool any = false;
    stencilBounds(stencil_.get(), toScene.concat(stencil_->getNodeToParentTransform()), renderer, bounds, any);
    if (!any) return;
    area = intersect(area, bounds);
  }
  if (area.w <= 0 || area.h <= 0) return;

  Bitmap* content = renderer.acquireScratch(area.w, area.h);
  renderer.pushLayer(*content, area);
  Node::visit(renderer, parent);
  renderer.popTarget();

  Bitmap* mask = renderer.acquireScratch(area.w, area.h);
  renderer.pushLayer(*mask, area);
  const bool coverage = alphaThreshold_ >= 1;
  const bool wasCoverage = renderer.isCoverageMode();
  renderer.setCoverageMode(coverage || wasCoverage);
  // Starts from a default state with only the transform filled in, so nothing else from the
  // parent's state reaches the mask.
  VisitState stencilParent;
  stencilParent.toScene = toScene;
  stencil_->visit(renderer, stencilParent);
  // Restored rather than switched off, because an enclosing clip may be drawing its own mask in
  // coverage mode.
  renderer.setCoverageMode(wasCoverage);
  renderer.popTarget();

  // A threshold of 0.5 becomes 127, so alpha 127 fails and 128 passes. In coverage mode any alpha
  // above 0 passes.
  const uint32_t threshold = coverage ? 0 : static_cast<uint32_t>(std::clamp(alphaThreshold_, 0.0f, 1.0f) * 255);
  const size_t n = static_cast<size_t>(area.w) * area.h;
  uint32_t* c = content->pixels.data();
  const uint32_t* m = mask->pixels.data();
  for (size_t i = 0; i < n; ++i) {
    const bool pass = (m[i] >> 24) > threshold;
    // Clears the pixels that fail a normal stencil, or those that pass an inverted one. Both
    // layers were acquired for the same area, so index i is the same pixel in each.
    if (pass == inverted_) c[i] = 0;
  }
  renderer.compositeLayer(*content, area);
  renderer.releaseScratch(mask);
  renderer.releaseScratch(content);
}

}  // namespace engine
