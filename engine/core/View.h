#pragma once
// The game's view: a desktop window, or nothing at all headless. It knows the design
// resolution and maps window pixels onto scene coordinates.
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/base/Types.h"

namespace engine {

// Only exact fit is offered: the whole design area stretched over the whole window.
enum class ResolutionPolicy { ExactFit };

class View {
 public:
  // A window when the director runs windowed, an invisible view headless. Null (with a log
  // line) when there is no display or the window cannot be opened.
  static std::unique_ptr<View> create(const std::string& title);
  // True when a window would show on a screen. False, with the reason in `why`, when SDL finds
  // no display or only its drivers that draw nowhere (offscreen, dummy).
  static bool findDisplay(std::string& why);
  static std::unique_ptr<View> createHeadless(const std::string& title, int width, int height);
  ~View();
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  Size getDesignResolutionSize() const { return design_; }
  // Exact fit shows the whole design area.
  Size getVisibleSize() const { return design_; }
  Vec2 getVisibleOrigin() const { return {0, 0}; }
  // The window's size in pixels (the offscreen surface's headless).
  Size getFrameSize() const;
  void setFrameSize(float width, float height);

  // Window pixel (origin top-left) to scene point.
  Vec2 windowToScene(float px, float py) const;

  bool isHeadless() const { return window_ == nullptr; }
  SDL_Window* getWindow() const { return window_; }
  const std::string& getTitle() const { return title_; }

 private:
  View() = default;
  SDL_Window* window_ = nullptr;
  std::string title_;
  Size design_{540, 960};
  Size headlessFrame_{540, 960};
};

}  // namespace engine
