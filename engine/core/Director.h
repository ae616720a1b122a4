#pragma once
// The director owns the running scene, the view, time, the scheduler and input, and runs the
// main loop one frame at a time.
//
// Time: in a window each frame advances by the real time elapsed (capped); headless every frame
// advances by exactly the animation interval and the wall clock moves with it, so a run with the
// same seed and script is the same run.
//
// A frame: hand-overs from other threads and service pumps, input, the automation script,
// the scheduler (actions, updates, timers), the scene switch, drawing, the autorelease pool.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scheduler.h"
#include "engine/core/View.h"

namespace engine {

class Node;
class Renderer;
class Scene;

class Director {
 public:
  static Director* getInstance();
  // The instance if it exists, without making one (destructors at shutdown use it).
  static Director* peekInstance();
  // Tears the director down (scene, view, renderer) and makes a fresh one on next use; tests.
  static void reset();

  // ---- View
  void setOpenGLView(std::unique_ptr<View> view);
  View* getOpenGLView() const { return view_.get(); }
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;
  // The design size.
  Size getWinSize() const { return getVisibleSize(); }
  Size getFrameSize() const;

  // Headless: no window, no audio device, fixed steps, drawing only when a picture is asked for.
  void setHeadless(bool on) { headless_ = on; }
  bool isHeadless() const { return headless_; }

  // ---- Time
  void setAnimationInterval(double seconds);
  double getAnimationInterval() const { return interval_; }
  uint64_t getFrameCount() const { return frames_; }
  // Seconds of game time since start.
  double getTotalTime() const { return totalTime_; }
  // The step of the frame being run.
  float getDeltaTime() const { return dt_; }

  // ---- Scenes
  void runWithScene(Scene* scene);
  // Takes effect at the end of the current frame: the old scene exits, the new one enters.
  void replaceScene(Scene* scene);
  Scene* getRunningScene() const { return running_.get(); }

  // Background: stops and restarts the animation (drawing and timers).
  void stopAnimation() { animating_ = false; }
  void startAnimation() { animating_ = true; }
  bool isAnimating() const { return animating_; }
  // Pauses and resumes the scheduler (timers and actions), keeping the loop running.
  void pause() { paused_ = true; }
  void resume() { paused_ = false; }
  bool isPaused() const { return paused_; }

  // While time is held, frames still run (hand-overs, pumps, input, the frame hook, timers and
  // actions) but with a step of 0: the frame count, game time and the wall clock stand still.
  // A hold begun from the frame hook gives that frame's step back, so the frame counts as if it
  // had run in the held time. The automation runner holds time while it waits for the outside
  // world (a server's reply), so a run gives the same dump however long the wait took.
  void holdTime(bool on) { timeHeld_ = on; }
  bool isTimeHeld() const { return timeHeld_; }

  // Ends the main loop after the current frame.
  void end() { ending_ = true; }
  bool isEnding() const { return ending_; }

  Scheduler* getScheduler() const { return scheduler_.get(); }
  EventDispatcher* getEventDispatcher() const { return dispatcher_.get(); }
  // The renderer; made on first use (offscreen headless).
  Renderer* getRenderer();

  // Runs one frame; false once the loop has ended.
  bool mainLoopFrame();
  // Runs frames until end(), a window close, or `maxFrames` (0: no limit; held frames do not
  // count). Returns the frames that advanced time.
  uint64_t runLoop(uint64_t maxFrames = 0);

  // Draws the running scene now (into the window or offscreen surface).
  void drawScene();
  // Draws the running scene and saves it as PNG; false on failure.
  bool saveScreenshot(const std::string& path);
  // Asks for a drawn frame even headless (a screenshot or capture is pending).
  void requestDraw() { drawRequested_ = true; }

  // Called once per frame before input, with the frame step (the automation runner).
  void setFrameHook(std::function<void(float)> hook) { frameHook_ = std::move(hook); }
  // Called after a frame was drawn (captures read the finished picture here).
  int addAfterDrawHook(std::function<void()> hook);
  void removeAfterDrawHook(int id);

  // Sees every window event first; returning true consumes it (text input of edit boxes).
  int addEventHook(std::function<bool(const SDL_Event&)> hook);
  void removeEventHook(int id);
  // Called when the window is minimised or restored (the phone's background and foreground).
  void setBackgroundHandlers(std::function<void()> toBackground, std::function<void()> toForeground) {
    onBackground_ = std::move(toBackground);
    onForeground_ = std::move(toForeground);
  }

  // Colour behind everything.
  void setClearColor(Color4B c) { clearColor_ = c; }

 private:
  Director();
  ~Director();
  void pollWindowEvents();
  void switchScene();

  std::unique_ptr<View> view_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<EventDispatcher> dispatcher_;
  RefPtr<Scene> running_;
  RefPtr<Scene> next_;
  bool headless_ = false;
  bool animating_ = true;
  bool paused_ = false;
  bool ending_ = false;
  bool timeHeld_ = false;
  bool drawRequested_ = false;
  bool mouseDown_ = false;
  double interval_ = 1.0 / 60.0;
  double totalTime_ = 0;
  float dt_ = 0;
  uint64_t frames_ = 0;
  uint64_t lastTicks_ = 0;
  Color4B clearColor_{0, 0, 0, 255};
  std::function<void(float)> frameHook_;
  std::vector<std::pair<int, std::function<void()>>> afterDraw_;
  std::vector<std::pair<int, std::function<bool(const SDL_Event&)>>> eventHooks_;
  std::function<void()> onBackground_, onForeground_;
  int nextHookId_ = 1;
};

}  // namespace engine
