#pragma once
// Animation files are read and parsed once and shared by every player made from them.
#include <map>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"

namespace engine {

template <class T>
using ParsedFiles = std::map<std::string, std::shared_ptr<const T>>;

// The parsed file from `cache`, reading and parsing it on first use. Null (and a log line
// naming `kind`) when the file cannot be read or `parse` refuses it; failures are not cached.
template <class T>
std::shared_ptr<const T> loadParsedFile(ParsedFiles<T>& cache, const std::string& file, const char* kind,
                                        bool (*parse)(const std::string&, T&, std::string&)) {
  if (auto it = cache.find(file); it != cache.end()) return it->second;
  std::string text, error;
  if (!FileUtils::getInstance()->readFile(file, text, FileUtils::kMaxReadBytes, &error)) {
    log("%s: cannot read %s: %s", kind, file.c_str(), error.c_str());
    return nullptr;
  }
  auto data = std::make_shared<T>();
  if (!parse(text, *data, error)) {
    log("%s: %s: %s", kind, file.c_str(), error.c_str());
    return nullptr;
  }
  cache[file] = data;
  return data;
}

}  // namespace engine
