#include "app/AppDelegate.h"

#include "app/GameScene.h"
#include "data/MatchData.h"
#include "engine/audio/Audio.h"
#include "engine/core/Director.h"
#include "engine/data/FileUtils.h"
#include "engine/net/HttpClient.h"
#include "play/PlayGame.h"
#include "ui/CommonCode.h"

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
  CMatchData::Instance()->SetFrameSize(director->getFrameSize());
  // Its first use reads the visible rectangle just set and seeds the random sources, so it
  // comes before anything draws a random number.
  CCommonCode::Instance();
  // Headless runs are repeatable: the configuration download completes in a fixed frame, like
  // every other answer from outside.
  if (director->isHeadless()) HttpClient::getInstance()->setLockstep(true);

  if (startLevel_ > 0) {
    Scene* level = PlayGame::createLevelScene(startLevel_);
    if (!level) return false;
    director->runWithScene(level);
    return true;
  }
  director->runWithScene(GameScene::createScene());
  return true;
}

void AppDelegate::applicationDidEnterBackground() {
  Director::getInstance()->stopAnimation();
  AudioEngine::getInstance()->pauseBackgroundMusic();
  AudioEngine::getInstance()->pauseAllEffects();
}

void AppDelegate::applicationWillEnterForeground() {
  Director::getInstance()->startAnimation();
  AudioEngine::getInstance()->resumeBackgroundMusic();
  AudioEngine::getInstance()->resumeAllEffects();
}
