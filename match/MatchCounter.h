#pragma once
// A counter of the match board (steps, move score, total score, shown score) held in the form
// the match store's keys protect (CMatchData::GetSecretCode), or plain where the rules say so.
// Every read turns the held form back into the plain value and every write converts it again,
// so a memory scanner looking for the score the player sees finds nothing.
#include <cstdint>

#include "data/MatchData.h"

class CMatchCounter {
 public:
  // Protected or plain; starts at 0 in the keys of the moment.
  explicit CMatchCounter(bool protect = true) : protect_(protect) { set(0); }

  int get() const { return protect_ ? CMatchData::Instance()->GetSecretCode().Decode(stored_) : stored_; }
  void set(int plain) { stored_ = protect_ ? CMatchData::Instance()->GetSecretCode().Encode(plain) : plain; }
  void add(int plain) { set(get() + plain); }
  // The value as it is held.
  int32_t stored() const { return stored_; }
  bool isProtected() const { return protect_; }

 private:
  bool protect_;
  int32_t stored_ = 0;
};
