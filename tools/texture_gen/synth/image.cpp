/*
 * Stores the pixels row by row and provides wrapped reads, compositing, per-pixel shading and
 * 8-bit export. Blend checks its coordinates, while At indexes directly and relies on the caller.
 */
#include "synth/image.h"

#include <cmath>

namespace texgen {

Image::Image(int width, int height, Color fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

const Color& Image::Wrapped(int x, int y) const {
  // % keeps the sign of a negative operand, hence the added width: -1 in a width of 8 becomes 7.
  int wx = ((x % width_) + width_) % width_;
  int wy = ((y % height_) + height_) % height_;
  return At(wx, wy);
}

void Image::Blend(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || c.a <= 0) return;
  At(x, y) = Over(At(x, y), c);
}

void Image::Shade(const std::function<Color(float u, float v)>& shader) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      At(x, y) = shader((x + 0.5f) / width_, (y + 0.5f) / height_);
    }
  }
}

bool Image::HasTransparency() const {
  for (const Color& c : pixels_) {
    // The threshold is where ToRgba8 starts rounding alpha to 255, so an image counts as opaque
    // exactly when its exported bytes are.
    if (c.a < 1.0f - 0.5f / 255) return true;
  }
  return false;
}

std::vector<uint8_t> Image::ToRgba8() const {
  std::vector<uint8_t> bytes;
  bytes.reserve(pixels_.size() * 4);
  auto quantise = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); };
  for (const Color& c : pixels_) {
    bytes.push_back(quantise(c.r));
    bytes.push_back(quantise(c.g));
    bytes.push_back(quantise(c.b));
    bytes.push_back(quantise(c.a));
  }
  return bytes;
}

}  // namespace texgen
