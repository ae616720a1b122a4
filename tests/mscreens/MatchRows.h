#pragma once
// Rows of the game server's information replies, for tests.
#include "data/Records.h"

namespace mscreens_testing {

inline _HisRecord History(int id, const char* time, int zone, bool finished, int number) {
  _HisRecord r;
  r.matchId = id;
  CopyFixedText(r.matchTime, time);
  r.zone = zone;
  r.finished = finished ? 1 : 0;
  r.number = number;
  return r;
}

inline _DetailRank Detail(int rank, const char* nick, int score) {
  _DetailRank r;
  r.rank = rank;
  CopyFixedText(r.nickname, nick);
  r.score = score;
  return r;
}

}  // namespace mscreens_testing
