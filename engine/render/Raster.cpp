#include "engine/render/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/render/Bitmap.h"

namespace engine {
namespace {

// First pixel whose centre is at or right of the edge.
inline int firstCovered(float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); }

template <BlendMode M>
inline void put(uint32_t& d, uint32_t s) {
  if constexpr (M == BlendMode::Normal) {
    d = blendOver(s, d);
  } else if constexpr (M == BlendMode::Additive) {
    if (s) d = blendAdd(s, d);
  } else {
    d = s;
  }
}

template <BlendMode M>
void fillSpan(uint32_t* d, int n, uint32_t color) {
  if constexpr (M == BlendMode::Normal) {
    const uint32_t a = color >> 24;
    if (a == 255) {
      std::fill(d, d + n, color);
    } else if (a != 0) {
      const uint32_t inv = 255 - a;
      for (int i = 0; i < n; ++i) d[i] = color + scalePixel(d[i], inv);
    }
  } else if constexpr (M == BlendMode::Replace) {
    std::fill(d, d + n, color);
  } else {
    for (int i = 0; i < n; ++i) put<M>(d[i], color);
  }
}

// One row of a textured rectangle; texel columns step in 16.16 fixed point.
template <BlendMode M, bool Tint>
void texRowSpan(uint32_t* d, int n, const uint32_t* src, int32_t ufix, int32_t dufix, int tx0, int tx1, uint32_t color) {
  const int last = tx1 - 1;
  if (dufix == 65536 && (ufix >> 16) >= tx0 && (ufix >> 16) + n - 1 <= last) {
    // One texel per pixel: no stepping, no clamping.
    const uint32_t* s = src + (ufix >> 16);
    for (int i = 0; i < n; ++i) {
      uint32_t p = s[i];
      if constexpr (Tint) p = modulatePixel(p, color);
      put<M>(d[i], p);
    }
    return;
  }
  for (int i = 0; i < n; ++i) {
    int tx = std::clamp(ufix >> 16, tx0, last);
    uint32_t p = src[tx];
    if constexpr (Tint) p = modulatePixel(p, color);
    put<M>(d[i], p);
    ufix += dufix;
  }
}

template <BlendMode M>
void rectImpl(const RasterTarget& t, const RasterTexture* tex, int px0, int py0, int px1, int py1, float x0, float y0,
              float ku, float kv, float u0, float v0, uint32_t color) {
  const int n = px1 - px0;
  if (!tex) {
    for (int y = py0; y < py1; ++y) fillSpan<M>(t.pixels + static_cast<size_t>(y) * t.stride + px0, n, color);
    return;
  }
  const bool tint = color != 0xFFFFFFFFu;
  // A plain copy when nothing shows through: opaque texels, no tint, normal blending.
  const bool copy = !tint && tex->opaque && M == BlendMode::Normal && ku == 1.0f;
  const float ustart = u0 + (px0 + 0.5f - x0) * ku;
  const int32_t ufix = static_cast<int32_t>(std::floor(ustart * 65536.0f));
  const int32_t dufix = static_cast<int32_t>(std::lround(ku * 65536.0f));
  for (int y = py0; y < py1; ++y) {
    int ty = static_cast<int>(std::floor(v0 + (y + 0.5f - y0) * kv));
    ty = std::clamp(ty, tex->y0, tex->y1 - 1);
    const uint32_t* src = tex->pixels + static_cast<size_t>(ty) * tex->stride;
    uint32_t* d = t.pixels + static_cast<size_t>(y) * t.stride + px0;
    if (copy && (ufix >> 16) >= tex->x0 && (ufix >> 16) + n <= tex->x1) {
      std::memcpy(d, src + (ufix >> 16), static_cast<size_t>(n) * 4);
    } else if (tint) {
      texRowSpan<M, true>(d, n, src, ufix, dufix, tex->x0, tex->x1, color);
    } else {
      texRowSpan<M, false>(d, n, src, ufix, dufix, tex->x0, tex->x1, color);
    }
  }
}

// Per-pixel attribute planes of a triangle: f(x, y) = f0 + dx * (x - ox) + dy * (y - oy).
struct Plane {
  float f0 = 0, dx = 0, dy = 0;
  float at(float x, float y, float ox, float oy) const { return f0 + dx * (x - ox) + dy * (y - oy); }
};

Plane makePlane(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c, float fa, float fb, float fc,
                float invArea) {
  Plane p;
  p.f0 = fa;
  p.dx = ((fb - fa) * (c.y - a.y) - (fc - fa) * (b.y - a.y)) * invArea;
  p.dy = ((fc - fa) * (b.x - a.x) - (fb - fa) * (c.x - a.x)) * invArea;
  return p;
}

inline float channel(uint32_t c, int shift) { return static_cast<float>((c >> shift) & 255); }

inline uint32_t toChannel(float f) { return static_cast<uint32_t>(std::clamp(f + 0.5f, 0.0f, 255.0f)); }

template <BlendMode M>
void triangleImpl(const RasterTarget& t, const RasterTexture* tex, RasterVertex a, RasterVertex b, RasterVertex c) {
  // Sort by y so that each row meets the long edge a-c and one of the short edges.
  if (b.y < a.y) std::swap(a, b);
  if (c.y < a.y) std::swap(a, c);
  if (c.y < b.y) std::swap(b, c);
  const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
  if (area == 0 || !std::isfinite(area)) return;
  const float invArea = 1.0f / area;

  const bool flat = a.color == b.color && b.color == c.color;
  const uint32_t color = a.color;
  const bool tint = !flat || color != 0xFFFFFFFFu;
  Plane pu, pv, pa, pr, pg, pb;
  if (tex) {
    pu = makePlane(a, b, c, a.u, b.u, c.u, invArea);
    pv = makePlane(a, b, c, a.v, b.v, c.v, invArea);
  }
  if (!flat) {
    pa = makePlane(a, b, c, channel(a.color, 24), channel(b.color, 24), channel(c.color, 24), invArea);
    pr = makePlane(a, b, c, channel(a.color, 16), channel(b.color, 16), channel(c.color, 16), invArea);
    pg = makePlane(a, b, c, channel(a.color, 8), channel(b.color, 8), channel(c.color, 8), invArea);
    pb = makePlane(a, b, c, channel(a.color, 0), channel(b.color, 0), channel(c.color, 0), invArea);
  }

  const int yStart = std::max(firstCovered(a.y), t.clipY0);
  const int yEnd = std::min(firstCovered(c.y), t.clipY1);
  auto edgeX = [](const RasterVertex& p, const RasterVertex& q, float y) { return p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y); };
  for (int y = yStart; y < yEnd; ++y) {
    const float yc = y + 0.5f;
    float xl = edgeX(a, c, yc);
    float xr = yc < b.y ? edgeX(a, b, yc) : edgeX(b, c, yc);
    if (xr < xl) std::swap(xl, xr);
    const int x0 = std::max(firstCovered(xl), t.clipX0);
    const int x1 = std::min(firstCovered(xr), t.clipX1);
    if (x1 <= x0) continue;
    uint32_t* d = t.pixels + static_cast<size_t>(y) * t.stride;
    const float xc = x0 + 0.5f;
    if (!tex && flat) {
      fillSpan<M>(d + x0, x1 - x0, color);
      continue;
    }
    float u = 0, v = 0;
    if (tex) {
      u = pu.at(xc, yc, a.x, a.y);
      v = pv.at(xc, yc, a.x, a.y);
    }
    float ca = 0, cr = 0, cg = 0, cb = 0;
    if (!flat) {
      ca = pa.at(xc, yc, a.x, a.y);
      cr = pr.at(xc, yc, a.x, a.y);
      cg = pg.at(xc, yc, a.x, a.y);
      cb = pb.at(xc, yc, a.x, a.y);
    }
    for (int x = x0; x < x1; ++x) {
      uint32_t m = color;
      if (!flat) {
        uint32_t al = toChannel(ca);
        m = packARGB(al, std::min(al, toChannel(cr)), std::min(al, toChannel(cg)), std::min(al, toChannel(cb)));
        ca += pa.dx;
        cr += pr.dx;
        cg += pg.dx;
        cb += pb.dx;
      }
      uint32_t p;
      if (tex) {
        const int tx = std::clamp(static_cast<int>(std::floor(u)), tex->x0, tex->x1 - 1);
        const int ty = std::clamp(static_cast<int>(std::floor(v)), tex->y0, tex->y1 - 1);
        p = tex->pixels[static_cast<size_t>(ty) * tex->stride + tx];
        if (tint) p = modulatePixel(p, m);
        u += pu.dx;
        v += pv.dx;
      } else {
        p = m;
      }
      put<M>(d[x], p);
    }
  }
}

}  // namespace

void rasterRect(const RasterTarget& t, const RasterTexture* tex, float x0, float y0, float x1, float y1, float u0,
                float v0, float u1, float v1, uint32_t color, BlendMode mode) {
  if (!(x1 > x0 && y1 > y0)) return;
  if (tex && (tex->x1 <= tex->x0 || tex->y1 <= tex->y0)) return;
  const int px0 = std::max(firstCovered(x0), t.clipX0);
  const int py0 = std::max(firstCovered(y0), t.clipY0);
  const int px1 = std::min(firstCovered(x1), t.clipX1);
  const int py1 = std::min(firstCovered(y1), t.clipY1);
  if (px1 <= px0 || py1 <= py0) return;
  const float ku = (u1 - u0) / (x1 - x0);
  const float kv = (v1 - v0) / (y1 - y0);
  switch (mode) {
    case BlendMode::Normal: rectImpl<BlendMode::Normal>(t, tex, px0, py0, px1, py1, x0, y0, ku, kv, u0, v0, color); break;
    case BlendMode::Additive: rectImpl<BlendMode::Additive>(t, tex, px0, py0, px1, py1, x0, y0, ku, kv, u0, v0, color); break;
    case BlendMode::Replace: rectImpl<BlendMode::Replace>(t, tex, px0, py0, px1, py1, x0, y0, ku, kv, u0, v0, color); break;
  }
}

void rasterTriangle(const RasterTarget& t, const RasterTexture* tex, const RasterVertex& a, const RasterVertex& b,
                    const RasterVertex& c, BlendMode mode) {
  if (tex && (tex->x1 <= tex->x0 || tex->y1 <= tex->y0)) return;
  switch (mode) {
    case BlendMode::Normal: triangleImpl<BlendMode::Normal>(t, tex, a, b, c); break;
    case BlendMode::Additive: triangleImpl<BlendMode::Additive>(t, tex, a, b, c); break;
    case BlendMode::Replace: triangleImpl<BlendMode::Replace>(t, tex, a, b, c); break;
  }
}

void rasterBlit(const RasterTarget& t, const uint32_t* src, int srcStride, int width, int height, int x, int y) {
  const int x0 = std::max(x, t.clipX0), y0 = std::max(y, t.clipY0);
  const int x1 = std::min(x + width, t.clipX1), y1 = std::min(y + height, t.clipY1);
  for (int row = y0; row < y1; ++row) {
    const uint32_t* s = src + static_cast<size_t>(row - y) * srcStride + (x0 - x);
    uint32_t* d = t.pixels + static_cast<size_t>(row) * t.stride;
    for (int col = x0; col < x1; ++col) d[col] = blendOver(*s++, d[col]);
  }
}

}  // namespace engine
