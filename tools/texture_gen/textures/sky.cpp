// Sky panoramas (512x256, equirectangular: u is the heading and wraps around, v runs from the
// zenith at the top through the horizon at the middle row to the nadir) and a cloud layer.

#include <cmath>

#include "synth/shapes.h"
#include "synth/tiling.h"
#include "textures/textures.h"

namespace texgen {
namespace {

constexpr int kWidth = 512;
constexpr int kHeight = 256;

// Angular distance in radians between the view direction at (u, v) and a body at
// heading `sunU`, elevation `sunElevation` (radians above the horizon).
float AngleTo(float u, float v, float sunU, float sunElevation) {
  float heading = (u - sunU) * 2 * kPi;
  float elevation = (0.5f - v) * kPi;
  float cosine = std::sin(elevation) * std::sin(sunElevation) +
                 std::cos(elevation) * std::cos(sunElevation) * std::cos(heading);
  return std::acos(std::fmax(-1.0f, std::fmin(1.0f, cosine)));
}

// Above the horizon: `sky` looked up by height (0 horizon, 1 zenith); below: fades to `ground`.
Color SkyColumn(const ColorRamp& sky, Color ground, float v) {
  if (v <= 0.5f) return Sample(sky, (0.5f - v) * 2);
  return Lerp(Sample(sky, 0), ground, Smoothstep(0.5f, 0.56f, v));
}

Image DaySky() {
  ColorRamp sky{{0.0f, Hex(0xd9ecf5)}, {0.15f, Hex(0xa7d0ea)}, {0.5f, Hex(0x5fa2dc)}, {1.0f, Hex(0x2f6db8)}};
  Image image(kWidth, kHeight);
  image.Shade([&](float u, float v) {
    Color c = SkyColumn(sky, Hex(0x8fa7b5), v);
    float sun = AngleTo(u, v, 0.3f, 0.9f);
    c = Lerp(c, Hex(0xfff6dc), std::exp(-sun * sun * 18) * 0.6f);
    return Lerp(c, Hex(0xffffff), Smoothstep(0.06f, 0.035f, sun));
  });
  return image;
}

Image DuskSky() {
  ColorRamp sky{{0.0f, Hex(0xffb46a)},
                {0.12f, Hex(0xf28a5c)},
                {0.35f, Hex(0xb65f78)},
                {0.65f, Hex(0x5b4a86)},
                {1.0f, Hex(0x232b5a)}};
  Image image(kWidth, kHeight);
  image.Shade([&](float u, float v) {
    Color c = SkyColumn(sky, Hex(0x3a2c3c), v);
    float sun = AngleTo(u, v, 0.6f, 0.04f);
    c = Lerp(c, Hex(0xffd08a), std::exp(-sun * sun * 6) * 0.7f);
    return Lerp(c, Hex(0xfff0c0), Smoothstep(0.08f, 0.05f, sun));
  });
  return image;
}

Image NightSky() {
  uint32_t seed = SeedOf("sky_night");
  ColorRamp sky{{0.0f, Hex(0x1f2c4a)}, {0.3f, Hex(0x121c36)}, {1.0f, Hex(0x060a18)}};
  Image image(kWidth, kHeight);
  image.Shade([&](float u, float v) {
    Color c = SkyColumn(sky, Hex(0x05070d), v);
    float milkyWay = Fbm(u, v, {6, 5, 0.5f, seed}) *
                     std::exp(-std::pow((v - 0.25f - 0.1f * std::sin(u * 2 * kPi)) * 8, 2));
    c = Lerp(c, Hex(0x6a7aa8), milkyWay * 0.35f);
    uint32_t px = static_cast<uint32_t>(u * kWidth), py = static_cast<uint32_t>(v * kHeight);
    float star = HashUnit(px, py, seed + 1);
    if (v < 0.48f && star > 0.992f) c = Lerp(c, Hex(0xffffff), (star - 0.992f) / 0.008f);
    float moon = AngleTo(u, v, 0.15f, 0.7f);
    c = Lerp(c, Hex(0x8ea4d8), std::exp(-moon * moon * 30) * 0.35f);
    return Lerp(c, Hex(0xf2f0e0), Smoothstep(0.05f, 0.04f, moon));
  });
  return image;
}

Image UnderwaterSky() {
  uint32_t seed = SeedOf("sky_underwater");
  ColorRamp depth{{0.0f, Hex(0x7fd6e0)}, {0.3f, Hex(0x2a93a8)}, {0.6f, Hex(0x0f5a78)}, {1.0f, Hex(0x03263a)}};
  Image image(kWidth, kHeight);
  image.Shade([&](float u, float v) {
    Color c = Sample(depth, v);
    // Shafts of light from the surface: stripes across the heading, fading with depth.
    float shafts = Fbm(u, 0.37f, {24, 3, 0.5f, seed});
    c = Lerp(c, Hex(0xc8f4ff), Smoothstep(0.55f, 0.8f, shafts) * (1 - Smoothstep(0.0f, 0.6f, v)) * 0.5f);
    return c;
  });
  return image;
}

Image Clouds() {
  uint32_t seed = SeedOf("clouds");
  Image image(kWidth, kHeight);
  HeightMap density(kWidth, kHeight, [&](float u, float v) {
    return WarpedFbm(u, v * 0.5f, {4, 6, 0.5f, seed}, 0.5f);
  });
  image.Shade([&](float u, float v) {
    float d = density.At(u, v);
    float alpha = Smoothstep(0.32f, 0.6f, d);
    float light = density.Relief(u, v, 2, 4.0f);
    Color c = Lerp(Hex(0x9aa6b4), Hex(0xffffff), Clamp01(0.35f + (light - 0.7f)));
    return WithAlpha(c, alpha);
  });
  return image;
}

// Cloud density for the sky shader's cloud layer: a tileable field of puffs in the red channel
// (grey), 0 where the sky is clear.
Image CloudDensity() {
  uint32_t seed = SeedOf("cloud_density");
  Image image(256, 256);
  image.Shade([&](float u, float v) {
    float d = WarpedFbm(u, v, {3, 6, 0.52f, seed}, 0.35f);
    float puffs = Smoothstep(0.38f, 0.78f, d);
    return Color{puffs, puffs, puffs, 1};
  });
  return image;
}

}  // namespace

void AddSkyTextures(std::vector<Asset>& out) {
  out.push_back(TextureAsset("cloud_density", CloudDensity, true));
  out.push_back(TextureAsset("sky_day", DaySky, false));
  out.push_back(TextureAsset("sky_dusk", DuskSky, false));
  out.push_back(TextureAsset("sky_night", NightSky, false));
  out.push_back(TextureAsset("sky_underwater", UnderwaterSky, false));
  out.push_back(TextureAsset("clouds", Clouds, false));
}

}  // namespace texgen
