#pragma once
// PNG output through stb_image_write. Fully opaque images are stored as RGB to save space.

#include <filesystem>
#include <string>

#include "synth/image.h"

namespace texgen {

struct WriteStatus {
  bool ok = true;
  std::string message;  // "png_writer: what (value)" when !ok
};

// Writes `image` to `path`, creating the parent folder. Overwrites an existing file.
WriteStatus WritePng(const std::filesystem::path& path, const Image& image);

// The encoded PNG bytes, exactly as WritePng would store them.
std::string EncodePng(const Image& image);

}  // namespace texgen
