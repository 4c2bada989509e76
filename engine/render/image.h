#pragma once
// An RGBA8 picture in memory, rows bottom to top (as GL reads them), and PNG output.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/math/vector.h"

namespace engine::render {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4, row 0 at the bottom

  bool Empty() const { return width <= 0 || height <= 0; }
  // (0, 0) is the bottom-left pixel; outside the picture reads as transparent black.
  Color Pixel(int x, int y) const;
  // The mean colour of the pixels in [x0, x1) x [y0, y1), clipped to the picture.
  Color Average(int x0, int y0, int x1, int y1) const;
};

// Writes the picture top row first, as PNG viewers expect; false (and an error line naming
// the file) on failure.
bool WritePng(const Image& image, const std::filesystem::path& file);

}  // namespace engine::render
