/*
 * Plays skeletal animations on numbered tracks over shared SkeletonData and draws at most one
 * textured quad per slot. update() advances the track clocks and reports events, completions and
 * ends; applyPose() rebuilds the pose from the setup values, lets the tracks write over it in
 * rising order and stores the result in boneWorld_, boneColor_ and slots_. draw() and the query
 * methods work from that stored pose, so a change to tracks_ shows only once applyPose() has run.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
// A frame longer than this many passes of a looping animation reports only this many.
constexpr int kMaxPassesPerUpdate = 1000;

AffineTransform translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
AffineTransform scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
// Counter-clockwise degrees, y up.
AffineTransform rotate(float degrees) {
  const float r = degrees * kPi / 180.0f;
  const float c = std::cos(r), s = std::sin(r);
  return {c, s, -s, c, 0, 0};
}

// concat() applies its right-hand side to a point first, so a point is scaled, then rotated, then
// moved. With x 10, y 0, 90 degrees and scale 2, the point (1, 0) goes to (2, 0), (0, 2) and
// finally (10, 2).
AffineTransform localTransform(float x, float y, float degrees, float sx, float sy) {
  return translate(x, y).concat(rotate(degrees)).concat(scale(sx, sy));
}

uint8_t lerpByte(uint8_t a, uint8_t b, float f) {
  // The difference is taken in float, so falling values work: 200 to 100 at 0.25 gives 175. For f
  // from 0 to 1 the result stays between a and b and fits the byte.
  return static_cast<uint8_t>(std::lround(a + (static_cast<float>(b) - a) * f));
}

Color4B lerpColor(Color4B a, Color4B b, float f) {
  return {lerpByte(a.r, b.r, f), lerpByte(a.g, b.g, f), lerpByte(a.b, b.b, f), lerpByte(a.a, b.a, f)};
}

// Treats both bytes as fractions of 255; adding 127 rounds to the nearest value. 255 leaves the
// other byte unchanged, and 128 with 128 gives 64.
uint8_t mulByte(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }

Color4B mulColor(Color4B a, Color4B b) {
  return {mulByte(a.r, b.r), mulByte(a.g, b.g), mulByte(a.b, b.b), mulByte(a.a, b.a)};
}

// The keys around `t`: i is the last key at or before t (0 before the first); f the fraction
// of the way to key i+1, or 0 when t is outside the keys or the key is stepped.
template <class Key>
void locate(const std::vector<Key>& keys, float t, size_t& i, float& f) {
  // Needs at least one key, and keys in time order. With linear keys at 0, 1 and 3, a t of 1.5
  // gives i = 1 and f = 0.25.
  i = 0;
  f = 0;
  if (t <= keys.front().time) return;
  // Returning here guarantees that a key i+1 exists for the span below.
  if (t >= keys.back().time) {
    i = keys.size() - 1;
    return;
  }
  while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
  const float span = keys[i + 1].time - keys[i].time;
  if (keys[i].curve == KeyCurve::Stepped || span <= 0) return;
  f = (t - keys[i].time) / span;
}

Vec2 sample(const std::vector<PairKey>& keys, float t) {
  size_t i;
  float f;
  locate(keys, t, i, f);
  // f is 0 whenever i is the last key, so this return also keeps i + 1 inside the list. The other
  // overloads rely on the same rule.
  if (f == 0) return {keys[i].x, keys[i].y};
  return {keys[i].x + (keys[i + 1].x - keys[i].x) * f, keys[i].y + (keys[i + 1].y - keys[i].y) * f};
}

float sample(const std::vector<AngleKey>& keys, float t) {
  size_t i;
  float f;
  locate(keys, t, i, f);
  if (f == 0) return keys[i].angle;
  float diff = keys[i + 1].angle - keys[i].angle;
  // From 350 to 10 the difference is -340, which rounds to -1 turn and becomes +20; halfway the
  // angle is 360, not 180.
  diff -= 360.0f * std::round(diff / 360.0f);  // the short way round
  return keys[i].angle + diff * f;
}

Color4B sample(const std::vector<ColorKey>& keys, float t) {
  size_t i;
  float f;
  locate(keys, t, i, f);
  if (f == 0) return keys[i].color;
  return lerpColor(keys[i].color, keys[i + 1].color, f);
}

}  // namespace

SkeletonAnimation* SkeletonAnimation::createWithFile(const std::string& skeletonFile,
                                                     const std::string& atlasFile, float scale) {
  std::shared_ptr<const SkeletonData> data = loadSkeletonData(skeletonFile);
  if (!data) return nullptr;
  std::string atlasText, error;
  std::vector<std::string> sheets;
  if (!FileUtils::getInstance()->readFile(atlasFile, atlasText, FileUtils::kMaxReadBytes, &error)) {
    log("skeleton: cannot read atlas %s: %s", atlasFile.c_str(), error.c_str());
    return nullptr;
  }
  if (!parseSkeletonAtlas(atlasText, sheets, error)) {
    log("skeleton: atlas %s: %s", atlasFile.c_str(), error.c_str());
    return nullptr;
  }
  // The sheets go into the shared cache now because frameFor() later finds attachments there by
  // name alone.
  SpriteFrameCache* cache = SpriteFrameCache::getInstance();
  for (const auto& sheet : sheets) {
    if (!cache->isSpriteFramesWithFileLoaded(sheet) && !cache->addSpriteFramesWithFile(sheet)) {
      log("skeleton: atlas %s names a sheet that cannot be loaded: %s", atlasFile.c_str(), sheet.c_str());
      return nullptr;
    }
  }
  return createWithData(std::move(data), scale);
}

// Loads no sheets: the frames named by the attachments must already be in the sprite-frame cache,
// or get there by other means, before they can be drawn.
SkeletonAnimation* SkeletonAnimation::createWithData(std::shared_ptr<const SkeletonData> data, float scale) {
  if (!data) return nullptr;
  return createAutoreleased<SkeletonAnimation>(std::move(data), scale);
}

bool SkeletonAnimation::init(std::shared_ptr<const SkeletonData> data, float skeletonScale) {
  if (!Node::init() || !data || data->bones.empty()) return false;
  data_ = std::move(data);
  scale_ = skeletonScale;
  const Rect& b = data_->bounds;
  setContentSize(Size(b.size.width * scale_, b.size.height * scale_));
  if (b.size.width > 0 && b.size.height > 0) {
    // Puts the anchor on the skeleton's own origin: bounds starting at x -50 with a width of 200
    // give 0.25. Bounds without an area leave the anchor alone, which also avoids dividing by
    // zero.
    setAnchorPoint(Vec2(-b.origin.x / b.size.width, -b.origin.y / b.size.height));
  }
  // applyPose() writes these by index and does not grow them, so they get their size first.
  boneWorld_.resize(data_->bones.size());
  boneColor_.resize(data_->bones.size());
  slots_.resize(data_->slots.size());
  applyPose();
  scheduleUpdate();
  return true;
}

bool SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
  const SkeletonAnimationData* animation = data_->findAnimation(name);
  if (!animation || track < 0) {
    log("skeleton %s: no animation \"%s\"", data_->name.c_str(), name.c_str());
    return false;
  }
  // Tracks skipped over stay without an animation and are passed by everywhere, so using track 3
  // alone is fine.
  if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<size_t>(track) + 1);
  const bool replaced = tracks_[static_cast<size_t>(track)].animation != nullptr;
  tracks_[static_cast<size_t>(track)] = Track{animation, loop, 0, 0};
  // The new pose is in place before any callback, so a listener asking for a bone or attachment
  // gets the new animation's first moment. The switch is immediate, without blending.
  applyPose();
  RefPtr<SkeletonAnimation> keep(this);  // a listener may remove the node
  // The end of the replaced animation is reported before the start of the new one, both with the
  // same track number.
  if (replaced && onEnd_) onEnd_(track);
  if (onStart_) onStart_(track);
  return true;
}

void SkeletonAnimation::clearTrack(int track) {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
  Track& t = tracks_[static_cast<size_t>(track)];
  // An idle track is left alone, so no end is reported for it.
  if (!t.animation) return;
  t = Track{};
  applyPose();
  RefPtr<SkeletonAnimation> keep(this);
  if (onEnd_) onEnd_(track);
}

void SkeletonAnimation::clearTracks() {
  for (size_t i = 0; i < tracks_.size(); ++i) clearTrack(static_cast<int>(i));
}

std::string SkeletonAnimation::getCurrentAnimationName(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return "";
  const Track& t = tracks_[static_cast<size_t>(track)];
  return t.animation ? t.animation->name : "";
}

void SkeletonAnimation::update(float dt) {
  struct Notice {
    enum Kind { Event, Complete, End } kind;
    int track;
    int loops;
    const SkeletonEvent* event;
  };
  // Collected first and delivered after the loop: a listener may call setAnimation(), which can
  // resize tracks_ and would leave the reference `t` dangling.
  std::vector<Notice> notices;
  // A negative dt or time scale counts as 0, so the clocks do not run backwards.
  const float step = std::max(0.0f, dt * timeScale_);
  for (size_t i = 0; i < tracks_.size(); ++i) {
    Track& t = tracks_[i];
    if (!t.animation) continue;
    const int track = static_cast<int>(i);
    const SkeletonAnimationData& anim = *t.animation;
    const float duration = anim.duration;
    const float before = t.time;
    t.time += step;
    // A zero length cannot be divided by below. Such an animation completes in each update while
    // looping, and otherwise completes and ends in its first.
    if (duration <= 0) {
      notices.push_back({Notice::Complete, track, ++t.loops, nullptr});
      if (!t.loop) {
        notices.push_back({Notice::End, track, 0, nullptr});
        t = Track{};
      } else {
        t.time = 0;
      }
      continue;
    }
    if (!t.loop) {
      const bool done = t.time >= duration;
      for (const auto& e : anim.events) {
        // Going from 0.5 to 0.75, an event at 0.5 fires and one at 0.75 waits for the next update.
        // The final step includes events exactly at the duration, as no later update would report
        // them.
        if (e.time >= before && (e.time < t.time || (done && e.time <= duration))) {
          notices.push_back({Notice::Event, track, 0, &e});
        }
      }
      if (done) {
        notices.push_back({Notice::Complete, track, ++t.loops, nullptr});
        notices.push_back({Notice::End, track, 0, nullptr});
        // Frees the track after its notices are queued. What it was driving falls back to lower
        // tracks or the setup pose in the next applyPose().
        t = Track{};
      }
      continue;
    }
    // Looping: walk the passes this step touches, each one's events then its completion.
    const auto firstPass = static_cast<int64_t>(std::floor(before / duration));
    const auto lastPass = static_cast<int64_t>(std::floor(t.time / duration));
    // Passes over the limit are not added to the loop count either, though the clock below still
    // consumes their time.
    for (int64_t pass = firstPass; pass <= lastPass && pass - firstPass < kMaxPassesPerUpdate; ++pass) {
      const float start = static_cast<float>(pass) * duration;
      for (const auto& e : anim.events) {
        const float at = start + e.time;
        if (at >= before && at < t.time) notices.push_back({Notice::Event, track, 0, &e});
      }
      if (start + duration <= t.time) notices.push_back({Notice::Complete, track, ++t.loops, nullptr});
    }
    // Keep the clock small so float precision holds over long sessions.
    t.time = std::fmod(t.time, duration);
  }

  if (!notices.empty()) {
    RefPtr<SkeletonAnimation> keep(this);  // a listener may remove the node
    for (const Notice& n : notices) {
      switch (n.kind) {
        case Notice::Event:
          if (onEvent_) onEvent_(n.track, *n.event);
          break;
        case Notice::Complete:
          if (onComplete_) onComplete_(n.track, n.loops);
          break;
        case Notice::End:
          if (onEnd_) onEnd_(n.track);
          break;
      }
    }
  }
  applyPose();
}

// Values are computed from the setup pose and assigned, not added to what a lower track left. With
// setup x 10, an offset of 5 on track 0 and 2 on track 1, the bone ends at 12, not 17. Properties
// without keys keep the lower track's value.
void SkeletonAnimation::applyTrack(const Track& track, std::vector<BonePose>& bones) {
  const SkeletonAnimationData& anim = *track.animation;
  const float t = std::min(track.time, anim.duration);
  for (const auto& line : anim.bones) {
    const BoneData& setup = data_->bones[static_cast<size_t>(line.bone)];
    BonePose& pose = bones[static_cast<size_t>(line.bone)];
    if (!line.translate.empty()) {
      const Vec2 v = sample(line.translate, t);
      pose.x = setup.x + v.x;
      pose.y = setup.y + v.y;
    }
    if (!line.rotate.empty()) pose.rotation = setup.rotation + sample(line.rotate, t);
    if (!line.scale.empty()) {
      const Vec2 v = sample(line.scale, t);
      pose.scaleX = setup.scaleX * v.x;
      pose.scaleY = setup.scaleY * v.y;
    }
    if (!line.color.empty()) pose.color = sample(line.color, t);
  }
  for (const auto& line : anim.slots) {
    SlotState& slot = slots_[static_cast<size_t>(line.slot)];
    // Before its first key the slot keeps the attachment it already has. Colours differ: sample()
    // gives the first key's colour even before that key's time.
    if (!line.attachment.empty() && t >= line.attachment.front().time) {
      size_t i = 0;
      while (i + 1 < line.attachment.size() && line.attachment[i + 1].time <= t) ++i;
      slot.attachment = line.attachment[i].name;
    }
    if (!line.color.empty()) slot.color = sample(line.color, t);
  }
}

void SkeletonAnimation::applyPose() {
  std::vector<BonePose> pose;
  pose.reserve(data_->bones.size());
  for (const auto& b : data_->bones) pose.push_back({b.x, b.y, b.rotation, b.scaleX, b.scaleY, Color4B::WHITE});
  // Slots are reset each time, so an attachment or colour set by a track that has since ended does
  // not linger.
  for (size_t i = 0; i < slots_.size(); ++i) {
    slots_[i].attachment = data_->slots[i].attachment;
    slots_[i].color = data_->slots[i].color;
  }
  for (const Track& t : tracks_) {
    if (t.animation) applyTrack(t, pose);
  }
  for (size_t i = 0; i < pose.size(); ++i) {
    const BonePose& p = pose[i];
    const AffineTransform local = localTransform(p.x, p.y, p.rotation, p.scaleX, p.scaleY);
    const int parent = data_->bones[i].parent;
    // Reads the parent's matrix from this same pass, so parents must come before their children in
    // data_->bones; otherwise a child would follow its parent's previous pose.
    boneWorld_[i] = parent >= 0 ? boneWorld_[static_cast<size_t>(parent)].concat(local) : local;
    // Unlike the matrix, the colour is not inherited: tinting a parent bone leaves the slots on
    // its children unchanged.
    boneColor_[i] = p.color;
  }
}

AffineTransform SkeletonAnimation::skeletonToNode() const {
  // Maps skeleton units to the node's space: the skeleton's scale is applied first, then its
  // origin is moved onto the anchor point.
  const Vec2 origin = getAnchorPointInPoints();
  return translate(origin.x, origin.y).concat(scale(scale_, scale_));
}

// The result is in node space and as of the last applyPose(). `out` is left untouched when no bone
// has that name.
bool SkeletonAnimation::getBoneTransform(const std::string& bone, AffineTransform& out) const {
  for (size_t i = 0; i < data_->bones.size(); ++i) {
    if (data_->bones[i].name == bone) {
      out = skeletonToNode().concat(boneWorld_[i]);
      return true;
    }
  }
  return false;
}

bool SkeletonAnimation::getSlotAttachment(const std::string& slot, std::string& out) const {
  for (size_t i = 0; i < data_->slots.size(); ++i) {
    if (data_->slots[i].name == slot) {
      out = slots_[i].attachment;
      return true;
    }
  }
  return false;
}

SpriteFrame* SkeletonAnimation::frameFor(SlotState& slot) {
  if (slot.attachment.empty()) return nullptr;
  // Reuses the frame while the attachment name stays the same. A frame that was not found is
  // looked up again on each draw, so a sheet loaded later is picked up, but logged only once per
  // change of name.
  if (slot.frame && slot.frameName == slot.attachment) return slot.frame.get();
  const bool firstLook = slot.frameName != slot.attachment;
  slot.frameName = slot.attachment;
  slot.frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(slot.attachment);
  if (!slot.frame && firstLook) {
    log("skeleton %s: no sprite frame \"%s\"", data_->name.c_str(), slot.attachment.c_str());
  }
  return slot.frame.get();
}

void SkeletonAnimation::draw(Renderer& renderer, const VisitState& state) {
  const AffineTransform base = state.toScene.concat(skeletonToNode());
  const Color4B tint(state.color, state.opacity);
  // Slots are drawn in list order, so later ones cover earlier ones.
  for (size_t i = 0; i < slots_.size(); ++i) {
    SpriteFrame* frame = frameFor(slots_[i]);
    if (!frame || !frame->getTexture()) continue;
    const SlotData& setup = data_->slots[i];
    const size_t bone = static_cast<size_t>(setup.bone);
    // Slot, bone and node tints multiply, alpha included, so one factor with alpha 0 hides the
    // slot and the quad is skipped.
    const Color4B color = mulColor(mulColor(slots_[i].color, boneColor_[bone]), tint);
    if (color.a == 0) continue;
    // The frame is centred on the slot by its original size, while the quad covers only the
    // trimmed box. Centring by the trimmed size would shift frames with uneven borders.
    const Size& size = frame->getOriginalSize();
    const AffineTransform toScene =
        base.concat(boneWorld_[bone])
            .concat(localTransform(setup.x, setup.y, setup.rotation, setup.scaleX, setup.scaleY))
            .concat(translate(-size.width / 2, -size.height / 2));
    const Rect box = frame->getTrimmedBox();
    TexturedQuad quad;
    Vec2 texels[4];
    frame->getTexelCorners(texels);
    // Corners run from min/min through max/min and max/max to min/max. They are paired by index
    // with the texel corners, so both must keep the same order.
    quad.corners[0] = {box.getMinX(), box.getMinY()};
    quad.corners[1] = {box.getMaxX(), box.getMinY()};
    quad.corners[2] = {box.getMaxX(), box.getMaxY()};
    quad.corners[3] = {box.getMinX(), box.getMaxY()};
    for (int k = 0; k < 4; ++k) quad.texels[k] = texels[k];
    renderer.drawQuads(frame->getTexture()->getBitmap(), toScene, &quad, 1, color);
  }
}

void SkeletonAnimation::dumpFields(nlohmann::ordered_json& out) const {
  nlohmann::ordered_json tracks = nlohmann::ordered_json::array();
  for (size_t i = 0; i < tracks_.size(); ++i) {
    // Idle tracks are left out, so each entry carries its own index: with only track 2 playing,
    // the list has one entry with "track" 2.
    if (!tracks_[i].animation) continue;
    tracks.push_back({{"track", i}, {"animation", tracks_[i].animation->name}, {"loop", tracks_[i].loop}});
  }
  out["skeleton"] = data_->name;
  out["tracks"] = std::move(tracks);
}

}  // namespace engine
