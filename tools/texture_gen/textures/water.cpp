// Water and seabed textures, all seamless: the surface, the caustic light web projected on the
// seabed, seabed sand and coral.

#include <cmath>

#include "synth/canvas.h"
#include "synth/tiling.h"
#include "textures/textures.h"

namespace texgen {
namespace {

// Builds four water and seabed images from periodic noise and registers them. The surface, sand
// and coral generators fill a height map first and use its relief to light the colours; the
// caustics have no relief and map a web of lines straight to brightness. Sand also gets shells
// stamped on after its colouring pass, which would otherwise overwrite them.
constexpr int kSize = 512;

Image WaterSurface() {
  uint32_t seed = SeedOf("water_surface");
  Image image(kSize, kSize);
  HeightMap waves(kSize, kSize, [&](float u, float v) {
    // Doubling u makes the small waves finer across the tile than down it; a whole factor keeps
    // them seamless.
    return WarpedFbm(u, v, {4, 4, 0.45f, seed}, 0.6f) * 0.7f + Fbm(u * 2, v, {8, 3, 0.5f, seed + 1}) * 0.3f;
  });
  image.Shade([&](float u, float v) {
    float h = waves.At(u, v);
    Color c = Lerp(Hex(0x0d3b52), Hex(0x2a7f94), h);
    float light = waves.Relief(u, v, 2, 1.8f);
    c = Shade(c, light);
    // Glints reuse the relief light, so they sit on the brightest slopes: light 1.21 gives a step
    // of 0.5 and a blend of 0.35.
    float glint = Smoothstep(1.12f, 1.3f, light);
    return Lerp(c, Hex(0xe8f6ff), glint * 0.7f);
  });
  return image;
}

// Bright wavy lines where Voronoi cells meet, as light focused by surface waves.
float CausticWeb(float u, float v, uint32_t seed) {
  float du = (Fbm(u, v, {3, 3, 0.5f, seed}) - 0.5f) * 0.15f;
  float dv = (Fbm(u, v, {3, 3, 0.5f, seed + 1}) - 0.5f) * 0.15f;
  VoronoiSample a = Voronoi(u + du, v + dv, 7, seed + 2, 0.9f);
  // Swapping the offsets and negating one turns the distortion by 90 degrees, so the two webs bend
  // differently.
  VoronoiSample b = Voronoi(u - dv, v + du, 11, seed + 3, 0.9f);
  float lineA = 1 - Smoothstep(0.0f, 0.12f, a.f2 - a.f1);
  float lineB = 1 - Smoothstep(0.0f, 0.1f, b.f2 - b.f1);
  // Where both lines cross at full strength the sum is 1.3, hence the clamp.
  return Clamp01(lineA * 0.8f + lineB * 0.5f);
}

Image Caustics() {
  uint32_t seed = SeedOf("caustics");
  Image image(kSize, kSize);
  image.Shade([&](float u, float v) {
    float web = CausticWeb(u, v, seed);
    // Averaging the web with its square dims the middle tones but keeps the ends: 0.5 becomes
    // 0.375, while 0 and 1 stay.
    return Lerp(Hex(0x000000), Hex(0xdffcff), web * web * 0.5f + web * 0.5f);
  });
  return image;
}

Image SeabedSand() {
  uint32_t seed = SeedOf("seabed_sand");
  Image image(kSize, kSize);
  HeightMap ripples(kSize, kSize, [&](float u, float v) {
    float warp = Fbm(u, v, {2, 3, 0.5f, seed}) * 1.6f;
    // Whole factors 6 and 3 let the slanted ripples meet at the tile edges.
    return 0.5f + 0.5f * std::sin(6.2831853f * (6 * u + 3 * v + warp));
  });
  image.Shade([&](float u, float v) {
    float tone = Fbm(u, v, {6, 5, 0.5f, seed + 1});
    Color c = Lerp(Hex(0x8f8660), Hex(0xc7ba8a), tone);
    float grain = HashUnit(static_cast<uint32_t>(u * kSize), static_cast<uint32_t>(v * kSize), seed + 2);
    c = Shade(c, 0.92f + grain * 0.14f);
    float weed = Smoothstep(0.62f, 0.75f, Fbm(u, v, {5, 4, 0.5f, seed + 3}));
    c = Lerp(c, Hex(0x4f6a3c), weed * 0.5f);
    return Shade(c, ripples.Relief(u, v, 2, 0.3f));
  });
  // Scattered shell fragments and pebbles.
  ScatterStamps(image, 260, seed + 4, [](int, Scatter& s) {
    Vec2 at = s.Point(kSize, kSize);
    float size = s.Range(1.5f, 4.5f);
    Color shell = Lerp(Hex(0xe9ddc6), Hex(0x7b756a), s.Next());
    return Stamp{Ellipse(at, {size, size * s.Range(0.5f, 0.9f)}, s.Range(0, 3.14f)), shell};
  });
  return image;
}

Image Coral() {
  uint32_t seed = SeedOf("coral");
  Image image(kSize, kSize);
  HeightMap height(kSize, kSize, [&](float u, float v) {
    VoronoiSample polyp = Voronoi(u, v, 24, seed, 0.8f);
    // Low at the cell centre and full from f1 0.38, so each polyp is a pit with a raised surround.
    float cup = Smoothstep(0.1f, 0.38f, polyp.f1);
    return cup * 0.6f + WarpedFbm(u, v, {4, 4, 0.5f, seed + 1}, 0.8f) * 0.4f;
  });
  ColorRamp ramp{{0.0f, Hex(0x7a2438)}, {0.4f, Hex(0xd0545a)}, {0.7f, Hex(0xf08a64)}, {1.0f, Hex(0xffc48e)}};
  image.Shade([&](float u, float v) {
    float h = height.At(u, v);
    Color c = Sample(ramp, h);
    float region = Fbm(u, v, {3, 3, 0.5f, seed + 2});
    // The purple is scaled by height, from 0.5 at h 0 to 1.1 at h 1, so the pits stay darker
    // inside these regions too.
    c = Lerp(c, Shade(Hex(0xb05fc4), 0.5f + h * 0.6f), Smoothstep(0.6f, 0.7f, region) * 0.7f);
    return Shade(c, height.Relief(u, v, 1, 6.0f));
  });
  return image;
}

}  // namespace

void AddWaterTextures(std::vector<Asset>& out) {
  out.push_back(TextureAsset("water_surface", WaterSurface, true));
  out.push_back(TextureAsset("caustics", Caustics, true));
  out.push_back(TextureAsset("seabed_sand", SeabedSand, true));
  out.push_back(TextureAsset("coral", Coral, true));
}

}  // namespace texgen
