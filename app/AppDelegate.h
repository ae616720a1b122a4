#pragma once
// The application delegate: sets up the view, frame rate, design resolution and search path,
// and runs the first scene.
#include "engine/core/Application.h"

class AppDelegate : public engine::Application {
 public:
  AppDelegate() = default;
  ~AppDelegate() override;

  bool applicationDidFinishLaunching() override;
  // Stops the animation and pauses music and effects.
  void applicationDidEnterBackground() override;
  // Starts the animation and resumes music and effects.
  void applicationWillEnterForeground() override;
  // Red, green, blue and alpha 8 bits, depth 24, stencil 8.
  void initGLContextAttrs() override;

  // Opens the game straight on this level of the layout store (0: the usual start).
  void SetStartLevel(int level) { startLevel_ = level; }

 private:
  int startLevel_ = 0;
};
