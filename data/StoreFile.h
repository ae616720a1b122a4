#pragma once
// The files the data stores keep in the writable folder ("level_star.plist",
// "single_data.plist", "test_data.plist", "lv_pos_by_table.plist"): one dictionary each, read
// whole and rewritten whole, atomically, on every change.
//
// The player's progress must survive whatever happens to these files. A file that cannot be
// used (too large, not a property list, not a dictionary) is logged and kept aside
// (FileUtils::keepAside) before anything replaces it. A file that cannot be written (read-only,
// another user's, a folder that refuses the write) is never replaced: from then on, for the
// rest of the run, the file is held in memory. Reads give the held copy and writes change it,
// so the game plays on from what it had; the file stays as it was, and one line says so.
#include <string>

#include "engine/data/Value.h"

enum class StoreFileState {
  Ok,       // read: `dict` holds the file (or its copy held in memory)
  Missing,  // no file that can be opened for reading
  Damaged,  // a file that cannot be used; it was kept aside, or is held untouched
};

// The largest store file read; thousands of levels of stars take a few hundred kilobytes.
constexpr size_t kMaxStoreFileBytes = 8 << 20;

// The full path of a store file in the writable folder.
std::string StoreFilePath(const std::string& name);

// True when the file can be opened for reading, or is held in memory.
bool StoreFileExists(const std::string& path);

// Reads a store file into `dict`, which is an empty dictionary unless the state is Ok.
StoreFileState ReadStoreFile(const std::string& path, engine::Value& dict);

// Writes the dictionary atomically. False (and, the first time, a log line) when the file was
// not written; the dictionary is then held in memory in the file's place.
bool WriteStoreFile(const std::string& path, const engine::Value& dict);

// Deletes a store file. A held file is left on disk; its copy in memory becomes missing.
void DeleteStoreFile(const std::string& path);

// Forgets every file held in memory, as a new run would (tests that restart the stores).
void ForgetHeldStoreFiles();
