/*
 * Turns the JSON text of a .sam file into checked SamData and keeps each parsed file in a cache
 * shared by its users. loadSamData() goes through the cache and calls parseSamData() on a miss,
 * which reads the sheets and then each section with its frames before its events. The first broken
 * rule stops the parse with a message naming the place, so the player can rely on non-empty
 * sections and ordered events without checking again.
 */
#include "engine/anim/SamData.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/anim/ParsedFiles.h"

namespace engine {
namespace {

using json = nlohmann::json;

// For a frame without a "duration": 24 such frames last about 1 second.
constexpr float kDefaultFrameDuration = 1.0f / 24;

// Always returns false, so a check can set the message and leave in one return statement.
bool fail(std::string& error, const std::string& where, const std::string& what) {
  error = where + ": " + what;
  return false;
}

// A finite number of at most a billion at `key` (or `fallback` when absent); false for anything else.
bool readNumber(const json& obj, const char* key, float fallback, float& out) {
  auto it = obj.find(key);
  if (it == obj.end()) {
    out = fallback;
    return true;
  }
  // Times of a real animation are nowhere near the bound; past it a float turns infinite.
  if (!it->is_number() || !std::isfinite(it->get<double>()) || std::abs(it->get<double>()) > 1e9) return false;
  out = static_cast<float>(it->get<double>());
  return true;
}

// Missing, not a string and empty all count as failure, so callers need only one message.
bool readText(const json& obj, const char* key, std::string& out) {
  auto it = obj.find(key);
  if (it == obj.end() || !it->is_string() || it->get<std::string>().empty()) return false;
  out = it->get<std::string>();
  return true;
}

bool readSection(const json& s, size_t index, SamSection& out, std::string& error) {
  std::string where = "section " + std::to_string(index);
  if (!s.is_object()) return fail(error, where, "not an object");
  if (!readText(s, "name", out.name)) return fail(error, where, "\"name\" is missing");
  where = "section \"" + out.name + "\"";
  auto frames = s.find("frames");
  if (frames == s.end() || !frames->is_array() || frames->empty()) {
    return fail(error, where, "\"frames\" must be a list of at least one frame");
  }
  for (size_t i = 0; i < frames->size(); ++i) {
    const json& f = (*frames)[i];
    const std::string at = where + " frame " + std::to_string(i);
    SamFrame frame;
    if (!f.is_object() || !readText(f, "frame", frame.frame)) return fail(error, at, "\"frame\" is missing");
    // Checked after the conversion to float, so a positive value too small for a float, which
    // becomes 0, is refused too. The player's frame walk needs each frame to have a span.
    if (!readNumber(f, "duration", kDefaultFrameDuration, frame.duration) || frame.duration <= 0) {
      return fail(error, at, "\"duration\" must be a number above 0");
    }
    // The total must be complete before the events are read, since their times are checked against
    // it.
    out.length += frame.duration;
    out.frames.push_back(std::move(frame));
  }
  auto events = s.find("events");
  if (events != s.end()) {
    if (!events->is_array()) return fail(error, where, "\"events\" is not a list");
    for (size_t i = 0; i < events->size(); ++i) {
      const json& e = (*events)[i];
      const std::string at = where + " event " + std::to_string(i);
      SamEvent event;
      if (!e.is_object() || !readText(e, "name", event.name)) return fail(error, at, "\"name\" is missing");
      // readNumber() would accept an absent key and use the fallback 0, so the presence of "time"
      // is tested separately.
      if (!e.contains("time") || !readNumber(e, "time", 0, event.time) || event.time < 0) {
        return fail(error, at, "\"time\" must be a number of at least 0");
      }
      // An event exactly at the end is allowed: in a section of length 1, a time of 1 passes and
      // fires in the finishing update. Equal times are allowed too and keep their file order.
      if (event.time > out.length) return fail(error, at, "comes after the section's end");
      if (!out.events.empty() && event.time < out.events.back().time) {
        return fail(error, at, "events are not in time order");
      }
      out.events.push_back(std::move(event));
    }
  }
  return true;
}

ParsedFiles<SamData>& samCache() {
  // Built on first use, so it is ready even for a call made during static initialisation.
  static ParsedFiles<SamData> cache;
  return cache;
}

}  // namespace

const SamSection* SamData::findSection(const std::string& name) const {
  for (const auto& s : sections) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

bool parseSamData(const std::string& text, SamData& out, std::string& error) {
  // With exceptions turned off, malformed text gives a discarded value, which the next line turns
  // into an ordinary error.
  const json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return fail(error, "file", "not a JSON object");
  // Filled apart from `out`, so a failed parse leaves the caller's data as it was.
  SamData data;
  if (auto sheets = root.find("sheets"); sheets != root.end()) {
    if (!sheets->is_array()) return fail(error, "sheets", "not a list");
    for (const auto& s : *sheets) {
      if (!s.is_string() || s.get<std::string>().empty()) return fail(error, "sheets", "a name is not text");
      data.sheets.push_back(s.get<std::string>());
    }
  }
  auto sections = root.find("sections");
  if (sections == root.end() || !sections->is_array()) {
    return fail(error, "sections", "missing or not a list");
  }
  for (size_t i = 0; i < sections->size(); ++i) {
    SamSection section;
    if (!readSection((*sections)[i], i, section, error)) return false;
    // findSection() returns the first match, so a second section of the same name could never be
    // played.
    if (data.findSection(section.name)) return fail(error, "section \"" + section.name + "\"", "appears twice");
    data.sections.push_back(std::move(section));
  }
  out = std::move(data);
  return true;
}

std::shared_ptr<const SamData> loadSamData(const std::string& file) {
  return loadParsedFile(samCache(), file, "sam", &parseSamData);
}

// Drops only the cache's reference; the next load reads the file again. A name that is not cached
// is ignored.
void unloadSamData(const std::string& file) { samCache().erase(file); }

}  // namespace engine
