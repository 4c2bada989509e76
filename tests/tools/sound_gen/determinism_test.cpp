/*
 * Checks the clip catalogue in two ways: its names against the list of sound types, and its
 * rendered bytes against the WAV files in the generated Audio folder. The second test renders into
 * memory and only compares, so the build must have written those files before it runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/core/resources.h"
#include "tools/sound_gen/catalogue.h"
#include "tools/sound_gen/wav_file.h"

namespace soundgen {
namespace {

std::vector<uint8_t> FileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(Catalogue, NamesEverySoundTypeOnceInEnumerationOrderFirst) {
  Speaker speaker;
  std::vector<ClipRecipe> catalogue = Catalogue(speaker);
  const std::vector<std::string>& types = AudioTypeNames();
  ASSERT_EQ(types.size(), 106u);
  EXPECT_EQ(types.front(), "水果破碎");
  EXPECT_EQ(types[57], "Pistol02_瞄准");
  EXPECT_EQ(types.back(), "危险");
  ASSERT_GE(catalogue.size(), types.size());
  for (size_t i = 0; i < types.size(); ++i) EXPECT_EQ(catalogue[i].name, types[i]);
  std::vector<std::string> names;
  for (const ClipRecipe& r : catalogue) names.push_back(r.name);
  std::sort(names.begin(), names.end());
  // Sorting puts equal names side by side, so one pass finds a duplicate anywhere, including among
  // the entries that follow the sound types.
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

TEST(Catalogue, RenderingAgainInAnotherOrderGivesTheBuildsFilesByteForByte) {
  // Each clip seeds itself from its own name, so neither the process nor the order matters.
  Speaker speaker;
  speaker.scratchDir = std::filesystem::temp_directory_path();
  std::filesystem::path dir = engine::resources::GeneratedDir() / "Audio";
  std::vector<ClipRecipe> catalogue = Catalogue(speaker);
  std::reverse(catalogue.begin(), catalogue.end());
  for (const ClipRecipe& recipe : catalogue) {
    // A missing file reads as an empty vector and so fails here under the clip's name.
    EXPECT_TRUE(EncodeWav(recipe.make()) == FileBytes(dir / (recipe.name + ".wav"))) << recipe.name;
  }
}

}  // namespace
}  // namespace soundgen
