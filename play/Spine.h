#pragma once
// CSpine: the two mascots beside the board.
//
// The first mascot idles on track 0 and cheers on tracks 1 to 3 after cascades. The second
// stays hidden until a level is won (track 0, "win01") or a match ends in the top three (tracks
// 1 to 3); when that animation ends it hides again and hands over to the result: a won level's
// success panel (CSingleData::IndirectAddFinishTask) or the match-end panel
// (CMatchData::IndirectAddFinishGame). That end is the only way from a won level to its panel.
//
// The play layer that adds a mascot owns it; CSpine only observes the two it made last and
// forgets them when their layer goes (ForgetMascotsOf). Game thread only.
#include "engine/anim/SkeletonAnimation.h"
#include "engine/base/Types.h"

// The first mascot's animations; the value is the track and the index of the name.
enum PmrAnimateTagEnum {
  PmrIdle = 0,     // "idle"
  PmrHappy01 = 1,  // "happy01"
  PmrHappy02 = 2,  // "happy02"
  PmrHappy03 = 3,  // "happy03"
  PmrWin01 = 4,    // "win01"
  PmrWin02 = 5,    // "win02"
};

// The second mascot's animations; the value is the track.
enum VqrAnimateTagEnum {
  VqrWinLevel = 0,  // "win01": a single level won
  VqrWinRank1 = 1,  // "win02": a match ended in rank 1
  VqrWinRank2 = 2,  // "win03"
  VqrWinRank3 = 3,  // "win04"
};

class CSpine {
 public:
  // The object, with the visible size and origin read again (they place the next mascot).
  static CSpine* Instance();

  // A new first mascot at the ratio (0.169, 0.384), time scale 0.5; null when its files cannot
  // be read.
  engine::SkeletonAnimation* CreatePomiroSpine();
  // A new second mascot at the ratio (0.09, 0.75), time scale 0.5, whose end listener hides it
  // and reports the win of its track; null when its files cannot be read.
  engine::SkeletonAnimation* CreateVqrSpine();
  // Plays the animation on the first mascot's track of that number; nothing without a mascot.
  void SetPomiroAnimation(PmrAnimateTagEnum tag, bool loop);
  // Plays the animation on the second mascot's track of that number and shows the mascot.
  void SetVqrAnimation(VqrAnimateTagEnum tag, bool loop);

  engine::SkeletonAnimation* GetPomiro() const { return pomiro_; }
  engine::SkeletonAnimation* GetVqr() const { return vqr_; }
  // Forgets the mascots that are children of `layer` (called as the layer goes).
  void ForgetMascotsOf(const engine::Node* layer);

  // Adds both mascots to a play layer at z 50: the first at scale 0.3495 idling in a loop, the
  // second at scale 0.75, hidden.
  void AddMascotsTo(engine::Node* layer);

 private:
  CSpine() = default;
  void Init();

  engine::Size visibleSize_;
  engine::Vec2 visibleOrigin_;
  engine::SkeletonAnimation* pomiro_ = nullptr;  // observed; owned by its play layer
  engine::SkeletonAnimation* vqr_ = nullptr;     // observed; owned by its play layer
};
