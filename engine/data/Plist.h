#pragma once
// Reading and writing property-list files (XML or binary) as Values.
//
// Bytes are read by our own readers (PlistReader.h: parsePlist); the property-list library
// writes. Written files are XML and hold only strings, arrays and dictionaries.
#include <cstddef>
#include <string>

#include "engine/data/PlistReader.h"
#include "engine/data/Value.h"

namespace engine {

// The largest property-list file read: the biggest packaged one is under 50 KB.
constexpr size_t kMaxPlistFileBytes = 8 << 20;

// Reads an absolute file of at most `maxBytes`, telling a missing (or unreadable) file from one
// that cannot be used: larger than allowed, or not a property list. `why`, when given, says
// what is wrong with an unusable file. Stores use it to keep a damaged file aside before they
// replace it.
enum class PlistFileState { Ok, Missing, Unparsable };
PlistFileState readPlistFile(const std::string& path, Value& out, size_t maxBytes = kMaxPlistFileBytes,
                             std::string* why = nullptr);

// Reads a resource name (through FileUtils::fullPathForFilename) or an absolute path. False
// (out untouched) when the file is missing or unusable; an unusable one is logged once, with
// its name and what is wrong.
bool readPlist(const std::string& nameOrPath, Value& out, size_t maxBytes = kMaxPlistFileBytes);

// The XML text of a value. Null values inside arrays and dictionaries are left out; a null
// root is written as an empty dictionary.
std::string toPlistXml(const Value& v);

// Writes the XML text through FileUtils::writeFileAtomic: a crash leaves the old file or the
// new one. False (old file intact) on failure.
bool writePlistAtomic(const std::string& path, const Value& v);

}  // namespace engine
