#include "app/AppDelegate.h"

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/data/FileUtils.h"
#include "engine/render/Sprite.h"
#include "ui/CommonCode.h"
#include "play/PlayGame.h"
#include "play/PlayLinks.h"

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

  // Until the hub scene exists the game opens on its login backdrop, and a level left goes
  // back to it.
  PlayLinks::Hub& hub = GetPlayLinks().hub;
  if (!hub.createScene) hub.createScene = CreateBackdropScene;
  if (startLevel_ > 0) {
    Scene* level = PlayGame::createLevelScene(startLevel_);
    if (!level) return false;
    director->runWithScene(level);
    return true;
  }
  director->runWithScene(CreateBackdropScene());
  return true;
}

Scene* AppDelegate::CreateBackdropScene() {
  Scene* scene = Scene::create();
  scene->addChild(LayerColor::create(Color4B(36, 74, 120, 255)));
  if (Sprite* backdrop = Sprite::create("login_bg.jpg")) {
    backdrop->setPosition(270, 480);
    scene->addChild(backdrop);
  }
  return scene;
}

void AppDelegate::applicationDidEnterBackground() { Director::getInstance()->stopAnimation(); }

void AppDelegate::applicationWillEnterForeground() { Director::getInstance()->startAnimation(); }
