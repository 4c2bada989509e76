/*
 * Encodes an image to PNG in memory and then writes the bytes to disk. WritePng creates the
 * folder, calls EncodePng and reports the first step that fails through WriteStatus rather than an
 * exception of its own.
 */
#include "synth/png_writer.h"

#include <stb_image_write.h>

#include <fstream>
#include <system_error>
#include <vector>

namespace texgen {
namespace {

// Callback for stb_image_write: `context` is the string being filled, and each chunk is appended
// to it.
void AppendBytes(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

}  // namespace

std::string EncodePng(const Image& image) {
  std::vector<uint8_t> rgba = image.ToRgba8();
  int channels = 4;
  if (!image.HasTransparency()) {
    channels = 3;
    // Drops alpha in place. This works because the write index `o` never gets ahead of the read
    // index `i`.
    for (size_t i = 0, o = 0; i < rgba.size(); i += 4, o += 3) {
      rgba[o] = rgba[i];
      rgba[o + 1] = rgba[i + 1];
      rgba[o + 2] = rgba[i + 2];
    }
    rgba.resize(rgba.size() / 4 * 3);
  }
  std::string encoded;
  stbi_write_png_to_func(AppendBytes, &encoded, image.Width(), image.Height(), channels, rgba.data(),
                         image.Width() * channels);
  return encoded;
}

WriteStatus WritePng(const std::filesystem::path& path, const Image& image) {
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  if (error) return {false, "png_writer: cannot create folder (" + path.parent_path().string() + ")"};
  std::string encoded = EncodePng(image);
  // An empty result is the only failure signal EncodePng gives.
  if (encoded.empty()) return {false, "png_writer: encoding failed (" + path.string() + ")"};
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(encoded.data(), static_cast<std::streamsize>(encoded.size()));
  // This also catches a file that could not be opened, since writing to a failed stream leaves it
  // failed.
  if (!out) return {false, "png_writer: cannot write file (" + path.string() + ")"};
  return {};
}

}  // namespace texgen
