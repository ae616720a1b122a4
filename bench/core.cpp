// The engine core's frame cost: actions on many nodes, and an empty headless frame.
#include <benchmark/benchmark.h>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"

using namespace engine;

namespace {

Scene* headlessScene() {
  Director::reset();
  Director* d = Director::getInstance();
  d->setHeadless(true);
  d->setOpenGLView(View::createHeadless("bench", 540, 960));
  Scene* s = Scene::create();
  d->runWithScene(s);
  return s;
}

// 1,000 nodes, each running a three-step sequence for ever, advanced by one frame.
void BM_ThousandNodeSequencesOneFrame(benchmark::State& state) {
  Scene* scene = headlessScene();
  for (int i = 0; i < 1000; ++i) {
    Node* n = Node::create();
    n->setPosition(static_cast<float>(i % 540), static_cast<float>(i % 960));
    scene->addChild(n);
    n->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), ScaleTo::create(0.5f, 1.2f),
                                                        FadeTo::create(0.5f, 100))));
  }
  Scheduler* s = Director::getInstance()->getScheduler();
  for (auto _ : state) s->update(1.0f / 60);
  Director::reset();
}
BENCHMARK(BM_ThousandNodeSequencesOneFrame)->Unit(benchmark::kMicrosecond);

// One whole headless frame of an empty scene (no drawing is asked for).
void BM_EmptyHeadlessFrame(benchmark::State& state) {
  headlessScene();
  Director* d = Director::getInstance();
  for (auto _ : state) d->mainLoopFrame();
  Director::reset();
}
BENCHMARK(BM_EmptyHeadlessFrame)->Unit(benchmark::kMicrosecond);

// One headless frame that draws the empty scene into the offscreen surface.
void BM_EmptyHeadlessFrameDrawn(benchmark::State& state) {
  headlessScene();
  Director* d = Director::getInstance();
  for (auto _ : state) {
    d->requestDraw();
    d->mainLoopFrame();
  }
  Director::reset();
}
BENCHMARK(BM_EmptyHeadlessFrameDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
