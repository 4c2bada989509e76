#pragma once
// An RGBA float image, the working surface of every generator. Row 0 is the top row.

#include <cstdint>
#include <functional>
#include <vector>

#include "synth/color.h"

namespace texgen {

class Image {
 public:
  Image(int width, int height, Color fill = {0, 0, 0, 0});

  int Width() const { return width_; }
  int Height() const { return height_; }
  Color& At(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  const Color& At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  // Reads with coordinates wrapped around the edges, for tileable images.
  const Color& Wrapped(int x, int y) const;
  // Composites `c` over the pixel; coordinates outside the image are ignored.
  void Blend(int x, int y, Color c);

  // Evaluates `shader(u, v)` at every pixel centre, u and v in [0, 1) across the image.
  void Shade(const std::function<Color(float u, float v)>& shader);

  // True when some pixel is not fully opaque.
  bool HasTransparency() const;
  // 8-bit RGBA, rows top to bottom, with rounding.
  std::vector<uint8_t> ToRgba8() const;

 private:
  int width_;
  int height_;
  std::vector<Color> pixels_;
};

}  // namespace texgen
