#include "data/PlayerData.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/data/Plist.h"
#include "engine/render/Bitmap.h"
#include "engine/render/RenderTexture.h"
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
namespace {

// Where a node stands on the screen, apart from its look.
struct Placement {
  engine::Vec2 position;
  float scaleX, scaleY, rotation, rotationY, skewX, skewY;

  static Placement Of(const engine::Node* n) {
    return {n->getPosition(), n->getScaleX(), n->getScaleY(), n->getRotation(),
            n->getRotationY(), n->getSkewX(), n->getSkewY()};
  }
  void ApplyTo(engine::Node* n) const {
    n->setPosition(position);
    n->setScale(scaleX, scaleY);
    n->setRotation(rotation);
    n->setRotationY(rotationY);
    n->setSkewX(skewX);
    n->setSkewY(skewY);
  }
};

}  // namespace

// The sprite is drawn alone into a target of its content size with its box on the target, so
// the copy holds what the player sees of it (frame, flip, tint, opacity) but not where it
// stands (position, scale, turn, skew): at the origin with a centred anchor only a quarter of it
// would land on the target.
engine::Sprite* CPlayerData::getHighlightSprite(engine::Sprite* sprite) const {
  if (!sprite) return nullptr;
  const engine::Size size = sprite->getContentSize();
  const int w = static_cast<int>(std::floor(size.width)), h = static_cast<int>(std::floor(size.height));
  engine::RefPtr<engine::RenderTexture> target = engine::RenderTexture::create(w, h);
  if (!target) return engine::Sprite::create();  // nothing to copy

  const Placement placed = Placement::Of(sprite);
  Placement{sprite->isIgnoreAnchorPointForPosition() ? engine::Vec2(0, 0) : sprite->getAnchorPointInPoints(), 1, 1, 0, 0, 0, 0}
      .ApplyTo(sprite);
  target->beginWithClear(0, 0, 0, 0);
  target->renderNode(sprite);
  target->end();
  placed.ApplyTo(sprite);

  std::vector<uint8_t> rgba;
  target->readPixels(rgba);
  engine::Bitmap image = engine::makeBitmap(w, h);
  auto lift = [](uint8_t v) { return static_cast<uint8_t>(std::min(255, v + 50)); };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
      image.row(y)[x] = engine::premultiply({lift(p[0]), lift(p[1]), lift(p[2]), p[3]});
    }
  }
  engine::updateOpaque(image);
  engine::Texture2D* texture = engine::Texture2D::createWithBitmap(std::move(image));
  return texture ? engine::Sprite::createWithTexture(texture) : nullptr;
}
