/*
 * Builds repeatable noise by hashing lattice coordinates instead of storing random numbers. A
 * point is scaled to lattice cells, the cell corners are wrapped by the cell count and hashed, and
 * the results are blended or, for Voronoi, turned into feature points. Fbm and RidgedFbm add up
 * octaves of GradientNoise. Changing a constant in the hash changes every field built on it.
 */
#include "synth/noise.h"

#include <algorithm>
#include <cmath>

namespace texgen {
namespace {

int Wrap(int i, int period) { return ((i % period) + period) % period; }

// Its slope is zero at 0 and 1, so neighbouring cells join without a visible crease.
float Quintic(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// 16 evenly spaced unit gradients: a table lookup instead of a sine and cosine per corner.
struct GradientTable {
  float x[16], y[16];
  GradientTable() {
    for (int i = 0; i < 16; ++i) {
      x[i] = std::cos(i * 6.2831853f / 16);
      y[i] = std::sin(i * 6.2831853f / 16);
    }
  }
};

float Gradient(int ix, int iy, int cells, uint32_t seed, float dx, float dy) {
  static const GradientTable table;
  // The top four bits give an index of 0..15, matching the table's 16 entries. Wrapping before
  // hashing makes the last column share its corners with the first.
  uint32_t i = Hash(Wrap(ix, cells), Wrap(iy, cells), seed) >> 28;
  return table.x[i] * dx + table.y[i] * dy;
}

}  // namespace

uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B9u ^ (x * 0x85EBCA6Bu) ^ (y * 0xC2B2AE35u + 0x27d4eb2fu);
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return h;
}

float HashUnit(uint32_t x, uint32_t y, uint32_t seed) {
  // Only 24 bits are kept because a float holds those exactly; the result therefore can't round up
  // to 1.
  return (Hash(x, y, seed) >> 8) * (1.0f / 16777216.0f);
}

uint32_t SeedOf(const char* text) {
  // This is the FNV-1a hash. Changing a texture's seed text changes its noise pattern.
  uint32_t h = 2166136261u;
  for (; *text; ++text) h = (h ^ static_cast<uint8_t>(*text)) * 16777619u;
  return h;
}

float ValueNoise(float u, float v, int cells, uint32_t seed) {
  float x = u * cells, y = v * cells;
  int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  float tx = Quintic(x - ix), ty = Quintic(y - iy);
  auto corner = [&](int cx, int cy) { return HashUnit(Wrap(cx, cells), Wrap(cy, cells), seed); };
  float top = corner(ix, iy) + (corner(ix + 1, iy) - corner(ix, iy)) * tx;
  float bottom = corner(ix, iy + 1) + (corner(ix + 1, iy + 1) - corner(ix, iy + 1)) * tx;
  return top + (bottom - top) * ty;
}

float GradientNoise(float u, float v, int cells, uint32_t seed) {
  float x = u * cells, y = v * cells;
  int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  float fx = x - ix, fy = y - iy;
  float n00 = Gradient(ix, iy, cells, seed, fx, fy);
  float n10 = Gradient(ix + 1, iy, cells, seed, fx - 1, fy);
  float n01 = Gradient(ix, iy + 1, cells, seed, fx, fy - 1);
  float n11 = Gradient(ix + 1, iy + 1, cells, seed, fx - 1, fy - 1);
  float tx = Quintic(fx), ty = Quintic(fy);
  float top = n00 + (n10 - n00) * tx;
  float bottom = n01 + (n11 - n01) * tx;
  // Unit gradients give 2D noise a peak of about 0.707, so multiplying by the square root of 2
  // brings it to about 1.
  return (top + (bottom - top) * ty) * 1.41421356f;
}

float Fbm(float u, float v, const FbmSpec& params) {
  float sum = 0, amplitude = 1, norm = 0;
  int cells = params.cells;
  for (int i = 0; i < params.octaves; ++i) {
    // Each octave gets its own seed so that the layers don't line up. Doubling keeps `cells` an
    // integer, so the sum still tiles.
    sum += GradientNoise(u, v, cells, params.seed + i * 1013u) * amplitude;
    norm += amplitude;
    amplitude *= params.gain;
    cells *= 2;
  }
  // `norm` is the sum of the amplitudes, 1.9375 for five octaves at gain 0.5, which keeps the
  // range independent of the octave count. At least one octave is needed to avoid 0 / 0.
  return std::clamp(0.5f + 0.75f * sum / norm, 0.0f, 1.0f);
}

float RidgedFbm(float u, float v, const FbmSpec& params) {
  float sum = 0, amplitude = 1, norm = 0;
  int cells = params.cells;
  for (int i = 0; i < params.octaves; ++i) {
    // Noise crossing zero becomes a crest of 1, and squaring narrows it: noise of 0.5 in either
    // direction leaves only 0.25.
    float ridge = 1 - std::fabs(GradientNoise(u, v, cells, params.seed + i * 7919u));
    sum += ridge * ridge * amplitude;
    norm += amplitude;
    amplitude *= params.gain;
    cells *= 2;
  }
  return std::clamp(sum / norm, 0.0f, 1.0f);
}

VoronoiSample Voronoi(float u, float v, int cells, uint32_t seed, float jitter) {
  float x = u * cells, y = v * cells;
  int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  VoronoiSample best{1e9f, 1e9f, 0, 0, 0};
  for (int oy = -1; oy <= 1; ++oy) {
    for (int ox = -1; ox <= 1; ++ox) {
      int cx = ix + ox, cy = iy + oy;
      // The wrapped cell feeds the hash while the unwrapped one sets the position. Points across
      // the seam thus repeat but are measured at their true distance.
      uint32_t wx = Wrap(cx, cells), wy = Wrap(cy, cells);
      float px = cx + 0.5f + (HashUnit(wx, wy, seed) - 0.5f) * jitter;
      float py = cy + 0.5f + (HashUnit(wx, wy, seed ^ 0x5bd1e995u) - 0.5f) * jitter;
      float d = std::hypot(px - x, py - y);
      if (d < best.f1) {
        // The old nearest distance has to move to f2 before f1 is overwritten.
        best.f2 = best.f1;
        best.f1 = d;
        best.cellId = Hash(wx, wy, seed + 17);
        best.pointU = px / cells;
        best.pointV = py / cells;
      } else if (d < best.f2) {
        best.f2 = d;
      }
    }
  }
  return best;
}

}  // namespace texgen
