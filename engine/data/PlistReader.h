#pragma once
// Reading property-list bytes, XML or binary, that may come from anywhere: the packaged
// resources, a download, or a saved file that a disk, a sync tool or a second user has touched.
//
// Both readers are ours and loop over an explicit stack, so no input makes them recurse; they
// stop at the first thing the format forbids (a NUL byte in XML, an unclosed element, a binary
// reference that points outside the file or back at itself) and at nesting deeper than
// kMaxPlistDepth. The property-list library is kept for writing (Plist.h).
//
// Integers, reals and booleans become their text ("12", "0.5", "1"/"0"); dates, data blobs,
// uids and nulls are left out (a dictionary keeps its other keys).
#include <string>

#include "engine/data/Value.h"

namespace engine {

// Deeper nesting than any game file has; anything deeper is refused.
constexpr int kMaxPlistDepth = 200;

// Parses XML or binary property-list bytes. False (out untouched) when they are not a property
// list; `why`, when given, then says what is wrong in a few words.
bool parsePlist(const std::string& bytes, Value& out, std::string* why = nullptr);

}  // namespace engine
