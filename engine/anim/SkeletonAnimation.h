#pragma once
// A node that plays a skeleton (docs/formats/skeleton.md): bones posed by the animations on its
// numbered tracks, one sprite frame per slot.
//
// Each frame the pose starts from the setup pose and the tracks are applied in increasing
// number, each over what the lower ones left for the bones and slots it keys. Time advances in
// update(dt) by dt times the time scale.
//
// Listeners get the track number. start and end run inside setAnimation (end for the entry it
// replaces, then start for the new one) and inside clearTrack; event and complete run from
// update(); a non-looping entry reports complete and then end once its duration has passed,
// and leaves its track.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Node.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class SkeletonAnimation : public Node {
 public:
  using TrackListener = std::function<void(int track)>;
  using CompleteListener = std::function<void(int track, int loopCount)>;
  using EventListener = std::function<void(int track, const SkeletonEvent& event)>;

  // Loads the skeleton and the sheets its atlas names (into the sprite-frame cache). Null (and
  // a log line) when either file is missing or invalid. `scale` multiplies the whole skeleton.
  static SkeletonAnimation* createWithFile(const std::string& skeletonFile, const std::string& atlasFile,
                                           float scale = 1.0f);
  static SkeletonAnimation* createWithData(std::shared_ptr<const SkeletonData> data, float scale = 1.0f);
  bool init(std::shared_ptr<const SkeletonData> data, float scale);

  // Replaces whatever plays on `track` with the named animation from its start. False (and
  // nothing changes) when the skeleton has no such animation or the track is negative.
  bool setAnimation(int track, const std::string& name, bool loop);
  // Ends the entry on a track (its end listener runs); the pose falls back to lower tracks.
  void clearTrack(int track);
  void clearTracks();
  // The name playing on a track, or "" when it is empty.
  std::string getCurrentAnimationName(int track) const;

  void setTimeScale(float scale) { timeScale_ = scale; }
  float getTimeScale() const { return timeScale_; }

  void setStartListener(TrackListener fn) { onStart_ = std::move(fn); }
  void setEndListener(TrackListener fn) { onEnd_ = std::move(fn); }
  void setCompleteListener(CompleteListener fn) { onComplete_ = std::move(fn); }
  void setEventListener(EventListener fn) { onEvent_ = std::move(fn); }

  // The current pose of a bone: its transform to the node's space (where the skeleton's origin
  // is drawn at the anchor point). False when there is no such bone.
  bool getBoneTransform(const std::string& bone, AffineTransform& out) const;
  // The frame a slot shows now ("" for none); false when there is no such slot.
  bool getSlotAttachment(const std::string& slot, std::string& out) const;

  const SkeletonData& getData() const { return *data_; }

  void update(float dt) override;
  void draw(Renderer& renderer, const VisitState& state) override;
  void dumpFields(nlohmann::ordered_json& out) const override;

 private:
  struct Track {
    const SkeletonAnimationData* animation = nullptr;  // null: empty track
    bool loop = false;
    float time = 0;
    int loops = 0;  // completes reported
  };
  struct SlotState {
    std::string attachment;
    RefPtr<SpriteFrame> frame;  // cached for `attachment`
    std::string frameName;      // the name `frame` was looked up for
    Color4B color;
  };
  struct BonePose {
    float x, y, rotation, scaleX, scaleY;
    Color4B color;
  };

  void applyPose();
  void applyTrack(const Track& track, std::vector<BonePose>& bones);
  SpriteFrame* frameFor(SlotState& slot);
  AffineTransform skeletonToNode() const;

  std::shared_ptr<const SkeletonData> data_;
  float scale_ = 1;
  float timeScale_ = 1;
  std::vector<Track> tracks_;
  std::vector<AffineTransform> boneWorld_;  // skeleton space
  std::vector<Color4B> boneColor_;
  std::vector<SlotState> slots_;
  TrackListener onStart_;
  TrackListener onEnd_;
  CompleteListener onComplete_;
  EventListener onEvent_;
};

}  // namespace engine
