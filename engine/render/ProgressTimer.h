#pragma once
// Shows part of a sprite by a percentage: a bar that grows from a midpoint, or a sweep round
// the midpoint clockwise from twelve o'clock (radial). ProgressTo and ProgressFromTo drive it.
#include "engine/actions/IntervalActions.h"
#include "engine/core/Node.h"
#include "engine/render/Sprite.h"

namespace engine {

class ProgressTimer : public Node, public PercentageTarget {
 public:
  enum class Type { RADIAL, BAR };

  // Null without a sprite.
  static ProgressTimer* create(Sprite* sprite);
  bool init(Sprite* sprite);

  void setSprite(Sprite* sprite);
  Sprite* getSprite() const { return sprite_.get(); }
  void setType(Type type) { type_ = type; }
  Type getType() const { return type_; }
  // 0 to 100, clamped.
  void setPercentage(float percentage) override;
  float getPercentage() const override { return percentage_; }
  // Where the bar grows from, or the centre of the sweep, as a fraction of the content size.
  void setMidpoint(const Vec2& m);
  const Vec2& getMidpoint() const { return midpoint_; }
  // How much each axis of a bar follows the percentage: (1, 0) grows in x only, (0, 1) in y.
  void setBarChangeRate(const Vec2& r) { barChangeRate_ = r; }
  const Vec2& getBarChangeRate() const { return barChangeRate_; }
  // A radial timer sweeps counter-clockwise when set.
  void setReverseDirection(bool reverse) { reverse_ = reverse; }
  bool isReverseDirection() const { return reverse_; }

  void draw(Renderer& renderer, const VisitState& state) override;
  void dumpFields(nlohmann::ordered_json& out) const override;

 private:
  void drawBar(Renderer& renderer, const VisitState& state, const TexturedQuad& q, Color4B color);
  void drawRadial(Renderer& renderer, const VisitState& state, const TexturedQuad& q, Color4B color);

  RefPtr<Sprite> sprite_;
  Type type_ = Type::RADIAL;
  float percentage_ = 0;
  Vec2 midpoint_{0.5f, 0.5f};
  Vec2 barChangeRate_{1, 1};
  bool reverse_ = false;
};

}  // namespace engine
