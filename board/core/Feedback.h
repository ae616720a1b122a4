#pragma once
// The board's feedback tables: which sound a cascade plays, which banner and mascot reaction a
// move earns, and how long a sound keeps itself from repeating.

// The cascade sound (MusicEnum) of the n-th run pass of a move: 17 to 23 for 1 to 7, else 23.
int CascadeSound(int n);

// The congratulation banner of a move of n cascades (n >= 3): its frame and sound.
struct CongratsBanner {
  const char* frame;
  int music;
};
CongratsBanner CongratsFor(int n);

// The first mascot's reaction track to a move of n cascades: 0 none, 1 "happy01" (2 or 3),
// 2 "happy02" (4), 3 "happy03" (5 or more).
int MascotReaction(int n);

// Seconds a board sound stays blocked after it played: 0.1 for 1, 0.5 for 3, 5, 10, 11, 24, 26,
// 0 (never blocked) for any other.
float SoundBlockSeconds(int music);
