#pragma once
// The game's one global random generator (xorshift128), seedable so tests are repeatable.
// Reseeding it affects every user, as the game's cloud spawner expects.

#include <cstdint>

#include "engine/math/vector.h"

namespace engine::random {

void Seed(uint32_t seed);
// Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
int RangeInt(int minInclusive, int maxExclusive);
// Real in [minInclusive, maxInclusive].
float RangeFloat(float minInclusive, float maxInclusive);
// Real in [0, 1].
float Value();
// Point inside the unit sphere.
Vector3 InsideUnitSphere();

// A generator of its own, for code that must not disturb the global sequence.
class Generator {
 public:
  explicit Generator(uint32_t seed = 0x2545F491u) { Seed(seed); }
  void Seed(uint32_t seed);
  uint32_t Next();
  int RangeInt(int minInclusive, int maxExclusive);
  float RangeFloat(float minInclusive, float maxInclusive);

 private:
  uint32_t s_[4];
};

Generator& Global();

}  // namespace engine::random
