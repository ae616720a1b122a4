#pragma once
// The files the data stores keep in the writable folder ("level_star.plist",
// "single_data.plist", "test_data.plist", "lv_pos_by_table.plist"): one dictionary each, read
// whole and rewritten whole, atomically, on every change.
#include <string>

#include "engine/data/Value.h"

enum class StoreFileState {
  Ok,       // read: `dict` holds the file
  Missing,  // no file that can be opened for reading and writing
  Damaged,  // a file that is not a dictionary property list; it was moved to path + ".bad"
};

// The full path of a store file in the writable folder.
std::string StoreFilePath(const std::string& name);

// True when the file can be opened for reading and writing.
bool StoreFileExists(const std::string& path);

// Reads a store file into `dict`, which is an empty dictionary unless the state is Ok. A damaged
// file is kept aside as path + ".bad" (replacing an older one), so the next write cannot
// destroy what might still be recovered from it.
StoreFileState ReadStoreFile(const std::string& path, engine::Value& dict);

// Writes the dictionary atomically; false (and a log line) on failure, the old file intact.
bool WriteStoreFile(const std::string& path, const engine::Value& dict);
