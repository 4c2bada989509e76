// The texture generator: its noise and shapes, and the files the build produced with it.

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue.h"
#include "synth/noise.h"
#include "synth/png_writer.h"
#include "synth/shapes.h"

namespace texgen {
namespace {

// Root of the build's output, passed in as a macro; the tests read the Textures and Sprites
// folders below it and write nothing there.
const std::filesystem::path kGenerated = HUNTER_GENERATED_DIR;

struct Pixels {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  // Rows are stored top to bottom without padding, four bytes a pixel: at width 64, pixel (3, 2)
  // starts at byte (2 * 64 + 3) * 4 = 524. There is no bounds check, so x and y must lie inside
  // the image.
  const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Asks for four channels whatever the file holds, so a PNG stored as RGB comes back with alpha
// 255. A file that cannot be decoded gives an image of size zero, which is why tests that look at
// pixels assert the size first.
Pixels Load(const std::filesystem::path& path) {
  Pixels p;
  int channels = 0;
  uint8_t* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 4);
  if (!data) return p;
  p.rgba.assign(data, data + static_cast<size_t>(p.width) * p.height * 4);
  stbi_image_free(data);
  return p;
}

std::filesystem::path FileOf(const Asset& asset) {
  return kGenerated / FolderName(asset.folder) / (asset.name + ".png");
}

// The result points into the caller's vector, so the vector has to outlive it. An unknown name
// fails the test and yields an empty static asset, which lets the caller carry on to its next
// name.
const Asset& Find(const std::vector<Asset>& assets, const std::string& name) {
  for (const Asset& a : assets) {
    if (a.name == name) return a;
  }
  static const Asset kNone;
  ADD_FAILURE() << "no asset " << name;
  return kNone;
}

// Mean absolute RGBA difference between columns a and b (or rows, when `rows`).
double LineDifference(const Pixels& p, int a, int b, bool rows) {
  double sum = 0;
  // A row is as long as the image is wide and a column as long as it is high, so n is the number
  // of pixels compared.
  int n = rows ? p.width : p.height;
  for (int i = 0; i < n; ++i) {
    const uint8_t* pa = rows ? p.At(i, a) : p.At(a, i);
    const uint8_t* pb = rows ? p.At(i, b) : p.At(b, i);
    for (int c = 0; c < 4; ++c) sum += std::abs(pa[c] - pb[c]);
  }
  return sum / (n * 4.0);
}

// How much worse the seam across the wrap is than an ordinary pair of neighbouring lines:
// about 1 for a seamless texture, far above for one whose opposite edges do not meet.
double SeamRatio(const Pixels& p, bool rows) {
  int size = rows ? p.height : p.width;
  double interior = 0;
  // Averages the size - 1 neighbouring pairs, leaving out the pair that joins the last line to the
  // first. The image needs at least two lines in this direction.
  for (int i = 0; i + 1 < size; ++i) interior += LineDifference(p, i, i + 1, rows);
  interior /= size - 1;
  // The floor of 0.5 keeps a flat texture from dividing by zero: with no difference anywhere the
  // ratio is 0 / 0.5 = 0. It also stops tiny steps in a nearly flat texture from looking like a
  // bad seam.
  return LineDifference(p, size - 1, 0, rows) / std::max(interior, 0.5);
}

TEST(TextureNoise, FieldsRepeatWithPeriodOneInBothDirections) {
  // Includes the origin and a point just short of 1, where a shift by one period has to wrap
  // around the edge.
  const float kPoints[][2] = {{0.1f, 0.2f}, {0.73f, 0.05f}, {0.999f, 0.5f}, {0.0f, 0.0f}};
  for (const auto& pt : kPoints) {
    float u = pt[0], v = pt[1];
    // Adding 1 to a coordinate costs some float precision, so the fields are compared with a
    // tolerance and not for equality.
    EXPECT_NEAR(GradientNoise(u, v, 5, 3), GradientNoise(u + 1, v, 5, 3), 1e-4f);
    EXPECT_NEAR(GradientNoise(u, v, 5, 3), GradientNoise(u, v - 1, 5, 3), 1e-4f);
    EXPECT_NEAR(ValueNoise(u, v, 7, 9), ValueNoise(u - 1, v + 1, 7, 9), 1e-4f);
    EXPECT_NEAR(Fbm(u, v, {3, 5, 0.5f, 11}), Fbm(u + 1, v + 1, {3, 5, 0.5f, 11}), 1e-4f);
    EXPECT_NEAR(Voronoi(u, v, 6, 2).f1, Voronoi(u + 1, v, 6, 2).f1, 1e-4f);
  }
}

TEST(TextureNoise, DifferentSeedsGiveDifferentFields) {
  int differing = 0;
  for (int i = 0; i < 16; ++i) {
    float u = i / 16.0f + 0.03f;
    if (std::fabs(Fbm(u, 0.4f, {4, 4, 0.5f, 1}) - Fbm(u, 0.4f, {4, 4, 0.5f, 2})) > 1e-3f) ++differing;
  }
  // Two fields may happen to cross at a sample, so 13 differing points out of 16 are enough.
  EXPECT_GT(differing, 12);
}

TEST(TextureShapes, DistancesAreNegativeInsideAndPositiveOutside) {
  struct Case {
    const char* name;
    Shape shape;
    Vec2 inside, outside;
  };
  const Case kCases[] = {
      {"circle", Circle({10, 10}, 5), {11, 10}, {16, 10}},
      {"rounded rect", RoundedRect({0, 0, 20, 10}, 4), {10, 5}, {21, 5}},
      {"polygon", Polygon({{0, 0}, {20, 0}, {10, 20}}), {10, 5}, {2, 15}},
      {"star", Star({50, 50}, 40, 15, 5), {50, 50}, {50, 95}},
      {"subtracted ring", Subtract(Circle({0, 0}, 10), Circle({0, 0}, 5)), {7, 0}, {1, 0}},
  };
  // In the circle case (11, 10) is 1 from the centre and 4 inside the edge, while (16, 10) is 1
  // outside it. In the ring case (7, 0) lies in the band between radius 5 and 10, and (1, 0) falls
  // in the hole that was cut out.
  for (const Case& c : kCases) {
    EXPECT_LT(c.shape(c.inside), 0) << c.name;
    EXPECT_GT(c.shape(c.outside), 0) << c.name;
  }
}

TEST(TextureShapes, UnionOfManyPartsIsTheNearestPartEverywhere) {
  std::vector<Shape> parts;
  // Slanted capsules 20 apart whose radii cycle through 3, 4, 5 and 6, so the nearest part is not
  // simply the one with the nearest axis.
  for (int i = 0; i < 12; ++i) parts.push_back(Capsule({i * 20.0f, 10}, {i * 20.0f + 12, 60}, 3 + i % 4));
  Shape all = Union(parts);
  // The grid reaches past the row of parts on all sides, so distances far outside are checked too.
  // A union that skipped the nearest part at some point would return too large a value there.
  for (float y = -20; y < 90; y += 7) {
    for (float x = -30; x < 270; x += 11) {
      float nearest = 1e9f;
      for (const Shape& s : parts) nearest = std::min(nearest, s({x, y}));
      ASSERT_NEAR(all({x, y}), nearest, 1e-4f) << x << "," << y;
    }
  }
}

TEST(TextureShapes, BakedShapeMatchesTheOriginalAtPixelCentres) {
  Shape star = Star({32, 32}, 28, 12, 5);
  // Agreement is only asked for at pixel centres, the coordinates ending in .5; the steps of 5 and
  // 3 sample the grid without visiting all 4096 pixels.
  Shape baked = Baked(star, 64, 64);
  for (int y = 0; y < 64; y += 5) {
    for (int x = 0; x < 64; x += 3)
      EXPECT_NEAR(baked({x + 0.5f, y + 0.5f}), star({x + 0.5f, y + 0.5f}), 1e-4f);
  }
}

TEST(TexturePng, OpaqueImagesAreStoredAsRgbAndTransparentOnesAsRgba) {
  Image opaque(8, 8, Hex(0x336699));
  Image clear(8, 8, Hex(0x336699, 0.5f));
  for (auto [image, channels] : {std::pair{&opaque, 3}, std::pair{&clear, 4}}) {
    std::string png = EncodePng(*image);
    int w = 0, h = 0, comp = 0;
    // Reads the channel count from the PNG header without decoding, so comp is what the file
    // stores and not what a loader converted it to.
    ASSERT_TRUE(stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(png.data()),
                                      static_cast<int>(png.size()), &w, &h, &comp));
    EXPECT_EQ(comp, channels);
    EXPECT_EQ(w, 8);
  }
}

TEST(TextureCatalogue, NamesAreUniqueWithinEachFolder) {
  std::set<std::string> seen;
  for (const Asset& a : Catalogue()) {
    // insert reports false for a name already present. With the folder in the key, a texture and a
    // sprite may share a name.
    EXPECT_TRUE(seen.insert(std::string(FolderName(a.folder)) + "/" + a.name).second) << a.name;
  }
}

TEST(TextureCatalogue, RenderingTheSameAssetTwiceGivesIdenticalBytes) {
  std::vector<Asset> assets = Catalogue();
  for (const char* name : {"grass", "caustics", "fur_lynx", "particle_blood_splat", "button_gold",
                           "flag_korea", "icon_animal_moose", "icon_shark_hammerhead", "wheel"}) {
    const Asset& asset = Find(assets, name);
    // Find has already recorded the failure for an unknown name, and its empty asset has nothing
    // to render.
    if (!asset.make) continue;
    EXPECT_EQ(EncodePng(asset.make()), EncodePng(asset.make())) << name;
  }
}

TEST(TextureCatalogue, EveryListedFileWasProducedAndDecodes) {
  for (const Asset& asset : Catalogue()) {
    Pixels p = Load(FileOf(asset));
    EXPECT_GT(p.width, 0) << asset.name;
    EXPECT_GT(p.height, 0) << asset.name;
  }
}

TEST(TextureCatalogue, IndexFilesListTheCatalogueInOrder) {
  std::map<Folder, std::vector<std::string>> expected;
  // Appending in catalogue order keeps each folder's sequence, so the comparison below catches a
  // wrong order or a repeated line as well as a missing one.
  for (const Asset& a : Catalogue()) expected[a.folder].push_back(a.name + ".png");
  for (Folder folder : {Folder::Textures, Folder::Sprites}) {
    std::ifstream index(kGenerated / FolderName(folder) / "index.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(index, line);) lines.push_back(line);
    EXPECT_EQ(lines, expected[folder]) << FolderName(folder);
  }
}

TEST(TextureCatalogue, StretchableSpritesHaveSliceBordersThatFitTheirImage) {
  int withBorder = 0;
  for (const Asset& asset : Catalogue()) {
    if (!asset.border) continue;
    ++withBorder;
    std::ifstream sidecar(kGenerated / "Sprites" / (asset.name + ".json"));
    std::stringstream text;
    text << sidecar.rdbuf();
    // The text must match exactly, so a missing sidecar, which reads as empty, fails here too.
    EXPECT_EQ(text.str(), SidecarJson(*asset.border)) << asset.name;
    Pixels p = Load(FileOf(asset));
    // Strictly less leaves at least one column between the borders to stretch: 32 + 32 would not
    // fit an image 64 wide.
    EXPECT_LT(asset.border->left + asset.border->right, p.width) << asset.name;
    EXPECT_LT(asset.border->top + asset.border->bottom, p.height) << asset.name;
  }
  // Keeps the test from passing on a catalogue in which no sprite has a border.
  EXPECT_GE(withBorder, 10);
}

TEST(TextureCatalogue, TileableTexturesHaveNoSeamAcrossTheirEdges) {
  for (const Asset& asset : Catalogue()) {
    if (!asset.tileable) continue;
    Pixels p = Load(FileOf(asset));
    ASSERT_GT(p.width, 2) << asset.name;
    // Without rows the columns are compared, which joins the left and right edges; the next call
    // compares rows for top and bottom.
    EXPECT_LT(SeamRatio(p, false), 2.0) << asset.name << " left/right";
    EXPECT_LT(SeamRatio(p, true), 2.0) << asset.name << " top/bottom";
  }
}

TEST(TextureCatalogue, SeamCheckRejectsATextureWhoseEdgesDoNotMeet) {
  Pixels ramp{64, 64, std::vector<uint8_t>(64 * 64 * 4, 255)};
  for (int y = 0; y < 64; ++y) {
    // Only red varies, from 0 to 252 in steps of 4. Neighbouring columns differ by 4 / 4 channels
    // = 1 and the edges by 252 / 4 = 63, so the ratio is 63.
    for (int x = 0; x < 64; ++x) ramp.rgba[(y * 64 + x) * 4] = static_cast<uint8_t>(x * 4);
  }
  EXPECT_GT(SeamRatio(ramp, false), 10.0);
}

TEST(TextureCatalogue, TerrainTexturesAreSeamless) {
  std::vector<Asset> assets = Catalogue();
  for (const char* name :
       {"grass", "savanna_grass", "dirt", "forest_floor", "snow", "sand", "rock", "cliff"}) {
    EXPECT_TRUE(Find(assets, name).tileable) << name;
    Pixels p = Load(kGenerated / "Textures" / (std::string(name) + ".png"));
    EXPECT_EQ(p.width, 512) << name;
  }
}

TEST(TextureCatalogue, ScopeOverlayIsBlackOutsideTheLensAndClearInside) {
  Pixels scope = Load(kGenerated / "Textures" / "scope_overlay.png");
  ASSERT_EQ(scope.width, 1024);
  ASSERT_EQ(scope.height, 1024);
  for (auto [x, y] :
       {std::pair{0, 0}, {1023, 0}, {0, 1023}, {1023, 1023}, {512, 20}, {20, 512}, {900, 900}}) {
    const uint8_t* px = scope.At(x, y);
    EXPECT_EQ(px[3], 255) << x << "," << y;
    // Near black is enough: the three channels together may add up to 6.
    EXPECT_LE(px[0] + px[1] + px[2], 6) << x << "," << y;
  }
  // Off the hairs, the middle of the lens lets the view through.
  for (auto [x, y] : {std::pair{560, 560}, {470, 430}, {600, 480}, {450, 590}}) {
    EXPECT_LT(scope.At(x, y)[3], 8) << x << "," << y;
  }
  EXPECT_EQ(scope.At(512, 600)[3], 255);  // the vertical hair below the centre
}

TEST(TextureCatalogue, SpritesHaveTransparentCorners) {
  for (const Asset& asset : Catalogue()) {
    if (asset.folder != Folder::Sprites) continue;
    Pixels p = Load(FileOf(asset));
    // Stops the test if the file did not load, because width - 1 would then be -1 and index
    // outside the buffer.
    ASSERT_GT(p.width, 0) << asset.name;
    for (auto [x, y] : {std::pair{0, 0}, {p.width - 1, 0}, {0, p.height - 1}, {p.width - 1, p.height - 1}}) {
      EXPECT_EQ(p.At(x, y)[3], 0) << asset.name << " at " << x << "," << y;
    }
  }
}

TEST(TextureCatalogue, SolidSpritesAreOpaqueInTheMiddle) {
  for (const char* name : {"button_green",
                           "button_grey",
                           "button_gold",
                           "panel_wood",
                           "panel_parchment",
                           "star_filled",
                           "star_empty",
                           "coin",
                           "heart",
                           "gift",
                           "slider_knob",
                           "joystick_knob",
                           "notify_dot",
                           "nightvision_on",
                           "wheel",
                           "flag_france",
                           "flag_japan",
                           "flag_united_kingdom",
                           "icon_animal_bear",
                           "icon_fish_carp"}) {
    Pixels p = Load(kGenerated / "Sprites" / (std::string(name) + ".png"));
    ASSERT_GT(p.width, 0) << name;
    // Integer halves pick the pixel just right of and below the exact centre when the size is
    // even.
    EXPECT_EQ(p.At(p.width / 2, p.height / 2)[3], 255) << name;
  }
}

TEST(TextureCatalogue, ProfileOffersAtLeastTwentyFlags) {
  int flags = 0;
  // Searching backwards from position 0 can only match at the start, so this is a prefix test
  // whose result adds 0 or 1.
  for (const Asset& a : Catalogue()) flags += a.name.rfind("flag_", 0) == 0;
  EXPECT_GE(flags, 20);
}

TEST(TextureCatalogue, AllOutputStaysUnderTwentyMegabytes) {
  uintmax_t total = 0;
  for (const Asset& asset : Catalogue()) {
    std::error_code error;
    total += std::filesystem::file_size(FileOf(asset), error);
  }
  // Only the catalogue's PNG files are counted; the index files and sidecars are not.
  EXPECT_LT(total, 20u * 1024 * 1024);
}

}  // namespace
}  // namespace texgen
