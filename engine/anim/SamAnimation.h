#pragma once
// The ".sam" frame-animation player (docs/formats/sam.md): a sprite that flips through the
// frames of one named section at a time, reporting the section's time events and its end to a
// listener together with the player's id.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SamData.h"
#include "engine/render/Sprite.h"

namespace engine {

// What a player reports. The listener is an observer: it must outlive the player or clear
// itself with setListener(nullptr) (usually it is the player's parent, which does both).
class SamListener {
 public:
  virtual ~SamListener() = default;
  // The section played to its end.
  virtual void onAnimSectionEnd(int id, const std::string& section) {}
  // The section's play time reached one of its time events.
  virtual void onTimeEvent(int id, const std::string& section, const std::string& event) {}
};

class SamAnimation : public Sprite {
 public:
  // Loads the file (and the sheets it names). Null (and a log line) when it cannot.
  static SamAnimation* create(const std::string& file, int id, SamListener* listener = nullptr);
  bool init(const std::string& file, int id, SamListener* listener);

  // Plays a section once from its first frame. False (nothing changes, a log line) when the
  // file has no such section.
  bool play(const std::string& section);
  // Stops where it is, without reporting the end.
  void stop() { playing_ = false; }
  bool isPlaying() const { return playing_; }
  const std::string& getCurrentSection() const { return section_ ? section_->name : empty_; }

  int getId() const { return id_; }
  void setListener(SamListener* listener) { listener_ = listener; }

  void update(float dt) override;
  void dumpFields(nlohmann::ordered_json& out) const override;

 private:
  void showFrame(size_t index);

  std::shared_ptr<const SamData> data_;
  std::string file_;
  int id_ = 0;
  SamListener* listener_ = nullptr;
  const SamSection* section_ = nullptr;
  bool playing_ = false;
  double time_ = 0;  // double: frame boundaries stay exact enough over long sections
  size_t shown_ = 0;
  unsigned plays_ = 0;  // counts play() calls, so a restart from a listener is noticed
  std::string empty_;
};

}  // namespace engine
