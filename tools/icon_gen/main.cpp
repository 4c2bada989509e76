// icon_gen <picture.png> <icons folder> <name>: makes the game's icon in the sizes desktops
// look for, as <icons folder>/<N>x<N>/apps/<name>.png (the hicolor theme's layout).

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "scope_icon.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "icon_gen: usage: icon_gen <picture.png> <icons folder> <name>\n");
    return 2;
  }
  icongen::Image picture;
  int channels = 0;
  // Four channels are requested whatever the file holds, to match the 4 bytes a pixel that Image
  // expects.
  unsigned char* pixels = stbi_load(argv[1], &picture.width, &picture.height, &channels, 4);
  if (!pixels) {
    std::fprintf(stderr, "icon_gen: cannot read the picture (%s)\n", argv[1]);
    return 1;
  }
  // The pixels are copied into the vector before stb's buffer is released on the next line.
  picture.rgba.assign(pixels, pixels + static_cast<size_t>(picture.width) * picture.height * 4);
  stbi_image_free(pixels);
  for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
    icongen::Image icon = icongen::ScopeIcon(picture, size);
    std::string folder = std::to_string(size) + "x" + std::to_string(size);
    std::filesystem::path file =
        std::filesystem::path(argv[2]) / folder / "apps" / (std::string(argv[3]) + ".png");
    std::error_code ec;
    // The error code is not examined: if the folder cannot be made, the write below fails and
    // reports the path.
    std::filesystem::create_directories(file.parent_path(), ec);
    // The stride is width * 4 because rows are packed without padding. The first failed write ends
    // the run, and icons of smaller sizes already written stay on disk.
    if (!stbi_write_png(file.c_str(), icon.width, icon.height, 4, icon.rgba.data(), icon.width * 4)) {
      std::fprintf(stderr, "icon_gen: cannot write the icon (%s)\n", file.c_str());
      return 1;
    }
  }
  return 0;
}
