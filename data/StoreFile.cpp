#include "data/StoreFile.h"

#include <unistd.h>

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/data/Plist.h"

std::string StoreFilePath(const std::string& name) {
  return engine::FileUtils::getInstance()->getWritablePath() + name;
}

bool StoreFileExists(const std::string& path) {
  return engine::FileUtils::canRead(path) && ::access(path.c_str(), R_OK | W_OK) == 0;
}

StoreFileState ReadStoreFile(const std::string& path, engine::Value& dict) {
  dict = engine::Value::dict();
  if (!StoreFileExists(path)) return StoreFileState::Missing;
  engine::Value loaded;
  if (engine::readPlistFile(path, loaded) == engine::PlistFileState::Ok && loaded.isDict()) {
    dict = std::move(loaded);
    return StoreFileState::Ok;
  }
  const std::string bad = path + ".bad";
  if (std::rename(path.c_str(), bad.c_str()) == 0)
    engine::log("ReadStoreFile() %s cannot be read; kept as %s", path.c_str(), bad.c_str());
  else
    engine::log("ReadStoreFile() %s cannot be read", path.c_str());
  return StoreFileState::Damaged;
}

bool WriteStoreFile(const std::string& path, const engine::Value& dict) {
  if (engine::writePlistAtomic(path, dict)) return true;
  engine::log("WriteStoreFile() cannot write %s", path.c_str());
  return false;
}
