#include "app/AppDelegate.h"

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/data/FileUtils.h"

using namespace engine;

AppDelegate::~AppDelegate() = default;

void AppDelegate::initGLContextAttrs() {
  GLContextAttrs attrs;
  attrs.redBits = attrs.greenBits = attrs.blueBits = attrs.alphaBits = 8;
  attrs.depthBits = 24;
  attrs.stencilBits = 8;
  Application::setGLContextAttrs(attrs);
}

bool AppDelegate::applicationDidFinishLaunching() {
  Director* director = Director::getInstance();
  if (!director->getOpenGLView()) {
    auto view = View::create("My Game");
    if (!view) return false;
    director->setOpenGLView(std::move(view));
  }
  director->setAnimationInterval(1.0 / 60);
  director->getOpenGLView()->setDesignResolutionSize(540, 960, ResolutionPolicy::ExactFit);
  FileUtils::getInstance()->setSearchPaths({"animal"});

  // Until the hub scene exists the game opens on a plain scene.
  Scene* scene = Scene::create();
  scene->addChild(LayerColor::create(Color4B(36, 74, 120, 255)));
  director->runWithScene(scene);
  return true;
}

void AppDelegate::applicationDidEnterBackground() { Director::getInstance()->stopAnimation(); }

void AppDelegate::applicationWillEnterForeground() { Director::getInstance()->startAnimation(); }
