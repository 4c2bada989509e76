#pragma once
// Deterministic noise on the unit square, periodic with period 1 in both u and v, so every
// field sampled over [0, 1) tiles seamlessly. `cells` is the lattice count across the unit
// (an integer, which is what makes the field periodic); `seed` picks an independent field.
// All functions are pure: the same arguments give the same value on every run.

#include <cstdint>

namespace texgen {

uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed);
// Hash mapped to [0, 1).
float HashUnit(uint32_t x, uint32_t y, uint32_t seed);
// Seed derived from a text, so each texture's name picks its own fields.
uint32_t SeedOf(const char* text);

// Smooth value noise in [0, 1].
float ValueNoise(float u, float v, int cells, uint32_t seed);
// Gradient (Perlin) noise, roughly in [-1, 1].
float GradientNoise(float u, float v, int cells, uint32_t seed);

struct FbmSpec {
  int cells = 4;      // lattice count of the first octave
  int octaves = 5;    // each doubles the lattice count
  float gain = 0.5f;  // amplitude factor per octave
  uint32_t seed = 1;
};
// Fractal sum of gradient noise, mapped to about [0, 1] (clamped).
float Fbm(float u, float v, const FbmSpec& params);
// Ridged fractal sum (sharp creases, for rock and cracks), in [0, 1].
float RidgedFbm(float u, float v, const FbmSpec& params);

struct VoronoiSample {
  float f1 = 0;         // distance to the nearest feature point, in cells
  float f2 = 0;         // distance to the second nearest, in cells
  uint32_t cellId = 0;  // stable id of the nearest point's cell (hash)
  float pointU = 0;     // the nearest point, in the same [0, 1) space (may lie just outside)
  float pointV = 0;
};
// Worley/Voronoi cells with `jitter` (0 = square grid, 1 = fully random points).
VoronoiSample Voronoi(float u, float v, int cells, uint32_t seed, float jitter = 1.0f);

}  // namespace texgen
