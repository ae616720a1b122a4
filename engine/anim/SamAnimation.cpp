#include "engine/anim/SamAnimation.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/anim/ParsedFiles.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"

namespace engine {
namespace {

using json = nlohmann::json;

constexpr float kDefaultFrameDuration = 1.0f / 24;

bool fail(std::string& error, const std::string& where, const std::string& what) {
  error = where + ": " + what;
  return false;
}

// A finite number at `key` (or `fallback` when absent); false for anything else.
bool readNumber(const json& obj, const char* key, float fallback, float& out) {
  auto it = obj.find(key);
  if (it == obj.end()) {
    out = fallback;
    return true;
  }
  if (!it->is_number() || !std::isfinite(it->get<double>())) return false;
  out = static_cast<float>(it->get<double>());
  return true;
}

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
    if (!readNumber(f, "duration", kDefaultFrameDuration, frame.duration) || frame.duration <= 0) {
      return fail(error, at, "\"duration\" must be a number above 0");
    }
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
      if (!e.contains("time") || !readNumber(e, "time", 0, event.time) || event.time < 0) {
        return fail(error, at, "\"time\" must be a number of at least 0");
      }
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
  const json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return fail(error, "file", "not a JSON object");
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
    if (data.findSection(section.name)) return fail(error, "section \"" + section.name + "\"", "appears twice");
    data.sections.push_back(std::move(section));
  }
  out = std::move(data);
  return true;
}

std::shared_ptr<const SamData> loadSamData(const std::string& file) {
  return loadParsedFile(samCache(), file, "sam", &parseSamData);
}

void unloadSamData(const std::string& file) { samCache().erase(file); }

SamAnimation* SamAnimation::create(const std::string& file, int id, SamListener* listener) {
  return createAutoreleased<SamAnimation>(file, id, listener);
}

bool SamAnimation::init(const std::string& file, int id, SamListener* listener) {
  if (!Sprite::init()) return false;
  data_ = loadSamData(file);
  if (!data_) return false;
  SpriteFrameCache* cache = SpriteFrameCache::getInstance();
  for (const auto& sheet : data_->sheets) {
    if (!cache->isSpriteFramesWithFileLoaded(sheet) && !cache->addSpriteFramesWithFile(sheet)) {
      log("sam: %s names a sheet that cannot be loaded: %s", file.c_str(), sheet.c_str());
      return false;
    }
  }
  file_ = file;
  id_ = id;
  listener_ = listener;
  scheduleUpdate();
  return true;
}

bool SamAnimation::play(const std::string& section) {
  const SamSection* found = data_->findSection(section);
  if (!found) {
    log("sam: %s has no section \"%s\"", file_.c_str(), section.c_str());
    return false;
  }
  section_ = found;
  playing_ = true;
  ++plays_;
  time_ = 0;
  showFrame(0);
  return true;
}

void SamAnimation::showFrame(size_t index) {
  shown_ = index;
  const std::string& name = section_->frames[index].frame;
  setSpriteFrame(name);  // logs a missing frame itself
}

void SamAnimation::update(float dt) {
  if (!playing_ || !section_ || dt <= 0) return;
  const SamSection& section = *section_;
  const double before = time_;
  time_ += dt;
  const bool done = time_ >= section.length;

  // The frame whose span holds the play time (the last one once the section is over).
  size_t index = 0;
  double end = section.frames[0].duration;
  while (index + 1 < section.frames.size() && time_ >= end) {
    ++index;
    end += section.frames[index].duration;
  }
  if (index != shown_) showFrame(index);

  std::vector<const SamEvent*> fired;
  for (const auto& e : section.events) {
    if (e.time >= before && (e.time < time_ || done)) fired.push_back(&e);
  }
  if (done) playing_ = false;
  if (fired.empty() && !done) return;

  RefPtr<SamAnimation> keep(this);  // the listener usually removes the player
  const std::string name = section.name;
  const int id = id_;
  const unsigned play = plays_;
  for (const SamEvent* e : fired) {
    if (listener_ && plays_ == play) listener_->onTimeEvent(id, name, e->name);
  }
  // A listener that started another play in a time event has ended this one itself.
  if (done && listener_ && plays_ == play) listener_->onAnimSectionEnd(id, name);
}

void SamAnimation::dumpFields(nlohmann::ordered_json& out) const {
  Sprite::dumpFields(out);
  out["sam"] = file_;
  out["section"] = getCurrentSection();
  out["playing"] = playing_;
}

}  // namespace engine
