#include "data/PlayerData.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/data/Plist.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture2D.h"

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

// The picture is taken from the sprite's frame rather than drawn through the node, so the copy
// is the whole picture whatever the sprite's anchor, position or scale on screen.
engine::Sprite* CPlayerData::getHighlightSprite(engine::Sprite* sprite) const {
  if (!sprite) return nullptr;
  engine::SpriteFrame* frame = sprite->getSpriteFrame();
  if (!frame || !frame->getTexture()) return nullptr;
  const engine::Size size = sprite->getContentSize();
  const int w = static_cast<int>(std::floor(size.width)), h = static_cast<int>(std::floor(size.height));
  engine::Bitmap out = engine::makeBitmap(w, h);
  if (out.empty()) return nullptr;

  // Texels of the trimmed picture, and where it sits in the untrimmed box (y up).
  const engine::Bitmap& src = frame->getTexture()->getBitmap();
  const engine::Rect texels = frame->getRect();
  const engine::Rect box = frame->getTrimmedBox();
  const int boxLeft = static_cast<int>(std::lround(box.origin.x));
  const int boxTop = h - static_cast<int>(std::lround(box.origin.y + box.size.height));
  const int tw = static_cast<int>(texels.size.width), th = static_cast<int>(texels.size.height);
  for (int y = 0; y < th; ++y) {
    for (int x = 0; x < tw; ++x) {
      // A rotated frame stores its picture turned clockwise: picture (x, y) is texel (h-1-y, x).
      const int sx = static_cast<int>(texels.origin.x) + (frame->isRotated() ? th - 1 - y : x);
      const int sy = static_cast<int>(texels.origin.y) + (frame->isRotated() ? x : y);
      const int dx = boxLeft + x, dy = boxTop + y;
      if (dx < 0 || dy < 0 || dx >= w || dy >= h) continue;
      engine::Color4B c = src.getPixel(sx, sy);
      if (c.a == 0) continue;
      auto lift = [](uint8_t v) { return static_cast<uint8_t>(std::min(255, v + 50)); };
      out.row(dy)[dx] = engine::premultiply({lift(c.r), lift(c.g), lift(c.b), c.a});
    }
  }
  engine::updateOpaque(out);
  engine::Texture2D* texture = engine::Texture2D::createWithBitmap(std::move(out));
  return texture ? engine::Sprite::createWithTexture(texture) : nullptr;
}
