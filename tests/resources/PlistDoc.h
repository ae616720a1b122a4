#pragma once
// A small read-only view of a property list for the resource checks, over libplist.
// Dictionaries keep document order, like the game's own loader.
#include <plist/plist.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace restest {

struct Node {
  struct Item;  // a key and its value; a pair could not hold the Node it is part of
  enum class Kind { Other, String, Array, Dict } kind = Kind::Other;
  std::string text;
  std::vector<Node> elems;
  std::vector<Item> items;

  const Node* find(const std::string& key) const;
  bool isDict() const { return kind == Kind::Dict; }
  bool isString() const { return kind == Kind::String; }
};

struct Node::Item {
  std::string key;
  Node value;
};

inline const Node* Node::find(const std::string& key) const {
  for (const auto& [k, v] : items)
    if (k == key) return &v;
  return nullptr;
}

inline Node convert(plist_t p) {
  Node n;
  switch (plist_get_node_type(p)) {
    case PLIST_STRING: {
      n.kind = Node::Kind::String;
      char* s = nullptr;
      plist_get_string_val(p, &s);
      if (s) n.text = s;
      free(s);
      break;
    }
    case PLIST_ARRAY: {
      n.kind = Node::Kind::Array;
      for (uint32_t i = 0; i < plist_array_get_size(p); ++i) n.elems.push_back(convert(plist_array_get_item(p, i)));
      break;
    }
    case PLIST_DICT: {
      n.kind = Node::Kind::Dict;
      plist_dict_iter it = nullptr;
      plist_dict_new_iter(p, &it);
      for (;;) {
        char* key = nullptr;
        plist_t val = nullptr;
        plist_dict_next_item(p, it, &key, &val);
        if (!val) {
          free(key);
          break;
        }
        n.items.push_back({key ? key : "", convert(val)});
        free(key);
      }
      free(it);
      break;
    }
    default:
      break;
  }
  return n;
}

inline std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The parsed file, or nullopt when it is missing or not a property list.
inline std::optional<Node> loadPlist(const std::string& path) {
  auto bytes = readFile(path);
  if (!bytes || bytes->empty()) return std::nullopt;
  plist_t root = nullptr;
  plist_from_memory(bytes->data(), static_cast<uint32_t>(bytes->size()), &root);
  if (!root) return std::nullopt;
  Node n = convert(root);
  plist_free(root);
  return n;
}

// Width and height from a PNG header (signature, then the IHDR chunk).
inline std::optional<std::pair<int, int>> pngSize(const std::string& path) {
  auto bytes = readFile(path);
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!bytes || bytes->size() < 24 || bytes->compare(0, 8, reinterpret_cast<const char*>(sig), 8) != 0 ||
      bytes->compare(12, 4, "IHDR") != 0)
    return std::nullopt;
  auto be32 = [&](size_t o) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes->data() + o);
    return static_cast<int>((uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | uint32_t(b[3]));
  };
  return std::make_pair(be32(16), be32(20));
}

}  // namespace restest
