// Ground textures of the hunting grounds: 512x512, seamless in both directions.

#include <cmath>

#include "synth/canvas.h"
#include "synth/tiling.h"
#include "textures/textures.h"

namespace texgen {
namespace {

// Paints eight ground images from layered noise and registers them as assets. A generator derives
// a seed from a fixed string and gives different layers different offsets from it, so that they do
// not repeat one another. Dirt, snow, sand, rock and cliff first build a height map, which the
// colouring pass then reads for relief light. Grass, savanna and forest floor have none: they
// colour a flat base and then stamp blades, twigs or leaves over it.
constexpr int kSize = 512;

// Short blades of grass stamped upright with a lean; `tall` scales their length.
void AddBlades(Image& image, int count, uint32_t seed, Color dark, Color light, float tall, float alpha) {
  // Each stamp draws its random numbers in a fixed order: root, length, lean, thickness, tone.
  // Adding or reordering a draw changes the blades.
  ScatterStamps(image, count, seed, [&](int, Scatter& s) {
    Vec2 root = s.Point(kSize, kSize);
    float length = s.Range(5, 13) * tall;
    float lean = s.Range(-0.6f, 0.6f);
    // Rows count downwards, so the minus sign raises the tip. With length 10 and lean 0.6 it lies
    // about 5.6 pixels sideways and 8.3 up.
    Vec2 tip = root + Vec2{std::sin(lean) * length, -std::cos(lean) * length};
    return Stamp{Capsule(root, tip, s.Range(0.9f, 1.5f), 0.25f),
                 WithAlpha(Lerp(dark, light, s.Next()), alpha)};
  });
}

Image Grass() {
  uint32_t seed = SeedOf("grass");
  Image image(kSize, kSize);
  ColorRamp ramp{{0.2f, Hex(0x2c4519)}, {0.5f, Hex(0x44702a)}, {0.8f, Hex(0x6f9a3a)}};
  image.Shade([&](float u, float v) {
    float patches = WarpedFbm(u, v, {3, 5, 0.5f, seed}, 0.4f);
    float fine = Fbm(u, v, {32, 3, 0.5f, seed + 1});
    // The weights add up to 1, so the mix stays between its two inputs: patches 0.6 and fine 0.4
    // give 0.55.
    return Sample(ramp, patches * 0.75f + fine * 0.25f);
  });
  // Blades have to follow the base pass, which computes colour from u and v alone and would paint
  // over them.
  AddBlades(image, 9000, seed + 2, Hex(0x2f5219), Hex(0x8fbb4e), 1.0f, 0.8f);
  AddBlades(image, 1200, seed + 3, Hex(0x7aa040), Hex(0xb5d070), 0.8f, 0.6f);
  return image;
}

Image DrySavanna() {
  uint32_t seed = SeedOf("savanna");
  Image image(kSize, kSize);
  ColorRamp ramp{{0.2f, Hex(0x7a6136)}, {0.5f, Hex(0xa88a4a)}, {0.85f, Hex(0xcdb46e)}};
  image.Shade([&](float u, float v) {
    float patches = WarpedFbm(u, v, {4, 5, 0.5f, seed}, 0.5f);
    float fine = Fbm(u, v, {48, 2, 0.5f, seed + 1});
    return Sample(ramp, patches * 0.7f + fine * 0.3f);
  });
  // With a scale of 1.6 these blades are 8 to 20.8 pixels long, against 5 to 13 in the main pass
  // of Grass.
  AddBlades(image, 7000, seed + 2, Hex(0x8c6d35), Hex(0xe0cc88), 1.6f, 0.85f);
  AddBlades(image, 1500, seed + 3, Hex(0x6b7a3a), Hex(0x9aa055), 1.1f, 0.5f);
  return image;
}

Image Dirt() {
  uint32_t seed = SeedOf("dirt");
  Image image(kSize, kSize);
  ColorRamp ramp{{0.1f, Hex(0x3e2a1a)}, {0.5f, Hex(0x6b4b30)}, {0.9f, Hex(0x977250)}};
  HeightMap height(kSize, kSize, [&](float u, float v) {
    VoronoiSample pebble = Voronoi(u, v, 28, seed + 5, 0.8f);
    // Only cells whose id divides by 3 carry a stone. The edges are given high to low, so the bump
    // is full up to f1 0.2 and gone from 0.4; at 0.3 it is half, adding 0.1 to the height.
    float stone = (pebble.cellId % 3u == 0) ? Smoothstep(0.4f, 0.2f, pebble.f1) : 0.0f;
    return Fbm(u, v, {6, 6, 0.55f, seed}) * 0.8f + stone * 0.2f;
  });
  image.Shade([&](float u, float v) {
    float h = height.At(u, v);
    Color c = Sample(ramp, h);
    // Must use the same arguments as the lookup in the height map, or the grey tint would no
    // longer sit on the raised stones.
    VoronoiSample pebble = Voronoi(u, v, 28, seed + 5, 0.8f);
    if (pebble.cellId % 3u == 0) c = Lerp(c, Hex(0x8a8072), Smoothstep(0.32f, 0.26f, pebble.f1) * 0.6f);
    return Shade(c, height.Relief(u, v, 1, 9.0f));
  });
  return image;
}

Image ForestFloor() {
  uint32_t seed = SeedOf("forest_floor");
  Image image(kSize, kSize);
  ColorRamp soil{{0.2f, Hex(0x231a10)}, {0.6f, Hex(0x3f2f1c)}, {1.0f, Hex(0x5a4326)}};
  image.Shade([&](float u, float v) {
    float n = Fbm(u, v, {8, 5, 0.5f, seed});
    Color c = Sample(soil, n);
    // Moss appears from noise 0.55 and is full at 0.7; at 0.625 the step gives 0.5, a blend of 0.4
    // below.
    float moss = Smoothstep(0.55f, 0.7f, WarpedFbm(u, v, {3, 4, 0.5f, seed + 9}, 0.6f));
    return Lerp(c, Hex(0x3e5a22), moss * 0.8f);
  });
  // Twigs first, then fallen leaves on top of them.
  ScatterStamps(image, 160, seed + 1, [](int, Scatter& s) {
    Vec2 a = s.Point(kSize, kSize);
    float angle = s.Range(0, 6.283f), length = s.Range(15, 45);
    Vec2 b = a + Vec2{std::cos(angle) * length, std::sin(angle) * length};
    return Stamp{Capsule(a, b, s.Range(1.0f, 2.2f)), Lerp(Hex(0x4a3520), Hex(0x7a5c3a), s.Next())};
  });
  ScatterStamps(image, 1400, seed + 2, [](int, Scatter& s) {
    Vec2 c = s.Point(kSize, kSize);
    float size = s.Range(4, 9);
    ColorRamp leaf{{0, Hex(0x5c3a17)}, {0.4f, Hex(0x8a4f1d)}, {0.7f, Hex(0xa8742c)}, {1, Hex(0x6f6a2a)}};
    // Half a turn covers every direction, since an ellipse looks the same after 180 degrees.
    return Stamp{Ellipse(c, {size, size * 0.5f}, s.Range(0, 3.14f)), WithAlpha(Sample(leaf, s.Next()), 0.9f)};
  });
  return image;
}

Image Snow() {
  uint32_t seed = SeedOf("snow");
  Image image(kSize, kSize);
  HeightMap drift(kSize, kSize, [&](float u, float v) { return WarpedFbm(u, v, {3, 3, 0.45f, seed}, 0.5f); });
  image.Shade([&](float u, float v) {
    float h = drift.At(u, v);
    Color c = Lerp(Hex(0xc9d6e6), Hex(0xf4f8fc), h);
    float grain = Fbm(u, v, {64, 2, 0.5f, seed + 1});
    c = Shade(c, 0.96f + grain * 0.06f);
    // Casting u * kSize gives the pixel column (0.25 becomes 128), so the hash picks single
    // pixels. If its values are evenly spread, about 0.3% of them turn white.
    if (HashUnit(static_cast<uint32_t>(u * kSize), static_cast<uint32_t>(v * kSize), seed + 2) > 0.997f) {
      c = Hex(0xffffff);
    }
    return Shade(c, drift.Relief(u, v, 2, 1.2f));
  });
  return image;
}

Image Sand() {
  uint32_t seed = SeedOf("sand");
  Image image(kSize, kSize);
  HeightMap ripples(kSize, kSize, [&](float u, float v) {
    float warp = Fbm(u, v, {3, 3, 0.5f, seed}) * 2.0f;
    // The factors 9 and 2 must stay whole numbers: crossing the tile then adds complete waves and
    // the edges meet. The warp may have any strength, as its noise has the same value on opposite
    // edges.
    return 0.5f + 0.5f * std::sin(6.2831853f * (9 * v + 2 * u + warp));
  });
  image.Shade([&](float u, float v) {
    float tone = Fbm(u, v, {5, 4, 0.5f, seed + 1});
    Color c = Lerp(Hex(0xc2a36e), Hex(0xe3cb98), tone);
    float grain = HashUnit(static_cast<uint32_t>(u * kSize), static_cast<uint32_t>(v * kSize), seed + 2);
    c = Shade(c, 0.93f + grain * 0.12f);
    return Shade(c, ripples.Relief(u, v, 2, 0.35f));
  });
  return image;
}

Image Rock() {
  uint32_t seed = SeedOf("rock");
  Image image(kSize, kSize);
  HeightMap height(kSize, kSize, [&](float u, float v) {
    VoronoiSample facet = Voronoi(u, v, 6, seed + 3, 0.9f);
    // The gap f2 - f1 shrinks to 0 where two cells meet, so facet borders become creases up to 0.3
    // lower than the facet interiors.
    return RidgedFbm(u, v, {4, 6, 0.5f, seed}) * 0.7f + Smoothstep(0, 0.25f, facet.f2 - facet.f1) * 0.3f;
  });
  image.Shade([&](float u, float v) {
    float h = height.At(u, v);
    Color c = Lerp(Hex(0x55585a), Hex(0x9a9890), h);
    float lichen = Smoothstep(0.62f, 0.72f, Fbm(u, v, {12, 4, 0.5f, seed + 7}));
    c = Lerp(c, Hex(0x8c9a52), lichen * 0.5f);
    return Shade(c, height.Relief(u, v, 1, 6.0f));
  });
  return image;
}

Image Cliff() {
  uint32_t seed = SeedOf("cliff");
  Image image(kSize, kSize);
  HeightMap height(kSize, kSize, [&](float u, float v) {
    float warp = Fbm(u, v, {3, 4, 0.5f, seed}) * 1.5f;
    float strata = 0.5f + 0.5f * std::sin(6.2831853f * (7 * v + warp));
    // Doubling v fits twice as many cells down the tile as across it, which makes the blocks wider
    // than tall. The factor has to be whole to keep the pattern seamless.
    VoronoiSample block = Voronoi(u, v * 2, 5, seed + 4, 0.9f);
    // Zero on a block border and 1 once the gap reaches 0.06, so cracks are narrow and cut the
    // height by at most 0.2.
    float cracks = Smoothstep(0.0f, 0.06f, block.f2 - block.f1);
    return strata * 0.45f + RidgedFbm(u, v, {6, 5, 0.5f, seed + 1}) * 0.35f + cracks * 0.2f;
  });
  ColorRamp ramp{
      {0.0f, Hex(0x3d3a37)}, {0.45f, Hex(0x6e665c)}, {0.75f, Hex(0x8f857a)}, {1.0f, Hex(0xa89e90)}};
  image.Shade([&](float u, float v) {
    float h = height.At(u, v);
    Color c = Sample(ramp, h);
    return Shade(c, height.Relief(u, v, 1, 8.0f));
  });
  return image;
}

}  // namespace

// The asset name and the seed string are separate: savanna_grass is drawn from the seed "savanna".
// Renaming an asset here leaves its picture alone, while editing the string in its generator
// changes it.
void AddTerrainTextures(std::vector<Asset>& out) {
  out.push_back(TextureAsset("grass", Grass, true));
  out.push_back(TextureAsset("savanna_grass", DrySavanna, true));
  out.push_back(TextureAsset("dirt", Dirt, true));
  out.push_back(TextureAsset("forest_floor", ForestFloor, true));
  out.push_back(TextureAsset("snow", Snow, true));
  out.push_back(TextureAsset("sand", Sand, true));
  out.push_back(TextureAsset("rock", Rock, true));
  out.push_back(TextureAsset("cliff", Cliff, true));
}

}  // namespace texgen
