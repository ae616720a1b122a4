/*
 * Turns the JSON text of skeleton and atlas files into checked, ready-to-play data. Small readers
 * fetch one field each and throw BadSkeleton on a wrong type or value, so the code that builds
 * bones, slots and animations has no error paths of its own. Bones are read first, then slots,
 * then animations, because each stage turns names into indices of the earlier lists.
 * parseSkeletonData catches the exception and hands back its text, and loadSkeletonData runs that
 * parser behind a cache shared by the whole process.
 */
#include "engine/anim/SkeletonData.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>

#include "engine/anim/ParsedFiles.h"

namespace engine {
namespace {

using json = nlohmann::json;

// Thrown inside the parser only; parseSkeletonData turns it into its error text.
struct BadSkeleton : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Being noreturn, it lets callers such as curve end on a failure without returning a value. The
// message reads as place, colon, problem, for instance "bone 3: not an object".
[[noreturn]] void fail(const std::string& where, const std::string& what) {
  throw BadSkeleton(where + ": " + what);
}

// Lies below the largest 32-bit int, about 2.147e9, so the cast of an event's "int" value stays in
// range.
constexpr double kMaxMagnitude = 1e9;

// An absent key and an explicit null both give the fallback, while a present value of another type
// fails. The fallback itself is not range checked.
float number(const json& obj, const char* key, float fallback, const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return fallback;
  if (!it->is_number()) fail(where, std::string("\"") + key + "\" is not a number");
  const auto v = it->get<double>();
  // Positions, angles, scales and times of a real skeleton are nowhere near this; past it a
  // float would turn infinite, or an int conversion overflow.
  if (!std::isfinite(v) || std::abs(v) > kMaxMagnitude) fail(where, std::string("\"") + key + "\" is out of range");
  return static_cast<float>(v);
}

// With `required` false, an absent key, a null and "" all come back as "", so callers cannot tell
// them apart. With `required` true, only absent and null fail; an empty string still passes.
std::string text(const json& obj, const char* key, const std::string& where, bool required) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) {
    if (required) fail(where, std::string("\"") + key + "\" is missing");
    return "";
  }
  if (!it->is_string()) fail(where, std::string("\"") + key + "\" is not text");
  return it->get<std::string>();
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads two hex digits per channel: "ff8000" gives 255, 128, 0 and keeps the preset alpha of 255,
// while "ff800080" sets alpha to 128. A missing or empty colour is opaque white.
Color4B colour(const json& obj, const char* key, const std::string& where) {
  const std::string hex = text(obj, key, where, false);
  if (hex.empty()) return Color4B::WHITE;
  // Allowing just these two even lengths also keeps hex[i + 1] inside the string in the loop
  // below.
  if (hex.size() != 6 && hex.size() != 8) fail(where, "colour \"" + hex + "\" is not rrggbb[aa]");
  uint8_t c[4] = {255, 255, 255, 255};
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int hi = hexDigit(hex[i]), lo = hexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) fail(where, "colour \"" + hex + "\" is not hexadecimal");
    c[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
  }
  return Color4B(c[0], c[1], c[2], c[3]);
}

// A key without a curve is linear. Any name other than the two known ones rejects the whole
// skeleton, so a misspelling does not quietly change the motion.
KeyCurve curve(const json& key, const std::string& where) {
  const std::string c = text(key, "curve", where, false);
  if (c.empty() || c == "linear") return KeyCurve::Linear;
  if (c == "stepped") return KeyCurve::Stepped;
  fail(where, "unknown curve \"" + c + "\"");
}

// Returns a reference into `obj`, which must outlive the result, or to the static empty list when
// the key is absent or null. Callers can therefore loop over an optional list without testing for
// it first.
const json& array(const json& obj, const char* key, const std::string& where) {
  static const json empty = json::array();
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return empty;
  if (!it->is_array()) fail(where, std::string("\"") + key + "\" is not a list");
  return *it;
}

// The counterpart of array for objects: absent and null read as an object without members, so an
// optional section is skipped by its loop.
const json& object(const json& obj, const char* key, const std::string& where) {
  static const json empty = json::object();
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return empty;
  if (!it->is_object()) fail(where, std::string("\"") + key + "\" is not an object");
  return *it;
}

// Reads the keys of one timeline, checking that times never go backwards; `read` fills the
// value fields of each key.
template <class Key, class Read>
std::vector<Key> readKeys(const json& list, const std::string& where, float& latest, Read read) {
  // `latest` is shared by all timelines of one animation and only grows, so after the last call it
  // holds the time of the animation's final key.
  std::vector<Key> keys;
  float previous = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string at = where + "[" + std::to_string(i) + "]";
    if (!list[i].is_object()) fail(at, "a key is not an object");
    Key key;
    key.time = number(list[i], "time", 0, at);
    if (key.time < 0) fail(at, "negative time");
    // Equal times pass: 0, 0.5, 0.5 is accepted and keeps its file order, while 0, 0.5, 0.4 fails.
    if (i > 0 && key.time < previous) fail(at, "keys are not in time order");
    previous = key.time;
    latest = std::max(latest, key.time);
    read(list[i], key, at);
    keys.push_back(std::move(key));
  }
  return keys;
}

// A linear search that works for any item type with a `name`. It returns -1 when nothing matches,
// which callers must test before using the result as an index.
template <class T>
int indexOf(const std::vector<T>& items, const std::string& name) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// Needs the bones and slots of `skeleton` to be complete, since timelines are stored with indices
// into those lists. An unknown name fails the load here, so no timeline ends up holding -1.
SkeletonAnimationData readAnimation(const std::string& name, const json& body, const SkeletonData& skeleton) {
  const std::string where = "animation \"" + name + "\"";
  if (!body.is_object()) fail(where, "not an object");
  SkeletonAnimationData anim;
  anim.name = name;
  float latest = 0;

  for (const auto& [boneName, lines] : object(body, "bones", where).items()) {
    const std::string at = where + " bone \"" + boneName + "\"";
    const int bone = indexOf(skeleton.bones, boneName);
    if (bone < 0) fail(at, "no such bone");
    if (!lines.is_object()) fail(at, "not an object");
    BoneTimelines t;
    t.bone = bone;
    // The lambda fills only the value fields; readKeys has already read and checked the time. An
    // absent timeline gives an empty key list.
    t.translate = readKeys<PairKey>(array(lines, "translate", at), at + " translate", latest,
                                    [](const json& k, PairKey& key, const std::string& w) {
                                      key.x = number(k, "x", 0, w);
                                      key.y = number(k, "y", 0, w);
                                      key.curve = curve(k, w);
                                    });
    t.rotate = readKeys<AngleKey>(array(lines, "rotate", at), at + " rotate", latest,
                                  [](const json& k, AngleKey& key, const std::string& w) {
                                    key.angle = number(k, "angle", 0, w);
                                    key.curve = curve(k, w);
                                  });
    t.scale = readKeys<PairKey>(array(lines, "scale", at), at + " scale", latest,
                                [](const json& k, PairKey& key, const std::string& w) {
                                  // A scale axis left out means 1, where translate and rotate use
                                  // 0, so a key that names only x does not flatten y to nothing.
                                  key.x = number(k, "x", 1, w);
                                  key.y = number(k, "y", 1, w);
                                  key.curve = curve(k, w);
                                });
    t.color = readKeys<ColorKey>(array(lines, "color", at), at + " color", latest,
                                 [](const json& k, ColorKey& key, const std::string& w) {
                                   key.color = colour(k, "color", w);
                                   key.curve = curve(k, w);
                                 });
    anim.bones.push_back(std::move(t));
  }

  for (const auto& [slotName, lines] : object(body, "slots", where).items()) {
    const std::string at = where + " slot \"" + slotName + "\"";
    const int slot = indexOf(skeleton.slots, slotName);
    if (slot < 0) fail(at, "no such slot");
    if (!lines.is_object()) fail(at, "not an object");
    SlotTimelines t;
    t.slot = slot;
    t.attachment = readKeys<AttachmentKey>(array(lines, "attachment", at), at + " attachment", latest,
                                           [](const json& k, AttachmentKey& key, const std::string& w) {
                                             // The name is optional here: a key with only a time
                                             // stores "", which hides the slot from that time on.
                                             key.name = text(k, "name", w, false);
                                           });
    t.color = readKeys<ColorKey>(array(lines, "color", at), at + " color", latest,
                                 [](const json& k, ColorKey& key, const std::string& w) {
                                   key.color = colour(k, "color", w);
                                   key.curve = curve(k, w);
                                 });
    anim.slots.push_back(std::move(t));
  }

  // Events pass through readKeys too, so they are in time order and can lengthen the animation.
  // Their name is required, unlike an attachment key's.
  anim.events = readKeys<SkeletonEvent>(array(body, "events", where), where + " events", latest,
                                        [](const json& k, SkeletonEvent& e, const std::string& w) {
                                          e.name = text(k, "name", w, true);
                                          // The cast drops the fraction, so 2.9 becomes 2 and -2.9
                                          // becomes -2.
                                          e.intValue = static_cast<int>(number(k, "int", 0, w));
                                          e.floatValue = number(k, "float", 0, w);
                                          e.stringValue = text(k, "string", w, false);
                                        });
  // Has to come after every timeline is read. With a last rotate key at 1.2 and an event at 1.5,
  // the duration defaults to 1.5; a "duration" in the file replaces that, whether longer or
  // shorter.
  anim.duration = number(body, "duration", latest, where);
  if (anim.duration < 0) fail(where, "negative duration");
  return anim;
}

// Fills `out` as it goes and throws at the first problem, leaving it half built, which is why
// parseSkeletonData passes a local object.
void readSkeleton(const json& root, SkeletonData& out) {
  if (!root.is_object()) fail("file", "not a JSON object");
  const json& head = object(root, "skeleton", "skeleton");
  out.name = text(head, "name", "skeleton", false);
  out.bounds = Rect(number(head, "x", 0, "skeleton"), number(head, "y", 0, "skeleton"),
                    number(head, "width", 0, "skeleton"), number(head, "height", 0, "skeleton"));
  if (out.bounds.size.width < 0 || out.bounds.size.height < 0) fail("skeleton", "negative size");

  const json& bones = array(root, "bones", "bones");
  if (bones.empty()) fail("bones", "a skeleton needs at least one bone");
  for (size_t i = 0; i < bones.size(); ++i) {
    const std::string at = "bone " + std::to_string(i);
    if (!bones[i].is_object()) fail(at, "not an object");
    BoneData b;
    b.name = text(bones[i], "name", at, true);
    // Names have to be unique because parents, slots and timelines refer to bones by name, and
    // indexOf would reach only the first of two equal ones.
    if (indexOf(out.bones, b.name) >= 0) fail(at, "bone \"" + b.name + "\" appears twice");
    const std::string parent = text(bones[i], "parent", at, false);
    if (!parent.empty()) {
      // The search covers only bones already stored, and this one is not stored yet, so a bone can
      // name neither itself nor a later bone. That rules out cycles and makes each parent index
      // smaller than its child's.
      b.parent = indexOf(out.bones, parent);
      if (b.parent < 0) fail(at, "parent \"" + parent + "\" is not an earlier bone");
    } else if (i > 0) {
      // Together with the parent search, this makes bone 0 the single root: a parent named on bone
      // 0 fails as well, because the list is still empty then.
      fail(at, "only the first bone may have no parent");
    }
    b.x = number(bones[i], "x", 0, at);
    b.y = number(bones[i], "y", 0, at);
    b.rotation = number(bones[i], "rotation", 0, at);
    b.scaleX = number(bones[i], "scaleX", 1, at);
    b.scaleY = number(bones[i], "scaleY", 1, at);
    out.bones.push_back(std::move(b));
  }

  const json& slots = array(root, "slots", "slots");
  for (size_t i = 0; i < slots.size(); ++i) {
    const std::string at = "slot " + std::to_string(i);
    if (!slots[i].is_object()) fail(at, "not an object");
    SlotData s;
    s.name = text(slots[i], "name", at, true);
    if (indexOf(out.slots, s.name) >= 0) fail(at, "slot \"" + s.name + "\" appears twice");
    const std::string bone = text(slots[i], "bone", at, true);
    // All bones are stored by now, so a slot may hang on any of them. Slots keep their file order,
    // which is the drawing order.
    s.bone = indexOf(out.bones, bone);
    if (s.bone < 0) fail(at, "no bone \"" + bone + "\"");
    s.attachment = text(slots[i], "attachment", at, false);
    s.x = number(slots[i], "x", 0, at);
    s.y = number(slots[i], "y", 0, at);
    s.rotation = number(slots[i], "rotation", 0, at);
    s.scaleX = number(slots[i], "scaleX", 1, at);
    s.scaleY = number(slots[i], "scaleY", 1, at);
    s.color = colour(slots[i], "color", at);
    out.slots.push_back(std::move(s));
  }

  // Runs last, because readAnimation looks up the bones and slots in `out`. Iteration follows the
  // JSON library's sorted keys, not the order in the file.
  for (const auto& [name, body] : object(root, "animations", "animations").items()) {
    out.animations.push_back(readAnimation(name, body, out));
  }
}

}  // namespace

const SkeletonAnimationData* SkeletonData::findAnimation(const std::string& name) const {
  for (const auto& a : animations) {
    if (a.name == name) return &a;
  }
  return nullptr;
}

bool parseSkeletonData(const std::string& text, SkeletonData& out, std::string& error) {
  // The false argument turns off the library's exceptions: bad syntax gives a discarded value,
  // tested next, instead of a throw.
  const json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    error = "not JSON";
    return false;
  }
  SkeletonData parsed;
  try {
    readSkeleton(root, parsed);
  } catch (const BadSkeleton& e) {
    error = e.what();
    return false;
  }
  // Reached only on success, so after a failure the caller's `out` still holds what it held
  // before.
  out = std::move(parsed);
  return true;
}

// Wants a "sheets" list of non-empty strings. An empty list is valid and gives no names, but one
// bad entry rejects the whole file.
bool parseSkeletonAtlas(const std::string& text, std::vector<std::string>& sheets, std::string& error) {
  const json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = "not a JSON object";
    return false;
  }
  auto it = root.find("sheets");
  if (it == root.end() || !it->is_array()) {
    error = "\"sheets\" is missing or not a list";
    return false;
  }
  std::vector<std::string> names;
  for (const auto& s : *it) {
    if (!s.is_string() || s.get<std::string>().empty()) {
      error = "a sheet name is not text";
      return false;
    }
    names.push_back(s.get<std::string>());
  }
  // Replaces the caller's list instead of appending to it, and does so only once every name has
  // passed.
  sheets = std::move(names);
  return true;
}

namespace {
// A function-local static is built on first use, so a load made while other globals are still
// being constructed finds a working cache.
ParsedFiles<SkeletonData>& skeletonCache() {
  static ParsedFiles<SkeletonData> cache;
  return cache;
}
}  // namespace

std::shared_ptr<const SkeletonData> loadSkeletonData(const std::string& file) {
  return loadParsedFile(skeletonCache(), file, "skeleton", &parseSkeletonData);
}

void clearSkeletonDataCache() { skeletonCache().clear(); }

}  // namespace engine
