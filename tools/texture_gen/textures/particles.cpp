// Particle sprites (128x128, transparent background), drawn light so the effects can tint them.

#include <cmath>

#include "synth/canvas.h"
#include "synth/shapes.h"
#include "synth/tiling.h"
#include "textures/textures.h"

namespace texgen {
namespace {

constexpr int kSize = 128;
constexpr Vec2 kCentre{64, 64};

// The radius is in units of the sprite's width, so 0.5 fades to zero at the middle of each side
// and the clamp keeps the corners at zero. Halfway out, d = 0.5 gives 0.75 squared, about 0.56.
float RadialFalloff(float u, float v, float radius) {
  float d = Length({u - 0.5f, v - 0.5f}) / radius;
  return Clamp01(1 - d * d) * Clamp01(1 - d * d);
}

Image SoftDot() {
  Image image(kSize, kSize);
  image.Shade([](float u, float v) { return WithAlpha(Hex(0xffffff), RadialFalloff(u, v, 0.5f)); });
  return image;
}

Image Spark() {
  Image image(kSize, kSize);
  image.Shade([](float u, float v) {
    // The streak reaches zero at 0.48 from the centre, just inside the sprite's edge, and falls to
    // 1/e at 0.06 across.
    float along = (u - 0.5f) / 0.48f, across = (v - 0.5f) / 0.06f;
    float streak = Clamp01(1 - along * along) * std::exp(-across * across);
    float core = std::exp(-(along * along * 20 + across * across * 2));
    // Streak and core are both 1 at the centre, so their sum needs the clamp.
    return WithAlpha(Lerp(Hex(0xffb040), Hex(0xfffbe8), core), Clamp01(streak + core));
  });
  return image;
}

Image SmokePuff() {
  uint32_t seed = SeedOf("smoke_puff");
  Image image(kSize, kSize);
  image.Shade([&](float u, float v) {
    float billow = WarpedFbm(u, v, {3, 5, 0.55f, seed}, 0.5f);
    // The falloff multiplies the noise, so the puff has faded out by the border however dense the
    // noise is there.
    float alpha = RadialFalloff(u, v, 0.5f) * Smoothstep(0.15f, 0.55f, billow);
    return WithAlpha(Lerp(Hex(0xa8a8a8), Hex(0xf0f0f0), billow), alpha * 0.9f);
  });
  return image;
}

Image Dust() {
  uint32_t seed = SeedOf("dust");
  Image image(kSize, kSize);
  image.Shade([&](float u, float v) {
    float cloud = Fbm(u, v, {4, 5, 0.5f, seed});
    return WithAlpha(Hex(0xc8ab80), RadialFalloff(u, v, 0.5f) * Smoothstep(0.3f, 0.65f, cloud) * 0.7f);
  });
  // Specks reach at most 46 + 2 = 48 px from the centre, inside the 64 px half-width, so none
  // wraps to the opposite side.
  ScatterStamps(image, 40, seed + 1, [](int, Scatter& s) {
    float angle = s.Range(0, 2 * kPi), r = s.Range(8, 46);
    Vec2 at = kCentre + Vec2{std::cos(angle) * r, std::sin(angle) * r};
    return Stamp{Circle(at, s.Range(0.8f, 2.0f)), WithAlpha(Hex(0x9a7c58), s.Range(0.4f, 0.9f))};
  });
  return image;
}

Image Bubble() {
  Image image(kSize, kSize);
  Shape ball = Circle(kCentre, 56);
  Fill(image, ball,
       RadialGradient(kCentre, 56, WithAlpha(Hex(0xbff0ff), 0.08f), WithAlpha(Hex(0xdff8ff), 0.35f)));
  Stroke(image, Circle(kCentre, 54), 4, WithAlpha(Hex(0xf4fdff), 0.85f));
  Fill(image, Ellipse({44, 40}, {14, 8}, -0.7f), WithAlpha(Hex(0xffffff), 0.9f));
  Fill(image, Circle({86, 88}, 4), WithAlpha(Hex(0xffffff), 0.6f));
  return image;
}

Image BloodSplat() {
  uint32_t seed = SeedOf("blood_splat");
  Image image(kSize, kSize);
  Scatter s(seed);
  Color blood = Hex(0x8a0a0a), wet = Hex(0xc41a1a);
  std::vector<Vec2> rim;
  // Angles advance in equal 15 degree steps and only the radius varies, from 26 to 38 px, so the
  // outline cannot cross itself, which Polygon does not support.
  for (int i = 0; i < 24; ++i) {
    float angle = i * 2 * kPi / 24;
    float r = 26 + s.Range(0, 12);
    rim.push_back(kCentre + Vec2{std::sin(angle) * r, -std::cos(angle) * r});
  }
  Shape splat = Polygon(rim);
  for (int i = 0; i < 9; ++i) {
    float angle = s.Range(0, 2 * kPi), r = s.Range(36, 56);
    Vec2 dir{std::sin(angle), -std::cos(angle)};
    // Each arm starts 20 px out, inside the body, so it always joins it. The far cap ends at most
    // 56 + 5 = 61 px out, within the sprite. All draws come from the one stream, so adding or
    // reordering one changes everything drawn later.
    splat = SmoothUnion(splat, Capsule(kCentre + dir * 20, kCentre + dir * r, 5, s.Range(2, 5)), 4);
  }
  Fill(image, splat, RadialGradient(kCentre, 56, wet, blood));
  // Loose drops reach at most 60 + 3.5 = 63.5 px, just short of the 64 px edge.
  for (int i = 0; i < 10; ++i) {
    float angle = s.Range(0, 2 * kPi), r = s.Range(44, 60);
    Fill(image, Circle(kCentre + Vec2{std::sin(angle) * r, -std::cos(angle) * r}, s.Range(1.5f, 3.5f)),
         blood);
  }
  Fill(image, Ellipse({56, 54}, {8, 4}, -0.6f), WithAlpha(Hex(0xff8a8a), 0.35f));
  return image;
}

// Paints from back to front: the wide glow, the large star, the small star, then the round core,
// so the hottest colours end up on top.
Image MuzzleFlash() {
  Image image(kSize, kSize);
  Glow(image, Circle(kCentre, 10), 50, WithAlpha(Hex(0xff8a1e), 0.7f));
  Fill(image, Star(kCentre, 62, 14, 8),
       RadialGradient(kCentre, 62, Hex(0xfff2a0), WithAlpha(Hex(0xff7a10), 0.2f)), 2.0f);
  // Eight tips are 45 degrees apart, so turning by kPi / 8 (22.5 degrees) puts the small star's
  // tips over the large star's notches.
  Fill(image, Star(kCentre, 40, 12, 8, kPi / 8), RadialGradient(kCentre, 40, Hex(0xffffff), Hex(0xffc040)),
       1.5f);
  Fill(image, Circle(kCentre, 12), RadialGradient(kCentre, 12, Hex(0xffffff), Hex(0xfff0b0)), 3.0f);
  return image;
}

}  // namespace

// The noisy sprites seed themselves from their own strings, such as "smoke_puff", not from the
// asset names given here, so renaming an asset leaves its pixels unchanged.
void AddParticleTextures(std::vector<Asset>& out) {
  out.push_back(TextureAsset("particle_soft_dot", SoftDot, false));
  out.push_back(TextureAsset("particle_spark", Spark, false));
  out.push_back(TextureAsset("particle_smoke", SmokePuff, false));
  out.push_back(TextureAsset("particle_dust", Dust, false));
  out.push_back(TextureAsset("particle_bubble", Bubble, false));
  out.push_back(TextureAsset("particle_blood_splat", BloodSplat, false));
  out.push_back(TextureAsset("particle_muzzle_flash", MuzzleFlash, false));
}

}  // namespace texgen
