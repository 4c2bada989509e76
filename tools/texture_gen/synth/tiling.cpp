/*
 * Reads colour ramps, warped noise and stored heights per pixel, and paints seeded stamps.
 * HeightMap evaluates its field once, at pixel centres, into a row-major array; At and Relief then
 * read it through Pixel, which wraps coordinates. ScatterStamps passes one Scatter to each make
 * call, so a stamp depends on how many draws the earlier ones took.
 */
#include "synth/tiling.h"

#include <algorithm>
#include <cmath>

#include "synth/canvas.h"

namespace texgen {

Color Sample(const ColorRamp& ramp, float t) {
  if (t <= ramp.front().first) return ramp.front().second;
  // Stops must be in ascending order and the ramp not empty. With stops at 0, 0.5 and 1, t = 0.6
  // stops at i = 2 and blends by 0.2.
  for (size_t i = 1; i < ramp.size(); ++i) {
    if (t <= ramp[i].first) {
      float span = ramp[i].first - ramp[i - 1].first;
      return Lerp(ramp[i - 1].second, ramp[i].second, span > 0 ? (t - ramp[i - 1].first) / span : 1.0f);
    }
  }
  return ramp.back().second;
}

float WarpedFbm(float u, float v, const FbmSpec& params, float warp) {
  FbmSpec wu = params, wv = params;
  // Separate seeds keep the u and v displacements from being the same field.
  wu.seed = params.seed * 31 + 7;
  wv.seed = params.seed * 31 + 13;
  wu.octaves = wv.octaves = 3;
  float du = (Fbm(u, v, wu) - 0.5f) * warp;
  float dv = (Fbm(u, v, wv) - 0.5f) * warp;
  return Fbm(u + du, v + dv, params);
}

HeightMap::HeightMap(int width, int height, const HeightField& field)
    : width_(width), height_(height), samples_(static_cast<size_t>(width) * height) {
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      samples_[static_cast<size_t>(y) * width + x] = field((x + 0.5f) / width, (y + 0.5f) / height);
  }
}

float HeightMap::Pixel(int x, int y) const {
  // C++ remainders keep the sign, hence the second modulo: at width 256, x = -1 gives -1, then
  // 255.
  x = ((x % width_) + width_) % width_;
  y = ((y % height_) + height_) % height_;
  return samples_[static_cast<size_t>(y) * width_ + x];
}

float HeightMap::At(float u, float v) const {
  return Pixel(static_cast<int>(std::floor(u * width_)), static_cast<int>(std::floor(v * height_)));
}

float HeightMap::Relief(float u, float v, int step, float strength) const {
  int x = static_cast<int>(std::floor(u * width_)), y = static_cast<int>(std::floor(v * height_));
  float dx = Pixel(x + step, y) - Pixel(x - step, y);
  float dy = Pixel(x, y + step) - Pixel(x, y - step);
  // Light from the upper left: a slope rising to the right or down faces away from it.
  float lit = -(dx + dy) * strength;
  // Keeps the factor within 0.4 to 1.6.
  return 1.0f + std::max(-0.6f, std::min(0.6f, lit));
}

float Scatter::Next() { return HashUnit(index_++, 0x51u, seed_); }
float Scatter::Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
Vec2 Scatter::Point(float width, float height) { return {Next() * width, Next() * height}; }

void ScatterStamps(Image& image, int count, uint32_t seed, const std::function<Stamp(int, Scatter&)>& make) {
  Scatter scatter(seed);
  for (int i = 0; i < count; ++i) {
    Stamp stamp = make(i, scatter);
    FillWrapped(image, stamp.first, Solid(stamp.second));
  }
}

}  // namespace texgen
