#pragma once
// The board's feedback tables: which sound a cascade plays, which banner and mascot reaction a
// move earns, and how long a sound keeps itself from repeating.
#include "board/core/BoardRules.h"

// The cascade sound (MusicEnum) of the n-th run pass of a move: 17 to 23 for 1 to 7, else 23.
int CascadeSound(int n);

// The congratulation banner of a move of n cascades (n >= 3): its frame and sound.
struct CongratsBanner {
  const char* frame;
  int music;
};
CongratsBanner CongratsFor(int n);

// The first mascot's reaction track to a move of n cascades: 0 none, 1 "happy01", 2 "happy02",
// 3 "happy03". A level: 1 for 2 or 3, 2 for 4, 3 for 5 or more; a match: 2 from 4 or 5, 3 from 6.
int MascotReaction(int n, const BoardRules& rules = LevelRules());

// Seconds a board sound stays blocked after it played: 0.1 for 1, 0.5 for 3, 5, 10, 11, 24, 26,
// 0 (never blocked) for any other.
float SoundBlockSeconds(int music);
