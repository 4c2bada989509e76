#pragma once
// Seeded noise. The same seed yields the same sequence on every run and every machine, which is
// what makes the generated clips byte-identical from one build to the next. Never seed from the
// clock or from global state: seed each clip from its own name (SeedFor), so the order in which
// clips are made cannot change any of them.

#include <cstdint>
#include <string_view>

namespace soundgen {

// A stable 64-bit seed from a text (FNV-1a), e.g. a clip's name plus a part label.
uint64_t SeedFor(std::string_view text);

class Noise {
 public:
  explicit Noise(uint64_t seed);

  uint32_t NextBits();
  // Uniform in [-1, 1).
  float White();
  // Uniform in [lo, hi).
  float Uniform(float lo, float hi);
  // True with the given probability (0..1).
  bool Chance(float probability);

 private:
  uint64_t state_;
};

}  // namespace soundgen
