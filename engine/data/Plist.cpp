/*
 * Loads property-list files into Values and saves Values as XML. Reading goes from a resource name
 * to an absolute path, then to the file's bytes, then to parsePlist. Writing builds a tree of
 * library nodes from the Value, lets the library print it, and hands the text to the atomic file
 * writer. A missing file stays silent, while an unusable one carries a reason up to the log.
 */
#include "engine/data/Plist.h"

#include <plist/plist.h>

#include <cstdint>
#include <memory>

#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"

namespace engine {

namespace {

struct PlistDeleter {
  void operator()(plist_t p) const {
    if (p) plist_free(p);
  }
};

// Recurses once per nesting level. A child belongs to its parent once it is appended or set, so
// freeing the root frees the whole tree. A null gives nullptr, which the loops skip.
plist_t toNode(const Value& v) {
  switch (v.type()) {
    case Value::Type::String: return plist_new_string(v.asString().c_str());
    case Value::Type::Array: {
      plist_t arr = plist_new_array();
      for (size_t i = 0; i < v.size(); ++i) {
        if (plist_t child = toNode(v.at(i))) plist_array_append_item(arr, child);
      }
      return arr;
    }
    case Value::Type::Dict: {
      plist_t dict = plist_new_dict();
      for (const auto& [key, child] : v.items()) {
        if (plist_t c = toNode(child)) plist_dict_set_item(dict, key.c_str(), c);
      }
      return dict;
    }
    case Value::Type::Null: break;
  }
  return nullptr;
}

}  // namespace

PlistFileState readPlistFile(const std::string& path, Value& out, size_t maxBytes, std::string* why) {
  std::string bytes;
  switch (FileUtils::readWholeFile(path, bytes, maxBytes)) {
    case FileUtils::ReadResult::Missing: return PlistFileState::Missing;
    case FileUtils::ReadResult::TooLarge:
      if (why) *why = FileUtils::tooLargeText(maxBytes);
      return PlistFileState::Unparsable;
    case FileUtils::ReadResult::Ok: break;
  }
  return parsePlist(bytes, out, why) ? PlistFileState::Ok : PlistFileState::Unparsable;
}

bool readPlist(const std::string& nameOrPath, Value& out, size_t maxBytes) {
  const std::string path = FileUtils::getInstance()->fullPathForFilename(nameOrPath);
  if (path.empty()) return false;
  std::string why;
  switch (readPlistFile(path, out, maxBytes, &why)) {
    case PlistFileState::Ok: return true;
    case PlistFileState::Missing: return false;
    case PlistFileState::Unparsable: break;
  }
  log("readPlist() cannot use %s: %s", path.c_str(), why.c_str());
  return false;
}

std::string toPlistXml(const Value& v) {
  plist_t root = v.isNull() ? plist_new_dict() : toNode(v);
  std::unique_ptr<void, PlistDeleter> guard(root);
  char* xml = nullptr;
  uint32_t len = 0;
  // The library allocates the buffer, so it is copied by its length and then released with the
  // library's own function.
  plist_to_xml(root, &xml, &len);
  std::string text = xml ? std::string(xml, len) : std::string();
  if (xml) plist_to_xml_free(xml);
  return text;
}

bool writePlistAtomic(const std::string& path, const Value& v) {
  std::string xml = toPlistXml(v);
  // Empty text means the library produced nothing; stopping here keeps an empty file from
  // replacing the old one.
  if (xml.empty()) return false;
  return FileUtils::writeFileAtomic(path, xml);
}

}  // namespace engine
