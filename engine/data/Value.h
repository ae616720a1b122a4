#pragma once
// Property-list values: null, string, array and dictionary.
//
// The game's property lists hold only strings; numbers and booleans of a loaded file arrive as
// their text ("12", "0.5", "1"/"0") and are read back with asInt and asFloat. Dictionaries keep
// document order: the game walks some of them (level tasks, layout sections) and relies on the
// order the file gives. A dictionary is a vector of (key, value) pairs plus a key index.
//
// Values are plain C++ values: copying copies the whole tree, and nothing is shared.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// The leading decimal number of a text: an optional '-' then digits, read up to the first other
// character; 0 when there are no digits. Clamped to the int range, so it never overflows.
int parseLeadingInt(std::string_view text);

class Value {
 public:
  enum class Type { Null, String, Array, Dict };
  using Item = std::pair<std::string, Value>;

  Value() = default;
  Value(std::string s);  // NOLINT: a string converts implicitly, like in a property list
  Value(const char* s);  // NOLINT: null gives an empty string
  static Value array();
  static Value dict();

  Type type() const { return type_; }
  bool isNull() const { return type_ == Type::Null; }
  bool isString() const { return type_ == Type::String; }
  bool isArray() const { return type_ == Type::Array; }
  bool isDict() const { return type_ == Type::Dict; }

  // The text of a string value; "" for every other type.
  const std::string& asString() const;
  // parseLeadingInt of the text; 0 for every other type.
  int asInt() const;
  // The text's leading floating-point number ("0.5", "-3", "1e2"); 0 when it has none.
  float asFloat() const;

  // Elements of an array or items of a dictionary; 0 for null and strings.
  size_t size() const;

  // Array element i. Out of range (or not an array): the const form gives a shared null, the
  // mutable form a scratch null whose changes are dropped.
  const Value& at(size_t i) const;
  Value& at(size_t i);
  // Appends to an array; a null value becomes an empty array first; other types ignore it.
  void push(Value v);

  // The value under a key; nullptr when the key is missing or this is not a dictionary.
  const Value* find(const std::string& key) const;
  Value* find(const std::string& key);
  // The value under a key, or a shared null when missing.
  const Value& operator[](const std::string& key) const;
  // Replaces the value of an existing key in place (keeping its position) or appends a new
  // key at the end. A null value becomes an empty dictionary first; other types ignore it.
  void set(const std::string& key, Value v);
  // Removes a key; false when it was not there. Later keys keep their order.
  bool erase(const std::string& key);
  // The dictionary's items in document order; empty for every other type.
  const std::vector<Item>& items() const;

  // Same type and same contents; dictionaries compare in order, so {a,b} differs from {b,a}.
  bool operator==(const Value& o) const;
  bool operator!=(const Value& o) const { return !(*this == o); }

 private:
  void reindexFrom(size_t first);

  Type type_ = Type::Null;
  std::string str_;
  std::vector<Value> array_;
  std::vector<Item> items_;
  std::unordered_map<std::string, size_t> index_;
};

}  // namespace engine
