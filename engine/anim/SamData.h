#pragma once
// The contents of a ".sam" frame-animation file (docs/formats/sam.md), read and checked once:
// named sections of sprite frames with durations, and time events within each section.
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct SamFrame {
  std::string frame;  // sprite-frame name
  float duration = 0;
};
struct SamEvent {
  float time = 0;
  std::string name;
};
struct SamSection {
  std::string name;
  std::vector<SamFrame> frames;  // at least one
  std::vector<SamEvent> events;  // in time order, none after the section's end
  float length = 0;              // sum of the frame durations
};
struct SamData {
  std::vector<std::string> sheets;
  std::vector<SamSection> sections;
  // Null when there is no section of that name.
  const SamSection* findSection(const std::string& name) const;
};

// Parses a ".sam" file's text; false, with `error` saying what and where, when it is invalid.
bool parseSamData(const std::string& text, SamData& out, std::string& error);
// Reads and parses a ".sam" file once; later calls share the result until unloadSamData.
// Null (and a log line) when the file is missing or invalid.
std::shared_ptr<const SamData> loadSamData(const std::string& file);
// Forgets a parsed file (players made from it keep their copy).
void unloadSamData(const std::string& file);

}  // namespace engine
