/*
 * Hides 32-bit values behind a mask derived from four keys. Encode xors, rotates and adds; Decode
 * undoes those steps in reverse order, so it needs the same keys to get the value back.
 */
#include "data/Records.h"

#include <bit>

namespace {

uint64_t mix64(uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

struct Mask {
  uint32_t xorWith, add;
  int rotate;  // 1 to 31
};

Mask maskOf(const int32_t (&key)[4]) {
  uint64_t h = 0x6D33434F44450000ull;  // a constant, so all-zero keys still scramble
  // Each round feeds the next, so the order of the keys matters too.
  for (int32_t k : key) h = mix64(h ^ static_cast<uint32_t>(k));
  return {static_cast<uint32_t>(h), static_cast<uint32_t>(h >> 32), 1 + static_cast<int>((h >> 27) % 31)};
}

}  // namespace

int32_t _SecretCode::Encode(int32_t plain) const {
  Mask m = maskOf(key);
  uint32_t x = std::rotl(static_cast<uint32_t>(plain) ^ m.xorWith, m.rotate) + m.add;
  return static_cast<int32_t>(x);
}

int32_t _SecretCode::Decode(int32_t stored) const {
  Mask m = maskOf(key);
  uint32_t x = std::rotr(static_cast<uint32_t>(stored) - m.add, m.rotate) ^ m.xorWith;
  return static_cast<int32_t>(x);
}
