#pragma once
// Draws scene-space geometry into a picture in memory, and shows that picture in a window.
//
// Scene coordinates (design resolution, origin bottom-left, y up) are mapped onto the frame with
// the exact-fit policy: the whole design area stretched over the whole frame, y flipped. The frame
// is drawn by our own rasteriser (engine/render/Raster.h) on the CPU, headless and windowed alike,
// so a screenshot taken headless is the picture a player sees; a window only uploads the finished
// frame to SDL and lets it stretch the picture to the window.
//
// What is drawn on the frame between beginFrame and endFrame is recorded and carried out at the
// end, band by band (DrawList), so that the rows being blended stay in the processor's cache;
// every read-back finishes the frame first. Besides the frame, drawing can go into other
// pictures, at once: render textures (pushTarget) and scratch layers that clipping and grid
// nodes draw into and put back (pushLayer).
//
// Index
//   Frame        create, beginFrame, endFrame, output size
//   Shapes       fillRect, fillPolygon, drawGeometry
//   Textures     drawQuads
//   Clipping     pushClipRect, pushClipRegion, popClipRect, pixel bounds of scene shapes
//   Targets      pushTarget, pushLayer, popTarget, scratch pictures
//   Read-back    readPixels, savePNG
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/render/Bitmap.h"
#include "engine/render/DrawList.h"
#include "engine/render/Raster.h"

namespace engine {

// How a node's colour meets what is below, named by the source and destination factors of the
// classic blending equation (the values of the usual graphics constants). Only the mixes our
// rasteriser knows are honoured: normal, additive (destination factor one) and replace.
struct BlendFunc {
  static constexpr uint32_t ZERO = 0, ONE = 1, SRC_ALPHA = 0x0302, ONE_MINUS_SRC_ALPHA = 0x0303;
  uint32_t src = ONE;
  uint32_t dst = ONE_MINUS_SRC_ALPHA;
  constexpr bool operator==(const BlendFunc&) const = default;
  static const BlendFunc ALPHA_PREMULTIPLIED, ALPHA_NON_PREMULTIPLIED, ADDITIVE, DISABLE;
};
BlendMode toBlendMode(const BlendFunc& f);

// A corner of a triangle: scene position, straight colour, texture coordinate in [0, 1].
struct Vertex {
  Vec2 position;
  Color4B color;
  Vec2 texCoord;
};

// A textured rectangle of a node: corners in node space (bottom-left, bottom-right, top-right,
// top-left) and the texels they show (x right, y down, in texel units).
struct TexturedQuad {
  Vec2 corners[4];
  Vec2 texels[4];
  // Optional visible span of each texel row the quad covers (see RasterTexture::rowSpans),
  // starting at the quad's top texel row.
  const uint32_t* rowSpans = nullptr;
};

class Renderer {
 public:
  // Null (and a log line) when SDL cannot make a renderer for the window.
  static std::unique_ptr<Renderer> createForWindow(SDL_Window* window);
  static std::unique_ptr<Renderer> createOffscreen(int width, int height);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // ---- Frame
  void setDesignSize(Size design);
  Size getDesignSize() const { return design_; }
  int getOutputWidth() const { return frame_.width; }
  int getOutputHeight() const { return frame_.height; }
  // Starts a frame: every target but the frame is dropped, the clip is the whole frame. The
  // clear is put off until something is drawn, and skipped when that first thing is an opaque
  // picture covering the whole frame (a screen's background).
  void beginFrame(Color4B clear);
  // Finishes the frame and shows it in a window.
  void endFrame();

  // ---- Shapes, in node space transformed by `toScene`
  void fillRect(const AffineTransform& toScene, const Rect& r, Color4B color);
  // Fills a convex or star-shaped polygon (fan from the first point).
  void fillPolygon(const AffineTransform& toScene, const std::vector<Vec2>& points, Color4B color);
  // Triangles whose positions are in scene coordinates; a null texture fills with the colours.
  void drawGeometry(const Bitmap* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                    BlendMode mode = BlendMode::Normal);
  void drawGeometry(const Bitmap* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                    BlendMode mode = BlendMode::Normal) {
    drawGeometry(texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                 static_cast<int>(indices.size()), mode);
  }

  // ---- Textures
  // Draws textured rectangles tinted by `color`. Rectangles that stay axis-aligned on the target
  // take the fast path; rotated or skewed ones are drawn as two triangles.
  void drawQuads(const Bitmap& texture, const AffineTransform& toScene, const TexturedQuad* quads, int count,
                 Color4B color, BlendMode mode = BlendMode::Normal);

  // ---- Clipping (pixels of the current target)
  // Narrows drawing to `r` intersected with the current clip, until the matching popClipRect.
  void pushClipRect(const SDL_Rect& r);
  // Narrows drawing to the union of rectangles that do not overlap (a clip region).
  void pushClipRegion(const std::vector<SDL_Rect>& rects);
  void popClipRect();
  // The smallest rectangle around the current clip.
  SDL_Rect getClipRect() const { return clipBounds_; }
  bool isClippedAway() const { return clips_.empty(); }
  // The pixels whose centres a scene rectangle (through `toScene`) may cover; empty when none.
  SDL_Rect pixelBounds(const AffineTransform& toScene, const Rect& local) const;
  // The combined node-to-pixel transform of the current target.
  AffineTransform toPixels(const AffineTransform& toScene) const;
  Vec2 sceneToPixel(Vec2 p) const;

  // ---- Targets
  // Draws into `bitmap`, whose pixels stand for the scene rectangle `sceneArea`, until popTarget.
  void pushTarget(Bitmap& bitmap, const Rect& sceneArea);
  // Draws into `layer`, whose pixels stand for the pixel rectangle `area` of the current target
  // (same scale, shifted), until popTarget. The layer must be at least area.w x area.h.
  void pushLayer(Bitmap& layer, const SDL_Rect& area);
  void popTarget();
  // Puts `layer` (drawn for pixel rectangle `area`) onto the current target, blending normally.
  void compositeLayer(const Bitmap& layer, const SDL_Rect& area);
  // A transparent scratch picture of w x h, reused between frames; give it back when done.
  Bitmap* acquireScratch(int w, int h);
  void releaseScratch(Bitmap* b);

  // Stencils draw their coverage only: every texture is drawn as opaque white.
  void setCoverageMode(bool on) { coverage_ = on; }
  bool isCoverageMode() const { return coverage_; }

  // ---- Read-back of the frame
  // Tightly packed straight RGBA rows, top row first.
  bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height);
  bool savePNG(const std::string& path);
  const Bitmap& getFrame() {
    flushFrame();
    return frame_;
  }
  bool isOffscreen() const { return window_ == nullptr; }

 private:
  Renderer() = default;
  struct PixelMap {
    float sx = 1, sy = -1, ox = 0, oy = 0;  // pixel = (x * sx + ox, y * sy + oy)
  };
  using ClipRects = std::vector<SDL_Rect>;
  struct Target {
    Bitmap* bitmap;
    PixelMap map;
    size_t clipDepth;  // clipStack_ size while this target is current
  };
  RasterTarget rasterTarget(const SDL_Rect& clip) const;
  // Drawing on the frame during a frame is recorded and carried out band by band (DrawList);
  // everything else is drawn at once.
  bool recording() const { return inFrame_ && targets_.size() == 1; }
  void emitRect(const SDL_Rect& clip, const RasterTexture* tex, float x0, float y0, float x1, float y1, float u0, float v0,
                float u1, float v1, uint32_t color, BlendMode mode, bool coversFrame);
  void emitTriangle(const SDL_Rect& clip, const RasterTexture* tex, const RasterVertex& a, const RasterVertex& b,
                    const RasterVertex& c, BlendMode mode);
  // The first thing drawn on the frame decides whether the clear colour is needed.
  void decideClear(bool covers);
  void flushFrame();
  void releaseDeferredScratch();
  void setClips(ClipRects rects);
  void resetTargets();
  void ensureFrameSize(int w, int h);

  Bitmap frame_;
  Size design_{540, 960};
  std::vector<Target> targets_;  // targets_[0] is the frame
  ClipRects clips_;              // disjoint; empty means nothing may be drawn
  SDL_Rect clipBounds_{0, 0, 0, 0};
  std::vector<ClipRects> clipStack_;
  bool coverage_ = false;
  bool inFrame_ = false;
  bool clearPending_ = false;   // nothing drawn on the frame yet
  bool clearInReplay_ = false;  // the bands are cleared before their operations run
  uint32_t clearColor_ = 0;
  DrawList frameOps_;
  std::vector<std::unique_ptr<Bitmap>> scratchFree_;
  std::vector<std::unique_ptr<Bitmap>> scratchUsed_;
  std::vector<std::unique_ptr<Bitmap>> scratchDeferred_;

  SDL_Window* window_ = nullptr;       // window only; not owned
  SDL_Renderer* presenter_ = nullptr;  // window only; owned
  SDL_Texture* upload_ = nullptr;      // window only; owned by presenter_
};

}  // namespace engine
