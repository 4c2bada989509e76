#pragma once
// Building blocks of tileable textures: colour ramps, domain-warped noise, relief shading
// and scattering of small stamped details (blades, pebbles, leaves) that wrap at the edges.
// Everything here is periodic on the unit square, like the noise it is built on.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "synth/color.h"
#include "synth/image.h"
#include "synth/noise.h"
#include "synth/shapes.h"

namespace texgen {

using ColorRamp = std::vector<std::pair<float, Color>>;
// Piecewise-linear lookup of `t` (clamped to the first and last stop).
Color Sample(const ColorRamp& ramp, float t);

// fBm sampled at a point displaced by two other fBm fields: swirly, organic patterns.
float WarpedFbm(float u, float v, const FbmSpec& params, float warp);

// A height field on the unit square (periodic).
using HeightField = std::function<float(float u, float v)>;

// A height field sampled once per pixel, so shading can look at neighbours cheaply.
class HeightMap {
 public:
  HeightMap(int width, int height, const HeightField& field);
  // The height at the pixel under (u, v), u and v in [0, 1).
  float At(float u, float v) const;
  // A light factor: about 1 on flat ground, brighter on slopes facing the light from the
  // upper left, darker away from it. `step` is the finite-difference reach in pixels.
  float Relief(float u, float v, int step, float strength) const;

 private:
  float Pixel(int x, int y) const;
  int width_, height_;
  std::vector<float> samples_;
};

// A deterministic pseudo-random stream for placing details.
class Scatter {
 public:
  explicit Scatter(uint32_t seed) : seed_(seed) {}
  float Next();                     // [0, 1)
  float Range(float lo, float hi);  // [lo, hi)
  Vec2 Point(float width, float height);

 private:
  uint32_t seed_;
  uint32_t index_ = 0;
};

// Stamps `count` copies made by `make(i, scatter)` with FillWrapped: each returns the shape
// and its paint. Tiling is preserved because stamps wrap around the edges.
using Stamp = std::pair<Shape, Color>;
void ScatterStamps(Image& image, int count, uint32_t seed, const std::function<Stamp(int, Scatter&)>& make);

}  // namespace texgen
