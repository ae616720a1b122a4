/*
 * Records rectangles, triangles and blits, then draws them one band of rows at a time. The
 * recording methods each fill an Op and hand it to push(), which narrows the clip to the rows
 * touched and drops what has no area left. replay() walks the whole list once per band in
 * recording order, so overlapping operations blend as recorded, and then empties it.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Rows per band: 64 rows of a 540-pixel frame are 138 KB.
constexpr int kBandRows = 64;

// First row whose centre (row + 0.5) is at or past the edge: 10.5 gives 10, 10.6 gives 11.
inline int firstCovered(float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); }

}  // namespace

bool DrawList::push(Op& op, const SDL_Rect& clip, int minY, int maxY) {
  op.clipX0 = clip.x;
  op.clipX1 = clip.x + clip.w;
  op.clipY0 = std::max(clip.y, minY);
  op.clipY1 = std::min(clip.y + clip.h, maxY);
  if (op.clipX1 <= op.clipX0 || op.clipY1 <= op.clipY0) return false;
  ops_.push_back(op);
  return true;
}

void DrawList::rect(const SDL_Rect& clip, const RasterTexture* tex, float x0, float y0, float x1, float y1, float u0,
                    float v0, float u1, float v1, uint32_t color, BlendMode mode) {
  Op op{};
  op.kind = Kind::Rect;
  op.mode = mode;
  op.textured = tex != nullptr;
  if (tex) op.tex = *tex;
  op.a = {x0, y0, u0, v0, color};
  op.b = {x1, y1, u1, v1, color};
  push(op, clip, firstCovered(y0), firstCovered(y1));
}

void DrawList::triangle(const SDL_Rect& clip, const RasterTexture* tex, const RasterVertex& a, const RasterVertex& b,
                        const RasterVertex& c, BlendMode mode) {
  Op op{};
  op.kind = Kind::Triangle;
  op.mode = mode;
  op.textured = tex != nullptr;
  if (tex) op.tex = *tex;
  op.a = a;
  op.b = b;
  op.c = c;
  const float lo = std::min({a.y, b.y, c.y}), hi = std::max({a.y, b.y, c.y});
  // A non-finite edge must not reach firstCovered(), whose conversion to int would be undefined.
  if (!std::isfinite(lo) || !std::isfinite(hi)) return;
  push(op, clip, firstCovered(lo), firstCovered(hi) + 1);
}

void DrawList::blit(const SDL_Rect& clip, const uint32_t* src, int srcStride, int width, int height, int x, int y) {
  Op op{};
  op.kind = Kind::Blit;
  op.mode = BlendMode::Normal;
  op.tex.pixels = src;
  op.tex.stride = srcStride;
  op.blitW = width;
  op.blitH = height;
  op.blitX = x;
  op.blitY = y;
  push(op, clip, y, y + height);
}

void DrawList::replay(uint32_t* pixels, int width, int height, bool clear, uint32_t clearColor) {
  for (int band = 0; band < height; band += kBandRows) {
    // The last band may be shorter: with 540 rows it starts at 512 and has 28.
    const int bandEnd = std::min(height, band + kBandRows);
    if (clear) fillPixels(pixels + static_cast<size_t>(band) * width, static_cast<size_t>(bandEnd - band) * width, clearColor);
    for (const Op& op : ops_) {
      if (op.clipY1 <= band || op.clipY0 >= bandEnd) continue;
      RasterTarget t;
      t.pixels = pixels;
      t.stride = width;
      t.clipX0 = op.clipX0;
      t.clipX1 = op.clipX1;
      // An operation on rows 50 to 69 is drawn as 50 to 63 in the first band and 64 to 69 in the
      // second. Only the clip changes; the coordinates stay whole, so the pieces join.
      t.clipY0 = std::max(op.clipY0, band);
      t.clipY1 = std::min(op.clipY1, bandEnd);
      const RasterTexture* tex = op.textured ? &op.tex : nullptr;
      switch (op.kind) {
        case Kind::Rect:
          rasterRect(t, tex, op.a.x, op.a.y, op.b.x, op.b.y, op.a.u, op.a.v, op.b.u, op.b.v, op.a.color, op.mode);
          break;
        case Kind::Triangle: rasterTriangle(t, tex, op.a, op.b, op.c, op.mode); break;
        case Kind::Blit: rasterBlit(t, op.tex.pixels, op.tex.stride, op.blitW, op.blitH, op.blitX, op.blitY); break;
      }
    }
  }
  ops_.clear();
}

}  // namespace engine
