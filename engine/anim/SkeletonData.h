#pragma once
// A skeleton as read from its JSON file (docs/formats/skeleton.md), checked once at load:
// names resolved to indices, parents before children, keys in time order, colours parsed.
// The player trusts these types.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

enum class KeyCurve { Linear, Stepped };

struct BoneData {
  std::string name;
  int parent = -1;  // index of an earlier bone; -1 for the root
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotData {
  std::string name;
  int bone = 0;
  std::string attachment;  // "" draws nothing
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  Color4B color;
};

struct PairKey {  // translate and scale
  float time = 0;
  float x = 0, y = 0;
  KeyCurve curve = KeyCurve::Linear;
};
struct AngleKey {
  float time = 0;
  float angle = 0;
  KeyCurve curve = KeyCurve::Linear;
};
struct ColorKey {
  float time = 0;
  Color4B color;
  KeyCurve curve = KeyCurve::Linear;
};
struct AttachmentKey {
  float time = 0;
  std::string name;  // "" shows nothing
};

struct BoneTimelines {
  int bone = 0;
  std::vector<PairKey> translate;
  std::vector<AngleKey> rotate;
  std::vector<PairKey> scale;
  std::vector<ColorKey> color;
};
struct SlotTimelines {
  int slot = 0;
  std::vector<AttachmentKey> attachment;
  std::vector<ColorKey> color;
};

struct SkeletonEvent {
  float time = 0;
  std::string name;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

struct SkeletonAnimationData {
  std::string name;
  float duration = 0;
  std::vector<BoneTimelines> bones;
  std::vector<SlotTimelines> slots;
  std::vector<SkeletonEvent> events;  // in time order
};

struct SkeletonData {
  std::string name;
  Rect bounds;  // in skeleton coordinates
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;  // drawing order
  std::vector<SkeletonAnimationData> animations;

  // Null when there is no animation of that name.
  const SkeletonAnimationData* findAnimation(const std::string& name) const;
};

// Parses a skeleton file's text. False, with `error` saying what and where, when the text is
// not a valid skeleton.
bool parseSkeletonData(const std::string& text, SkeletonData& out, std::string& error);
// Parses an atlas file's text into the sheet names it lists.
bool parseSkeletonAtlas(const std::string& text, std::vector<std::string>& sheets, std::string& error);

// Reads and parses a skeleton file once; later calls with the same name share the result.
// Null (and a log line) when the file is missing or invalid.
std::shared_ptr<const SkeletonData> loadSkeletonData(const std::string& file);
// Forgets the parsed skeletons (players made from them keep theirs).
void clearSkeletonDataCache();

}  // namespace engine
