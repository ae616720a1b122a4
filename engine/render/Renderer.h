#pragma once
// Draws scene-space geometry through SDL2's 2D renderer.
//
// Scene coordinates (design resolution, origin bottom-left, y up) are mapped onto the output
// (a window, or an offscreen surface headless) with the exact-fit policy: the whole design area
// stretched over the whole output, y flipped. Headless drawing uses SDL's software renderer on
// an RGBA surface, so screenshots need no display.
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

class Renderer {
 public:
  // False (and a log line) when SDL cannot make a renderer.
  static std::unique_ptr<Renderer> createForWindow(SDL_Window* window);
  static std::unique_ptr<Renderer> createOffscreen(int width, int height);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  void setDesignSize(Size design) { design_ = design; }
  Size getDesignSize() const { return design_; }
  int getOutputWidth() const;
  int getOutputHeight() const;

  void beginFrame(Color4B clear);
  // Shows the frame in a window; nothing headless.
  void endFrame();

  // Fills the local rectangle `r`, transformed into the scene by `toScene`.
  void fillRect(const AffineTransform& toScene, const Rect& r, Color4B color);
  // Fills a convex or star-shaped polygon (fan from the first point).
  void fillPolygon(const AffineTransform& toScene, const std::vector<Vec2>& points, Color4B color);
  // Triangles whose positions are in scene coordinates; colours and texture coordinates as SDL takes them.
  void drawGeometry(SDL_Texture* texture, std::vector<SDL_Vertex> vertices, const std::vector<int>& indices);

  Vec2 sceneToPixel(Vec2 p) const;
  SDL_FPoint sceneToPixelF(Vec2 p) const;
  // Reads the output as tightly packed RGBA rows, top row first.
  bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;
  bool savePNG(const std::string& path) const;

  SDL_Renderer* sdl() const { return renderer_; }
  bool isOffscreen() const { return surface_ != nullptr; }

 private:
  Renderer() = default;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // offscreen only; owned
  SDL_Window* window_ = nullptr;    // window only; not owned
  Size design_{540, 960};
};

}  // namespace engine
