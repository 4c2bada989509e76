// Skins of fish, sharks and birds: overlapping scales and feathers (seamless), a countershaded
// shark hide, and the skin of every bird and fish kind of the hunt.

#include <cmath>
#include <string>

#include "synth/tiling.h"
#include "textures/textures.h"

namespace texgen {
namespace {

constexpr int kSize = 256;

// Where a point falls among overlapping rows of shingles (scales, feathers): the shingle
// drawn last that covers the point, and the point relative to its centre in cell units.
struct Shingle {
  int column = 0, row = 0;
  float dx = 0, dy = 0;  // from the shingle's centre, in cells (y down)
};

// `columns` x `rows` cells, odd rows offset by half a cell; each shingle reaches `reach`
// cells from its centre and lower rows lie on top. `rows` must be even for seamless tiling.
Shingle FindShingle(float u, float v, int columns, int rows, float reach) {
  float x = u * columns, y = v * rows;
  int baseRow = static_cast<int>(std::floor(y));
  Shingle best{0, -1000, 0, 0};
  for (int row = baseRow - 2; row <= baseRow + 1; ++row) {
    float offset = (((row % 2) + 2) % 2) * 0.5f;
    int column = static_cast<int>(std::floor(x - offset + 0.5f));
    for (int c = column - 1; c <= column + 1; ++c) {
      float dx = x - (c + offset), dy = y - (row + 0.5f);
      // Shingles hang down from their row: round at the bottom, tucked under the row above.
      if (dx * dx + dy * dy * 0.8f < reach * reach && dy > -0.9f && row > best.row) {
        best = {c, row, dx, dy};
      }
    }
  }
  return best;
}

Image Scales(uint32_t dark, uint32_t light, const char* name) {
  uint32_t seed = SeedOf(name);
  Image image(kSize, kSize);
  image.Shade([&](float u, float v) {
    Shingle s = FindShingle(u, v, 16, 20, 0.9f);
    float rim = Clamp01(std::sqrt(s.dx * s.dx + s.dy * s.dy * 0.8f) / 0.9f);
    float sheen = Fbm(u, v, {3, 3, 0.5f, seed});
    Color c = Lerp(Hex(light), Hex(dark), Smoothstep(0.3f, 1.0f, rim) * 0.7f + sheen * 0.3f);
    // A bright highlight on the upper half of each scale, iridescent along the noise.
    float highlight = Smoothstep(0.6f, 0.0f, Length({s.dx, s.dy + 0.15f})) * 0.35f;
    c = Lerp(c, Lerp(Hex(0xf4fbff), Hex(0xd8f0e0), sheen), highlight);
    return Shade(c, 1 - Smoothstep(0.8f, 1.0f, rim) * 0.35f);
  });
  return image;
}

Image SharkSkin() {
  uint32_t seed = SeedOf("shark_skin");
  Image image(kSize, kSize);
  image.Shade([&](float u, float v) {
    ColorRamp girth{
        {0.0f, Hex(0x4a5763)}, {0.45f, Hex(0x6f7d88)}, {0.58f, Hex(0xc9cfd2)}, {1.0f, Hex(0xeef0ee)}};
    float edge = (Fbm(u, v, {6, 4, 0.5f, seed}) - 0.5f) * 0.12f;
    Color c = Sample(girth, v + edge);
    float denticles = Fbm(u, v, {64, 2, 0.5f, seed + 1});
    return Shade(c, 0.94f + denticles * 0.12f);
  });
  return image;
}

struct Plumage {
  const char* name;
  uint32_t base, edge, bar;  // body, rim and cross-bar colours
};

constexpr Plumage kPlumage[] = {
    {"feathers_brown", 0x8a5a2e, 0xd8b27a, 0x3a2414},
    {"feathers_grey", 0x7a8088, 0xc8ccd0, 0x3c4048},
    {"feathers_dark", 0x25262c, 0x4a5060, 0x101014},
};

Image Feathers(const Plumage& p) {
  uint32_t seed = SeedOf(p.name);
  Image image(kSize, kSize);
  image.Shade([&](float u, float v) {
    Shingle s = FindShingle(u, v, 8, 10, 0.95f);
    float rim = Clamp01(Length({s.dx, s.dy * 0.9f}) / 0.95f);
    Color c = Lerp(Hex(p.base), Hex(p.edge), Smoothstep(0.55f, 0.95f, rim));
    // Barbs slant away from the central shaft.
    float barbs = 0.5f + 0.5f * std::sin((std::fabs(s.dx) * 1.2f - s.dy) * 40.0f);
    c = Shade(c, 0.9f + barbs * 0.15f);
    float bar = Smoothstep(0.08f, 0.0f, std::fabs(s.dy - 0.2f)) * 0.7f;
    c = Lerp(c, Hex(p.bar), bar);
    float shaft = Smoothstep(0.05f, 0.0f, std::fabs(s.dx)) * (s.dy < 0.7f ? 1.0f : 0.0f);
    c = Lerp(c, Tint(Hex(p.base), 0.5f), shaft * 0.8f);
    float tone = Fbm(u, v, {4, 3, 0.5f, seed});
    return Shade(c, (0.9f + tone * 0.2f) * (1 - Smoothstep(0.85f, 1.0f, rim) * 0.3f));
  });
  return image;
}

// ---- the skins of the hunt's bird and fish kinds ----

enum class Marks { None, Bands, Bars, Spots, Mottle, Stripes };

// A fish's coat: dark back over a light belly (v runs from back to belly), marks over it, and
// scales (bony fish) or a fine denticle hide (sharks).
struct FishCoat {
  const char* kind;
  uint32_t back, belly, mark;
  Marks marks;
  bool scales;
};

constexpr FishCoat kFishCoats[] = {
    {"Clownfish", 0xf06a10, 0xff8c2a, 0xfafafa, Marks::Bands, true},
    {"Sardine", 0x2c4f73, 0xe4ecf0, 0x1c2c40, Marks::Spots, true},
    {"Salmon", 0x56687a, 0xf0c8c0, 0x22262c, Marks::Spots, true},
    {"Grouper", 0x6a5032, 0xb09a70, 0x3a2818, Marks::Mottle, true},
    {"Tuna", 0x142448, 0xdce4ea, 0xe8c040, Marks::None, true},
    {"Barracuda", 0x4a5868, 0xe8eef2, 0x202a34, Marks::Bars, true},
    {"Swordfish", 0x2a2440, 0xc8ccd8, 0x16122a, Marks::None, true},
    {"HammerheadShark", 0x6a747c, 0xe8e8e4, 0x4a5258, Marks::None, false},
    {"TigerShark", 0x6c6a5c, 0xe4e0d4, 0x2e2c24, Marks::Stripes, false},
    {"GreatWhiteShark", 0x55606a, 0xf2f2ee, 0x3a424a, Marks::None, false},
};

// How much of a mark covers (u, v), 0..1.
float MarkCover(Marks marks, float u, float v, uint32_t seed) {
  auto wave = [](float x) { return x - std::floor(x); };
  switch (marks) {
    case Marks::Bands: {  // three white bands with black rims
      float d = std::fabs(wave(u * 3) - 0.5f);
      return Smoothstep(0.16f, 0.12f, d);
    }
    case Marks::Bars:  // dark bars on the upper flank
      return Smoothstep(0.1f, 0.05f, std::fabs(wave(u * 10) - 0.5f)) * Smoothstep(0.7f, 0.3f, v);
    case Marks::Stripes: {  // broken tiger stripes, faded toward the belly
      float bend = (Fbm(u, v, {4, 3, 0.5f, seed}) - 0.5f) * 0.25f;
      return Smoothstep(0.12f, 0.06f, std::fabs(wave(u * 12 + bend) - 0.5f)) * Smoothstep(0.65f, 0.2f, v);
    }
    case Marks::Spots: {
      VoronoiSample cell = Voronoi(u, v, 14, seed, 0.9f);
      return Smoothstep(0.22f, 0.12f, cell.f1) * Smoothstep(0.6f, 0.25f, v);
    }
    case Marks::Mottle:
      return Smoothstep(0.45f, 0.7f, Fbm(u, v, {6, 4, 0.5f, seed}));
    case Marks::None:
      break;
  }
  return 0;
}

Image FishSkin(const FishCoat& coat) {
  uint32_t seed = SeedOf(coat.kind);
  Image image(kSize, kSize);
  image.Shade([&](float u, float v) {
    float edge = (Fbm(u, v, {6, 3, 0.5f, seed + 1}) - 0.5f) * 0.1f;
    Color c = Lerp(Hex(coat.back), Hex(coat.belly), Smoothstep(0.35f, 0.65f, v + edge));
    float cover = MarkCover(coat.marks, u, v, seed + 2);
    if (coat.marks == Marks::Bands) {
      float d = std::fabs(u * 3 - std::floor(u * 3) - 0.5f);
      c = Lerp(c, Hex(0x101010), Smoothstep(0.19f, 0.17f, d) * (1 - cover));
    }
    c = Lerp(c, Hex(coat.mark), cover);
    if (coat.scales) {
      Shingle sh = FindShingle(u, v, 16, 20, 0.9f);
      float rim = Clamp01(std::sqrt(sh.dx * sh.dx + sh.dy * sh.dy * 0.8f) / 0.9f);
      c = Shade(c, 1.05f - Smoothstep(0.7f, 1.0f, rim) * 0.25f);
    } else {
      c = Shade(c, 0.95f + Fbm(u, v, {64, 2, 0.5f, seed + 3}) * 0.1f);
    }
    return c;
  });
  return image;
}

// Birds: feathers of the kind's colours.
constexpr Plumage kBirdPlumage[] = {
    {"Pigeon", 0x7f8799, 0xc2c8d4, 0x34384a},   {"Duck", 0x7a5a3a, 0xc8a878, 0x24502c},
    {"Pheasant", 0xb0561e, 0xe8a050, 0x3a1a0a}, {"Goose", 0x8a7f72, 0xdad2c6, 0x3a3530},
    {"Hawk", 0x7a4a24, 0xe8d0a8, 0x3a2010},     {"Eagle", 0x4a3018, 0x8a6a40, 0x1a1008},
};

std::string KindSkinName(const char* kind) { return std::string(kind) + "/" + kind + "_tex"; }

}  // namespace

void AddSkinTextures(std::vector<Asset>& out) {
  struct Tone {
    const char* name;
    uint32_t dark, light;
  };
  static constexpr Tone kTones[] = {
      {"fish_scales_silver", 0x5d6a78, 0xdfe6ec}, {"fish_scales_gold", 0x8a5a12, 0xf2c85a},
      {"fish_scales_green", 0x2c4a26, 0x9cc27a},  {"fish_scales_red", 0x7a1a1a, 0xf07a5a},
      {"fish_scales_blue", 0x14305e, 0x6aa6e0},   {"fish_scales_orange", 0x9a3a0a, 0xffa040},
  };
  for (const Tone& t : kTones) {
    out.push_back(TextureAsset(
        t.name, [&t] { return Scales(t.dark, t.light, t.name); }, true));
  }
  out.push_back(TextureAsset("shark_skin", SharkSkin, false));
  for (const Plumage& p : kPlumage) {
    out.push_back(TextureAsset(
        p.name, [&p] { return Feathers(p); }, true));
  }
  for (const Plumage& p : kBirdPlumage)
    out.push_back(
        {Folder::KindSkins, KindSkinName(p.name), [&p] { return Feathers(p); }, std::nullopt, true});
  for (const FishCoat& coat : kFishCoats)
    out.push_back({Folder::KindSkins, KindSkinName(coat.kind), [&coat] { return FishSkin(coat); },
                   std::nullopt, false});
}

}  // namespace texgen
