// Weapon materials, 256x256 and seamless: blued gun metal, walnut stock and woodland camo.

#include <cmath>

#include "synth/tiling.h"
#include "textures/textures.h"

namespace texgen {
namespace {

constexpr int kSize = 256;

Image GunMetal() {
  uint32_t seed = SeedOf("gun_metal");
  Image image(kSize, kSize);
  image.Shade([&](float u, float v) {
    // Brushing: fine streaks along u; wear: lighter patches where hands rub the finish.
    float streaks = Fbm(u, v * 16, {2, 4, 0.6f, seed});
    float wear = Smoothstep(0.6f, 0.8f, Fbm(u, v, {3, 4, 0.5f, seed + 1}));
    Color c = Lerp(Hex(0x1d2126), Hex(0x2f353c), streaks);
    c = Lerp(c, Hex(0x4a5158), wear * 0.35f);
    float pit = HashUnit(static_cast<uint32_t>(u * kSize), static_cast<uint32_t>(v * kSize), seed + 2);
    return Shade(c, pit > 0.995f ? 0.7f : 1.0f);
  });
  return image;
}

Image GunWood() {
  uint32_t seed = SeedOf("gun_wood");
  Image image(kSize, kSize);
  image.Shade([&](float u, float v) {
    // Grain lines run along u; the warp bends them around knots.
    float warp = WarpedFbm(u, v, {2, 4, 0.5f, seed}, 0.5f) * 3.0f;
    float grain = 0.5f + 0.5f * std::sin(6.2831853f * (8 * v + warp));
    float fine = Fbm(u, v * 24, {2, 3, 0.5f, seed + 1});
    ColorRamp walnut{{0.0f, Hex(0x3a1f0e)}, {0.5f, Hex(0x6a3b1c)}, {1.0f, Hex(0x9a6232)}};
    Color c = Sample(walnut, grain * 0.7f + fine * 0.3f);
    return Shade(c, 0.9f + Fbm(u, v, {4, 3, 0.5f, seed + 2}) * 0.2f);
  });
  return image;
}

Image Camo() {
  uint32_t seed = SeedOf("camo");
  Image image(kSize, kSize);
  image.Shade([&](float u, float v) {
    Color c = Hex(0x6b6a45);
    // Three blob layers painted over a khaki base, each a thresholded noise field.
    if (WarpedFbm(u, v, {3, 4, 0.5f, seed}, 0.4f) > 0.55f) c = Hex(0x3f4a2a);
    if (WarpedFbm(u, v, {4, 4, 0.5f, seed + 1}, 0.4f) > 0.6f) c = Hex(0x5a4530);
    if (WarpedFbm(u, v, {5, 4, 0.5f, seed + 2}, 0.4f) > 0.66f) c = Hex(0x1f221a);
    return Shade(c, 0.95f + Fbm(u, v, {48, 2, 0.5f, seed + 3}) * 0.1f);
  });
  return image;
}

}  // namespace

void AddGearTextures(std::vector<Asset>& out) {
  out.push_back(TextureAsset("gun_metal", GunMetal, true));
  out.push_back(TextureAsset("gun_wood", GunWood, true));
  out.push_back(TextureAsset("camo", Camo, true));
}

}  // namespace texgen
