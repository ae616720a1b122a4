#include "engine/data/SettingsStore.h"

#include <charconv>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/data/Plist.h"

namespace engine {

SettingsStore* SettingsStore::getInstance() {
  static SettingsStore instance;
  return &instance;
}

SettingsStore::SettingsStore() { reload(); }

void SettingsStore::reload() {
  path_ = FileUtils::getInstance()->getWritablePath() + "settings.plist";
  values_ = Value::dict();
  dirty_ = false;
  Value loaded;
  switch (readPlistFile(path_, loaded)) {
    case PlistFileState::Ok:
      if (loaded.isDict()) {
        values_ = std::move(loaded);
        return;
      }
      [[fallthrough]];
    case PlistFileState::Unparsable: {
      // Keep the damaged file for a look later; the next change writes a fresh one.
      std::string bad = path_ + ".bad";
      if (std::rename(path_.c_str(), bad.c_str()) == 0)
        log("SettingsStore::reload() kept an unreadable %s as %s", path_.c_str(), bad.c_str());
      return;
    }
    case PlistFileState::Missing: return;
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
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  return store(key, res.ec == std::errc() ? std::string(buf, res.ptr) : "0");
}

bool SettingsStore::setString(const std::string& key, const std::string& value) { return store(key, value); }

bool SettingsStore::store(const std::string& key, std::string text) {
  const Value* old = values_.find(key);
  if (!old || !old->isString() || old->asString() != text) {
    values_.set(key, Value(std::move(text)));
    dirty_ = true;
  }
  return flush();
}

bool SettingsStore::flush() {
  if (!dirty_) return true;
  if (!writePlistAtomic(path_, values_)) {
    log("SettingsStore::flush() cannot write %s", path_.c_str());
    return false;
  }
  dirty_ = false;
  return true;
}

}  // namespace engine
