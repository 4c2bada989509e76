#pragma once
// Checks of the SDK layer's screens by region of a drawn frame: colours near one another,
// pixels of a rectangle that pass a test, and the frame kept in $HUNTER_PICTURE_DIR when that
// is set, for looking at. Pixels count from the bottom-left, as screen points do.

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/render/image.h"
#include "engine/render/render_system.h"

namespace sdk_test {

using engine::Color;
using engine::render::Image;

// [x0, x1) x [y0, y1) in pixels.
struct Region {
  int x0, y0, x1, y1;
};

inline bool Near(Color a, Color b, float tolerance = 0.06f) {
  return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance &&
         std::abs(a.b - b.b) < tolerance;
}

inline int Count(const Image& picture, Region r, const std::function<bool(Color)>& test) {
  int n = 0;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) n += test(picture.Pixel(x, y)) ? 1 : 0;
  return n;
}

inline int Area(Region r) { return (r.x1 - r.x0) * (r.y1 - r.y0); }

inline Color Average(const Image& picture, Region r) { return picture.Average(r.x0, r.y0, r.x1, r.y1); }

inline bool White(Color c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; }
inline bool Light(Color c) { return c.r > 0.6f && c.g > 0.6f && c.b > 0.6f; }
inline bool Golden(Color c) { return c.r > 0.7f && c.g > 0.6f && c.b < 0.6f; }

// A copy of the frame just drawn.
inline Image Picture(engine::render::RenderSystem& render, const std::string& name) {
  Image picture = render.LastFrame();
  if (const char* dir = std::getenv("HUNTER_PICTURE_DIR"))
    engine::render::WritePng(picture, std::filesystem::path(dir) / (name + ".png"));
  return picture;
}

}  // namespace sdk_test
