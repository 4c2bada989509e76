#include "scope_icon.h"

#include <stb_image_resize.h>

#include <algorithm>
#include <cmath>

namespace icongen {

namespace {

constexpr float kRim[3] = {28, 31, 34};  // gunmetal, as the scope's tube

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The picture's centred square scaled to size x size (in linear light, so edges stay true).
Image ScaledSquare(const Image& picture, int size) {
  int side = std::min(picture.width, picture.height);
  const uint8_t* corner =
      picture.rgba.data() +
      (static_cast<size_t>((picture.height - side) / 2) * picture.width + (picture.width - side) / 2) * 4;
  Image out{size, size, std::vector<uint8_t>(static_cast<size_t>(size) * size * 4)};
  stbir_resize_uint8_srgb(corner, side, side, picture.width * 4, out.rgba.data(), size, size, size * 4, 4, 3,
                          0);
  return out;
}

// How much of the pixel at (x, y) a scope post covers: four bars from the rim toward the
// centre, stopping short of it so the animal stays in view.
float PostCover(float x, float y, float centre, float radius, float halfWidth) {
  float dx = std::abs(x - centre), dy = std::abs(y - centre);
  float inner = radius * 0.45f;
  float along = std::max(dx, dy), across = std::min(dx, dy);
  if (along < inner) return 0;
  return Clamp01(halfWidth - across + 0.5f);
}

}  // namespace

Image ScopeIcon(const Image& picture, int size) {
  if (picture.width <= 0 || picture.height <= 0 || size <= 0) return {};
  Image icon = ScaledSquare(picture, size);
  const float centre = size / 2.0f;
  const float outer = centre - 0.5f;
  const float rimWidth = std::max(1.0f, size / 16.0f);
  const float postHalfWidth = std::max(0.5f, size / 64.0f);
  const bool posts = size >= 32;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      uint8_t* p = &icon.rgba[(static_cast<size_t>(y) * size + x) * 4];
      float px = x + 0.5f, py = y + 0.5f;
      float d = std::hypot(px - centre, py - centre);
      float rim = Clamp01(d - (outer - rimWidth) + 0.5f);
      if (posts) rim = std::max(rim, PostCover(px, py, centre, outer - rimWidth, postHalfWidth));
      for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(std::lround(p[c] + (kRim[c] - p[c]) * rim));
      p[3] = static_cast<uint8_t>(std::lround(255 * Clamp01(outer - d + 0.5f)));
    }
  }
  return icon;
}

}  // namespace icongen
