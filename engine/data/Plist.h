#pragma once
// Reading and writing property lists (XML or binary) as Values.
//
// Integers, reals and booleans of a file become their text ("12", "0.5", "1"/"0"); dates and
// data blobs are left out. Written files are XML and hold only strings, arrays and dictionaries.
#include <string>

#include "engine/data/Value.h"

namespace engine {

// Parses XML or binary property-list bytes. False (out untouched) when they are not a
// property list, or nest deeper than the reader allows.
bool parsePlist(const std::string& bytes, Value& out);

// Reads an absolute file, telling a missing (or unreadable) file from one that cannot be
// parsed. Stores use it to keep a damaged file aside before they replace it.
enum class PlistFileState { Ok, Missing, Unparsable };
PlistFileState readPlistFile(const std::string& path, Value& out);

// Reads a resource name (through FileUtils::fullPathForFilename) or an absolute path. False
// (out untouched) when the file is missing or cannot be parsed.
bool readPlist(const std::string& nameOrPath, Value& out);

// The XML text of a value. Null values inside arrays and dictionaries are left out; a null
// root is written as an empty dictionary.
std::string toPlistXml(const Value& v);

// Writes the XML text through FileUtils::writeFileAtomic: a crash leaves the old file or the
// new one. False (old file intact) on failure.
bool writePlistAtomic(const std::string& path, const Value& v);

}  // namespace engine
