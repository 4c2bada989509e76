#pragma once
// The list of every texture and sprite the generator makes, and the writer that renders them
// into a content folder:
//   <out>/Textures/<name>.png, <out>/Sprites/<name>.png (a name may hold a folder: "Kinds/Deer_tex"),
//   <out>/Sprites/<name>.json for stretchable widgets ({"border": [l, b, r, t]} in pixels),
//   <out>/Textures/index.txt and <out>/Sprites/index.txt (one file name per line, catalogue order).
// Flags appear in Sprites/index.txt in the order of the profile's country list.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "synth/image.h"

namespace texgen {

enum class Folder { Textures, Sprites };

// 9-slice borders in pixels: the corners keep their size, the middle stretches.
struct SliceBorder {
  int left = 0, bottom = 0, right = 0, top = 0;
};

struct Asset {
  Folder folder = Folder::Textures;
  std::string name;  // file stem, unique within its folder
  std::function<Image()> make;
  std::optional<SliceBorder> border;
  bool tileable = false;  // repeats seamlessly in both directions
};

inline Asset TextureAsset(std::string name, std::function<Image()> make, bool tileable) {
  return {Folder::Textures, std::move(name), std::move(make), std::nullopt, tileable};
}
inline Asset SpriteAsset(std::string name, std::function<Image()> make,
                         std::optional<SliceBorder> border = std::nullopt) {
  return {Folder::Sprites, std::move(name), std::move(make), border, false};
}

// Every asset, in a fixed order. Each call builds the list anew (cheap: nothing is rendered).
std::vector<Asset> Catalogue();

const char* FolderName(Folder folder);
std::string SidecarJson(const SliceBorder& border);

struct GenerateReport {
  int written = 0;
  std::vector<std::string> errors;  // "texture_gen: what (value)" lines
};
// Renders every asset into `outDir` on `threads` worker threads (at least 1). The files are
// the same whatever the thread count.
GenerateReport GenerateAll(const std::filesystem::path& outDir, unsigned threads);

}  // namespace texgen
