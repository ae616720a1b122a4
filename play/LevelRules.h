#pragma once
// The single level's small rules that need no node: which goal a removed piece or a cleared
// obstacle counts for, and how far the star gauge fills for a score. The board layer, the
// heads-up display and the automatic player all ask these.
#include <array>

// The goal (task) tag of an obstacle's ScoreTag: 4 lock 13, 5 vine 11, 6 mother vine 12, 7 son
// vine 16, 8 ice 14, 9 snow 15; -1 for any other tag.
int TaskTagOfScoreTag(int scoreTag);

// The goal tag a counted value looks for: a piece colour 0 to 5 counts for its colour's goal
// (colour + 1); any other value is an obstacle's goal tag already.
int GoalTagSought(int value);

// Whether a goal of `goalTag` counts `value` down. Goal tag 9 takes the values 7 and 8 (and
// nothing else); every other goal takes the value whose sought tag is its own.
bool GoalTakesValue(int goalTag, int value);

// How far the star gauge is filled (0 to 1) at `score` against the level's one-star score:
// 12 % at one star, 30 % at two, 50 % at three, then 18 % more per one-star score, at most
// full. A level whose one-star score is 0 or less fills nothing.
double StarGaugeFill(int score, int oneStar);

// The stars `score` earns: 1, 2 and 3 from once, twice and three times the one-star score (the
// points where the gauge reaches 12, 30 and 50 %); 0 when the one-star score is 0 or less.
int StarsOfScore(int score, int oneStar);
