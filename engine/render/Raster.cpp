/*
 * Fills rectangles and triangles, and blits whole pictures, on the CPU into a clipped
 * premultiplied ARGB pixel buffer. An entry function rejects empty input and, for rectangles and
 * triangles, picks the template instance for the blend mode once per call. The implementation then
 * walks the rows, works out which pixels and texels each row needs, and hands runs of pixels to
 * the span kernels. Runs that need tinting or shading first are built in a stack buffer of kChunk
 * pixels. The one piece of state kept between calls is a column table, one per thread.
 */
#include "engine/render/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/Bitmap.h"

namespace engine {
namespace {

// Spans are processed in pieces of at most this many pixels (stack buffers).
constexpr int kChunk = 512;

// First pixel whose centre is at or right of the edge.
inline int firstCovered(float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); }

// Rows a few ahead are asked for early: a sprite's rows are a frame's width apart and touch only
// a few cache lines each, a pattern the hardware does not fetch ahead by itself.
constexpr int kPrefetchRows = 3;
// Only the lower clip edge is checked, so y must not be negative, and x1 must be greater than x0
// for the last touch to hit the span. The step of 16 pixels is 64 bytes; the extra touch at x1 - 1
// catches the final cache line when x0 does not start on one.
inline void prefetchRow(const RasterTarget& t, int y, int x0, int x1) {
  if (y >= t.clipY1) return;
  const uint32_t* row = t.pixels + static_cast<size_t>(y) * t.stride;
  for (int x = x0; x < x1; x += 16) __builtin_prefetch(row + x, 1);
  __builtin_prefetch(row + x1 - 1, 1);
}

// ---- Span kernels: the same arithmetic as the scalar helpers in Bitmap.h, four pixels at a
// time where SSE2 is there, so results never depend on the path taken.

#if defined(__SSE2__)
inline __m128i div255x8(__m128i x) {
  // Divides eight 16-bit products by 255, rounding to nearest, without a division. The largest
  // product, 255 * 255 = 65025, becomes 65153 after the bias and 65407 after adding its own high
  // byte, so no lane overflows, and the shift gives 255.
  x = _mm_add_epi16(x, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}
inline __m128i broadcastAlpha(__m128i px16) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, 0xFF), 0xFF); }
#endif

#if defined(__SSE2__)
// Four premultiplied pixels `sv` over d[0..3]: copied when all opaque, skipped when all clear.
inline void blendOver4(uint32_t* d, __m128i sv) {
  const __m128i zero = _mm_setzero_si128(), alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i c255 = _mm_set1_epi16(255);
  if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(sv, alphaMask), alphaMask)) == 0xFFFF) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), sv);
    return;
  }
  // The whole pixel must be zero, not just its alpha: a premultiplied pixel with alpha 0 and some
  // colour still adds light to the destination.
  if (_mm_movemask_epi8(_mm_cmpeq_epi32(sv, zero)) == 0xFFFF) return;
  const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
  const __m128i slo = _mm_unpacklo_epi8(sv, zero), shi = _mm_unpackhi_epi8(sv, zero);
  // 255 - alpha is the share of the destination that remains. With s = 128, alpha 128 and d = 255:
  // 255 * 127 / 255 = 127, and 128 + 127 = 255.
  const __m128i ilo = _mm_sub_epi16(c255, broadcastAlpha(slo)), ihi = _mm_sub_epi16(c255, broadcastAlpha(shi));
  const __m128i plo = div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(dv, zero), ilo));
  const __m128i phi = div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(dv, zero), ihi));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(_mm_add_epi16(slo, plo), _mm_add_epi16(shi, phi)));
}
#endif

// d = s over d.
void spanOver(uint32_t* d, const uint32_t* s, int n) {
  int i = 0;
#if defined(__SSE2__)
  for (; i + 4 <= n; i += 4) {
    const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    blendOver4(d + i, sv);
  }
#endif
  for (; i < n; ++i) d[i] = blendOver(s[i], d[i]);
}

// d = src[columns[i]] over d: sampling and blending in one pass, for scaled pictures.
void spanOverGather(uint32_t* d, const uint32_t* src, const int* columns, int n) {
  int i = 0;
#if defined(__SSE2__)
  for (; i + 4 <= n; i += 4) {
    const __m128i sv = _mm_set_epi32(static_cast<int>(src[columns[i + 3]]), static_cast<int>(src[columns[i + 2]]),
                                     static_cast<int>(src[columns[i + 1]]), static_cast<int>(src[columns[i]]));
    blendOver4(d + i, sv);
  }
#endif
  for (; i < n; ++i) d[i] = blendOver(src[columns[i]], d[i]);
}

// d = s + d, channel by channel, saturating.
void spanAdd(uint32_t* d, const uint32_t* s, int n) {
  int i = 0;
#if defined(__SSE2__)
  for (; i + 4 <= n; i += 4) {
    const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_adds_epu8(sv, dv));
  }
#endif
  for (; i < n; ++i) d[i] = blendAdd(s[i], d[i]);
}

// out = s * m / 255 channel by channel (m premultiplied); out may be s.
void spanTint(uint32_t* out, const uint32_t* s, int n, uint32_t m) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i m16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(m)), zero);
  for (; i + 4 <= n; i += 4) {
    // Each group is loaded in full before its result is stored, which is what allows out to be the
    // same array as s.
    const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i lo = div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(sv, zero), m16));
    const __m128i hi = div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(sv, zero), m16));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; i < n; ++i) out[i] = modulatePixel(s[i], m);
}

}  // namespace

void fillPixels(uint32_t* d, size_t n, uint32_t c) {
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i v = _mm_set1_epi32(static_cast<int>(c));
  for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), v);
#endif
  for (; i < n; ++i) d[i] = c;
}

namespace {

template <BlendMode M>
inline void spanPut(uint32_t* d, const uint32_t* s, int n) {
  if constexpr (M == BlendMode::Normal)
    spanOver(d, s, n);
  else if constexpr (M == BlendMode::Additive)
    spanAdd(d, s, n);
  else
    std::memcpy(d, s, static_cast<size_t>(n) * 4);
}

template <BlendMode M>
void fillSpan(uint32_t* d, int n, uint32_t color) {
  // Replace comes here even for colour 0, which clears the span; the early return for 0 further
  // down must therefore stay behind this test.
  if (M == BlendMode::Replace || (M == BlendMode::Normal && (color >> 24) == 255)) {
    fillPixels(d, static_cast<size_t>(n), color);
    return;
  }
  if (color == 0) return;
  uint32_t buf[kChunk];
  // Only as much of the buffer as the span can use is filled. Each piece then reads the same
  // buffer from its start: 1200 pixels go out as 512, 512 and 176.
  std::fill(buf, buf + std::min(n, kChunk), color);
  for (int i = 0; i < n; i += kChunk) spanPut<M>(d + i, buf, std::min(kChunk, n - i));
}

// ---- Rectangles

template <BlendMode M>
void rectImpl(const RasterTarget& t, const RasterTexture* tex, int px0, int py0, int px1, int py1, float x0, float y0,
              float ku, float kv, float u0, float v0, uint32_t color) {
  // The pixel bounds are already clipped and not empty, which columns[n - 1] relies on. x0 and y0
  // are the unclipped edges, so cutting a rectangle at the clip does not shift its texels.
  const int n = px1 - px0;
  if (!tex) {
    for (int y = py0; y < py1; ++y) {
      if (M != BlendMode::Replace && (color >> 24) != 255) prefetchRow(t, y + kPrefetchRows, px0, px1);
      fillSpan<M>(t.pixels + static_cast<size_t>(y) * t.stride + px0, n, color);
    }
    return;
  }
  const bool tint = color != 0xFFFFFFFFu;
  // Texel column of every pixel of a row: the same for all rows.
  thread_local std::vector<int> columns;
  columns.resize(static_cast<size_t>(n));
  // Texel coordinate at the centre of the first drawn pixel. With x0 = 10, px0 = 12, ku = 0.5 and
  // u0 = 0 it is 2.5 * 0.5 = 1.25, so that pixel reads texel 1.
  const float ustart = u0 + (px0 + 0.5f - x0) * ku;
  for (int i = 0; i < n; ++i)
    columns[i] = std::clamp(static_cast<int>(std::floor(ustart + i * ku)), tex->x0, tex->x1 - 1);
  // One texel per pixel with the texels side by side: rows are read in place.
  const bool direct = std::fabs(ku - 1) < 1e-6f && columns[n - 1] - columns[0] == n - 1;
  // Nothing shows through an opaque untinted picture drawn normally: texels go straight down.
  const bool copy = !tint && tex->opaque && M == BlendMode::Normal;
  uint32_t buf[kChunk];
  const bool increasing = ku >= 0;
  for (int y = py0; y < py1; ++y) {
    const int ty = std::clamp(static_cast<int>(std::floor(v0 + (y + 0.5f - y0) * kv)), tex->y0, tex->y1 - 1);
    const uint32_t* src = tex->pixels + static_cast<size_t>(ty) * tex->stride;
    uint32_t* d = t.pixels + static_cast<size_t>(y) * t.stride + px0;
    if (!copy && M != BlendMode::Replace) prefetchRow(t, y + kPrefetchRows, px0, px1);
    int first = 0, last = n;
    if (tex->rowSpans && !copy) {
      // Only the pixels whose texels lie in the row's visible span.
      const uint32_t span = tex->rowSpans[ty - tex->y0];
      // Entries are indexed from tex->y0, yet first and last are compared with the columns as they
      // stand, so they count from the left of the whole picture and not from tex->x0.
      const int f = static_cast<int>(span & 0xFFFF), l = static_cast<int>(span >> 16);
      if (f >= l) continue;
      // Columns are sorted (ascending, or descending when flipped): find the visible run.
      const int* c = columns.data();
      // With columns 0 0 1 1 2 2 and span [1, 2), the searches give 2 and 4, so pixels 2 and 3 are
      // drawn.
      if (increasing) {
        first = static_cast<int>(std::lower_bound(c, c + n, f) - c);
        last = static_cast<int>(std::lower_bound(c, c + n, l) - c);
      } else {
        // A flipped row needs the bounds swapped and lowered by one: for columns 2 2 1 1 0 0 and
        // span [1, 2) the first column not above 1 is at index 2 and the first not above 0 at
        // index 4.
        first = static_cast<int>(std::lower_bound(c, c + n, l - 1, std::greater<int>()) - c);
        last = static_cast<int>(std::lower_bound(c, c + n, f - 1, std::greater<int>()) - c);
      }
      if (first >= last) continue;
    }
    if (copy) {
      if (direct) {
        std::memcpy(d, src + columns[0], static_cast<size_t>(n) * 4);
      } else {
        for (int i = 0; i < n; ++i) d[i] = src[columns[i]];
      }
      continue;
    }
    if (!direct && !tint && M == BlendMode::Normal) {
      spanOverGather(d + first, src, columns.data() + first, last - first);
      continue;
    }
    for (int i = first; i < last; i += kChunk) {
      const int m = std::min(kChunk, last - i);
      const uint32_t* s;
      if (direct) {
        s = src + columns[i];
      } else {
        for (int k = 0; k < m; ++k) buf[k] = src[columns[i + k]];
        s = buf;
      }
      if (tint) {
        spanTint(buf, s, m, color);
        s = buf;
      }
      spanPut<M>(d + i, s, m);
    }
  }
}

// ---- Triangles

// Per-pixel attribute planes of a triangle: f(x, y) = f0 + dx * (x - ox) + dy * (y - oy).
struct Plane {
  float f0 = 0, dx = 0, dy = 0;
  float at(float x, float y, float ox, float oy) const { return f0 + dx * (x - ox) + dy * (y - oy); }
};

// Solves for the plane through the three corner values. With a = (0, 0), b = (10, 0), c = (0, 10)
// and values 0, 10, 0, invArea is 1 / 100, dx = 10 * 10 / 100 = 1 and dy = 0. The area keeps its
// sign, which cancels that of the bracket, so either winding works.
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
  // Collinear corners and coordinates that are infinite or not numbers stop here, before the
  // division.
  if (area == 0 || !std::isfinite(area)) return;
  const float invArea = 1.0f / area;

  const bool flat = a.color == b.color && b.color == c.color;
  const uint32_t color = a.color;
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
  // The divisor is not zero for the edges used below: a drawn row has yc at least a.y and less
  // than c.y, and the choice made at b.y takes the short edge that spans yc.
  auto edgeX = [](const RasterVertex& p, const RasterVertex& q, float y) { return p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y); };
  uint32_t buf[kChunk];
  for (int y = yStart; y < yEnd; ++y) {
    const float yc = y + 0.5f;
    float xl = edgeX(a, c, yc);
    float xr = yc < b.y ? edgeX(a, b, yc) : edgeX(b, c, yc);
    if (xr < xl) std::swap(xl, xr);
    const int x0 = std::max(firstCovered(xl), t.clipX0);
    const int x1 = std::min(firstCovered(xr), t.clipX1);
    if (x1 <= x0) continue;
    if (M != BlendMode::Replace) prefetchRow(t, y + kPrefetchRows, x0, x1);
    uint32_t* row = t.pixels + static_cast<size_t>(y) * t.stride;
    if (!tex && flat) {
      fillSpan<M>(row + x0, x1 - x0, color);
      continue;
    }
    for (int xs = x0; xs < x1; xs += kChunk) {
      const int m = std::min(kChunk, x1 - xs);
      // Each piece evaluates the planes afresh at its first pixel centre, so stepping errors do
      // not build up across a wide span: rounding du costs at most half of 1/65536 texel per
      // pixel, about 0.004 over 512 pixels.
      const float xc = xs + 0.5f;
      if (tex) {
        // Texel coordinates step in 16.16 fixed point along the span.
        int32_t u = static_cast<int32_t>(std::floor(pu.at(xc, yc, a.x, a.y) * 65536.0f));
        int32_t v = static_cast<int32_t>(std::floor(pv.at(xc, yc, a.x, a.y) * 65536.0f));
        const int32_t du = static_cast<int32_t>(std::lround(pu.dx * 65536.0f));
        const int32_t dv = static_cast<int32_t>(std::lround(pv.dx * 65536.0f));
        const int tx0 = tex->x0, tx1 = tex->x1 - 1, ty0 = tex->y0, ty1 = tex->y1 - 1;
        for (int k = 0; k < m; ++k) {
          // Clamping keeps samples inside the frame when a pixel centre near an edge lands just
          // outside it.
          const int tx = std::min(std::max(u >> 16, tx0), tx1);
          const int ty = std::min(std::max(v >> 16, ty0), ty1);
          buf[k] = tex->pixels[static_cast<size_t>(ty) * tex->stride + tx];
          u += du;
          v += dv;
        }
        if (flat && color != 0xFFFFFFFFu) spanTint(buf, buf, m, color);
      }
      if (!flat) {
        float ca = pa.at(xc, yc, a.x, a.y), cr = pr.at(xc, yc, a.x, a.y);
        float cg = pg.at(xc, yc, a.x, a.y), cb = pb.at(xc, yc, a.x, a.y);
        for (int k = 0; k < m; ++k) {
          // Colours are capped at the alpha because each plane carries its own float error and may
          // come out above it, which would break the premultiplied form.
          const uint32_t al = toChannel(ca);
          const uint32_t mod =
              packARGB(al, std::min(al, toChannel(cr)), std::min(al, toChannel(cg)), std::min(al, toChannel(cb)));
          buf[k] = tex ? modulatePixel(buf[k], mod) : mod;
          ca += pa.dx;
          cr += pr.dx;
          cg += pg.dx;
          cb += pb.dx;
        }
      }
      spanPut<M>(row + xs, buf, m);
    }
  }
}

}  // namespace

void rasterRect(const RasterTarget& t, const RasterTexture* tex, float x0, float y0, float x1, float y1, float u0,
                float v0, float u1, float v1, uint32_t color, BlendMode mode) {
  // Written as a negated test so that NaN coordinates are rejected too, and so that the divisions
  // below have a positive divisor.
  if (!(x1 > x0 && y1 > y0)) return;
  // An empty texel range would give std::clamp a lower bound above its upper one.
  if (tex && (tex->x1 <= tex->x0 || tex->y1 <= tex->y0)) return;
  const int px0 = std::max(firstCovered(x0), t.clipX0);
  const int py0 = std::max(firstCovered(y0), t.clipY0);
  const int px1 = std::min(firstCovered(x1), t.clipX1);
  const int py1 = std::min(firstCovered(y1), t.clipY1);
  if (px1 <= px0 || py1 <= py0) return;
  // Texels per pixel, negative when the picture is flipped: 32 texels right to left over 64 pixels
  // give -0.5.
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
  if (x1 <= x0) return;
  for (int row = y0; row < y1; ++row) {
    prefetchRow(t, row + kPrefetchRows, x0, x1);
    // Clipping moves the start within the source: a picture at x = -5 with the clip at 0 starts
    // from its column 5.
    const uint32_t* s = src + static_cast<size_t>(row - y) * srcStride + (x0 - x);
    spanOver(t.pixels + static_cast<size_t>(row) * t.stride + x0, s, x1 - x0);
  }
}

}  // namespace engine
