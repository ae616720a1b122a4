#pragma once
// Reading the drawing layer's property lists (sheets, particle emitters) with libplist.
#include <plist/plist.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct PlistDeleter {
  void operator()(plist_t p) const { plist_free(p); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

// The root of an XML or binary property list file, or null (and a log line) when the file
// cannot be read or parsed.
PlistPtr readPlistFile(const std::string& path);

// A dictionary entry's text (strings, and numbers and booleans written out); false when absent.
bool plistText(plist_t dict, const char* key, std::string& out);
// A dictionary entry read as a number (real, integer, boolean, or a numeric string).
bool plistNumber(plist_t dict, const char* key, double& out);

// The numbers of a text such as "{{1,2},{3,4}}" or "{0.5, -2}", in order. Only digits, signs,
// points, exponents, braces, commas and spaces are accepted; false otherwise.
bool parseNumberList(const std::string& text, std::vector<double>& out);

}  // namespace engine
