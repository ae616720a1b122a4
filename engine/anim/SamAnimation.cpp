/*
 * Plays one section of a parsed .sam file at a time by swapping the sprite's frame as the play
 * time passes each frame's span. init() loads the shared data and its sheets, play() selects a
 * section and resets the clock, and update() picks the frame, collects the events passed and only
 * then calls the listener. section_ points into data_, so data_ must stay in place while a section
 * is selected.
 */
#include "engine/anim/SamAnimation.h"

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"

namespace engine {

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
  // Recorded even when the frame turns out to be missing, so update() does not look it up and log
  // it again on each call.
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
  // With durations 0.5, 0.25 and 0.25, a time of 0.6 selects frame 1 and 0.8 frame 2. A large dt
  // skips the frames between without showing them.
  double end = section.frames[0].duration;
  while (index + 1 < section.frames.size() && time_ >= end) {
    ++index;
    end += section.frames[index].duration;
  }
  if (index != shown_) showFrame(index);

  std::vector<const SamEvent*> fired;
  for (const auto& e : section.events) {
    // The window includes its start and leaves out its end, so an event on the boundary of two
    // updates fires once. The last update also takes events lying exactly at the section's end.
    if (e.time >= before && (e.time < time_ || done)) fired.push_back(&e);
  }
  // Cleared before the listener runs: a play() from the listener sets it again, and clearing it
  // afterwards would halt that new play.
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
  // section_ is kept after the end, so a finished player still names its last section, with
  // "playing" false.
  out["section"] = getCurrentSection();
  out["playing"] = playing_;
}

}  // namespace engine
