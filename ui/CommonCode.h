#pragma once
// The process-wide coordinate helper.
//
// Layout positions throughout the game are ratios of the visible rectangle. "Ps" ratios are
// measured from its top-left corner (x right, y down), the way the layouts were drawn; "Cs"
// ratios from its bottom-left corner, like scene coordinates.
#include "engine/base/Types.h"

class CCommonCode {
 public:
  // The single instance, made on first use (the launch makes it). Making it reads the visible
  // rectangle and seeds both random sources, lrand48 and the engine's, with the time in
  // seconds, once per process (unless a test or the runner's --seed fixed the seed).
  static CCommonCode* Instance();
  virtual ~CCommonCode() = default;

  // (o.x + s.width * r.x, o.y + (1 - r.y) * s.height): r from the top-left corner.
  static engine::Vec2 PsRatioToScene(engine::Vec2 ratio, engine::Vec2 origin, engine::Size size);
  // (o.x + s.width * r.x, o.y + s.height * r.y): r from the bottom-left corner.
  static engine::Vec2 CsRatioToScene(engine::Vec2 ratio, engine::Vec2 origin, engine::Size size);
  // PsRatioToScene against the visible rectangle read when the instance was made.
  engine::Vec2 PsRatio(engine::Vec2 ratio) const;

  engine::Size GetVisibleSize() const { return visibleSize_; }
  engine::Vec2 GetVisibleOrigin() const { return visibleOrigin_; }

 private:
  CCommonCode();

  engine::Size visibleSize_;
  engine::Vec2 visibleOrigin_;
};
