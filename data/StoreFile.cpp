#include "data/StoreFile.h"

#include <unistd.h>

#include <map>
#include <optional>

#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/data/Plist.h"

namespace {

// The files this run may not write, by path, with what the stores made of them since; an
// empty copy stands for a file the stores deleted.
std::map<std::string, std::optional<engine::Value>>& heldFiles() {
  static std::map<std::string, std::optional<engine::Value>> held;
  return held;
}

void hold(const std::string& path, std::optional<engine::Value> copy) { heldFiles()[path] = std::move(copy); }

// A file on disk that is not the player's to replace.
bool isForeign(const std::string& path) {
  return engine::FileUtils::canRead(path) && !engine::FileUtils::isOwnWritableFile(path);
}

void holdForeign(const std::string& path, std::optional<engine::Value> copy) {
  engine::log("StoreFile: %s is not the player's to write; progress is kept in memory until the game ends", path.c_str());
  hold(path, std::move(copy));
}

}  // namespace

std::string StoreFilePath(const std::string& name) {
  return engine::FileUtils::getInstance()->getWritablePath() + name;
}

bool StoreFileExists(const std::string& path) {
  if (auto it = heldFiles().find(path); it != heldFiles().end()) return it->second.has_value();
  return engine::FileUtils::canRead(path);
}

StoreFileState ReadStoreFile(const std::string& path, engine::Value& dict) {
  dict = engine::Value::dict();
  if (auto it = heldFiles().find(path); it != heldFiles().end()) {
    if (!it->second) return StoreFileState::Missing;
    dict = *it->second;
    return StoreFileState::Ok;
  }
  engine::Value loaded;
  std::string why = "not a dictionary";
  switch (engine::readPlistFile(path, loaded, kMaxStoreFileBytes, &why)) {
    case engine::PlistFileState::Missing: return StoreFileState::Missing;
    case engine::PlistFileState::Ok:
      if (!loaded.isDict()) break;
      if (isForeign(path)) holdForeign(path, loaded);
      dict = std::move(loaded);
      return StoreFileState::Ok;
    case engine::PlistFileState::Unparsable: break;
  }
  // Kept aside, the damaged bytes outlive the defaults the store writes next. A file that can
  // neither be used nor moved is held, so nothing ever writes over it.
  const std::string bad = isForeign(path) ? std::string() : engine::FileUtils::keepAside(path);
  if (bad.empty()) {
    engine::log("ReadStoreFile() cannot use %s (%s) nor move it aside; progress is kept in memory until the game ends",
                path.c_str(), why.c_str());
    hold(path, std::nullopt);
  } else {
    engine::log("ReadStoreFile() cannot use %s (%s); kept as %s", path.c_str(), why.c_str(), bad.c_str());
  }
  return StoreFileState::Damaged;
}

bool WriteStoreFile(const std::string& path, const engine::Value& dict) {
  if (auto it = heldFiles().find(path); it != heldFiles().end()) {
    it->second = dict;
    return false;
  }
  if (isForeign(path)) {
    holdForeign(path, dict);
    return false;
  }
  if (engine::writePlistAtomic(path, dict)) return true;
  engine::log("WriteStoreFile() cannot write %s; progress is kept in memory until the game ends", path.c_str());
  hold(path, dict);
  return false;
}

void DeleteStoreFile(const std::string& path) {
  if (auto it = heldFiles().find(path); it != heldFiles().end()) {
    it->second.reset();
    return;
  }
  if (isForeign(path)) {
    holdForeign(path, std::nullopt);
    return;
  }
  ::unlink(path.c_str());
}

void ForgetHeldStoreFiles() { heldFiles().clear(); }
