#pragma once
// The persistent key-value store for settings: switches, counters and short texts that survive
// a restart.
//
// Kept in memory as one dictionary and persisted as the property list "settings.plist" in the
// writable folder, rewritten atomically on every change, so a crash loses at most the change
// being written. Every value is stored as text: booleans as "1"/"0", numbers in decimal.
// A file the player may not replace (read-only, or another user's) is read and never written:
// the settings then live in memory for the run. Game thread only.
#include <string>

#include "engine/data/Value.h"

namespace engine {

class SettingsStore {
 public:
  // Made on first use, reading the file of the writable folder of that moment.
  static SettingsStore* getInstance();

  // The stored value, or the default while the key is absent. A present value that is not a
  // number reads as 0 (false for booleans, which also accept "true").
  bool getBool(const std::string& key, bool defaultValue = false) const;
  int getInt(const std::string& key, int defaultValue = 0) const;
  float getFloat(const std::string& key, float defaultValue = 0) const;
  std::string getString(const std::string& key, const std::string& defaultValue = "") const;
  bool hasKey(const std::string& key) const { return values_.find(key) != nullptr; }

  // Store a value and write the file. False when the file could not be written; the value is
  // kept in memory and the next flush or change writes it again (never, for a file the player
  // may not replace).
  bool setBool(const std::string& key, bool value);
  bool setInt(const std::string& key, int value);
  bool setFloat(const std::string& key, float value);
  bool setString(const std::string& key, const std::string& value);

  // Writes the file if a change is still unwritten. False when that write fails.
  bool flush();
  // Drops the values in memory and reads "settings.plist" of the current writable folder.
  // A file that is too large or cannot be parsed is kept aside (FileUtils::keepAside) and the
  // store starts empty.
  void reload();

  // The largest settings file read; the game's few keys take a few hundred bytes.
  static constexpr size_t kMaxFileBytes = 1 << 20;

  // The full path of the file in use.
  const std::string& getPath() const { return path_; }

 private:
  SettingsStore();
  bool store(const std::string& key, std::string text);

  Value values_ = Value::dict();
  std::string path_;
  bool dirty_ = false;
  bool readOnly_ = false;      // the file is not the player's to replace
  bool failureLogged_ = false;  // a failed save has been logged this run
};

}  // namespace engine
