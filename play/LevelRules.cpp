#include "play/LevelRules.h"

#include <algorithm>

int TaskTagOfScoreTag(int scoreTag) {
  switch (scoreTag) {
    case 4: return 13;
    case 5: return 11;
    case 6: return 12;
    case 7: return 16;
    case 8: return 14;
    case 9: return 15;
    default: return -1;
  }
}

int GoalTagSought(int value) { return value >= 0 && value <= 5 ? value + 1 : value; }

bool GoalTakesValue(int goalTag, int value) {
  if (goalTag == 9) return value == 7 || value == 8;
  return GoalTagSought(value) == goalTag;
}

double StarGaugeFill(int score, int oneStar) {
  if (oneStar <= 0) return 0;
  const double s = score, one = oneStar;
  double fill = 0;
  if (s <= one) {
    fill = s / one * 0.12;
  } else if (s <= 2 * one) {
    fill = 0.12 + (s - one) / one * 0.18;
  } else if (s <= 3 * one) {
    fill = 0.3 + (s - 2 * one) / one * 0.2;
  } else {
    fill = 0.5 + (s - 3 * one) / one * 0.18;
  }
  return std::clamp(fill, 0.0, 1.0);
}

int StarsOfScore(int score, int oneStar) {
  if (oneStar <= 0) return 0;
  // Compared in whole points, so a score of exactly twice the one-star score lights the second
  // star whatever the rounding of the fill.
  const long long s = score, one = oneStar;
  if (s >= 3 * one) return 3;
  if (s >= 2 * one) return 2;
  if (s >= one) return 1;
  return 0;
}
