#pragma once
// The damaged and hostile property lists the readers must survive, made at run time (never
// kept in the tree: some are tens of megabytes).
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "enginedata/TempDir.h"

namespace testing_support {

// An XML property list whose one string holds a NUL byte.
inline std::string plistWithNul() {
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>level</key>"
                     "<string>4") +
         '\0' + "2</string></dict></plist>\n";
}

// `depth` arrays inside each other, as XML.
inline std::string deepXmlPlist(int depth) {
  std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">";
  s.reserve(s.size() + static_cast<size_t>(depth) * 15 + 20);
  for (int i = 0; i < depth; ++i) s += "<array>";
  for (int i = 0; i < depth; ++i) s += "</array>";
  return s + "</plist>\n";
}

inline void appendBigEndian(std::string& out, uint64_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>(v >> (8 * i) & 0xFF);
}

// A binary property list from its objects (each already encoded) and the root's number:
// offsets and references of four bytes.
inline std::string binaryPlist(const std::vector<std::string>& objects, uint64_t root = 0, int refSize = 4) {
  std::string b = "bplist00";
  std::vector<uint64_t> offsets;
  for (const std::string& o : objects) {
    offsets.push_back(b.size());
    b += o;
  }
  const uint64_t table = b.size();
  for (uint64_t o : offsets) appendBigEndian(b, o, 4);
  b += std::string(6, '\0');
  b += static_cast<char>(4);
  b += static_cast<char>(refSize);
  appendBigEndian(b, objects.size(), 8);
  appendBigEndian(b, root, 8);
  appendBigEndian(b, table, 8);
  return b;
}

// A binary array object of the given references (four bytes each).
inline std::string binaryArray(const std::vector<uint64_t>& refs) {
  std::string o;
  if (refs.size() < 15) {
    o += static_cast<char>(0xA0 | refs.size());
  } else {
    o += static_cast<char>(0xAF);
    o += static_cast<char>(0x13);  // an eight-byte count follows
    appendBigEndian(o, refs.size(), 8);
  }
  for (uint64_t r : refs) appendBigEndian(o, r, 4);
  return o;
}

// `depth` arrays inside each other, as a binary property list.
inline std::string deepBinaryPlist(int depth) {
  std::vector<std::string> objects;
  objects.reserve(static_cast<size_t>(depth));
  for (int i = 0; i < depth; ++i)
    objects.push_back(i + 1 < depth ? binaryArray({static_cast<uint64_t>(i + 1)}) : binaryArray({}));
  return binaryPlist(objects);
}

// A valid XML dictionary of about `bytes` bytes: one key whose string fills the file.
inline std::string hugePlist(size_t bytes) {
  const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>pad</key><string>";
  const std::string tail = "</string></dict></plist>\n";
  std::string s;
  s.reserve(bytes);
  s += head;
  s.append(bytes > head.size() + tail.size() ? bytes - head.size() - tail.size() : 0, 'x');
  return s + tail;
}

// The damage done to a saved or packaged file in the tables of the readers' tests.
enum class Damage { NulInString, DeepXml, DeepBinary, ReadOnly, AnotherUsersFile, FiftyMegabytes };

inline const char* damageName(Damage d) {
  switch (d) {
    case Damage::NulInString: return "NulInString";
    case Damage::DeepXml: return "DeepXml";
    case Damage::DeepBinary: return "DeepBinary";
    case Damage::ReadOnly: return "ReadOnly";
    case Damage::AnotherUsersFile: return "AnotherUsersFile";
    case Damage::FiftyMegabytes: return "FiftyMegabytes";
  }
  return "?";
}

// What the log line of a file that cannot be used must say.
inline const char* damageReason(Damage d) {
  switch (d) {
    case Damage::NulInString: return "NUL byte";
    case Damage::DeepXml:
    case Damage::DeepBinary: return "nesting deeper than 200";
    case Damage::FiftyMegabytes: return "larger than";
    case Damage::ReadOnly:
    case Damage::AnotherUsersFile: return "not the player's to write";
  }
  return "?";
}

// The bytes a damaged file holds instead of what was there (the same file, for the two kinds
// of damage that only change who may write it).
inline std::string damagedBytes(Damage d, const std::string& before) {
  switch (d) {
    case Damage::NulInString: return plistWithNul();
    case Damage::DeepXml: return deepXmlPlist(200000);
    case Damage::DeepBinary: return deepBinaryPlist(200000);
    case Damage::FiftyMegabytes: return hugePlist(50u << 20);
    case Damage::ReadOnly:
    case Damage::AnotherUsersFile: return before;
  }
  return before;
}

// The user the other user's files belong to; only the superuser can give a file away.
constexpr uid_t kOtherUser = 65534;
inline bool canGiveFilesAway() { return ::geteuid() == 0; }

// Damages the file at `path`. False when this kind of damage cannot be done here.
inline bool damageFile(Damage d, const std::string& path) {
  const std::string before = readText(path);
  writeText(path, damagedBytes(d, before));
  if (d == Damage::ReadOnly) return ::chmod(path.c_str(), 0444) == 0;
  if (d == Damage::AnotherUsersFile) return canGiveFilesAway() && ::chown(path.c_str(), kOtherUser, kOtherUser) == 0;
  return true;
}

inline bool isUnusable(Damage d) { return d != Damage::ReadOnly && d != Damage::AnotherUsersFile; }

}  // namespace testing_support
