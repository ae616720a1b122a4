#include "engine/render/Renderer.h"

#include <SDL_image.h>

#include "engine/base/Log.h"

namespace engine {

std::unique_ptr<Renderer> Renderer::createForWindow(SDL_Window* window) {
  std::unique_ptr<Renderer> r(new Renderer());
  r->window_ = window;
  r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r->renderer_) r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!r->renderer_) {
    log("Renderer::createForWindow() failed: %s", SDL_GetError());
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
  return r;
}

std::unique_ptr<Renderer> Renderer::createOffscreen(int width, int height) {
  std::unique_ptr<Renderer> r(new Renderer());
  r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!r->surface_) {
    log("Renderer::createOffscreen() failed: %s", SDL_GetError());
    return nullptr;
  }
  r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
  if (!r->renderer_) {
    log("Renderer::createOffscreen() failed: %s", SDL_GetError());
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
  return r;
}

Renderer::~Renderer() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

int Renderer::getOutputWidth() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int Renderer::getOutputHeight() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

void Renderer::beginFrame(Color4B clear) {
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(renderer_);
}

void Renderer::endFrame() {
  if (!surface_) SDL_RenderPresent(renderer_);
}

SDL_FPoint Renderer::sceneToPixelF(Vec2 p) const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  float sx = design_.width > 0 ? w / design_.width : 1;
  float sy = design_.height > 0 ? h / design_.height : 1;
  return {p.x * sx, (design_.height - p.y) * sy};
}

Vec2 Renderer::sceneToPixel(Vec2 p) const {
  SDL_FPoint f = sceneToPixelF(p);
  return {f.x, f.y};
}

void Renderer::fillRect(const AffineTransform& m, const Rect& r, Color4B color) {
  fillPolygon(m, {{r.getMinX(), r.getMinY()}, {r.getMaxX(), r.getMinY()}, {r.getMaxX(), r.getMaxY()}, {r.getMinX(), r.getMaxY()}},
              color);
}

void Renderer::fillPolygon(const AffineTransform& m, const std::vector<Vec2>& points, Color4B color) {
  if (points.size() < 3 || color.a == 0) return;
  std::vector<SDL_Vertex> v;
  v.reserve(points.size());
  for (const Vec2& p : points) {
    SDL_Vertex vert{};
    Vec2 s = m.apply(p);
    vert.position = {s.x, s.y};
    vert.color = {color.r, color.g, color.b, color.a};
    v.push_back(vert);
  }
  std::vector<int> idx;
  for (size_t i = 1; i + 1 < points.size(); ++i) {
    idx.push_back(0);
    idx.push_back(static_cast<int>(i));
    idx.push_back(static_cast<int>(i + 1));
  }
  drawGeometry(nullptr, std::move(v), idx);
}

void Renderer::drawGeometry(SDL_Texture* texture, std::vector<SDL_Vertex> vertices, const std::vector<int>& indices) {
  for (SDL_Vertex& v : vertices) v.position = sceneToPixelF({v.position.x, v.position.y});
  SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()),
                     indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
}

bool Renderer::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) != 0) {
    log("Renderer::readPixels() failed: %s", SDL_GetError());
    return false;
  }
  return true;
}

bool Renderer::savePNG(const std::string& path) const {
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  if (!readPixels(px, w, h)) return false;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) log("Renderer::savePNG() cannot write %s: %s", path.c_str(), IMG_GetError());
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace engine
