/*
 * Turns property-list bytes into a Value tree through one of two readers, chosen by how the bytes
 * begin. Each reader keeps its open containers on a stack of frames: a leaf goes straight into the
 * container on top, and a finished container is popped before it is placed into its parent. An
 * empty stack therefore means the value being placed is the root. The first failure sets the error
 * text and ends the reading. The result reaches the caller only when the whole input has been
 * accepted.
 */
#include "engine/data/PlistReader.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

// Sections: 1. shared helpers; 2. the XML reader; 3. the binary reader; 4. the entry point.

namespace engine {
namespace {

// ---------------------------------------------------------------------------------------------
// 1. Shared helpers

// No game file comes near this many values; a binary file that shares its containers could
// otherwise expand into an endless tree.
constexpr size_t kMaxValues = 4'000'000;

// Shared by both readers; the XML one adds the byte position when it fails with it.
const std::string kTooDeep = "nesting deeper than " + std::to_string(kMaxPlistDepth);

// Without a precision, to_chars writes the shortest text that reads back as the same double, in
// any locale: 0.5 gives "0.5". Such a text has at most 24 characters, so the buffer is large
// enough.
std::string realToText(double d) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, d);
  return res.ec == std::errc() ? std::string(buf, res.ptr) : "0";
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The result is a view into the caller's text, so it must not outlive it.
std::string_view trimmed(std::string_view t) {
  while (!t.empty() && isBlank(t.front())) t.remove_prefix(1);
  while (!t.empty() && isBlank(t.back())) t.remove_suffix(1);
  return t;
}

// An integer written in an XML file, decimal or hexadecimal after "0x"; "0" when it is not one.
std::string integerText(std::string_view t) {
  // The sign and the "0x" are taken off by hand because from_chars accepts neither for an unsigned
  // number. "-0x1F" becomes negative, base 16 and "1F", which gives "-31".
  t = trimmed(t);
  bool negative = false;
  if (!t.empty() && (t[0] == '-' || t[0] == '+')) {
    negative = t[0] == '-';
    t.remove_prefix(1);
  }
  int base = 10;
  if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
    base = 16;
    t.remove_prefix(2);
  }
  uint64_t u = 0;
  auto res = std::from_chars(t.data(), t.data() + t.size(), u, base);
  // The whole text must be used up, so "12abc" gives "0", and so does a number that needs more
  // than 64 bits.
  if (res.ec != std::errc() || res.ptr != t.data() + t.size()) return "0";
  // The test for zero turns "-0" into plain "0".
  return (negative && u != 0 ? "-" : "") + std::to_string(u);
}

// Parses and prints again, so " +1.50 " becomes "1.5". from_chars takes a minus but no plus, hence
// the strip. Trailing characters or a value out of range give "0".
std::string realText(std::string_view t) {
  t = trimmed(t);
  if (!t.empty() && t[0] == '+') t.remove_prefix(1);
  double d = 0;
  auto res = std::from_chars(t.data(), t.data() + t.size(), d);
  if (res.ec != std::errc() || res.ptr != t.data() + t.size()) return "0";
  return realToText(d);
}

// Writes one to four bytes, six bits in each byte after the first: 0x20AC becomes E2 82 AC.
// Nothing is checked here, so callers must keep out surrogates and anything above 0x10FFFF.
void appendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | cp >> 6);
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | cp >> 12);
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | cp >> 18);
    out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// ---------------------------------------------------------------------------------------------
// 2. The XML reader

class XmlReader {
 public:
  // The reader keeps a view, so the bytes must stay alive while it runs.
  explicit XmlReader(std::string_view text) : s_(text) {}
  // The whole document; false with `error` set when it is not a property list.
  bool read(Value& out);
  std::string error;

 private:
  // A container whose closing tag has not been read yet. hasKey is separate from key because an
  // empty key is allowed, so an empty string cannot mean that no key is waiting.
  struct Frame {
    Value value;
    bool dict = false;
    bool hasKey = false;
    std::string key;
  };
  struct Tag {
    // A view into the document, still valid after the reader has moved on.
    std::string_view name;
    bool closing = false;
    bool empty = false;  // <name/>
  };

  // Keeps the first message, with the position reached at that moment, and returns false so that
  // callers can return it directly.
  bool fail(std::string_view what) {
    if (error.empty()) error = std::string(what) + " at byte " + std::to_string(pos_);
    return false;
  }
  // compare throws when pos_ is past the end, so pos_ must never exceed s_.size(). Exactly at the
  // end it compares an empty piece and gives false.
  bool at(std::string_view p) const { return s_.compare(pos_, p.size(), p) == 0; }
  // Leaves pos_ where it was when the end is not found, so the error names the start of the
  // unclosed piece.
  bool skipPast(std::string_view end) {
    const size_t e = s_.find(end, pos_);
    if (e == std::string_view::npos) return false;
    pos_ = e + end.size();
    return true;
  }
  bool skipMisc();
  bool readTag(Tag& tag);
  bool readText(std::string_view name, std::string& out);
  bool decode(std::string_view raw, std::string& out);
  bool openValue(const Tag& tag);
  bool place(Value v, bool keep);

  std::string_view s_;
  size_t pos_ = 0;
  std::vector<Frame> stack_;
  Value root_;
  bool done_ = false;
  size_t values_ = 0;
};

// Skips blanks, comments, processing instructions and the document type.
bool XmlReader::skipMisc() {
  for (;;) {
    while (pos_ < s_.size() && isBlank(s_[pos_])) ++pos_;
    if (at("<!--")) {
      if (!skipPast("-->")) return fail("a comment that never ends");
    } else if (at("<?")) {
      if (!skipPast("?>")) return fail("an instruction that never ends");
    } else if (at("<!DOCTYPE")) {
      // Declarations between '[' and ']' contain '>' themselves, so a bracket that comes first is
      // skipped to its ']' before the closing '>' is sought. With no bracket, npos is the largest
      // value and the comparison is false. Entities declared there are not remembered.
      const size_t gt = s_.find('>', pos_), bracket = s_.find('[', pos_);
      if (bracket < gt && !skipPast("]")) return fail("a document type that never ends");
      if (!skipPast(">")) return fail("a document type that never ends");
    } else {
      return true;
    }
  }
}

// Reads the tag at '<', attributes skipped.
bool XmlReader::readTag(Tag& tag) {
  // Callers reuse one Tag, so flags left from the previous tag must be cleared.
  tag = Tag{};
  ++pos_;
  if (pos_ < s_.size() && s_[pos_] == '/') {
    tag.closing = true;
    ++pos_;
  }
  const size_t start = pos_;
  auto nameChar = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == ':' || c == '.';
  };
  while (pos_ < s_.size() && nameChar(s_[pos_])) ++pos_;
  // This also refuses "<!" and "<?" forms that the callers have not handled before coming here,
  // since neither character can start a name.
  if (pos_ == start) return fail("a malformed tag");
  tag.name = s_.substr(start, pos_ - start);
  while (pos_ < s_.size()) {
    const char c = s_[pos_];
    // A quoted attribute value may contain '>' or '/', so it is jumped over whole. A quote that
    // never closes leaves the loop and fails below.
    if (c == '"' || c == '\'') {
      const size_t e = s_.find(c, pos_ + 1);
      if (e == std::string_view::npos) break;
      pos_ = e + 1;
    } else if (c == '>') {
      ++pos_;
      return true;
    } else if (c == '/' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '>') {
      if (tag.closing) return fail("a malformed tag");
      tag.empty = true;
      pos_ += 2;
      return true;
    } else if (c == '<') {
      return fail("a malformed tag");
    } else {
      ++pos_;
    }
  }
  return fail("a tag that never closes");
}

// Appends text with its character references resolved.
bool XmlReader::decode(std::string_view raw, std::string& out) {
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '&') {
      out += raw[i];
      continue;
    }
    // At most 11 characters may stand between '&' and ';', so a stray ampersand is not paired with
    // a semicolon far behind it. Errors in here name the byte where this stretch of text begins,
    // as pos_ moves only after decoding.
    const size_t semi = raw.find(';', i);
    if (semi == std::string_view::npos || semi - i > 12) return fail("a malformed entity");
    const std::string_view name = raw.substr(i + 1, semi - i - 1);
    if (name == "amp") {
      out += '&';
    } else if (name == "lt") {
      out += '<';
    } else if (name == "gt") {
      out += '>';
    } else if (name == "quot") {
      out += '"';
    } else if (name == "apos") {
      out += '\'';
    } else if (name.size() > 1 && name[0] == '#') {
      // "&#x41;" and "&#65;" both give 'A'. The digits must be used up completely, so a sign, a
      // stray letter or a number over 32 bits is refused.
      const bool hex = name[1] == 'x';
      const std::string_view digits = name.substr(hex ? 2 : 1);
      uint32_t cp = 0;
      auto res = std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
      if (digits.empty() || res.ec != std::errc() || res.ptr != digits.data() + digits.size())
        return fail("a malformed character reference");
      // XML has no NUL character, and a NUL would cut the text short everywhere it goes.
      if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return fail("a character the format forbids");
      appendUtf8(out, cp);
    } else {
      return fail("an unknown entity");
    }
    // The loop's own step then moves past the semicolon.
    i = semi;
  }
  return true;
}

// Reads the text of an element whose opening tag was just read, through its closing tag.
bool XmlReader::readText(std::string_view name, std::string& out) {
  // A text may come in several pieces, and each pass appends one to `out`:
  // "a&amp;b<![CDATA[<c>]]>d" gives "a&b<c>d".
  for (;;) {
    const size_t lt = s_.find('<', pos_);
    if (lt == std::string_view::npos) return fail("a text that never ends");
    if (!decode(s_.substr(pos_, lt - pos_), out)) return false;
    pos_ = lt;
    if (at("<![CDATA[")) {
      // Nine is the length of the CDATA opening. What lies inside is copied as it stands, with no
      // entities resolved.
      const size_t e = s_.find("]]>", pos_ + 9);
      if (e == std::string_view::npos) return fail("a CDATA section that never ends");
      out.append(s_.substr(pos_ + 9, e - pos_ - 9));
      pos_ = e + 3;
      continue;
    }
    if (at("<!--")) {
      if (!skipPast("-->")) return fail("a comment that never ends");
      continue;
    }
    Tag tag;
    if (!readTag(tag)) return false;
    // Past CDATA and comments, the only tag allowed here is the one closing this element.
    if (!tag.closing || tag.name != name) return fail("an element inside a text");
    return true;
  }
}

// Puts a finished value into the open container, or makes it the root.
bool XmlReader::place(Value v, bool keep) {
  // `keep` is false for a value that is read but left out. It still uses up the waiting key, so
  // the next key in the dictionary is accepted, but it cannot be the root.
  if (stack_.empty()) {
    if (!keep) return fail("a root that is no value");
    root_ = std::move(v);
    // Ends the loop in read(), so at most one root is taken.
    done_ = true;
    return true;
  }
  Frame& top = stack_.back();
  if (top.dict) {
    if (!top.hasKey) return fail("a value without a key");
    if (keep) top.value.set(top.key, std::move(v));
    top.hasKey = false;
    top.key.clear();
  } else if (keep) {
    top.value.push(std::move(v));
  }
  return true;
}

// Handles an opening tag. A leaf is read through its closing tag and placed at once; a container
// is only pushed, and read() places it when its closing tag comes. Keys count towards the limit
// too.
bool XmlReader::openValue(const Tag& tag) {
  if (++values_ > kMaxValues) return fail("too many values");
  const std::string_view name = tag.name;
  if (name == "dict" || name == "array") {
    const bool dict = name == "dict";
    // An empty container has no closing tag to pop it later, so it is placed at once and never
    // pushed.
    if (tag.empty) return place(dict ? Value::dict() : Value::array(), true);
    // The test runs before the push, so kMaxPlistDepth containers may be open together and one
    // more is refused.
    if (stack_.size() >= static_cast<size_t>(kMaxPlistDepth)) return fail(kTooDeep);
    stack_.push_back(Frame{dict ? Value::dict() : Value::array(), dict, false, {}});
    return true;
  }
  if (name == "key") {
    // A key must stand directly in a dictionary, and two keys in a row are refused, as the first
    // would lose its value.
    if (stack_.empty() || !stack_.back().dict || stack_.back().hasKey) return fail("a key out of place");
    std::string key;
    if (!tag.empty && !readText(name, key)) return false;
    stack_.back().key = std::move(key);
    stack_.back().hasKey = true;
    return true;
  }
  std::string text;
  if (!tag.empty && !readText(name, text)) return false;
  if (name == "string") return place(Value(std::move(text)), true);
  if (name == "integer") return place(Value(integerText(text)), true);
  if (name == "real") return place(Value(realText(text)), true);
  if (name == "true" || name == "false") {
    if (!trimmed(text).empty()) return fail("a boolean with text");
    return place(Value(name == "true" ? "1" : "0"), true);
  }
  // The contents were read above to get past the closing tag; they are dropped without being
  // checked as a date or as data.
  if (name == "date" || name == "data") return place(Value(), false);
  return fail("an unknown element");
}

bool XmlReader::read(Value& out) {
  // Skips a UTF-8 byte order mark.
  if (s_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
  if (!skipMisc()) return false;
  if (!at("<")) return fail("no XML element");
  Tag tag;
  const size_t first = pos_;
  if (!readTag(tag)) return false;
  const bool wrapped = tag.name == "plist" && !tag.closing;
  if (wrapped && tag.empty) return fail("an empty plist");
  // The plist wrapper is optional. Without it the tag just read is already the root value, so the
  // position goes back for the loop to read it again.
  if (!wrapped) pos_ = first;

  while (!done_) {
    if (!skipMisc()) return false;
    if (pos_ >= s_.size()) return fail("an end before the last element closes");
    if (s_[pos_] != '<') return fail("text between elements");
    if (!readTag(tag)) return false;
    if (!tag.closing) {
      if (!openValue(tag)) return false;
      continue;
    }
    if (stack_.empty() || tag.name != (stack_.back().dict ? "dict" : "array")) return fail("a closing tag that does not match");
    // The frame must leave the stack before its value is placed, or the container would be placed
    // into itself.
    Frame f = std::move(stack_.back());
    stack_.pop_back();
    if (f.hasKey) return fail("a key without a value");
    if (!place(std::move(f.value), true)) return false;
  }
  if (wrapped) {
    if (!skipMisc()) return false;
    // A second value inside the wrapper also ends here, since its tag is not the closing one.
    if (!at("<") || !readTag(tag) || !tag.closing || tag.name != "plist") return fail("no closing plist tag");
  }
  if (!skipMisc()) return false;
  if (pos_ != s_.size()) return fail("bytes after the end");
  out = std::move(root_);
  return true;
}

// ---------------------------------------------------------------------------------------------
// 3. The binary reader
//
// A binary file is a header, the objects, a table of their offsets and a 32-byte trailer that
// gives the sizes of offsets and references, the object count, the root and the table's place.
// Containers hold references (object numbers); every reference and offset is checked before
// it is followed.

class BinaryReader {
 public:
  explicit BinaryReader(std::string_view bytes) : b_(bytes) {}
  bool read(Value& out);
  std::string error;

 private:
  // A container whose children are still being read. For a dictionary, `count` is the number of
  // pairs, so it has twice as many references; `next` is the entry to read next.
  struct Frame {
    uint64_t object = 0;
    bool dict = false;
    size_t refs = 0;  // where the references start
    uint64_t count = 0;
    uint64_t next = 0;
    std::string key;  // this container's key in its parent dictionary
    Value value;
  };

  bool fail(std::string_view what) {
    if (error.empty()) error = what;
    return false;
  }
  // Reads n bytes, at most eight, with the highest first: 01 02 gives 258. It checks no bounds, so
  // callers must have shown that the bytes lie inside the file.
  uint64_t be(size_t at, size_t n) const {
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) v = v << 8 | static_cast<uint8_t>(b_[at + i]);
    return v;
  }
  bool offsetOf(uint64_t object, size_t& offset);
  // Needs no check of its own because start() pushes a container only when all its references fit
  // before the trailer.
  uint64_t refAt(const Frame& f, uint64_t index) const {
    return be(f.refs + static_cast<size_t>(index) * refSize_, refSize_);
  }
  bool lengthOf(size_t offset, uint64_t& count, size_t& start);
  bool text(size_t offset, std::string& out);
  bool start(uint64_t object, std::string key);
  bool place(Value v, bool keep, const std::string& key);

  std::string_view b_;
  size_t end_ = 0;  // objects lie before the trailer
  size_t offsetSize_ = 0, refSize_ = 0, table_ = 0;
  uint64_t objects_ = 0;
  std::vector<Frame> stack_;
  std::vector<uint8_t> open_;  // 1 while an object's container is on the stack
  Value root_;
  size_t values_ = 0, maxValues_ = 0;
};

// read() has checked that the whole table fits, so a valid object number is enough to read its
// entry. Offsets below 8 would point into the header. On success at least the marker byte can be
// read.
bool BinaryReader::offsetOf(uint64_t object, size_t& offset) {
  if (object >= objects_) return fail("a reference outside the object table");
  const uint64_t o = be(table_ + static_cast<size_t>(object) * offsetSize_, offsetSize_);
  if (o < 8 || o >= end_) return fail("an object outside the file");
  offset = static_cast<size_t>(o);
  return true;
}

// The count of a string, data or container at `offset` and where its contents start.
bool BinaryReader::lengthOf(size_t offset, uint64_t& count, size_t& start) {
  const uint8_t low = static_cast<uint8_t>(b_[offset]) & 0x0F;
  // A low half under 15 is the count itself: 0x53 is a text of 3 bytes that starts at the next
  // byte.
  if (low != 0x0F) {
    count = low;
    start = offset + 1;
    return true;
  }
  if (offset + 2 > end_) return fail("a length outside the file");
  const uint8_t marker = static_cast<uint8_t>(b_[offset + 1]);
  // After a low half of 15 comes an integer with its own marker. For 5F 10 20, the 0x10 means one
  // byte (1 << 0), the count is 0x20, or 32, and the contents start at offset + 3.
  const size_t n = size_t{1} << (marker & 0x0F);
  if ((marker >> 4) != 0x1 || n > 8 || offset + 2 + n > end_) return fail("a malformed length");
  count = be(offset + 2, n);
  start = offset + 2 + n;
  return true;
}

// A string object (ASCII, UTF-16 or UTF-8) as UTF-8 text.
bool BinaryReader::text(size_t offset, std::string& out) {
  const uint8_t kind = static_cast<uint8_t>(b_[offset]) >> 4;
  uint64_t count = 0;
  size_t at = 0;
  if (!lengthOf(offset, count, at)) return false;
  if (kind == 0x5 || kind == 0x7) {
    // `count` can be close to the 64-bit maximum, so it is compared with the room left; adding it
    // to `at` could wrap around.
    if (count > end_ - at) return fail("a text outside the file");
    out.assign(b_.substr(at, static_cast<size_t>(count)));
    return true;
  }
  // UTF-16 counts two-byte units, so the room is halved; doubling the count could overflow.
  if (count > (end_ - at) / 2) return fail("a text outside the file");
  out.clear();
  for (uint64_t i = 0; i < count; ++i) {
    uint32_t u = static_cast<uint32_t>(be(at + 2 * i, 2));
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < count) {
      const uint32_t lo = static_cast<uint32_t>(be(at + 2 * (i + 1), 2));
      if (lo >= 0xDC00 && lo <= 0xDFFF) {
        // Joins a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The
        // extra step of i skips the second half.
        u = 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00);
        ++i;
      }
    }
    // A surrogate without its partner becomes the replacement character U+FFFD; the file is not
    // refused for it.
    appendUtf8(out, u >= 0xD800 && u <= 0xDFFF ? 0xFFFD : u);
  }
  return true;
}

// The key comes from the caller, so a value left out needs no clearing up: neither it nor its key
// enters the dictionary.
bool BinaryReader::place(Value v, bool keep, const std::string& key) {
  if (stack_.empty()) {
    if (!keep) return fail("a root that is no value");
    root_ = std::move(v);
    return true;
  }
  Frame& top = stack_.back();
  if (!keep) return true;
  if (top.dict)
    top.value.set(key, std::move(v));
  else
    top.value.push(std::move(v));
  return true;
}

// Reads one object: a container goes on the stack, anything else into its parent.
bool BinaryReader::start(uint64_t object, std::string key) {
  // Counts visits, not distinct objects: one that is referenced ten times counts ten times, which
  // bounds the tree that shared containers can expand into.
  if (++values_ > maxValues_) return fail("too many values");
  size_t off = 0;
  if (!offsetOf(object, off)) return false;
  const uint8_t marker = static_cast<uint8_t>(b_[off]);
  const uint8_t kind = marker >> 4, low = marker & 0x0F;
  switch (kind) {
    case 0x0:
      if (low == 0x8 || low == 0x9) return place(Value(low == 0x9 ? "1" : "0"), true, key);
      if (low == 0x0 || low == 0xF) return place(Value(), false, key);
      return fail("an unknown object");
    case 0x1: {
      if (low > 4) return fail("a malformed integer");
      const size_t n = size_t{1} << low;
      if (off + 1 + n > end_) return fail("an integer outside the file");
      // Eight and sixteen bytes are signed; a sixteen-byte integer keeps its low half.
      const uint64_t u = be(off + 1 + (n > 8 ? n - 8 : 0), std::min<size_t>(n, 8));
      // Shorter integers are unsigned: a single FF byte gives "255", while eight of them give
      // "-1".
      return place(Value(n >= 8 ? std::to_string(static_cast<int64_t>(u)) : std::to_string(u)), true, key);
    }
    case 0x2: {
      if (low != 2 && low != 3) return fail("a malformed real");
      const size_t n = size_t{1} << low;
      if (off + 1 + n > end_) return fail("a real outside the file");
      const uint64_t bits = be(off + 1, n);
      double d = 0;
      if (n == 4) {
        // Narrowing first puts the four bytes in the machine's own order, so the copy is right on
        // any byte order.
        const uint32_t b32 = static_cast<uint32_t>(bits);
        float f = 0;
        std::memcpy(&f, &b32, sizeof f);
        // Widening keeps the float's exact value, so a four-byte 0.1 is written as
        // "0.10000000149011612".
        d = f;
      } else {
        std::memcpy(&d, &bits, sizeof d);
      }
      return place(Value(realToText(d)), true, key);
    }
    case 0x3:
      if (low != 3 || off + 9 > end_) return fail("a malformed date");
      return place(Value(), false, key);
    case 0x4: {
      uint64_t count = 0;
      size_t at = 0;
      if (!lengthOf(off, count, at)) return false;
      if (count > end_ - at) return fail("data outside the file");
      return place(Value(), false, key);
    }
    case 0x5:
    case 0x6:
    case 0x7: {
      std::string s;
      if (!text(off, s)) return false;
      return place(Value(std::move(s)), true, key);
    }
    case 0x8:
      // A uid holds low + 1 bytes after its marker, so off + 2 + low is its end.
      if (off + 2 + low > end_) return fail("a uid outside the file");
      return place(Value(), false, key);
    // Arrays (0xA) and sets (0xC) both become arrays; 0xD is a dictionary.
    case 0xA:
    case 0xC:
    case 0xD: {
      Frame f;
      f.object = object;
      f.dict = kind == 0xD;
      f.key = std::move(key);
      f.value = f.dict ? Value::dict() : Value::array();
      if (!lengthOf(off, f.count, f.refs)) return false;
      const uint64_t refs = f.dict ? 2 : 1;
      // Dividing the room left avoids an overflow from a huge count. refAt() relies on this check.
      if (f.count > (end_ - f.refs) / (refs * refSize_)) return fail("a container outside the file");
      // Only containers still on the stack are marked, so this catches a loop of references but
      // allows one container to be used in several places.
      if (open_[object]) return fail("a container that holds itself");
      if (stack_.size() >= static_cast<size_t>(kMaxPlistDepth)) return fail(kTooDeep);
      open_[object] = 1;
      stack_.push_back(std::move(f));
      return true;
    }
    default:
      return fail("an unknown object");
  }
}

// The smallest size leaves room for the 8-byte header, one byte of object and the 32-byte trailer,
// so the trailer reads below stay inside the file.
bool BinaryReader::read(Value& out) {
  if (b_.size() < 8 + 1 + 32 || b_.substr(0, 8) != "bplist00") return fail("not a binary property list");
  end_ = b_.size() - 32;
  offsetSize_ = static_cast<uint8_t>(b_[end_ + 6]);
  refSize_ = static_cast<uint8_t>(b_[end_ + 7]);
  objects_ = be(end_ + 8, 8);
  const uint64_t root = be(end_ + 16, 8);
  const uint64_t table = be(end_ + 24, 8);
  if (offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8) return fail("a malformed trailer");
  // The division needs the offset size checked above to be nonzero. It also keeps the object count
  // below the file's size, which bounds the allocation of open_.
  if (table < 8 || table >= end_ || objects_ == 0 || objects_ > (end_ - table) / offsetSize_ || root >= objects_)
    return fail("a malformed trailer");
  table_ = static_cast<size_t>(table);
  open_.assign(static_cast<size_t>(objects_), 0);
  // The limit grows with the file: 100 bytes allow 16 * 100 + 1024 = 2624 values. kMaxValues caps
  // it for large files.
  maxValues_ = std::min(kMaxValues, 16 * b_.size() + 1024);

  if (!start(root, {})) return false;
  while (!stack_.empty()) {
    // start() may push a frame and move the stack's storage, so `f` must not be used after that
    // call.
    Frame& f = stack_.back();
    if (f.next == f.count) {
      // The order matters: the frame is moved out and popped, its mark is cleared so the object
      // may appear again elsewhere, and then the value goes into what is now the top.
      Frame done = std::move(f);
      stack_.pop_back();
      open_[done.object] = 0;
      if (!place(std::move(done.value), true, done.key)) return false;
      continue;
    }
    const uint64_t i = f.next++;
    // A dictionary lists all its keys first and then all its values. With 3 pairs, entry 1 has its
    // key at reference 1 and its value at reference 4.
    const uint64_t child = refAt(f, f.dict ? f.count + i : i);
    std::string key;
    if (f.dict) {
      size_t keyOffset = 0;
      if (!offsetOf(refAt(f, i), keyOffset)) return false;
      // Keys are decoded here without going through start(), so they do not count towards the
      // value limit.
      const uint8_t kind = static_cast<uint8_t>(b_[keyOffset]) >> 4;
      if (kind != 0x5 && kind != 0x6 && kind != 0x7) return fail("a key that is not text");
      if (!text(keyOffset, key)) return false;
    }
    if (!start(child, std::move(key))) return false;
  }
  out = std::move(root_);
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// 4. The entry point

bool parsePlist(const std::string& bytes, Value& out, std::string* why) {
  std::string error;
  // The readers fill this local, so `out` keeps its old contents on failure.
  Value v;
  bool ok = false;
  if (bytes.empty()) {
    error = "an empty file";
  } else if (bytes.compare(0, 6, "bplist") == 0) {
    // Six characters choose this reader but it demands "bplist00", so another format version is
    // reported as a bad binary file and not as broken XML.
    BinaryReader reader(bytes);
    ok = reader.read(v);
    error = std::move(reader.error);
  } else if (const size_t nul = bytes.find('\0'); nul != std::string::npos) {
    // XML allows no NUL byte anywhere.
    error = "a NUL byte at byte " + std::to_string(nul);
  } else {
    XmlReader reader(bytes);
    ok = reader.read(v);
    error = std::move(reader.error);
  }
  if (!ok) {
    if (why) *why = error.empty() ? "not a property list" : error;
    return false;
  }
  out = std::move(v);
  return true;
}

}  // namespace engine
