// Tree textures: tileable bark, and alpha-cut foliage cards for leaves and pine needles.

#include <cmath>

#include "synth/canvas.h"
#include "synth/shapes.h"
#include "synth/tiling.h"
#include "textures/textures.h"

namespace texgen {
namespace {

Image Bark() {
  uint32_t seed = SeedOf("bark");
  constexpr int kSize = 512;
  Image image(kSize, kSize);
  // Fissures run along the trunk: the fields are squeezed across u by integer factors,
  // which keeps them periodic.
  HeightMap height(kSize, kSize, [&](float u, float v) {
    float warp = Fbm(u, v, {2, 3, 0.5f, seed}) * 0.15f;
    VoronoiSample plate = Voronoi((u + warp) * 3, v, 3, seed + 1, 0.85f);
    float fissure = Smoothstep(0.0f, 0.18f, plate.f2 - plate.f1);
    float fibre = Fbm(u * 8, v, {4, 3, 0.5f, seed + 2});
    return fissure * 0.7f + fibre * 0.3f;
  });
  ColorRamp ramp{{0.0f, Hex(0x1c140d)}, {0.35f, Hex(0x3d2c1e)}, {0.7f, Hex(0x5f4a36)}, {1.0f, Hex(0x7d6a55)}};
  image.Shade([&](float u, float v) {
    float h = height.At(u, v);
    Color c = Sample(ramp, h);
    float moss = Smoothstep(0.6f, 0.75f, Fbm(u, v, {4, 4, 0.5f, seed + 5})) * h;
    c = Lerp(c, Hex(0x4f6428), moss * 0.6f);
    return Shade(c, height.Relief(u, v, 1, 6.0f));
  });
  return image;
}

// One leaf: a pointed blade with a darker midrib, pointing along `angle` from its stem.
void DrawLeaf(Image& image, Vec2 stem, float angle, float length, Color color) {
  Vec2 dir{std::cos(angle), std::sin(angle)};
  Vec2 side{-dir.y, dir.x};
  float w = length * 0.32f;
  std::vector<Vec2> outline;
  for (int i = 0; i <= 12; ++i) {
    float t = i / 12.0f;
    float width = std::sin(t * kPi) * w * (1 - 0.3f * t);
    outline.push_back(stem + dir * (t * length) + side * width);
  }
  for (int i = 11; i > 0; --i) {
    float t = i / 12.0f;
    float width = std::sin(t * kPi) * w * (1 - 0.3f * t);
    outline.push_back(stem + dir * (t * length) - side * width);
  }
  Shape blade = Polygon(outline);
  Fill(image, blade,
       LinearGradient(stem - side * w, Shade(color, 0.75f), stem + side * w, Tint(color, 0.15f)));
  Fill(image, Intersect(Capsule(stem, stem + dir * (length * 0.9f), 0.9f), blade), Shade(color, 0.6f));
}

Image Leaves() {
  uint32_t seed = SeedOf("leaves");
  Image image(512, 512);
  Scatter s(seed);
  // Twigs fan out from the lower middle, leaves grow along them.
  for (int twig = 0; twig < 9; ++twig) {
    Vec2 base{256 + s.Range(-60, 60), 500};
    float angle = -kPi / 2 + s.Range(-0.9f, 0.9f);
    Vec2 tip = base + Vec2{std::cos(angle), std::sin(angle)} * s.Range(300, 440);
    Fill(image, Capsule(base, tip, 4, 1.5f), Hex(0x4a3424));
    for (int i = 0; i < 16; ++i) {
      float t = 0.15f + 0.85f * s.Next();
      Vec2 at = base + (tip - base) * t;
      float leafAngle = angle + (i % 2 == 0 ? 1 : -1) * s.Range(0.5f, 1.2f);
      Color green = Lerp(Hex(0x2f5a1e), Hex(0x78a63a), s.Next());
      DrawLeaf(image, at, leafAngle, s.Range(34, 56), green);
    }
  }
  return image;
}

Image PineNeedles() {
  uint32_t seed = SeedOf("pine_needles");
  Image image(512, 512);
  Scatter s(seed);
  for (int branch = 0; branch < 6; ++branch) {
    Vec2 base{s.Range(40, 470), 505};
    float angle = -kPi / 2 + s.Range(-0.7f, 0.7f);
    Vec2 dir{std::cos(angle), std::sin(angle)};
    float length = s.Range(320, 460);
    Fill(image, Capsule(base, base + dir * length, 5, 2), Hex(0x3b2a1c));
    // Needles in pairs along the branch, swept forwards, shorter towards the tip.
    for (float t = 0.05f; t < 1.0f; t += 0.012f) {
      Vec2 at = base + dir * (t * length);
      for (int side : {-1, 1}) {
        float needleAngle = angle + side * s.Range(0.6f, 1.1f);
        float needleLength = (1.1f - t) * s.Range(30, 46);
        Vec2 end = at + Vec2{std::cos(needleAngle), std::sin(needleAngle)} * needleLength;
        Fill(image, Capsule(at, end, 1.3f, 0.5f), Lerp(Hex(0x1d3d22), Hex(0x4d7a3e), s.Next()));
      }
    }
  }
  return image;
}

// A tuft of grass for an upright card: blades rising from the bottom edge, bending as they go,
// darker at the root; a few flower heads when `flowers` is set. Alpha cuts the card.
struct Tuft {
  const char* name;
  uint32_t root, tip;  // 0xRRGGBB
  bool flowers;
};

Image GrassTuft(const Tuft& tuft) {
  Image image(256, 256);
  Scatter s(SeedOf(tuft.name));
  for (int blade = 0; blade < 70; ++blade) {
    Vec2 base{s.Range(12, 244), 255};
    float lean = s.Range(-0.5f, 0.5f), height = s.Range(110, 245), width = s.Range(2.5f, 5.0f);
    Color colour = Lerp(Hex(tuft.root), Hex(tuft.tip), s.Range(0.45f, 1.0f));
    Vec2 at = base;
    for (int k = 0; k < 6; ++k) {
      float t = (k + 1) / 6.0f;
      Vec2 next = base + Vec2{lean * height * t * t, -height * t};
      Fill(image, Capsule(at, next, width * (1 - t * 0.8f), width * (1 - (t + 0.16f) * 0.8f)),
           Lerp(Shade(colour, 0.55f), colour, t));
      at = next;
    }
  }
  if (tuft.flowers)
    for (int f = 0; f < 6; ++f) {
      Vec2 at{s.Range(30, 226), s.Range(40, 120)};
      Fill(image, Capsule(at, at + Vec2{0, 140}, 1.5f), Hex(0x3f6a2a));
      Fill(image, Circle(at, s.Range(5, 8)), f % 2 ? Hex(0xf2e6a0) : Hex(0xe9eef5));
    }
  return image;
}

constexpr Tuft kTufts[] = {{"grass_tuft", 0x2e4f1c, 0x86a845, true},
                           {"grass_tuft_dry", 0x6b5a2e, 0xd8c27a, false},
                           {"grass_tuft_alpine", 0x34502c, 0x9aae6a, false}};

}  // namespace

void AddVegetationTextures(std::vector<Asset>& out) {
  for (const Tuft& tuft : kTufts) out.push_back(TextureAsset(tuft.name, [&tuft] { return GrassTuft(tuft); }, false));
  out.push_back(TextureAsset("bark", Bark, true));
  out.push_back(TextureAsset("leaves", Leaves, false));
  out.push_back(TextureAsset("pine_needles", PineNeedles, false));
}

}  // namespace texgen
