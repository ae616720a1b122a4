/*
 * Keeps settings as a dictionary in memory, backed by one file in the writable folder. The single
 * instance loads the file when it is first asked for, so the writable path has to be set before
 * that, or reload() called afterwards. Getters look only at memory; setters turn the value into
 * text and try to save at once. Two flags steer saving: one marks changes not yet on disk, the
 * other bars writing for as long as the loaded file must be left alone.
 */
#include "engine/data/SettingsStore.h"

#include <charconv>

#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/data/Plist.h"

namespace engine {

SettingsStore* SettingsStore::getInstance() {
  static SettingsStore instance;
  return &instance;
}

SettingsStore::SettingsStore() { reload(); }

// Starts again from the file, so changes that were never saved are lost.
void SettingsStore::reload() {
  path_ = FileUtils::getInstance()->getWritablePath() + "settings.plist";
  values_ = Value::dict();
  dirty_ = false;
  readOnly_ = false;
  failureLogged_ = false;
  Value loaded;
  // readPlistFile sets the reason only when it cannot use the file; this one is left for a file
  // that parses but whose root is not a dictionary.
  std::string why = "not a dictionary";
  switch (readPlistFile(path_, loaded, kMaxFileBytes, &why)) {
    case PlistFileState::Missing: return;
    case PlistFileState::Ok:
      if (loaded.isDict()) {
        values_ = std::move(loaded);
        if (!FileUtils::isOwnWritableFile(path_)) {
          readOnly_ = true;
          log("SettingsStore::reload() %s is not the player's to write; settings changed now last until the game ends",
              path_.c_str());
        }
        return;
      }
      break;
    case PlistFileState::Unparsable: break;
  }
  // Keep the damaged file for a look later; the next change writes a fresh one. A file that is
  // not the player's, or cannot be moved, is never written over.
  const std::string bad = FileUtils::isOwnWritableFile(path_) ? FileUtils::keepAside(path_) : std::string();
  if (bad.empty()) {
    readOnly_ = true;
    log("SettingsStore::reload() cannot use %s (%s) nor move it aside; settings last until the game ends",
        path_.c_str(), why.c_str());
  } else {
    log("SettingsStore::reload() cannot use %s (%s); kept as %s", path_.c_str(), why.c_str(), bad.c_str());
  }
}

bool SettingsStore::getBool(const std::string& key, bool defaultValue) const {
  const Value* v = values_.find(key);
  if (!v) return defaultValue;
  return v->asString() == "true" || v->asInt() != 0;
}

int SettingsStore::getInt(const std::string& key, int defaultValue) const {
  const Value* v = values_.find(key);
  return v ? v->asInt() : defaultValue;
}

float SettingsStore::getFloat(const std::string& key, float defaultValue) const {
  const Value* v = values_.find(key);
  return v ? v->asFloat() : defaultValue;
}

std::string SettingsStore::getString(const std::string& key, const std::string& defaultValue) const {
  const Value* v = values_.find(key);
  return v ? v->asString() : defaultValue;
}

bool SettingsStore::setBool(const std::string& key, bool value) { return store(key, value ? "1" : "0"); }

bool SettingsStore::setInt(const std::string& key, int value) { return store(key, std::to_string(value)); }

bool SettingsStore::setFloat(const std::string& key, float value) {
  // Writes the shortest text that reads back as the same float: 0.1f gives "0.1".
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  return store(key, res.ec == std::errc() ? std::string(buf, res.ptr) : "0");
}

bool SettingsStore::setString(const std::string& key, const std::string& value) { return store(key, value); }

// An unchanged value is not marked for saving, but flush() still runs and so retries an earlier
// write that failed. False means not saved; the new value is in memory all the same.
bool SettingsStore::store(const std::string& key, std::string text) {
  const Value* old = values_.find(key);
  if (!old || !old->isString() || old->asString() != text) {
    values_.set(key, Value(std::move(text)));
    dirty_ = true;
  }
  return flush();
}

bool SettingsStore::flush() {
  // Comes before the read-only test, so having nothing to save counts as success even then.
  if (!dirty_) return true;
  if (readOnly_) return false;
  if (!writePlistAtomic(path_, values_)) {
    if (!failureLogged_) log("SettingsStore::flush() cannot write %s; settings are kept in memory", path_.c_str());
    // One message is enough until the next reload(), as dirty_ stays set and each later setter
    // tries again.
    failureLogged_ = true;
    return false;
  }
  dirty_ = false;
  return true;
}

}  // namespace engine
