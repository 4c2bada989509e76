// Skins of fish, sharks and birds: overlapping scales and feathers (seamless), and a
// countershaded shark hide.

#include <cmath>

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
}

}  // namespace texgen
