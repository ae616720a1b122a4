#pragma once
// A headless director plus helpers to make small pictures on disk and read the drawn frame.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "support/Headless.h"

namespace render_test {

using engine::Color4B;

inline bool sameColor(Color4B a, Color4B b, int tolerance = 2) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
         std::abs(a.a - b.a) <= tolerance;
}

inline std::string describe(Color4B c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a) + ")";
}

constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kClear{0, 0, 0, 0};

class RenderTest : public testing_support::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    char tmpl[] = "/tmp/render_test_XXXXXX";
    const char* made = mkdtemp(tmpl);
    ASSERT_NE(made, nullptr);
    dir = std::string(made) + "/";
    director()->setClearColor(kBlack);
  }
  void TearDown() override {
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    HeadlessTest::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // Writes a w x h PNG whose pixel (x, y), origin top-left, is paint(x, y); returns its path.
  std::string writePNG(const std::string& name, int w, int h, const std::function<Color4B(int, int)>& paint) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y) {
      uint8_t* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
      for (int x = 0; x < w; ++x) {
        Color4B c = paint(x, y);
        row[x * 4 + 0] = c.r;
        row[x * 4 + 1] = c.g;
        row[x * 4 + 2] = c.b;
        row[x * 4 + 3] = c.a;
      }
    }
    std::string path = dir + name;
    EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
    return path;
  }
  std::string writeSolidPNG(const std::string& name, int w, int h, Color4B c) {
    return writePNG(name, w, h, [c](int, int) { return c; });
  }
  // Left half red, right half blue: shows where the picture's left edge went.
  std::string writeRedBluePNG(const std::string& name, int w, int h) {
    return writePNG(name, w, h, [w](int x, int) { return x < w / 2 ? kRed : kBlue; });
  }

  engine::Renderer& renderer() { return *director()->getRenderer(); }
  void draw() { director()->drawScene(); }
  // The drawn pixel covering the scene square [x, x + 1) x [y, y + 1) (design 540 x 960 on a
  // 540 x 960 frame).
  Color4B at(float x, float y) {
    return renderer().getFrame().getPixel(static_cast<int>(std::floor(x)), 959 - static_cast<int>(std::floor(y)));
  }
  // How many pixels of the frame have colour c.
  int count(Color4B c, int tolerance = 2) {
    const engine::Bitmap& f = renderer().getFrame();
    int n = 0;
    for (int y = 0; y < f.height; ++y)
      for (int x = 0; x < f.width; ++x)
        if (sameColor(f.getPixel(x, y), c, tolerance)) ++n;
    return n;
  }
  // The scene rectangle (x0, y0, x1, y1) covering every pixel that is not black.
  struct Box {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    bool empty() const { return x1 < x0; }
  };
  Box inkBox() { return box([](Color4B c) { return !sameColor(c, kBlack, 0); }); }
  // The scene rectangle covering every pixel of colour c.
  Box inkBox(Color4B c, int tolerance) {
    return box([c, tolerance](Color4B p) { return sameColor(p, c, tolerance); });
  }
  // Everything drawn lies exactly in the scene rectangle (x0, y0) - (x1, y1).
  void expectInkBox(float x0, float y0, float x1, float y1) {
    const Box b = inkBox();
    EXPECT_FLOAT_EQ(b.x0, x0);
    EXPECT_FLOAT_EQ(b.y0, y0);
    EXPECT_FLOAT_EQ(b.x1, x1);
    EXPECT_FLOAT_EQ(b.y1, y1);
  }
  Box box(const std::function<bool(Color4B)>& wanted) {
    const engine::Bitmap& f = renderer().getFrame();
    Box b;
    for (int y = 0; y < f.height; ++y)
      for (int x = 0; x < f.width; ++x)
        if (wanted(f.getPixel(x, y))) {
          b.x0 = std::min(b.x0, static_cast<float>(x));
          b.x1 = std::max(b.x1, static_cast<float>(x + 1));
          b.y0 = std::min(b.y0, static_cast<float>(960 - (y + 1)));
          b.y1 = std::max(b.y1, static_cast<float>(960 - y));
        }
    return b;
  }

  std::string dir;
};

}  // namespace render_test

namespace engine {
inline void PrintTo(const Color4B& c, std::ostream* os) { *os << render_test::describe(c); }
}  // namespace engine

namespace render_test {
inline bool colorNear(Color4B actual, Color4B expected) { return sameColor(actual, expected); }
}  // namespace render_test

#define EXPECT_COLOR(actual, expected) EXPECT_PRED2(render_test::colorNear, actual, expected)
