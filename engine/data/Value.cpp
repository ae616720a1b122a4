/*
 * Holds text, arrays and ordered dictionaries in one class, where type_ decides which of the
 * members counts. Numbers are not stored as such: asInt and asFloat parse the text on each call. A
 * dictionary keeps its pairs in items_ and the position of each key in index_, so set and erase
 * must change both together. Reads of the wrong type or of a missing entry end in shared empty
 * objects instead of an error, which lets callers chain lookups without checks.
 */
#include "engine/data/Value.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace engine {

namespace {

// A function-local static gives at() and operator[] something that outlives the call, since both
// return references.
const Value& sharedNull() {
  static const Value null;
  return null;
}

const std::string& emptyString() {
  static const std::string empty;
  return empty;
}

const std::vector<Value::Item>& emptyItems() {
  static const std::vector<Value::Item> empty;
  return empty;
}

}  // namespace

int parseLeadingInt(std::string_view text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && text[i] == '-') {
    negative = true;
    ++i;
  }
  // Accumulate as a negative number: its range reaches INT_MIN.
  long long acc = 0;
  // One above INT_MAX, because the magnitude of INT_MIN is 2147483648 and must survive until the
  // sign is applied.
  const long long limit = static_cast<long long>(INT_MAX) + 1;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Once acc reaches the limit, further digits are skipped, so a text of any length cannot
    // overflow the long long. "99999999999" ends clamped to INT_MAX, and with a leading '-' to
    // INT_MIN.
    if (acc < limit) acc = acc * 10 + (text[i] - '0');
  }
  if (acc > limit) acc = limit;
  if (negative) return static_cast<int>(-acc);
  return acc > INT_MAX ? INT_MAX : static_cast<int>(acc);
}

Value::Value(std::string s) : type_(Type::String), str_(std::move(s)) {}

Value::Value(const char* s) : type_(Type::String), str_(s ? s : "") {}

Value Value::array() {
  Value v;
  v.type_ = Type::Array;
  return v;
}

Value Value::dict() {
  Value v;
  v.type_ = Type::Dict;
  return v;
}

const std::string& Value::asString() const { return type_ == Type::String ? str_ : emptyString(); }

int Value::asInt() const { return type_ == Type::String ? parseLeadingInt(str_) : 0; }

float Value::asFloat() const {
  if (type_ != Type::String) return 0;
  // from_chars takes no '+' and no leading blanks, like the integer reading. A number out of
  // the float range, "inf" and "nan" read as 0: no caller wants them.
  float out = 0;
  auto res = std::from_chars(str_.data(), str_.data() + str_.size(), out, std::chars_format::general);
  // An exponent too large for a float sets ec, while "inf" parses without error and is caught by
  // isfinite. Trailing characters are no error: "0.5x" gives 0.5.
  if (res.ec != std::errc() || !std::isfinite(out)) return 0;
  return out;
}

size_t Value::size() const {
  switch (type_) {
    case Type::Array: return array_.size();
    case Type::Dict: return items_.size();
    default: return 0;
  }
}

const Value& Value::at(size_t i) const {
  if (type_ != Type::Array || i >= array_.size()) return sharedNull();
  return array_[i];
}

Value& Value::at(size_t i) {
  if (type_ != Type::Array || i >= array_.size()) {
    thread_local Value scratch;
    // Reset on each miss, so a change written through an earlier scratch reference does not show
    // up in the next one. Two misses on one thread return the same object.
    scratch = Value();
    return scratch;
  }
  return array_[i];
}

void Value::push(Value v) {
  if (type_ == Type::Null) type_ = Type::Array;
  if (type_ != Type::Array) return;
  array_.push_back(std::move(v));
}

// The pointer goes into items_, so it holds only until a set that appends a key or an erase moves
// the items.
const Value* Value::find(const std::string& key) const {
  if (type_ != Type::Dict) return nullptr;
  auto it = index_.find(key);
  return it == index_.end() ? nullptr : &items_[it->second].second;
}

Value* Value::find(const std::string& key) {
  if (type_ != Type::Dict) return nullptr;
  auto it = index_.find(key);
  return it == index_.end() ? nullptr : &items_[it->second].second;
}

const Value& Value::operator[](const std::string& key) const {
  const Value* v = find(key);
  return v ? *v : sharedNull();
}

void Value::set(const std::string& key, Value v) {
  if (type_ == Type::Null) type_ = Type::Dict;
  if (type_ != Type::Dict) return;
  auto it = index_.find(key);
  if (it != index_.end()) {
    items_[it->second].second = std::move(v);
    return;
  }
  // The size before the append is the position the new pair is about to take.
  index_.emplace(key, items_.size());
  items_.emplace_back(key, std::move(v));
}

bool Value::erase(const std::string& key) {
  if (type_ != Type::Dict) return false;
  auto it = index_.find(key);
  if (it == index_.end()) return false;
  size_t pos = it->second;
  index_.erase(it);
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(pos));
  // The pairs behind the removed one moved down by one. With a, b, c at 0, 1, 2, erasing a leaves
  // index_ to be corrected to b = 0 and c = 1. The cost grows with the number of later keys.
  reindexFrom(pos);
  return true;
}

void Value::reindexFrom(size_t first) {
  for (size_t i = first; i < items_.size(); ++i) index_[items_[i].first] = i;
}

const std::vector<Value::Item>& Value::items() const { return type_ == Type::Dict ? items_ : emptyItems(); }

bool Value::operator==(const Value& o) const {
  if (type_ != o.type_) return false;
  switch (type_) {
    case Type::Null: return true;
    case Type::String: return str_ == o.str_;
    case Type::Array: return array_ == o.array_;
    // index_ is derived from items_, so comparing the pairs is enough.
    case Type::Dict: return items_ == o.items_;
  }
  return false;
}

}  // namespace engine
