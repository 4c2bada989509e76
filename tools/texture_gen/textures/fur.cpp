// Animal coats, 256x256. The top row is the spine and the bottom row the belly, so a body
// mapped around its girth gets a darker back and a lighter (or darker) underside; u wraps
// seamlessly along the body.

#include <cmath>

#include "synth/tiling.h"
#include "textures/textures.h"

namespace texgen {
namespace {

constexpr int kSize = 256;

enum class Marking { None, Spots, Saddle, Curls };

struct Coat {
  const char* name;
  uint32_t back, flank, belly;  // 0xRRGGBB from spine to underside
  float bellyFrom;              // v where the underside colour starts
  float strands;                // contrast of individual hairs, 0..1
  Marking marking;
};

constexpr Coat kCoats[] = {
    {"fur_deer", 0x5e3c22, 0x8c5c33, 0xeadfc8, 0.68f, 0.25f, Marking::None},
    {"fur_wolf", 0x3e3b38, 0x8a857c, 0xdcd6ca, 0.72f, 0.4f, Marking::Saddle},
    {"fur_boar", 0x211c18, 0x3a312a, 0x52453a, 0.8f, 0.65f, Marking::None},
    {"fur_bear", 0x34200f, 0x55361d, 0x45291a, 0.8f, 0.4f, Marking::None},
    {"fur_bison", 0x261a12, 0x3d2a1c, 0x2e2118, 0.8f, 0.3f, Marking::Curls},
    {"fur_fox", 0x9a3f16, 0xd06a2a, 0xf4ede2, 0.66f, 0.3f, Marking::None},
    {"fur_rabbit", 0x66584a, 0x96856f, 0xe8e0d4, 0.72f, 0.35f, Marking::None},
    {"fur_goat", 0xcfc8b8, 0xebe5d8, 0xf7f3ec, 0.75f, 0.3f, Marking::None},
    {"fur_lynx", 0x86664a, 0xb38f66, 0xebe0cf, 0.7f, 0.3f, Marking::Spots},
    {"fur_elk", 0x4e321e, 0xa98456, 0x3b2a1c, 0.78f, 0.25f, Marking::None},
    {"fur_moose", 0x2a1d16, 0x3e2c20, 0x6a5847, 0.8f, 0.3f, Marking::None},
};

Color CoatColor(const Coat& coat, float v, float variation) {
  ColorRamp girth{{0.0f, Hex(coat.back)},
                  {coat.bellyFrom * 0.55f, Hex(coat.flank)},
                  {coat.bellyFrom - 0.04f, Hex(coat.flank)},
                  {coat.bellyFrom + 0.06f, Hex(coat.belly)},
                  {1.0f, Hex(coat.belly)}};
  return Sample(girth, v + (variation - 0.5f) * 0.08f);
}

Image MakeCoat(const Coat& coat) {
  uint32_t seed = SeedOf(coat.name);
  Image image(kSize, kSize);
  image.Shade([&](float u, float v) {
    float variation = Fbm(u, v, {4, 4, 0.5f, seed});
    Color c = CoatColor(coat, v, variation);
    // Hairs lie along the body's girth: a field squeezed across u.
    float hair = Fbm(u * 8, v, {12, 3, 0.55f, seed + 1});
    c = Shade(c, 1 + (hair - 0.5f) * coat.strands * 1.2f);
    switch (coat.marking) {
      case Marking::Spots: {
        VoronoiSample spot = Voronoi(u, v, 12, seed + 2, 0.8f);
        float size = 0.18f + 0.12f * HashUnit(spot.cellId, 1, seed);
        c = Lerp(c, Hex(0x2e2216),
                 Smoothstep(size + 0.05f, size, spot.f1) * Smoothstep(0.85f, 0.6f, v) * 0.8f);
        break;
      }
      case Marking::Saddle:
        c = Lerp(c, Hex(0x1e1c1a), Smoothstep(0.35f, 0.05f, v) * (0.4f + 0.3f * variation));
        break;
      case Marking::Curls: {
        VoronoiSample curl = Voronoi(u, v, 28, seed + 3, 0.9f);
        c = Shade(c, 0.8f + 0.4f * Smoothstep(0.5f, 0.0f, curl.f1));
        break;
      }
      case Marking::None:
        break;
    }
    return c;
  });
  return image;
}

}  // namespace

void AddFurTextures(std::vector<Asset>& out) {
  for (const Coat& coat : kCoats) {
    out.push_back(TextureAsset(
        coat.name, [&coat] { return MakeCoat(coat); }, false));
  }
}

}  // namespace texgen
