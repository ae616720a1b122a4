#include "engine/render/ScreenCapture.h"

#include <memory>

#include "engine/base/GameThread.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/data/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

std::string writablePathFor(const std::string& file) {
  // A plain name only: the capture must land in the writable folder and nowhere else.
  if (file.empty() || file == "." || file == ".." || file.find('/') != std::string::npos ||
      file.find('\\') != std::string::npos || file.find('\0') != std::string::npos)
    return "";
  return FileUtils::getInstance()->getWritablePath() + file;
}

void captureScreen(std::function<void(bool, const std::string&)> done, const std::string& file) {
  const std::string path = writablePathFor(file);
  if (path.empty()) {
    log("captureScreen() refuses the file name \"%s\"", file.c_str());
    runOnGameThread([done] {
      if (done) done(false, "");
    });
    return;
  }
  Director* director = Director::getInstance();
  auto id = std::make_shared<int>(0);
  *id = director->addAfterDrawHook([done, path, id] {
    Director* d = Director::getInstance();
    d->removeAfterDrawHook(*id);
    Renderer* r = d->getRenderer();
    const bool ok = r && r->savePNG(path);
    // The file may be shown next (a share panel): never from a stale cached copy.
    TextureCache::getInstance()->removeTextureForKey(path);
    if (done) done(ok, path);
  });
  director->requestDraw();
}

}  // namespace engine
