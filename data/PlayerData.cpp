#include "data/PlayerData.h"

#include <cstring>

#include "engine/data/Plist.h"

namespace {

// The scale of every board sprite.
constexpr float kBoardScale = 0.405405f;

using engine::ScaleTo;
using engine::Sequence;
using engine::SkewTo;
using engine::Spawn;

// The settle animation of a landed piece: a squash to `squash` times its height, then a
// wobble that dies out.
Sequence* buildDropBounce(float squash) {
  const float s = kBoardScale;
  const float low = 0.9f * s, mid = 0.95f * s;
  auto scaleSkew = [s](float d, float sy, float kx, float ky) {
    return Spawn::create(ScaleTo::create(d, s, sy), SkewTo::create(d, kx, ky));
  };
  return Sequence::create(std::vector<engine::FiniteTimeAction*>{
      ScaleTo::create(0.05f, s, squash * s),
      ScaleTo::create(0.1f, s, low),
      scaleSkew(0.05f, low, 10, 5),
      scaleSkew(0.1f, low, -10, -5),
      scaleSkew(0.1f, mid, 5, 5),
      scaleSkew(0.1f, mid, -5, -5),
      scaleSkew(0.1f, s, 2, 5),
      scaleSkew(0.05f, s, 0, 0),
  });
}

}  // namespace

CPlayerData* CPlayerData::Instance() {
  static CPlayerData instance;
  return &instance;
}

CPlayerData::CPlayerData() {
  engine::Value config;
  if (engine::readPlist("plist/debug_config.plist", config) && config.isDict()) debugConfig_ = std::move(config);

  CopyFixedText(debugAddress_.ip, "127.0.0.1");
  debugAddress_.port = 60104;

  debugCommon_.debugTip = 2;
  debugCommon_.androidSingleDebug = NetworkRun;
  debugCommon_.roomNumb = 12;
  debugCommon_.oneYuan = 1;
  debugCommon_.singleDebugStepNumb = 100;
  debugCommon_.singleDebugCountDownTime = 1800;
  debugCommon_.sdkTag = 2;
  CopyFixedText(debugCommon_.versionName, "1.5");

  dropColour5_ = buildDropBounce(0.3f);
  dropColour3_ = buildDropBounce(0.9f);
  dropOther_ = buildDropBounce(0.8f);
}

void CPlayerData::GetVersion(char* buffer, size_t size) const {
  if (!buffer || size == 0) return;
  size_t n = strnlen(version_, sizeof version_);
  if (n > size - 1) n = size - 1;
  std::memcpy(buffer, version_, n);
  buffer[n] = '\0';
}

engine::Sequence* CPlayerData::GetElimentDropActionSequence(int colour) const {
  const engine::RefPtr<engine::Sequence>& source = colour == 5 ? dropColour5_ : colour == 3 ? dropColour3_ : dropOther_;
  return source->clone();
}

engine::Sequence* CPlayerData::GetButtonAction_2(float scale, float delay) const {
  const float a = scale;
  return Sequence::create(std::vector<engine::FiniteTimeAction*>{
      engine::DelayTime::create(delay),
      Spawn::create(ScaleTo::create(0.15f, a - 0.05f, a + 0.05f), engine::MoveBy::create(0.15f, {0, 20})),
      Spawn::create(ScaleTo::create(0.2f, a + 0.05f, a - 0.05f), engine::MoveBy::create(0.2f, {0, -20})),
      ScaleTo::create(0.2f, a - 0.05f, a + 0.05f),
      ScaleTo::create(0.2f, a + 0.025f, a - 0.025f),
      ScaleTo::create(0.2f, a, a),
  });
}
