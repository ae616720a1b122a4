#include "engine/data/Plist.h"

#include <plist/plist.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>

#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"

namespace engine {

namespace {

// Deeper nesting than any game file has; it keeps a hostile file from exhausting the stack.
constexpr int kMaxDepth = 200;

struct PlistDeleter {
  void operator()(plist_t p) const {
    if (p) plist_free(p);
  }
};

std::string realToText(double d) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, d);
  return res.ec == std::errc() ? std::string(buf, res.ptr) : "0";
}

// False when the node cannot be represented (a date, data, uid); `ok` turns false when the
// tree is too deep, which fails the whole parse.
bool fromNode(plist_t node, int depth, Value& out, bool& ok) {
  if (depth > kMaxDepth) {
    ok = false;
    return false;
  }
  switch (plist_get_node_type(node)) {
    case PLIST_STRING: {
      char* s = nullptr;
      plist_get_string_val(node, &s);
      out = Value(s ? std::string(s) : std::string());
      free(s);
      return true;
    }
    case PLIST_BOOLEAN: {
      uint8_t b = 0;
      plist_get_bool_val(node, &b);
      out = Value(b ? "1" : "0");
      return true;
    }
    case PLIST_UINT: {
      // This libplist keeps every integer as 64 unsigned bits; negative numbers of a file come
      // back as their two's complement, so the upper half reads as negative.
      uint64_t u = 0;
      plist_get_uint_val(node, &u);
      if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        out = Value(std::to_string(static_cast<int64_t>(u)));
      else
        out = Value(std::to_string(u));
      return true;
    }
    case PLIST_REAL: {
      double d = 0;
      plist_get_real_val(node, &d);
      out = Value(realToText(d));
      return true;
    }
    case PLIST_ARRAY: {
      Value arr = Value::array();
      uint32_t n = plist_array_get_size(node);
      for (uint32_t i = 0; i < n && ok; ++i) {
        Value child;
        if (fromNode(plist_array_get_item(node, i), depth + 1, child, ok)) arr.push(std::move(child));
      }
      out = std::move(arr);
      return ok;
    }
    case PLIST_DICT: {
      Value dict = Value::dict();
      plist_dict_iter it = nullptr;
      plist_dict_new_iter(node, &it);
      if (!it) {
        out = std::move(dict);
        return true;
      }
      while (ok) {
        char* key = nullptr;
        plist_t val = nullptr;
        plist_dict_next_item(node, it, &key, &val);
        if (!val) {
          free(key);
          break;
        }
        Value child;
        if (fromNode(val, depth + 1, child, ok) && key) dict.set(key, std::move(child));
        free(key);
      }
      free(it);
      out = std::move(dict);
      return ok;
    }
    default:
      return false;
  }
}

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

bool parsePlist(const std::string& bytes, Value& out) {
  if (bytes.empty() || bytes.size() > std::numeric_limits<uint32_t>::max()) return false;
  plist_t root = nullptr;
  plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
  if (!root) return false;
  std::unique_ptr<void, PlistDeleter> guard(root);
  Value v;
  bool ok = true;
  if (!fromNode(root, 0, v, ok) || !ok) return false;
  out = std::move(v);
  return true;
}

PlistFileState readPlistFile(const std::string& path, Value& out) {
  std::string bytes;
  if (!FileUtils::canRead(path) || !FileUtils::getInstance()->readFile(path, bytes)) return PlistFileState::Missing;
  return parsePlist(bytes, out) ? PlistFileState::Ok : PlistFileState::Unparsable;
}

bool readPlist(const std::string& nameOrPath, Value& out) {
  std::string bytes;
  if (!FileUtils::getInstance()->readFile(nameOrPath, bytes)) return false;
  if (!parsePlist(bytes, out)) {
    log("readPlist() cannot parse %s", nameOrPath.c_str());
    return false;
  }
  return true;
}

std::string toPlistXml(const Value& v) {
  plist_t root = v.isNull() ? plist_new_dict() : toNode(v);
  std::unique_ptr<void, PlistDeleter> guard(root);
  char* xml = nullptr;
  uint32_t len = 0;
  plist_to_xml(root, &xml, &len);
  std::string text = xml ? std::string(xml, len) : std::string();
  if (xml) plist_to_xml_free(xml);
  return text;
}

bool writePlistAtomic(const std::string& path, const Value& v) {
  std::string xml = toPlistXml(v);
  if (xml.empty()) return false;
  return FileUtils::writeFileAtomic(path, xml);
}

}  // namespace engine
