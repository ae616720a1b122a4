#include "app/AppDelegate.h"

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/data/FileUtils.h"
#include "engine/render/Sprite.h"
#include "ui/CommonCode.h"
#include "play/LevelScene.h"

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
  // Its first use reads the visible rectangle just set and seeds the random sources, so it
  // comes before anything draws a random number.
  CCommonCode::Instance();

  if (startLevel_ > 0) {
    Scene* level = CreateLevelScene(startLevel_);
    if (!level) return false;
    director->runWithScene(level);
    return true;
  }
  // Until the hub scene exists the game opens on its login backdrop.
  Scene* scene = Scene::create();
  scene->addChild(LayerColor::create(Color4B(36, 74, 120, 255)));
  if (Sprite* backdrop = Sprite::create("login_bg.jpg")) {
    backdrop->setPosition(270, 480);
    scene->addChild(backdrop);
  }
  director->runWithScene(scene);
  return true;
}

void AppDelegate::applicationDidEnterBackground() { Director::getInstance()->stopAnimation(); }

void AppDelegate::applicationWillEnterForeground() { Director::getInstance()->startAnimation(); }
