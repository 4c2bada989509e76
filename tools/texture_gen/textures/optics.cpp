// Sighting overlays: the scope view (1024x1024: opaque black body, a clear lens with a tinted
// vignette at its rim, a duplex cross-hair with range ticks), the red-dot sight's dot and the
// grain of night vision.

#include <cmath>

#include "synth/canvas.h"
#include "synth/tiling.h"
#include "textures/textures.h"

namespace texgen {
namespace {

constexpr int kScopeSize = 1024;
constexpr Vec2 kLensCentre{512, 512};
constexpr float kLensRadius = 470;

void DrawScopeBody(Image& image) {
  image.Shade([](float u, float v) {
    float r = Length(Vec2{u * kScopeSize, v * kScopeSize} - kLensCentre);
    float edge = Clamp01(r - kLensRadius + 0.5f);
    // Inside the lens: clear in the middle, darkening with a cool tint towards the rim.
    float vignette = Smoothstep(kLensRadius * 0.72f, kLensRadius, r);
    Color lens = WithAlpha(Hex(0x06131a), vignette * vignette * 0.85f);
    return Lerp(lens, Hex(0x000000), edge);
  });
  Stroke(image, Circle(kLensCentre, kLensRadius - 2), 4, WithAlpha(Hex(0x1a2a30), 0.9f));
}

void DrawReticle(Image& image) {
  Color ink = Hex(0x000000);
  float c = kLensCentre.x, r = kLensRadius;
  // Thin hairs through the whole lens, heavy posts from the rim to half the radius.
  Fill(image, Capsule({c - r, c}, {c + r, c}, 1.1f), ink);
  Fill(image, Capsule({c, c - r}, {c, c + r}, 1.1f), ink);
  for (int side : {-1, 1}) {
    Fill(image, Capsule({c + side * r, c}, {c + side * r * 0.5f, c}, 5, 2.5f), ink);
    Fill(image, Capsule({c, c + side * r}, {c, c + side * r * 0.5f}, 5, 2.5f), ink);
  }
  // Range ticks: one every 20 px, longer every fifth; dots on the lower hair for holdover.
  for (int i = 1; i <= 11; ++i) {
    float d = i * 20.0f;
    float half = (i % 5 == 0) ? 12 : 6;
    for (int side : {-1, 1}) {
      Fill(image, Capsule({c + side * d, c - half}, {c + side * d, c + half}, 1.0f), ink);
      Fill(image, Capsule({c - half, c + side * d}, {c + half, c + side * d}, 1.0f), ink);
    }
    if (i % 2 == 0) Fill(image, Circle({c, c + d}, 3), ink);
  }
}

Image ScopeOverlay() {
  Image image(kScopeSize, kScopeSize);
  DrawScopeBody(image);
  DrawReticle(image);
  return image;
}

Image RedDot() {
  Image image(64, 64);
  Glow(image, Circle({32, 32}, 6), 24, WithAlpha(Hex(0xff2a1a), 0.6f));
  Fill(image, Circle({32, 32}, 7), RadialGradient({32, 32}, 7, Hex(0xffd0c0), Hex(0xff2010)));
  return image;
}

Image NightVisionNoise() {
  uint32_t seed = SeedOf("night_vision_noise");
  constexpr int kSize = 256;
  Image image(kSize, kSize);
  image.Shade([&](float u, float v) {
    uint32_t x = static_cast<uint32_t>(u * kSize), y = static_cast<uint32_t>(v * kSize);
    float grain = HashUnit(x, y, seed) * 0.6f + HashUnit(x / 2, y / 2, seed + 1) * 0.4f;
    float scanline = (y % 2 == 0) ? 1.0f : 0.86f;
    float level = (0.55f + grain * 0.45f) * scanline;
    return Color{level * 0.85f, level, level * 0.85f, 1};
  });
  return image;
}

}  // namespace

void AddOpticsTextures(std::vector<Asset>& out) {
  out.push_back(TextureAsset("scope_overlay", ScopeOverlay, false));
  out.push_back(TextureAsset("red_dot", RedDot, false));
  out.push_back(TextureAsset("night_vision_noise", NightVisionNoise, true));
}

}  // namespace texgen
