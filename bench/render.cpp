// One software-rendered 540 x 960 frame of a busy screen: a full-screen background, 200 sprites
// (150 of them inside clipping nodes, some turned and tinted), 20 TrueType labels and 5
// clipping nodes (four with rectangle stencils like the board's columns, one with a sprite
// stencil and an alpha threshold like the water gauge). Pictures are made in memory.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

using namespace engine;

namespace {

// A 148 x 148 piece: a disc with a soft edge, transparent around it.
Texture2D* makePiece(Color4B c) {
  Bitmap b = makeBitmap(148, 148);
  for (int y = 0; y < 148; ++y)
    for (int x = 0; x < 148; ++x) {
      const float d = std::hypot(x - 73.5f, y - 73.5f);
      const float a = std::clamp(70 - d, 0.0f, 1.0f);
      Color4B p = c;
      p.a = static_cast<uint8_t>(a * 255);
      b.row(y)[x] = premultiply(p);
    }
  updateOpaque(b);
  return Texture2D::createWithBitmap(std::move(b));
}

Texture2D* makeBackground() {
  Bitmap b = makeBitmap(540, 960);
  for (int y = 0; y < 960; ++y)
    for (int x = 0; x < 540; ++x) b.row(y)[x] = packARGB(255, 40 + y / 8, 90 + x / 8, 200);
  updateOpaque(b);
  return Texture2D::createWithBitmap(std::move(b));
}

enum Parts { kBackground = 1, kClips = 2, kLooseSprites = 4, kLabels = 8, kAll = 15 };

void buildScene(Scene* scene, int parts) {
  if (parts & kBackground) {
    Sprite* bg = Sprite::createWithTexture(makeBackground());
    bg->setPosition(270, 480);
    scene->addChild(bg);
  }
  Texture2D* pieces[3] = {makePiece({230, 60, 60, 255}), makePiece({60, 200, 90, 255}), makePiece({70, 110, 230, 255})};
  int made = 0;
  auto piece = [&](Node* parent, float x, float y) {
    Sprite* s = Sprite::createWithTexture(pieces[made % 3]);
    s->setScale(0.405f);
    s->setPosition(x, y);
    if (made % 20 == 7) s->setRotation(30);
    if (made % 10 == 3) s->setColor(Color3B(200, 200, 255));
    parent->addChild(s);
    ++made;
  };
  // Four board-like clips, each a few column rectangles of different heights.
  for (int c = 0; c < 4 && (parts & kClips); ++c) {
    DrawNode* stencil = DrawNode::create();
    for (int col = 0; col < 9; ++col)
      stencil->drawSolidRect({col * 60.0f, (col % 3) * 20.0f}, {col * 60.0f + 60, 180.0f - (col % 2) * 30}, Color4F::WHITE);
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setPosition(0, 120 + c * 190.0f);
    scene->addChild(clip);
    for (int i = 0; i < 30; ++i) piece(clip, 30 + (i % 9) * 60.0f, 30 + (i / 9) * 60.0f);
  }
  // One water-gauge clip: a sprite stencil with a threshold.
  if (parts & kClips) {
  Sprite* stencil = Sprite::createWithTexture(makePiece({255, 255, 255, 255}));
  stencil->setScale(1.2f);
  ClippingNode* water = ClippingNode::create(stencil);
  water->setAlphaThreshold(0.5f);
  water->setPosition(430, 860);
  scene->addChild(water);
  for (int i = 0; i < 30; ++i) piece(water, -80 + (i % 6) * 32.0f, -80 + (i / 6) * 32.0f);
  }
  const int loose = (parts & kClips) ? 200 : 50;
  while ((parts & kLooseSprites) && made < loose) piece(scene, 30 + (made % 9) * 60.0f, 900 - (made % 5) * 30.0f);

  for (int i = 0; i < 20 && (parts & kLabels); ++i) {
    Label* l = Label::createWithSystemFont(i % 2 ? "Score 123456" : "Level 12: three stars", "", 18 + (i % 4) * 4);
    if (i % 3 == 0) l->enableOutline(Color4B(90, 30, 0, 255), 2);
    l->setPosition(100 + (i % 4) * 110.0f, 80 + i * 40.0f);
    scene->addChild(l);
  }
}

void runFrames(benchmark::State& state, int parts) {
  Director::reset();
  Director* d = Director::getInstance();
  d->setHeadless(true);
  d->setOpenGLView(View::createHeadless("bench", 540, 960));
  Scene* scene = Scene::create();
  d->runWithScene(scene);
  buildScene(scene, parts);
  d->drawScene();  // labels render their text once
  for (auto _ : state) {
    d->drawScene();
    benchmark::DoNotOptimize(d->getRenderer()->getFrame().pixels.data());
  }
  Director::reset();
}

// The whole frame: the figure to watch.
void BM_RenderFrame(benchmark::State& state) { runFrames(state, kAll); }
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Its parts, to see where the time goes.
void BM_BackgroundOnly(benchmark::State& state) { runFrames(state, kBackground); }
void BM_ClipsWith150Sprites(benchmark::State& state) { runFrames(state, kClips | kLooseSprites); }
void BM_50LooseSprites(benchmark::State& state) { runFrames(state, kLooseSprites); }
void BM_20Labels(benchmark::State& state) { runFrames(state, kLabels); }
BENCHMARK(BM_BackgroundOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClipsWith150Sprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_50LooseSprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_20Labels)->Unit(benchmark::kMillisecond);

}  // namespace
