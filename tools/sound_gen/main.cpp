// sound_gen OUTPUT_DIR: synthesises every clip of the catalogue into OUTPUT_DIR/<name>.wav and
// lists the written names, one per line, in OUTPUT_DIR/index.txt. Exits non-zero only when a
// file cannot be written; a missing speech synthesiser only warns.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/sound_gen/catalogue.h"
#include "tools/sound_gen/wav_file.h"

namespace fs = std::filesystem;

namespace {

bool WriteClip(const fs::path& dir, const soundgen::ClipRecipe& recipe, std::string* error) {
  fs::path file = dir / (recipe.name + ".wav");
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  return soundgen::WriteWav(file, recipe.make(), error);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "sound_gen: usage (sound_gen OUTPUT_DIR)\n");
    return 2;
  }
  fs::path dir = argv[1];
  std::error_code ec;
  fs::create_directories(dir, ec);
  soundgen::Speaker speaker;
  speaker.scratchDir = dir;
  std::ofstream index(dir / "index.txt", std::ios::trunc);
  for (const soundgen::ClipRecipe& recipe : soundgen::Catalogue(speaker)) {
    std::string error;
    if (!WriteClip(dir, recipe, &error)) {
      std::fprintf(stderr, "sound_gen: cannot write clip (%s: %s)\n", recipe.name.c_str(), error.c_str());
      return 1;
    }
    index << recipe.name << ".wav\n";
  }
  index.close();
  if (!index) {
    std::fprintf(stderr, "sound_gen: cannot write index (%s)\n", (dir / "index.txt").c_str());
    return 1;
  }
  return 0;
}
