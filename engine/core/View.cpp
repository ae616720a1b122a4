/*
 * Opens the SDL window, or builds a view without one, and converts window pixels to scene points.
 * A null window is what marks a view as headless: the frame size then comes from a stored value
 * instead of SDL. create() picks between the two and returns null when no window can be shown.
 */
#include "engine/core/View.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace engine {

// On success the video subsystem stays started, and create() needs it for the display query and
// the window. A rejected driver is shut down again before returning.
bool View::findDisplay(std::string& why) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    why = SDL_GetError();
    return false;
  }
  // Without a screen SDL falls back to drivers that draw nowhere; a window there would run
  // unseen and never be closed.
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string name = driver ? driver : "";
  if (name.empty() || name == "offscreen" || name == "dummy" || name == "evdev") {
    why = "only the video driver \"" + name + "\", which shows nothing";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  return true;
}

std::unique_ptr<View> View::create(const std::string& title) {
  Director* d = Director::getInstance();
  if (d->isHeadless()) return createHeadless(title, 540, 960);
  std::string why;
  if (!findDisplay(why)) {
    log("View::create() no display found: %s", why.c_str());
    return nullptr;
  }
  // A phone-shaped window that fits a laptop screen; resizing stretches the design area.
  int w = 540, h = 960;
  SDL_Rect usable{};
  // Shrinks the window only when the usable height less 60 is under 960, keeping 9:16. A usable
  // height of 800 gives h = 740 and w = 416, the fraction dropped.
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && usable.h - 60 < h) {
    h = usable.h - 60;
    w = h * 9 / 16;
  }
  std::unique_ptr<View> v(new View());
  v->title_ = title;
  v->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!v->window_) {
    log("View::create() cannot open a window: %s", SDL_GetError());
    return nullptr;
  }
  return v;
}

std::unique_ptr<View> View::createHeadless(const std::string& title, int width, int height) {
  std::unique_ptr<View> v(new View());
  v->title_ = title;
  v->headlessFrame_ = Size(static_cast<float>(width), static_cast<float>(height));
  return v;
}

View::~View() {
  if (window_) SDL_DestroyWindow(window_);
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
  // A size that is zero or negative is ignored and the previous design size stays.
  if (width > 0 && height > 0) design_ = {width, height};
}

Size View::getFrameSize() const {
  if (!window_) return headlessFrame_;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void View::setFrameSize(float width, float height) {
  if (window_)
    SDL_SetWindowSize(window_, static_cast<int>(width), static_cast<int>(height));
  else
    headlessFrame_ = {width, height};
}

// Scales each axis on its own and flips y, since pixels count down from the top. With a 540x960
// design in a 1080x1920 window, pixel (270, 480) becomes (135, 720). A frame without area returns
// the point unchanged, which avoids dividing by zero.
Vec2 View::windowToScene(float px, float py) const {
  Size f = getFrameSize();
  if (f.width <= 0 || f.height <= 0) return {px, py};
  return {px * design_.width / f.width, design_.height - py * design_.height / f.height};
}

}  // namespace engine
