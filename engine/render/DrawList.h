#pragma once
// Raster operations on one picture kept in order and carried out later, one horizontal band at
// a time. A band of a 540-pixel frame fits the processor's cache where the whole 2 MB frame does
// not, and drawing is bound by reading back what lies below. Every pixel still receives the
// same operations in the same order, so the picture is exactly the one drawn directly.
#include <SDL.h>

#include <vector>

#include "engine/render/Raster.h"

namespace engine {

class DrawList {
 public:
  // The operations of Raster.h, clipped to `clip` (pixels of the picture). Textures and source
  // pixels must stay alive until replay().
  void rect(const SDL_Rect& clip, const RasterTexture* tex, float x0, float y0, float x1, float y1, float u0, float v0,
            float u1, float v1, uint32_t color, BlendMode mode);
  void triangle(const SDL_Rect& clip, const RasterTexture* tex, const RasterVertex& a, const RasterVertex& b,
                const RasterVertex& c, BlendMode mode);
  void blit(const SDL_Rect& clip, const uint32_t* src, int srcStride, int width, int height, int x, int y);

  bool empty() const { return ops_.empty(); }
  // Forgets everything without drawing.
  void discard() { ops_.clear(); }
  // Carries everything out on the picture (rows `width` apart) and empties the list; each band
  // is first filled with `clearColor` when `clear` is set.
  void replay(uint32_t* pixels, int width, int height, bool clear, uint32_t clearColor);

 private:
  enum class Kind : uint8_t { Rect, Triangle, Blit };
  struct Op {
    Kind kind;
    BlendMode mode;
    bool textured;
    int clipX0, clipY0, clipX1, clipY1;  // already narrowed to the rows the operation touches
    RasterTexture tex;                   // Blit: pixels and stride of the source
    RasterVertex a, b, c;                // Rect: a = (x0, y0, u0, v0, colour), b = (x1, y1, u1, v1)
    int blitW, blitH, blitX, blitY;
  };
  bool push(Op& op, const SDL_Rect& clip, int minY, int maxY);
  std::vector<Op> ops_;
};

}  // namespace engine
