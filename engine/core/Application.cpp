/*
 * Registers the latest application constructed and takes it through launch, then hands control to
 * the director's loop.
 */
#include "engine/core/Application.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace engine {
namespace {
Application* g_app = nullptr;
GLContextAttrs g_attrs;
}  // namespace

Application::Application() { g_app = this; }

Application::~Application() {
  // A newer application may have taken the slot; it must stay registered.
  if (g_app == this) g_app = nullptr;
}

Application* Application::getInstance() { return g_app; }

void Application::setGLContextAttrs(const GLContextAttrs& attrs) { g_attrs = attrs; }
GLContextAttrs Application::getGLContextAttrs() { return g_attrs; }

int Application::run(unsigned long long maxFrames) {
  // Comes before launching, which creates the view.
  initGLContextAttrs();
  Director* d = Director::getInstance();
  // The handlers capture this, so the application must outlive their use.
  d->setBackgroundHandlers([this] { applicationDidEnterBackground(); }, [this] { applicationWillEnterForeground(); });
  if (!applicationDidFinishLaunching()) {
    log("Application::run() launch failed");
    return 1;
  }
  d->runLoop(maxFrames);
  return 0;
}

}  // namespace engine
