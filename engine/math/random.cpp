/*
 * Draws integers, reals and points from a four-word xorshift state. Every draw goes through
 * Generator::Next, and the free functions share one static generator, so adding, removing or
 * reordering a draw changes the results that follow it for the same seed.
 */
#include "engine/math/random.h"

#include <cmath>

namespace engine::random {

void Generator::Seed(uint32_t seed) {
  // Spread the seed over the state with the constants of the usual Mersenne initialiser;
  // xorshift must not start from an all-zero state.
  s_[0] = seed;
  for (int i = 1; i < 4; ++i) s_[i] = 1812433253u * (s_[i - 1] ^ (s_[i - 1] >> 30)) + static_cast<uint32_t>(i);
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t Generator::Next() {
  uint32_t t = s_[0] ^ (s_[0] << 11);
  s_[0] = s_[1];
  s_[1] = s_[2];
  s_[2] = s_[3];
  s_[3] = s_[3] ^ (s_[3] >> 19) ^ t ^ (t >> 8);
  return s_[3];
}

int Generator::RangeInt(int minInclusive, int maxExclusive) {
  // Returns before Next, so an empty range does not advance the sequence.
  if (maxExclusive <= minInclusive) return minInclusive;
  // Needs 64 bits: from the lowest to the highest int the span is 4294967295, which overflows int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(Next() % span));
}

float Generator::RangeFloat(float minInclusive, float maxInclusive) {
  // 23 bits fit a float exactly, so t can reach both 0 and 1.
  float t = static_cast<float>(Next() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
  return minInclusive + (maxInclusive - minInclusive) * t;
}

Generator& Global() {
  static Generator generator;
  return generator;
}

void Seed(uint32_t seed) { Global().Seed(seed); }
int RangeInt(int minInclusive, int maxExclusive) { return Global().RangeInt(minInclusive, maxExclusive); }
float RangeFloat(float minInclusive, float maxInclusive) {
  return Global().RangeFloat(minInclusive, maxInclusive);
}
float Value() { return Global().RangeFloat(0.0f, 1.0f); }

Vector3 InsideUnitSphere() {
  for (;;) {
    Vector3 p{RangeFloat(-1, 1), RangeFloat(-1, 1), RangeFloat(-1, 1)};
    // Rejecting points in the cube's corners keeps the density even. Each try uses three draws, so
    // the number consumed varies.
    if (p.SqrMagnitude() <= 1.0f) return p;
  }
}

}  // namespace engine::random
