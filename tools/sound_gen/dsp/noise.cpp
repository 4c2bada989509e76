/*
 * Turns text into seeds and seeds into repeatable random numbers, all drawn from one 64-bit state.
 */
#include "tools/sound_gen/dsp/noise.h"

namespace soundgen {

uint64_t SeedFor(std::string_view text) {
  uint64_t hash = 1469598103934665603ull;
  // Unsigned bytes keep UTF-8 names from being sign-extended, which would change the hash between
  // platforms.
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

Noise::Noise(uint64_t seed) : state_(seed ^ 0x9E3779B97F4A7C15ull) {}

// splitmix64: tiny, fast, and good enough that its output sounds like white noise.
uint32_t Noise::NextBits() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return uint32_t((z ^ (z >> 31)) >> 32);
}

// A float holds 24 bits exactly, so the top value stays below 1 instead of rounding up to it.
float Noise::White() { return float(NextBits() >> 8) * (2.f / 16777216.f) - 1.f; }

float Noise::Uniform(float lo, float hi) { return lo + (hi - lo) * float(NextBits() >> 8) / 16777216.f; }

bool Noise::Chance(float probability) { return Uniform(0.f, 1.f) < probability; }

}  // namespace soundgen
