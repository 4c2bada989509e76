/*
 * Reads pixels and averages from an in-memory RGBA8 picture and saves it as PNG. Average relies on
 * Pixel for the conversion from bytes to 0..1 floats.
 */
#include "engine/render/image.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace engine::render {

Color Image::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
  // Widening y first keeps the index from overflowing int. In a picture 4 wide, pixel (1, 2)
  // starts at byte (2 * 4 + 1) * 4 = 36.
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

Color Image::Average(int x0, int y0, int x1, int y1) const {
  // A rectangle that is inverted or wholly outside leaves the loops empty, so n stays 0 and the
  // result is transparent black instead of a division by zero.
  x0 = std::max(0, x0), y0 = std::max(0, y0), x1 = std::min(width, x1), y1 = std::min(height, y1);
  Color sum = Color::Clear();
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x, ++n) sum = sum + Pixel(x, y);
  return n ? sum * (1.0f / n) : Color::Clear();
}

bool WritePng(const Image& image, const std::filesystem::path& file) {
  if (image.Empty()) {
    log::Error("render: no picture to write (" + file.string() + ")");
    return false;
  }
  std::error_code ec;
  // With an error code this does not throw; a folder that could not be made shows up as a failed
  // write below.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // The flip is a global stb setting, so it is switched off again after the write, whether or not
  // that succeeded.
  stbi_flip_vertically_on_write(1);
  int ok =
      stbi_write_png(file.string().c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4);
  stbi_flip_vertically_on_write(0);
  if (!ok) log::Error("render: could not write the screenshot (" + file.string() + ")");
  return ok != 0;
}

}  // namespace engine::render
