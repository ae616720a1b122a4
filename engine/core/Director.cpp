/*
 * Runs the game one frame at a time: time advances, queued work, pumps and input run, the frame
 * hook acts, the scheduler updates, a pending scene change takes effect, and the result is drawn.
 * Autoreleased objects go last, so they stay valid throughout the frame. Holding time keeps frames
 * turning with a step of zero and leaves them out of the frame count. Headless runs use a fixed
 * step and draw only on request, while window runs measure real time.
 */
#include "engine/core/Director.h"

#include <SDL.h>

#include <algorithm>

#include "engine/base/Clock.h"
#include "engine/base/GameThread.h"
#include "engine/base/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {
Director* g_director = nullptr;
// A window frame never advances the game by more than this, however long the stall.
constexpr double kMaxWindowStep = 0.1;
}  // namespace

Director* Director::getInstance() {
  if (!g_director) g_director = new Director();
  return g_director;
}

Director* Director::peekInstance() { return g_director; }

void Director::reset() {
  if (!g_director) return;
  g_director->next_.reset();
  if (g_director->running_) {
    // The local reference keeps the scene alive through its exit calls after the director has let
    // go of it.
    RefPtr<Scene> old = g_director->running_;
    g_director->running_.reset();
    if (old->isRunning()) old->onExit();
    old->cleanup();
  }
  // Emptied while the director is still registered, so a destructor that asks for it does not
  // create a new one.
  AutoreleasePool::instance().clear();
  Director* d = g_director;
  g_director = nullptr;
  delete d;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()), dispatcher_(std::make_unique<EventDispatcher>()) {
  markGameThread();
}

Director::~Director() = default;

void Director::setOpenGLView(std::unique_ptr<View> view) {
  renderer_.reset();  // it may draw into the old view's window
  view_ = std::move(view);
}

Size Director::getVisibleSize() const { return view_ ? view_->getVisibleSize() : Size(540, 960); }
Vec2 Director::getVisibleOrigin() const { return view_ ? view_->getVisibleOrigin() : Vec2(0, 0); }
Size Director::getFrameSize() const { return view_ ? view_->getFrameSize() : Size(540, 960); }

void Director::setAnimationInterval(double seconds) {
  if (seconds > 0) interval_ = seconds;
}

// Created on first use and kept until the view changes. A window renderer is tried first, then an
// offscreen one; the result is null if both fail.
Renderer* Director::getRenderer() {
  if (!renderer_) {
    if (view_ && view_->getWindow())
      renderer_ = Renderer::createForWindow(view_->getWindow());
    if (!renderer_) {
      Size f = view_ && view_->isHeadless() ? view_->getFrameSize() : getVisibleSize();
      renderer_ = Renderer::createOffscreen(static_cast<int>(f.width), static_cast<int>(f.height));
    }
    if (renderer_) renderer_->setDesignSize(getVisibleSize());
  }
  return renderer_.get();
}

void Director::runWithScene(Scene* scene) {
  if (!scene) return;
  if (running_) {
    replaceScene(scene);
    return;
  }
  running_ = scene;
  // The first scene enters at once; later ones wait for switchScene().
  scene->onEnter();
}

void Director::replaceScene(Scene* scene) {
  if (!scene) return;
  if (!running_) {
    runWithScene(scene);
    return;
  }
  // The strong reference carries the scene past the pool's clearing. A second call before the
  // switch replaces the first.
  next_ = scene;
}

void Director::switchScene() {
  if (!next_) return;
  RefPtr<Scene> old = running_;
  RefPtr<Scene> incoming = next_;
  // Cleared before the callbacks, so a replaceScene() made inside them is kept for the next frame.
  next_.reset();
  if (old) {
    if (old->isRunning()) old->onExit();
    old->cleanup();
  }
  running_ = incoming;
  old.reset();
  incoming->onEnter();
}

int Director::addAfterDrawHook(std::function<void()> hook) {
  int id = nextHookId_++;
  afterDraw_.emplace_back(id, std::move(hook));
  return id;
}

void Director::removeAfterDrawHook(int id) {
  afterDraw_.erase(std::remove_if(afterDraw_.begin(), afterDraw_.end(), [id](auto& h) { return h.first == id; }),
                   afterDraw_.end());
}

int Director::addEventHook(std::function<bool(const SDL_Event&)> hook) {
  int id = nextHookId_++;
  eventHooks_.emplace_back(id, std::move(hook));
  return id;
}

void Director::removeEventHook(int id) {
  eventHooks_.erase(std::remove_if(eventHooks_.begin(), eventHooks_.end(), [id](auto& h) { return h.first == id; }),
                    eventHooks_.end());
}

void Director::pollWindowEvents() {
  if (!view_ || !view_->getWindow()) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    bool consumed = false;
    // Iterates over a copy because a hook may add or remove hooks. Every hook in it sees the
    // event, even once one has consumed it.
    auto hooks = eventHooks_;
    for (auto& [id, hook] : hooks)
      if (hook(e)) consumed = true;
    if (consumed) continue;
    switch (e.type) {
      case SDL_QUIT: end(); break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) {
          mouseDown_ = true;
          dispatcher_->touchBegan(0, view_->windowToScene(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        }
        break;
      case SDL_MOUSEMOTION:
        if (mouseDown_)
          dispatcher_->touchMoved(0, view_->windowToScene(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
      case SDL_MOUSEBUTTONUP:
        // A release counts only after a press seen here, so touchEnded always has a matching
        // touchBegan.
        if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
          mouseDown_ = false;
          dispatcher_->touchEnded(0, view_->windowToScene(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        }
        break;
      case SDL_KEYDOWN:
        // Key repeats are skipped, so holding the key sends one press.
        if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
          dispatcher_->keyPressed(KeyCode::Back);
        break;
      case SDL_KEYUP:
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) dispatcher_->keyReleased(KeyCode::Back);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && onBackground_) onBackground_();
        if (e.window.event == SDL_WINDOWEVENT_RESTORED && onForeground_) onForeground_();
        break;
      default: break;
    }
  }
}

bool Director::mainLoopFrame() {
  if (ending_) return false;
  markGameThread();

  // Remembered because the frame hook can change the hold midway. A hold lifted there still leaves
  // this frame at a step of 0.
  const bool heldAtStart = timeHeld_;
  double step = interval_;
  if (!headless_) {
    uint64_t now = SDL_GetTicks64();
    // The first window frame has no earlier tick and uses the interval. Later, a 2500 ms stall
    // counts as 0.1 s.
    if (lastTicks_ != 0) step = std::min(kMaxWindowStep, (now - lastTicks_) / 1000.0);
    // Updated in held frames too, so the time spent holding does not arrive as one jump
    // afterwards.
    lastTicks_ = now;
  }
  if (heldAtStart) step = 0;
  dt_ = static_cast<float>(step);
  const double clockBefore = Clock::instance().now();
  if (!heldAtStart) {
    ++frames_;
    Clock::instance().advance(step);
  }

  drainGameThreadQueue();
  runFramePumps();
  pollWindowEvents();
  if (frameHook_) frameHook_(dt_);
  // The hook has just started a hold, so the frame count and fixed clock are put back and the
  // scheduler gets 0. A real-time clock was never moved by advance().
  if (timeHeld_ && !heldAtStart) {
    --frames_;
    if (Clock::instance().isFixed()) Clock::instance().setFixed(clockBefore);
    step = 0;
    dt_ = 0;
  }

  if (animating_ && !paused_) {
    totalTime_ += step;
    scheduler_->update(dt_);
  }
  switchScene();

  const bool mustDraw = !headless_ || drawRequested_;
  if (animating_ && mustDraw) {
    drawScene();
    drawRequested_ = false;
    auto hooks = afterDraw_;
    for (auto& [id, hook] : hooks) hook();
  }
  AutoreleasePool::instance().clear();
  return !ending_;
}

uint64_t Director::runLoop(uint64_t maxFrames) {
  uint64_t n = 0;
  while (!ending_ && (maxFrames == 0 || n < maxFrames)) {
    uint64_t start = SDL_GetTicks64();
    const uint64_t before = frames_;
    const bool more = mainLoopFrame();
    // Counts game frames, not passes: a held frame adds 0 and does not use up maxFrames.
    n += frames_ - before;
    if (!more) break;
    if (!headless_) {
      uint64_t spent = SDL_GetTicks64() - start;
      // Cut to whole milliseconds: an interval of 1/60 s gives 16, so a frame that took 5 ms
      // sleeps for 11.
      uint64_t want = static_cast<uint64_t>(interval_ * 1000);
      if (spent < want) SDL_Delay(static_cast<uint32_t>(want - spent));
    } else if (timeHeld_) {
      SDL_Delay(1);  // what a held frame waits for comes from outside; no need to spin for it
    }
  }
  return n;
}

void Director::drawScene() {
  Renderer* r = getRenderer();
  if (!r) return;
  r->setDesignSize(getVisibleSize());
  r->beginFrame(clearColor_);
  if (running_) {
    VisitState root;
    running_->visit(*r, root);
  }
  r->endFrame();
}

bool Director::saveScreenshot(const std::string& path) {
  // Draws afresh so the picture shows the current state, even headless where frames may go
  // undrawn; after-draw hooks do not run.
  drawScene();
  Renderer* r = getRenderer();
  return r && r->savePNG(path);
}

}  // namespace engine
