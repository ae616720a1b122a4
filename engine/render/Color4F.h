/*
 * Holds a colour as four floats and converts it from and to the 8-bit Color4B, where a channel of
 * 255 stands for 1.
 */
#pragma once
// A colour with channels from 0 to 1 (draw nodes, particle colours).
#include <algorithm>
#include <cmath>

#include "engine/base/Types.h"

namespace engine {

struct Color4F {
  float r = 0, g = 0, b = 0, a = 0;
  constexpr Color4F() = default;
  constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
  explicit Color4F(Color4B c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}
  Color4B toColor4B() const {
    // Clamping comes before the cast because a value above 255 would wrap in uint8_t: 1.2 gives
    // 255, and 0.5 gives 127.5, rounded to 128.
    auto c = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {c(r), c(g), c(b), c(a)};
  }
  static const Color4F WHITE, BLACK, RED, GREEN, BLUE;
};

inline constexpr Color4F Color4F::WHITE{1, 1, 1, 1};
inline constexpr Color4F Color4F::BLACK{0, 0, 0, 1};
inline constexpr Color4F Color4F::RED{1, 0, 0, 1};
inline constexpr Color4F Color4F::GREEN{0, 1, 0, 1};
inline constexpr Color4F Color4F::BLUE{0, 0, 1, 1};

}  // namespace engine
