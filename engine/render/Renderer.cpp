/*
 * Turns scene shapes, textured quads and layers into pixel operations on the current target bitmap
 * and presents the finished frame through SDL. The top of targets_ supplies the bitmap and the
 * scene-to-pixel map, and clips_ holds the rectangles that may change; a shape is issued once per
 * rectangle. An operation is either rasterised at once or recorded in frameOps_, which
 * flushFrame() replays at the end of the frame or before a read-back. Pushing a clip or target
 * saves the clips on clipStack_, so pops must come in reverse order.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Raster.h"

namespace engine {
namespace {

constexpr float kAlignEpsilon = 1e-3f;

// Rounds edges the way the rasteriser does, so pixelBounds() agrees with the pixels that get
// drawn.
inline int firstCovered(float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); }

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  // Rectangles are half open, so ones that only touch, such as columns 0 to 10 and 10 to 20, give
  // an empty result.
  if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

const BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{BlendFunc::ONE, BlendFunc::ONE_MINUS_SRC_ALPHA};
const BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{BlendFunc::SRC_ALPHA, BlendFunc::ONE_MINUS_SRC_ALPHA};
const BlendFunc BlendFunc::ADDITIVE{BlendFunc::SRC_ALPHA, BlendFunc::ONE};
const BlendFunc BlendFunc::DISABLE{BlendFunc::ONE, BlendFunc::ZERO};

// Only the destination factor decides. Both alpha functions end in ONE_MINUS_SRC_ALPHA and so
// become Normal; whether the source was premultiplied makes no difference here.
BlendMode toBlendMode(const BlendFunc& f) {
  if (f.dst == BlendFunc::ONE) return BlendMode::Additive;
  if (f.dst == BlendFunc::ZERO) return BlendMode::Replace;
  return BlendMode::Normal;
}

// ---- Frame

std::unique_ptr<Renderer> Renderer::createForWindow(SDL_Window* window) {
  std::unique_ptr<Renderer> r(new Renderer());
  r->window_ = window;
  r->presenter_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r->presenter_) r->presenter_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!r->presenter_) {
    log("Renderer::createForWindow() failed: %s", SDL_GetError());
    return nullptr;
  }
  r->ensureFrameSize(540, 960);
  return r;
}

std::unique_ptr<Renderer> Renderer::createOffscreen(int width, int height) {
  if (width <= 0 || height <= 0) {
    log("Renderer::createOffscreen() bad size %dx%d", width, height);
    return nullptr;
  }
  std::unique_ptr<Renderer> r(new Renderer());
  r->ensureFrameSize(width, height);
  return r;
}

Renderer::~Renderer() {
  if (presenter_) SDL_DestroyRenderer(presenter_);  // also frees upload_
}

// The bitmap is reallocated only on a size change, but the targets are reset in either case
// because the map also depends on design_.
void Renderer::ensureFrameSize(int w, int h) {
  if (frame_.width != w || frame_.height != h) frame_ = makeBitmap(w, h);
  resetTargets();
}

void Renderer::setDesignSize(Size design) {
  if (design.width <= 0 || design.height <= 0) return;
  design_ = design;
  // A window draws at design resolution and lets the presenter stretch it to the window.
  if (window_)
    ensureFrameSize(static_cast<int>(std::lround(design.width)), static_cast<int>(std::lround(design.height)));
  else
    resetTargets();
}

void Renderer::resetTargets() {
  PixelMap m;
  // Scene y runs up and pixel y runs down, hence the negative scale with an offset of the full
  // height. For a 540x960 design on a 1080x1920 frame, sy = -2 and oy = 1920: scene y 960 lands on
  // row 0 and y 0 on the bottom edge.
  m.sx = frame_.width / design_.width;
  m.sy = -frame_.height / design_.height;
  m.ox = 0;
  m.oy = static_cast<float>(frame_.height);
  clipStack_.clear();
  setClips({{0, 0, frame_.width, frame_.height}});
  targets_.clear();
  targets_.push_back({&frame_, m, 0});
  coverage_ = false;
}

void Renderer::beginFrame(Color4B clear) {
  // Operations left from a frame that never ended may point at pictures gone since.
  frameOps_.discard();
  releaseDeferredScratch();
  resetTargets();
  clearColor_ = premultiply(clear);
  // The clear is only noted, not done, so that a first picture hiding the whole frame can make it
  // unnecessary.
  clearPending_ = true;
  clearInReplay_ = false;
  inFrame_ = true;
}

void Renderer::decideClear(bool covers) {
  // Only the first recorded operation after beginFrame() has a say; later ones find nothing
  // pending.
  if (!clearPending_) return;
  clearPending_ = false;
  clearInReplay_ = !covers;
}

void Renderer::flushFrame() {
  if (!inFrame_) return;
  // clearPending_ is still set when nothing was recorded, so an empty frame gets its clear colour
  // too.
  const bool clear = clearPending_ || clearInReplay_;
  if (clear || !frameOps_.empty()) frameOps_.replay(frame_.pixels.data(), frame_.width, frame_.height, clear, clearColor_);
  // A read-back may flush in the middle of a frame. Dropping both flags keeps the next flush from
  // clearing what was already drawn.
  clearPending_ = clearInReplay_ = false;
  releaseDeferredScratch();
}

void Renderer::releaseDeferredScratch() {
  for (auto& b : scratchDeferred_) scratchFree_.push_back(std::move(b));
  scratchDeferred_.clear();
}

void Renderer::emitRect(const SDL_Rect& clip, const RasterTexture* tex, float x0, float y0, float x1, float y1, float u0,
                        float v0, float u1, float v1, uint32_t color, BlendMode mode, bool coversFrame) {
  if (recording()) {
    decideClear(coversFrame);
    frameOps_.rect(clip, tex, x0, y0, x1, y1, u0, v0, u1, v1, color, mode);
  } else {
    rasterRect(rasterTarget(clip), tex, x0, y0, x1, y1, u0, v0, u1, v1, color, mode);
  }
}

void Renderer::emitTriangle(const SDL_Rect& clip, const RasterTexture* tex, const RasterVertex& a, const RasterVertex& b,
                            const RasterVertex& c, BlendMode mode) {
  if (recording()) {
    decideClear(false);
    frameOps_.triangle(clip, tex, a, b, c, mode);
  } else {
    rasterTriangle(rasterTarget(clip), tex, a, b, c, mode);
  }
}

void Renderer::endFrame() {
  // Has to precede inFrame_ = false, since flushFrame() does nothing outside a frame.
  flushFrame();
  inFrame_ = false;
  if (!presenter_) return;
  if (!upload_) {
    upload_ = SDL_CreateTexture(presenter_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, frame_.width, frame_.height);
    if (!upload_) {
      log("Renderer::endFrame() cannot make the upload texture: %s", SDL_GetError());
      return;
    }
    // With blending off, the frame's alpha plays no part in what reaches the window.
    SDL_SetTextureBlendMode(upload_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(upload_, SDL_ScaleModeLinear);
  }
  int tw = 0, th = 0;
  SDL_QueryTexture(upload_, nullptr, nullptr, &tw, &th);
  // The frame changed size since the texture was made. The nested call makes one of the right
  // size; its flushFrame() returns at once because inFrame_ is already false.
  if (tw != frame_.width || th != frame_.height) {
    SDL_DestroyTexture(upload_);
    upload_ = nullptr;
    endFrame();
    return;
  }
  SDL_UpdateTexture(upload_, nullptr, frame_.pixels.data(), frame_.width * 4);
  SDL_SetRenderDrawColor(presenter_, 0, 0, 0, 255);
  SDL_RenderClear(presenter_);
  SDL_RenderCopy(presenter_, upload_, nullptr, nullptr);
  SDL_RenderPresent(presenter_);
}

RasterTarget Renderer::rasterTarget(const SDL_Rect& clip) const {
  const Target& t = targets_.back();
  RasterTarget rt;
  rt.pixels = t.bitmap->pixels.data();
  rt.stride = t.bitmap->width;
  rt.clipX0 = clip.x;
  rt.clipY0 = clip.y;
  rt.clipX1 = clip.x + clip.w;
  rt.clipY1 = clip.y + clip.h;
  return rt;
}

AffineTransform Renderer::toPixels(const AffineTransform& m) const {
  const PixelMap& p = targets_.back().map;
  return {p.sx * m.a, p.sy * m.b, p.sx * m.c, p.sy * m.d, p.sx * m.tx + p.ox, p.sy * m.ty + p.oy};
}

Vec2 Renderer::sceneToPixel(Vec2 s) const {
  const PixelMap& p = targets_.back().map;
  return {s.x * p.sx + p.ox, s.y * p.sy + p.oy};
}

// ---- Shapes

void Renderer::fillRect(const AffineTransform& m, const Rect& r, Color4B color) {
  // The corners go round the rectangle in order, which the edge test in fillPolygon() counts on.
  fillPolygon(m, {{r.getMinX(), r.getMinY()}, {r.getMaxX(), r.getMinY()}, {r.getMaxX(), r.getMaxY()}, {r.getMinX(), r.getMaxY()}},
              color);
}

void Renderer::fillPolygon(const AffineTransform& m, const std::vector<Vec2>& points, Color4B color) {
  // In coverage mode shapes are drawn solid white whatever their colour, so a transparent one
  // still has to go through.
  if (points.size() < 3 || (color.a == 0 && !coverage_) || clips_.empty()) return;
  const uint32_t c = coverage_ ? 0xFFFFFFFFu : premultiply(color);
  const AffineTransform px = toPixels(m);
  if (points.size() == 4 && std::fabs(px.b) < kAlignEpsilon && std::fabs(px.c) < kAlignEpsilon) {
    // An axis-aligned rectangle stays one: fill it directly.
    const Vec2 p0 = px.apply(points[0]), p1 = px.apply(points[1]), p2 = px.apply(points[2]), p3 = px.apply(points[3]);
    // Two cases, as the first edge may run along x or along y. p0 and p2 are opposite corners in
    // both.
    const bool isRect = (std::fabs(p0.y - p1.y) < kAlignEpsilon && std::fabs(p1.x - p2.x) < kAlignEpsilon &&
                         std::fabs(p2.y - p3.y) < kAlignEpsilon && std::fabs(p3.x - p0.x) < kAlignEpsilon) ||
                        (std::fabs(p0.x - p1.x) < kAlignEpsilon && std::fabs(p1.y - p2.y) < kAlignEpsilon &&
                         std::fabs(p2.x - p3.x) < kAlignEpsilon && std::fabs(p3.y - p0.y) < kAlignEpsilon);
    if (isRect) {
      for (const SDL_Rect& clip : clips_)
        emitRect(clip, nullptr, std::min(p0.x, p2.x), std::min(p0.y, p2.y), std::max(p0.x, p2.x), std::max(p0.y, p2.y), 0, 0,
                 0, 0, c, BlendMode::Normal, false);
      return;
    }
  }
  std::vector<RasterVertex> v;
  v.reserve(points.size());
  for (const Vec2& p : points) {
    const Vec2 q = px.apply(p);
    v.push_back({q.x, q.y, 0, 0, c});
  }
  // A fan around the first point, so five points make three triangles. This suits convex polygons;
  // with a dent in the outline, a triangle could reach outside the shape.
  for (const SDL_Rect& clip : clips_)
    for (size_t i = 2; i < v.size(); ++i) emitTriangle(clip, nullptr, v[0], v[i - 1], v[i], BlendMode::Normal);
}

void Renderer::drawGeometry(const Bitmap* texture, const Vertex* v, int n, const int* idx, int ni, BlendMode mode) {
  if (!v || n <= 0 || clips_.empty()) return;
  if (texture && texture->empty()) return;
  if (coverage_) {
    texture = nullptr;
    mode = BlendMode::Normal;
  }
  RasterTexture tex;
  if (texture) {
    tex.pixels = texture->pixels.data();
    tex.stride = texture->width;
    tex.x1 = texture->width;
    tex.y1 = texture->height;
    tex.opaque = texture->opaque;
  }
  const PixelMap& p = targets_.back().map;
  auto convert = [&](const Vertex& s) {
    RasterVertex r;
    // No transform is applied here: positions are taken as scene coordinates and go straight
    // through the target's map.
    r.x = s.position.x * p.sx + p.ox;
    r.y = s.position.y * p.sy + p.oy;
    if (texture) {
      // Texture coordinates are fractions of the picture: 0.5 on one 256 wide gives texel 128.
      r.u = s.texCoord.x * texture->width;
      r.v = s.texCoord.y * texture->height;
    }
    r.color = coverage_ ? 0xFFFFFFFFu : premultiply(s.color);
    return r;
  };
  const RasterTexture* tp = texture ? &tex : nullptr;
  std::vector<RasterVertex> rv;
  rv.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) rv.push_back(convert(v[i]));
  for (const SDL_Rect& clip : clips_) {
    if (idx && ni > 0) {
      for (int i = 0; i + 2 < ni; i += 3) {
        // An index outside the vertex list drops its whole triangle and the rest go on; one or two
        // indices left over at the end are ignored.
        if (idx[i] < 0 || idx[i] >= n || idx[i + 1] < 0 || idx[i + 1] >= n || idx[i + 2] < 0 || idx[i + 2] >= n) continue;
        emitTriangle(clip, tp, rv[idx[i]], rv[idx[i + 1]], rv[idx[i + 2]], mode);
      }
    } else {
      for (int i = 0; i + 2 < n; i += 3) emitTriangle(clip, tp, rv[i], rv[i + 1], rv[i + 2], mode);
    }
  }
}

// ---- Textures

void Renderer::drawQuads(const Bitmap& texture, const AffineTransform& toScene, const TexturedQuad* quads, int count,
                         Color4B color, BlendMode mode) {
  if (texture.empty() || count <= 0 || clips_.empty()) return;
  if (color.a == 0 && !coverage_) return;
  const uint32_t c = coverage_ ? 0xFFFFFFFFu : premultiply(color);
  if (coverage_) mode = BlendMode::Normal;
  const AffineTransform px = toPixels(toScene);
  const bool aligned = std::fabs(px.b) < kAlignEpsilon && std::fabs(px.c) < kAlignEpsilon;
  for (int qi = 0; qi < count; ++qi) {
    const TexturedQuad& q = quads[qi];
    RasterTexture tex;
    tex.pixels = texture.pixels.data();
    tex.stride = texture.width;
    tex.opaque = texture.opaque;
    {
      float minU = std::min({q.texels[0].x, q.texels[1].x, q.texels[2].x, q.texels[3].x});
      float maxU = std::max({q.texels[0].x, q.texels[1].x, q.texels[2].x, q.texels[3].x});
      float minV = std::min({q.texels[0].y, q.texels[1].y, q.texels[2].y, q.texels[3].y});
      float maxV = std::max({q.texels[0].y, q.texels[1].y, q.texels[2].y, q.texels[3].y});
      // The tolerance absorbs rounding in the corners: a right bound of 32.0005 gives 32 and not
      // 33, which would let in a column of the neighbouring frame.
      tex.x0 = std::max(0, static_cast<int>(std::floor(minU + kAlignEpsilon)));
      tex.y0 = std::max(0, static_cast<int>(std::floor(minV + kAlignEpsilon)));
      tex.x1 = std::min(texture.width, static_cast<int>(std::ceil(maxU - kAlignEpsilon)));
      tex.y1 = std::min(texture.height, static_cast<int>(std::ceil(maxV - kAlignEpsilon)));
      if (tex.x1 <= tex.x0) tex.x1 = std::min(texture.width, tex.x0 + 1);
      if (tex.y1 <= tex.y0) tex.y1 = std::min(texture.height, tex.y0 + 1);
    }
    // rasterRect() looks up the row ty - tex.y0, so the table's first entry has to describe the
    // row computed as tex.y0 above.
    tex.rowSpans = q.rowSpans;
    const RasterTexture* tp = coverage_ ? nullptr : &tex;
    Vec2 p[4];
    for (int i = 0; i < 4; ++i) p[i] = px.apply(q.corners[i]);
    // Texels run along the quad's edges (the picture is not stored turned): a rectangle.
    const bool texAligned = q.texels[0].y == q.texels[1].y && q.texels[1].x == q.texels[2].x &&
                            q.texels[2].y == q.texels[3].y && q.texels[3].x == q.texels[0].x;
    if (aligned && texAligned) {
      // Corner 0 and corner 2 are opposite; x runs 0 -> 1, y runs 0 -> 3.
      float xa = p[0].x, xb = p[1].x, ua = q.texels[0].x, ub = q.texels[1].x;
      // Swapping the texel ends with the pixel ends keeps x rising and leaves a mirrored picture
      // with falling texels, which rasterRect() samples backwards.
      if (xb < xa) {
        std::swap(xa, xb);
        std::swap(ua, ub);
      }
      float ya = p[0].y, yb = p[3].y, va = q.texels[0].y, vb = q.texels[3].y;
      if (yb < ya) {
        std::swap(ya, yb);
        std::swap(va, vb);
      }
      // An opaque untinted picture over the whole frame hides the clear colour entirely.
      const bool covers = tp && texture.opaque && c == 0xFFFFFFFFu && mode == BlendMode::Normal && clips_.size() == 1 &&
                          clips_[0].w == frame_.width && clips_[0].h == frame_.height && xa <= 0.5f && ya <= 0.5f &&
                          xb >= frame_.width - 0.5f && yb >= frame_.height - 0.5f;
      for (const SDL_Rect& clip : clips_) emitRect(clip, tp, xa, ya, xb, yb, ua, va, ub, vb, c, mode, covers);
      continue;
    }
    RasterVertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {p[i].x, p[i].y, q.texels[i].x, q.texels[i].y, c};
    // The halves share the diagonal from corner 0 to corner 2, and the pixel-centre rule gives
    // each pixel on it to one of them, so translucent quads show no seam. Triangles do not use
    // rowSpans.
    for (const SDL_Rect& clip : clips_) {
      emitTriangle(clip, tp, v[0], v[1], v[2], mode);
      emitTriangle(clip, tp, v[0], v[2], v[3], mode);
    }
  }
}

// ---- Clipping

void Renderer::setClips(ClipRects rects) {
  // clips_ is kept free of empty rectangles, so clips_.empty() means nothing can be drawn.
  clips_.clear();
  for (const SDL_Rect& r : rects)
    if (r.w > 0 && r.h > 0) clips_.push_back(r);
  if (clips_.empty()) {
    clipBounds_ = {0, 0, 0, 0};
    return;
  }
  int x0 = clips_[0].x, y0 = clips_[0].y, x1 = x0 + clips_[0].w, y1 = y0 + clips_[0].h;
  for (const SDL_Rect& r : clips_) {
    x0 = std::min(x0, r.x);
    y0 = std::min(y0, r.y);
    x1 = std::max(x1, r.x + r.w);
    y1 = std::max(y1, r.y + r.h);
  }
  clipBounds_ = {x0, y0, x1 - x0, y1 - y0};
}

void Renderer::pushClipRect(const SDL_Rect& r) { pushClipRegion({r}); }

void Renderer::pushClipRegion(const std::vector<SDL_Rect>& rects) {
  // The save happens even if nothing is left of the new region, so each push has its pop.
  clipStack_.push_back(clips_);
  // Pieces of disjoint sets intersected pairwise stay disjoint.
  ClipRects next;
  for (const SDL_Rect& a : clips_)
    for (const SDL_Rect& b : rects) {
      // Each clip is cut by each rectangle: two against three give up to six pieces. The
      // rectangles passed in must not overlap, or shapes would blend twice where they do.
      SDL_Rect c = intersect(a, b);
      if (c.w > 0 && c.h > 0) next.push_back(c);
    }
  setClips(std::move(next));
}

void Renderer::popClipRect() {
  // Stops at the entry the current target saved, which popTarget() needs. An unmatched pop is
  // ignored.
  if (clipStack_.size() <= targets_.back().clipDepth) return;
  setClips(std::move(clipStack_.back()));
  clipStack_.pop_back();
}

SDL_Rect Renderer::pixelBounds(const AffineTransform& toScene, const Rect& local) const {
  const AffineTransform px = toPixels(toScene);
  Vec2 c[4] = {px.apply({local.getMinX(), local.getMinY()}), px.apply({local.getMaxX(), local.getMinY()}),
               px.apply({local.getMaxX(), local.getMaxY()}), px.apply({local.getMinX(), local.getMaxY()})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec2& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  const int ix0 = firstCovered(x0), iy0 = firstCovered(y0), ix1 = firstCovered(x1), iy1 = firstCovered(y1);
  if (ix1 <= ix0 || iy1 <= iy0) return {ix0, iy0, 0, 0};
  return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

// ---- Targets

void Renderer::pushTarget(Bitmap& bitmap, const Rect& area) {
  PixelMap m;
  if (area.size.width <= 0 || area.size.height <= 0 || bitmap.empty()) {
    // A zero scale avoids dividing by an empty area and collapses every shape to a point, so
    // nothing is drawn.
    m.sx = m.sy = 0;
  } else {
    m.sx = bitmap.width / area.size.width;
    m.sy = -bitmap.height / area.size.height;
    m.ox = -area.origin.x * m.sx;
    // Puts the top of the area on row 0: for a 100 high area at the origin and a 200 high bitmap,
    // sy = -2 and oy = 200, so y = 100 gives 0.
    m.oy = area.getMaxY() * (bitmap.height / area.size.height);
  }
  // Saved before the depth is taken, so clipDepth counts this entry and popClipRect() cannot reach
  // it.
  clipStack_.push_back(clips_);
  targets_.push_back({&bitmap, m, clipStack_.size()});
  setClips({{0, 0, bitmap.width, bitmap.height}});
}

void Renderer::pushLayer(Bitmap& layer, const SDL_Rect& area) {
  PixelMap m = targets_.back().map;
  // Moves the parent's map so that the area's corner becomes layer pixel (0, 0): with area.x = 40,
  // what would land on column 50 goes to column 10.
  m.ox -= area.x;
  m.oy -= area.y;
  clipStack_.push_back(clips_);
  targets_.push_back({&layer, m, clipStack_.size()});
  setClips({{0, 0, std::min(area.w, layer.width), std::min(area.h, layer.height)}});
}

void Renderer::popTarget() {
  if (targets_.size() <= 1) return;
  const size_t depth = targets_.back().clipDepth;
  targets_.pop_back();
  // Drop clips pushed inside the target; restore the clip saved when it was pushed.
  clipStack_.resize(depth);
  setClips(std::move(clipStack_.back()));
  clipStack_.pop_back();
}

// Draws into the current target, so the layer's own target must be popped first; area is in that
// target's pixels, as it was for pushLayer().
void Renderer::compositeLayer(const Bitmap& layer, const SDL_Rect& area) {
  if (layer.empty() || area.w <= 0 || area.h <= 0) return;
  const int w = std::min(area.w, layer.width), h = std::min(area.h, layer.height);
  for (const SDL_Rect& clip : clips_) {
    if (recording()) {
      decideClear(false);
      frameOps_.blit(clip, layer.pixels.data(), layer.width, w, h, area.x, area.y);
    } else {
      rasterBlit(rasterTarget(clip), layer.pixels.data(), layer.width, w, h, area.x, area.y);
    }
  }
}

Bitmap* Renderer::acquireScratch(int w, int h) {
  w = std::max(w, 1);
  h = std::max(h, 1);
  const size_t need = static_cast<size_t>(w) * h;
  // The smallest free picture that holds the size without reallocating, else any.
  size_t best = scratchFree_.size();
  for (size_t i = 0; i < scratchFree_.size(); ++i) {
    // best == scratchFree_.size() means none found yet. With free capacities of 100, 400 and 900
    // and a need of 300, the 400 one is taken.
    if (scratchFree_[i]->pixels.capacity() >= need &&
        (best == scratchFree_.size() || scratchFree_[i]->pixels.capacity() < scratchFree_[best]->pixels.capacity()))
      best = i;
  }
  std::unique_ptr<Bitmap> b;
  if (best < scratchFree_.size()) {
    b = std::move(scratchFree_[best]);
    scratchFree_.erase(scratchFree_.begin() + static_cast<long>(best));
  } else if (!scratchFree_.empty()) {
    b = std::move(scratchFree_.back());
    scratchFree_.pop_back();
  } else {
    b = std::make_unique<Bitmap>();
  }
  b->width = w;
  b->height = h;
  b->opaque = false;
  // Sets the size and wipes old pixels: a layer has to start transparent, because it is blended
  // over its parent later.
  b->pixels.assign(need, 0);
  scratchUsed_.push_back(std::move(b));
  return scratchUsed_.back().get();
}

void Renderer::releaseScratch(Bitmap* b) {
  for (size_t i = 0; i < scratchUsed_.size(); ++i) {
    if (scratchUsed_[i].get() == b) {
      // Recorded operations may still read it: free it once they have run.
      (frameOps_.empty() ? scratchFree_ : scratchDeferred_).push_back(std::move(scratchUsed_[i]));
      scratchUsed_.erase(scratchUsed_.begin() + static_cast<long>(i));
      return;
    }
  }
}

// ---- Read-back

bool Renderer::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  // Recorded operations reach frame_ only when flushed, so without this the read would miss what
  // the current frame has drawn so far.
  flushFrame();
  width = frame_.width;
  height = frame_.height;
  bitmapToRGBA(frame_, rgba);
  return !frame_.empty();
}

bool Renderer::savePNG(const std::string& path) {
  flushFrame();
  return saveBitmapPNG(frame_, path);
}

}  // namespace engine
