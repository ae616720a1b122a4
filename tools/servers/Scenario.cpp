/*
 * Turns scenario text into steps and compares or encodes the messages those steps describe.
 * ParseScenario cuts each line into words, and for expect and send hands them to ReadFields, which
 * builds Field values; boards and named records become byte images right there. For sending,
 * ExpandHttp fills the server address into a copy of the fields and EncodeFields writes them to a
 * BitStream. For expecting, MatchFields reads the received bytes field by field and rebuilds the
 * message they should have been. Parsing helpers return false and leave a reason in why, to which
 * ParseScenario adds the line number.
 */
#include "tools/servers/Scenario.h"

#include <charconv>
#include <cstddef>
#include <cstring>
#include <limits>

#include "data/Records.h"

namespace servers {
namespace {

// ---- Words of a line

// Splits a line at blanks; a double-quoted part keeps its blanks (and its quotes, which the
// value reader removes), and a backslash in it keeps the next character.
bool SplitWords(const std::string& line, std::vector<std::string>& words, std::string& why) {
  std::string word;
  bool inQuotes = false;
  bool inWord = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (!inQuotes && (c == ' ' || c == '\t' || c == '\r')) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
      continue;
    }
    inWord = true;
    word += c;
    // The backslash and its follower are both kept, so an escaped quote does not end the quoted
    // part; ReadText decodes the pair later. Outside quotes a backslash is an ordinary character.
    if (inQuotes && c == '\\' && i + 1 < line.size()) {
      word += line[++i];
    } else if (c == '"') {
      inQuotes = !inQuotes;
    }
  }
  if (inQuotes) {
    why = "a quote is not closed";
    return false;
  }
  if (inWord) words.push_back(word);
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A text value: as written, or "quoted" with escapes.
bool ReadText(const std::string& raw, std::string& out, std::string& why) {
  out.clear();
  // Text without a leading quote is taken literally, so a backslash in it stays a backslash.
  if (raw.empty() || raw[0] != '"') {
    out = raw;
    return true;
  }
  // The size test catches a lone quote, which would otherwise count as both the opening and the
  // closing one.
  if (raw.size() < 2 || raw.back() != '"') {
    why = "a quoted text must end with its quote";
    return false;
  }
  for (size_t i = 1; i + 1 < raw.size(); ++i) {
    char c = raw[i];
    if (c != '\\') {
      out += c;
      continue;
    }
    // The last character is the closing quote, so a backslash just before it has nothing left to
    // escape.
    if (i + 2 >= raw.size()) {
      why = "a backslash ends the text";
      return false;
    }
    c = raw[++i];
    switch (c) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case 'x': {
        // raw.size() - 1 is the index of the closing quote, and both digits must lie before it.
        // For \x41 the result is 4 * 16 + 1 = 65, the letter A.
        int hi = i + 1 < raw.size() - 1 ? HexDigit(raw[i + 1]) : -1;
        int lo = i + 2 < raw.size() - 1 ? HexDigit(raw[i + 2]) : -1;
        if (hi < 0 || lo < 0) {
          why = "\\x takes two hex digits";
          return false;
        }
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        break;
      }
      default: why = std::string("unknown escape \\") + c; return false;
    }
  }
  return true;
}

// The whole text must be one decimal number: "5x" fails because parsing stops early, "+5" and " 5"
// fail at once, and overflow is reported through ec. On failure out keeps its old value.
bool ReadInteger(const std::string& text, int64_t min, int64_t max, int64_t& out) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [at, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || at != end || text.empty() || value < min || value > max) return false;
  out = value;
  return true;
}

// Pairs digits into bytes, high digit first, skipping separators wherever they stand: "0b.00"
// gives the bytes 11 and 0. An odd number of digits leaves high set and fails, as does a text with
// no digits.
bool ReadHex(const std::string& text, std::string& out) {
  out.clear();
  int high = -1;
  for (char c : text) {
    if (c == '.' || c == '_') continue;
    int d = HexDigit(c);
    if (d < 0) return false;
    if (high < 0) {
      high = d;
    } else {
      out += static_cast<char>(high * 16 + d);
      high = -1;
    }
  }
  return high < 0 && !out.empty();
}

// ---- Match boards

struct BoardKey {
  const char* name;
  size_t offset;
  size_t size;
  bool integer;
};

// Name, offset and width all come from the one field name, so the table follows _MapData when its
// layout changes, and a removed field stops the build.
#define BOARD_TEXT(field) BoardKey{#field, offsetof(_MapData, field), sizeof(_MapData::field), false}
#define BOARD_INT(field) BoardKey{#field, offsetof(_MapData, field), sizeof(_MapData::field), true}
constexpr BoardKey kBoardKeys[] = {
    BOARD_TEXT(diff_line), BOARD_TEXT(cane),    BOARD_TEXT(create), BOARD_INT(dw_sum),  BOARD_TEXT(eddy),
    BOARD_TEXT(effect),    BOARD_TEXT(empty),   BOARD_TEXT(g_map),  BOARD_TEXT(ice),    BOARD_INT(ice_sum),
    BOARD_TEXT(invalid),   BOARD_TEXT(lock),    BOARD_TEXT(m_cane), BOARD_INT(mode),    BOARD_TEXT(snow),
    BOARD_INT(snow_sum),   BOARD_INT(step),     BOARD_TEXT(tool),   BOARD_TEXT(z_cane),
};
#undef BOARD_TEXT
#undef BOARD_INT

// Reads the words from first onward as KEY=VALUE pairs into a _MapData, then copies the object's
// raw bytes out as the record image. The pair is split at the first '=', so a value may contain
// more of them.
bool ReadBoard(const std::vector<std::string>& words, size_t first, std::string& image, std::string& why) {
  _MapData board;
  for (size_t w = first; w < words.size(); ++w) {
    const std::string& word = words[w];
    const size_t eq = word.find('=');
    if (eq == std::string::npos) {
      why = "board takes KEY=VALUE pairs, not " + word;
      return false;
    }
    const std::string key = word.substr(0, eq);
    const BoardKey* found = nullptr;
    for (const BoardKey& k : kBoardKeys) {
      if (key == k.name) found = &k;
    }
    if (!found) {
      why = "no board key " + key;
      return false;
    }
    std::string value;
    if (!ReadText(word.substr(eq + 1), value, why)) return false;
    char* at = reinterpret_cast<char*>(&board) + found->offset;
    if (found->integer) {
      int64_t n = 0;
      if (!ReadInteger(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), n)) {
        why = "board " + key + " takes a 32-bit integer";
        return false;
      }
      const int32_t v = static_cast<int32_t>(n);
      std::memcpy(at, &v, sizeof v);
    } else {
      // A value exactly as wide as the field is accepted, and then no zero byte follows it inside
      // the field.
      if (value.size() > found->size) {
        why = "board " + key + " holds at most " + std::to_string(found->size) + " bytes";
        return false;
      }
      // Clearing the whole width first means that a key given twice leaves no tail of a longer
      // earlier value.
      std::memset(at, 0, found->size);
      std::memcpy(at, value.data(), value.size());
    }
  }
  image.assign(reinterpret_cast<const char*>(&board), sizeof board);
  return true;
}

// ---- Records of the treasure server

struct RecordKey {
  const char* name;
  size_t offset;
  size_t size;
  bool integer;
};

// Ties a type word of the scenario to its image size and keys. ReadRecordByKeys writes at a key's
// offset without checking it against size, so offset + size of a key must stay within the record;
// the last treasure key ends at 376 + 4 = 380.
struct RecordLayout {
  const char* type;
  size_t size;
  const RecordKey* keys;
  size_t keyCount;
};

// The record images as the treasure server lays them out (little-endian, texts zero-padded).
constexpr RecordKey kTreasureKeys[] = {
    {"treasureId", 0, 4, true},       {"runtimes", 4, 4, true},         {"goodsName", 12, 68, false},
    {"totalTimesNeed", 80, 4, true},  {"humanTimeMax", 84, 4, true},    {"couponName", 92, 32, false},
    {"couponNumbPerTime", 124, 4, true}, {"goodsUrl", 128, 244, false}, {"alreadyBuyTimes", 372, 4, true},
    {"playerBuyTimes", 376, 4, true},
};
constexpr RecordKey kPastKeys[] = {
    {"runtimes", 0, 4, true},    {"luckyNumb", 4, 4, true},     {"winnerName", 8, 32, false},
    {"winnerTimes", 40, 4, true}, {"revealTime", 44, 32, false}, {"saveId", 76, 4, true},
};
// Bytes 0 to 3 have no key here, so they stay zero in a record built by name.
constexpr RecordKey kDetailKeys[] = {
    {"leftText", 4, 30, false},
    {"rightText", 34, 12, false},
    {"name", 46, 34, false},
};
constexpr RecordKey kEndedKeys[] = {
    {"goodsName", 0, 32, false},   {"runtimes", 32, 4, true},      {"goodsUrl", 36, 128, false},
    {"luckyNumb", 164, 4, true},   {"winnerName", 168, 32, false}, {"winnerTimes", 200, 4, true},
    {"revealTime", 204, 32, false}, {"playerTimes", 236, 4, true}, {"isWin", 240, 4, true},
    {"saveNo", 244, 4, true},
};
constexpr RecordKey kNumberKeys[] = {
    {"numb", 0, 4, true},
    {"time", 4, 32, false},
};
#define LAYOUT(type, size, keys) RecordLayout{type, size, keys, sizeof(keys) / sizeof(keys[0])}
constexpr RecordLayout kRecordLayouts[] = {
    LAYOUT("treasure", 380, kTreasureKeys), LAYOUT("past", 80, kPastKeys),     LAYOUT("detail", 80, kDetailKeys),
    LAYOUT("ended", 248, kEndedKeys),       LAYOUT("number", 36, kNumberKeys),
};
#undef LAYOUT

// Null means that the word is no record name, and ReadField then tries the plain types.
const RecordLayout* FindRecordLayout(const std::string& type) {
  for (const RecordLayout& l : kRecordLayouts) {
    if (type == l.type) return &l;
  }
  return nullptr;
}

// "{http}" becomes "http://127.0.0.1:PORT", at most this much longer.
constexpr size_t kHttpGrowth = sizeof("http://127.0.0.1:65535") - sizeof("{http}");
const std::string kHttpMark = "{http}";

// Gives the length for the longest possible port. The address can take 22 characters where the
// mark has 6, so "{http}/gold.png" counts as 15 + 16 = 31.
size_t ExpandedLength(const std::string& text) {
  size_t n = text.size();
  for (size_t at = text.find(kHttpMark); at != std::string::npos; at = text.find(kHttpMark, at + 1)) n += kHttpGrowth;
  return n;
}

// Splits "a=1|b=\"x|y\"" at the bars outside quotes.
std::vector<std::string> SplitBars(const std::string& value) {
  std::vector<std::string> parts;
  std::string part;
  bool inQuotes = false;
  for (size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '|' && !inQuotes) {
      parts.push_back(part);
      part.clear();
      continue;
    }
    part += c;
    // Same escape rule as in SplitWords, so both agree on where a quoted part ends and a bar
    // inside it does not split.
    if (inQuotes && c == '\\' && i + 1 < value.size()) {
      part += value[++i];
    } else if (c == '"') {
      inQuotes = !inQuotes;
    }
  }
  // The last part is added even when empty, so "a=1|" gives a second, empty part, which
  // ReadRecordByKeys refuses for lack of '='.
  parts.push_back(part);
  return parts;
}

bool ReadRecordByKeys(const RecordLayout& layout, const std::string& value, Field& f, std::string& why) {
  std::string image(layout.size, '\0');
  f.texts.clear();
  // SplitBars returns one empty part for an empty value, which would be refused; skipping it makes
  // "past:" a record of zeros.
  if (!value.empty()) {
    for (const std::string& part : SplitBars(value)) {
      const size_t eq = part.find('=');
      if (eq == std::string::npos) {
        why = std::string(layout.type) + " takes KEY=VALUE parts, not " + part;
        return false;
      }
      const std::string key = part.substr(0, eq);
      const RecordKey* found = nullptr;
      for (size_t k = 0; k < layout.keyCount; ++k) {
        if (key == layout.keys[k].name) found = &layout.keys[k];
      }
      if (!found) {
        why = std::string("no ") + layout.type + " key " + key;
        return false;
      }
      std::string text;
      if (!ReadText(part.substr(eq + 1), text, why)) return false;
      if (found->integer) {
        int64_t n = 0;
        if (!ReadInteger(text, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), n)) {
          why = std::string(layout.type) + " " + key + " takes a 32-bit integer";
          return false;
        }
        // Going through uint32_t keeps the shifts well defined for negative numbers, and writing
        // byte by byte fixes the order whatever the host: 258 becomes 02 01 00 00.
        const uint32_t v = static_cast<uint32_t>(static_cast<int32_t>(n));
        for (int b = 0; b < 4; ++b) image[found->offset + b] = static_cast<char>(v >> (8 * b) & 0xff);
        continue;
      }
      // The width is tested with the address filled in, so a text that would outgrow its field at
      // send time is already refused while parsing.
      if (ExpandedLength(text) > found->size) {
        why = std::string(layout.type) + " " + key + " holds at most " + std::to_string(found->size) + " bytes" +
              (text.find(kHttpMark) != std::string::npos ? " with {http} filled in" : "");
        return false;
      }
      // Equal lengths are exchanged, so the image keeps its size. A text with the mark goes in
      // unexpanded, and its place is remembered for ExpandHttp.
      image.replace(found->offset, text.size(), text);
      if (text.find(kHttpMark) != std::string::npos) f.texts.push_back({found->offset, found->size, text});
    }
  }
  f.type = Field::Type::Rec;
  f.bytes = image;
  return true;
}

// ---- Fields

bool ReadField(const std::string& word, bool forExpect, Field& f, std::string& why) {
  if (word == "*") {
    if (!forExpect) {
      why = "* is for expect only";
      return false;
    }
    f.type = Field::Type::Rest;
    return true;
  }
  const size_t colon = word.find(':');
  if (colon == std::string::npos) {
    why = "a field is TYPE:VALUE, not " + word;
    return false;
  }
  const std::string type = word.substr(0, colon);
  const std::string value = word.substr(colon + 1);
  // The comparison is with the raw word, quotes included, so str:"*" means a literal star and not
  // a wildcard.
  if (value == "*") {
    if (!forExpect) {
      why = "TYPE:* is for expect only";
      return false;
    }
    if (type == "rec") {
      why = "rec:* cannot tell the record's size";
      return false;
    }
    f.any = true;
  }
  if (const RecordLayout* layout = FindRecordLayout(type)) {
    if (f.any) {
      why = type + ":* cannot tell the record's values";
      return false;
    }
    return ReadRecordByKeys(*layout, value, f, why);
  }
  struct IntType {
    const char* name;
    Field::Type type;
    int64_t min, max;
  };
  static constexpr IntType kInts[] = {
      {"u8", Field::Type::U8, 0, 255},
      {"i32", Field::Type::I32, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()},
      {"i64", Field::Type::I64, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()},
  };
  for (const IntType& t : kInts) {
    if (type != t.name) continue;
    f.type = t.type;
    // A wildcard skips the number and leaves it 0; MatchValue writes that 0 if the message is too
    // short to supply a value.
    if (!f.any && !ReadInteger(value, t.min, t.max, f.number)) {
      why = "bad " + type + " value " + value;
      return false;
    }
    return true;
  }
  if (type == "bool") {
    f.type = Field::Type::Bool;
    if (f.any) return true;
    if (value == "1" || value == "true") {
      f.number = 1;
    } else if (value == "0" || value == "false") {
      f.number = 0;
    } else {
      why = "bad bool value " + value;
      return false;
    }
    return true;
  }
  if (type == "str") {
    f.type = Field::Type::Str;
    if (f.any) return true;
    if (!ReadText(value, f.bytes, why)) return false;
    if (f.bytes.size() > 65535) {
      why = "a string holds at most 65535 bytes";
      return false;
    }
    return true;
  }
  if (type == "rec") {
    f.type = Field::Type::Rec;
    if (!ReadHex(value, f.bytes)) {
      why = "rec takes the hex of at least one byte";
      return false;
    }
    return true;
  }
  why = "unknown field type " + type;
  return false;
}

bool ReadFields(const std::vector<std::string>& words, bool forExpect, std::vector<Field>& out, std::string& why) {
  for (size_t w = 1; w < words.size(); ++w) {
    // A board takes the remaining words as its pairs, so fields may precede it on the line but
    // none can follow.
    if (words[w] == "board") {
      Field f;
      f.type = Field::Type::Rec;
      if (!ReadBoard(words, w + 1, f.bytes, why)) return false;
      out.push_back(f);
      return true;
    }
    Field f;
    if (!ReadField(words[w], forExpect, f, why)) return false;
    // MatchFields lets this field consume the rest of the message, so a later field would have
    // nothing to read.
    if (f.type == Field::Type::Rest && w + 1 != words.size()) {
      why = "* must be the last field";
      return false;
    }
    out.push_back(f);
  }
  if (out.empty()) {
    why = words[0] + " takes at least one field";
    return false;
  }
  return true;
}

// Reads one value of a field's type and writes to `want` the field's value, or for a wildcard
// what was read. False when the value did not fit in what is left.
template <class T, class Arg>
bool MatchValue(const Field& f, T value, engine::BitStream& in, bool (engine::BitStream::*read)(T&),
                engine::BitStream& want, void (engine::BitStream::*write)(Arg)) {
  // If the read fails, the field's own value is written, so the rebuilt message still shows what
  // was expected at that place.
  T got{};
  const bool ok = (in.*read)(got);
  (want.*write)(f.any && ok ? got : value);
  return ok;
}

bool IsLogin(const std::vector<uint8_t>& bytes) { return !bytes.empty() && (bytes[0] == 136 || bytes[0] == 200); }

}  // namespace

// Appends to out without clearing it, and stops at the first bad line; the steps before that line
// are already in out then.
bool ParseScenario(const std::string& text, std::vector<Step>& out, std::string& error) {
  size_t start = 0;
  int lineNo = 0;
  // With <= the text after the last newline is visited too. If that is empty it counts as a blank
  // line, and start then passes the end and stops the loop.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    ++lineNo;

    std::vector<std::string> words;
    std::string why;
    auto fail = [&](const std::string& reason) {
      error = "line " + std::to_string(lineNo) + ": " + reason;
      return false;
    };
    if (!SplitWords(line, words, why)) return fail(why);
    // A word holds at least one character, so words[0][0] exists. A # starts a comment at the
    // beginning of the first word; further on it is part of a field.
    if (words.empty() || words[0][0] == '#') continue;

    Step step;
    step.line = lineNo;
    const std::string& verb = words[0];
    if (verb == "accept" || verb == "close" || verb == "drop") {
      if (words.size() != 1) return fail(verb + " takes nothing");
      step.kind = verb == "accept" ? Step::Kind::Accept : verb == "close" ? Step::Kind::Close : Step::Kind::Drop;
    } else if (verb == "wait") {
      int64_t ms = 0;
      if (words.size() != 2 || !ReadInteger(words[1], 0, 600000, ms)) return fail("wait takes milliseconds, 0 to 600000");
      step.kind = Step::Kind::Wait;
      step.waitMs = static_cast<int>(ms);
    } else if (verb == "http") {
      if (words.size() != 2) return fail("http takes one folder");
      step.kind = Step::Kind::Http;
      if (!ReadText(words[1], step.folder, why)) return fail(why);
      if (step.folder.empty()) return fail("http takes one folder");
    } else if (verb == "expect" || verb == "send") {
      step.kind = verb == "expect" ? Step::Kind::Expect : Step::Kind::Send;
      if (!ReadFields(words, step.kind == Step::Kind::Expect, step.fields, why)) return fail(why);
    } else {
      return fail("unknown step " + verb);
    }
    out.push_back(std::move(step));
  }
  return true;
}

// Writes the fields back to back in their order. A Rest field adds nothing and the any flag is not
// looked at; ReadFields refuses both kinds of wildcard in a send step.
engine::BitStream EncodeFields(const std::vector<Field>& fields) {
  engine::BitStream s;
  for (const Field& f : fields) {
    switch (f.type) {
      case Field::Type::U8: s.writeUInt8(static_cast<uint8_t>(f.number)); break;
      case Field::Type::I32: s.writeInt32(static_cast<int32_t>(f.number)); break;
      case Field::Type::I64: s.writeInt64(f.number); break;
      case Field::Type::Bool: s.writeBool(f.number != 0); break;
      case Field::Type::Str: s.writeString(f.bytes); break;
      case Field::Type::Rec: s.writeRecord(f.bytes.data(), f.bytes.size()); break;
      case Field::Type::Rest: break;
    }
  }
  return s;
}

std::vector<Field> ExpandHttp(const std::vector<Field>& fields, const std::string& address) {
  auto expand = [&](std::string text) {
    // The search goes on behind the inserted address, so inserted text is not scanned again.
    for (size_t at = text.find(kHttpMark); at != std::string::npos; at = text.find(kHttpMark, at + address.size())) {
      text.replace(at, kHttpMark.size(), address);
    }
    return text;
  };
  // Working on a copy leaves the marks in the step itself, so it can be expanded again with
  // another port.
  std::vector<Field> out = fields;
  for (Field& f : out) {
    if (f.type == Field::Type::Str) f.bytes = expand(f.bytes);
    for (const Field::RecordText& t : f.texts) {
      // Cutting and then padding to the exact width keeps the image size and the offsets behind
      // it. With port 8080, "{http}/gold.png" fills 21 + 9 = 30 bytes of the 244 of goodsUrl, and
      // 214 zeros follow.
      std::string text = expand(t.text).substr(0, t.size);
      text.resize(t.size, '\0');
      f.bytes.replace(t.offset, t.size, text);
    }
  }
  return out;
}

bool MatchFields(const std::vector<Field>& fields, const std::vector<uint8_t>& got, std::vector<uint8_t>& expected) {
  // Two streams run side by side: in walks through the received bytes while want collects the
  // message the fields stand for. The verdict comes from comparing the finished bytes, not from
  // the single fields.
  engine::BitStream in(got.data(), got.size());
  engine::BitStream want;
  bool readable = true;
  for (const Field& f : fields) {
    // Each field is read from `got` as its type; a wildcard stands for what was read.
    bool ok = true;
    switch (f.type) {
      case Field::Type::U8:
        ok = MatchValue(f, static_cast<uint8_t>(f.number), in, &engine::BitStream::readUInt8, want,
                        &engine::BitStream::writeUInt8);
        break;
      case Field::Type::I32:
        ok = MatchValue(f, static_cast<int32_t>(f.number), in, &engine::BitStream::readInt32, want,
                        &engine::BitStream::writeInt32);
        break;
      case Field::Type::I64:
        ok = MatchValue(f, f.number, in, &engine::BitStream::readInt64, want, &engine::BitStream::writeInt64);
        break;
      case Field::Type::Bool:
        ok = MatchValue(f, f.number != 0, in, &engine::BitStream::readBool, want, &engine::BitStream::writeBool);
        break;
      case Field::Type::Str: {
        std::string v;
        ok = in.readString(v);
        // A wildcard repeats the received text, so it cannot cause a difference; a fixed text is
        // written as the scenario gave it.
        want.writeString(f.any && ok ? v : f.bytes);
        break;
      }
      case Field::Type::Rec: {
        // The parser allows no wildcard for records, so what is read here is dropped. The read
        // moves in past the record and tells whether enough bytes were left.
        std::string v(f.bytes.size(), '\0');
        ok = in.readRecord(v.data(), v.size());
        want.writeRecord(f.bytes.data(), f.bytes.size());
        break;
      }
      case Field::Type::Rest:
        // Copies what is left one bool at a time until a read fails, so the rest need not begin at
        // a byte boundary.
        for (bool bit = false; in.readBool(bit);) want.writeBool(bit);
        break;
    }
    // A failed read does not end the loop: the remaining fields are still written, which makes
    // expected complete for the report.
    readable = readable && ok;
  }
  expected.assign(want.data(), want.data() + want.sizeInBytes());
  // Comparing whole messages also catches surplus bytes: i32:7 against five received bytes gives
  // an expected message of four, so they differ.
  return readable && expected == got;
}

std::string DescribeBytes(const std::vector<uint8_t>& bytes) {
  // A login is: identifier, player id, then the password's 16-bit length and its bytes.
  size_t maskFrom = 0, maskTo = 0;
  // The seven bytes are 1 for the identifier, 4 for the player id and 2 for the length; a shorter
  // message has no password bytes to hide.
  if (IsLogin(bytes) && bytes.size() >= 7) {
    maskFrom = 7;
    // The length is stored high byte first, so 00 06 hides bytes 7 to 12. A length beyond the end
    // does no harm, because the loop below stops at bytes.size().
    maskTo = maskFrom + (static_cast<size_t>(bytes[5]) << 8 | bytes[6]);
  }
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0) out += ' ';
    if (i >= maskFrom && i < maskTo) {
      out += "**";
    } else {
      // The high half of the byte comes first, so 136 is printed as 88.
      out += kHex[bytes[i] >> 4];
      out += kHex[bytes[i] & 15];
    }
  }
  if (bytes.empty()) out = "(nothing)";
  return out;
}

}  // namespace servers
