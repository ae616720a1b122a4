/*
 * Stateless lookups from a cascade count or sound id to feedback; nothing here plays a sound or
 * remembers one.
 */
#include "board/core/Feedback.h"

#include "ui/Muisc.h"

// The seven cascade ids must stay consecutive: n = 3 gives kMusicCascade1 + 2. Zero or a negative
// n also gets the last sound.
int CascadeSound(int n) { return n >= 1 && n <= 7 ? kMusicCascade1 - 1 + n : kMusicCascade7; }

CongratsBanner CongratsFor(int n) {
  switch (n) {
    case 3: return {"congr_good.png", kMusicGood};
    case 4: return {"congr_great.png", kMusicGreat};
    case 5: return {"congr_amazing.png", kMusicAmazing};
    // An n below 3 lands here too, not only 6 and up.
    default: return {"congr_unbelievable.png", kMusicUnbelievable};
  }
}

int MascotReaction(int n, const BoardRules& rules) {
  // Highest track first, so thresholds must not decrease: with {2, 4, 5}, n = 4 misses 5 and
  // returns 2.
  for (int track = 3; track >= 1; --track)
    if (n >= rules.mascotFrom[track - 1]) return track;
  return 0;
}

float SoundBlockSeconds(int music) {
  switch (music) {
    case kMusicCollectJelly: return 0.1f;
    case kMusicDrop:
    case kMusicBomb:
    case kMusicUnlock:
    case kMusicUncane:
    case kMusicCaneGrow:
    case kMusicIceBroken: return 0.5f;
    default: return 0;
  }
}
