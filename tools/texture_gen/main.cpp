// texture_gen <output folder> [stamp file]: renders every texture and UI sprite of the game
// into <output folder>/Textures and <output folder>/Sprites, then touches the stamp file.

#include <cstdio>
#include <fstream>
#include <thread>

#include "catalogue.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "texture_gen: missing output folder (usage: texture_gen <out> [stamp])\n");
    return 2;
  }
  texgen::GenerateReport report = texgen::GenerateAll(argv[1], std::thread::hardware_concurrency());
  for (const std::string& error : report.errors) std::fprintf(stderr, "%s\n", error.c_str());
  if (!report.errors.empty()) return 1;
  if (argc > 2) std::ofstream(argv[2], std::ios::trunc) << report.written << " files\n";
  std::printf("texture_gen: wrote %d files (%s)\n", report.written, argv[1]);
  return 0;
}
