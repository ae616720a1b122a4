#pragma once
// The rasteriser: fills rectangles and triangles of a premultiplied ARGB picture, solid or
// textured (nearest texel), with a tint, in one of three blend modes.
//
// Coverage follows pixel centres: a pixel is drawn when its centre (x + 0.5, y + 0.5) lies inside
// the shape, left and top edges included, right and bottom excluded. Two shapes that share an
// edge therefore never overlap and never leave a gap.
#include <cstddef>
#include <cstdint>

namespace engine {

enum class BlendMode : uint8_t {
  Normal,    // source over destination
  Additive,  // source light added to the destination
  Replace,   // source replaces the destination
};

// Where drawing lands: a picture and the part of it that may change (half-open pixel bounds).
struct RasterTarget {
  uint32_t* pixels = nullptr;
  int stride = 0;  // pixels per row
  int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;
};

// What is sampled: a picture and the texels that may be read (half-open bounds), so a frame of a
// sheet never picks up its neighbours.
struct RasterTexture {
  const uint32_t* pixels = nullptr;
  int stride = 0;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool opaque = false;
  // Optional, for rows y0..y1-1: the texels [first, last) outside which the row is transparent,
  // packed first | last << 16. Rectangles skip the rest.
  const uint32_t* rowSpans = nullptr;
};

// A corner in target pixels, its texel (u right, v down) and its premultiplied tint.
struct RasterVertex {
  float x = 0, y = 0;
  float u = 0, v = 0;
  uint32_t color = 0xFFFFFFFFu;
};

// Axis-aligned rectangle [x0, x1) x [y0, y1) in target pixels (x0 <= x1, y0 <= y1). Textured when
// `tex` is set: texel u0 sits at x0 and u1 at x1 (u1 < u0 flips), v0 at y0 and v1 at y1.
void rasterRect(const RasterTarget& t, const RasterTexture* tex, float x0, float y0, float x1, float y1, float u0,
                float v0, float u1, float v1, uint32_t color, BlendMode mode);

// One triangle; the tint is interpolated when the corners differ.
void rasterTriangle(const RasterTarget& t, const RasterTexture* tex, const RasterVertex& a, const RasterVertex& b,
                    const RasterVertex& c, BlendMode mode);

// Sets n pixels to c (clears and opaque fills).
void fillPixels(uint32_t* d, size_t n, uint32_t c);

// Puts a whole picture at integer pixel (x, y) of the target with normal blending (layers back
// onto their parent). Rows are `srcStride` pixels apart.
void rasterBlit(const RasterTarget& t, const uint32_t* src, int srcStride, int width, int height, int x, int y);

}  // namespace engine
