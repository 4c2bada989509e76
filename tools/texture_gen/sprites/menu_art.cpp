// The main menu's own art: the backdrop (a texture, as it fills to its edges) of its full-screen pages (a
// dark forest-green field with a soft light in the middle and a faint leaf texture, stretched over the page),
// the weapon selector's arrows, and the air-drop crate under its parachute.

#include <algorithm>
#include <cmath>

#include "sprites/sprites.h"
#include "sprites/style.h"
#include "synth/noise.h"

namespace texgen {
namespace {

Image PageBackdrop() {
  Image image(256, 512);
  const Color centre = Hex(0x2f4a2c), edge = Hex(0x0d1a12);
  const uint32_t seed = SeedOf("page_backdrop");
  image.Shade([&](float u, float v) {
    const float dx = (u - 0.5f) * 1.6f, dy = (v - 0.42f) * 1.1f;
    const float light = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
    const float leaves = Fbm(u, v * 0.5f, {6, 4, 0.55f, seed});
    return Shade(Lerp(edge, centre, light * light), 0.85f + 0.3f * leaves);
  });
  return image;
}

Shape Chevron(bool right) {
  const Shape left = Union(Capsule({80, 26}, {40, 64}, 13), Capsule({40, 64}, {80, 102}, 13));
  return right ? MirrorX(left, 64) : left;
}

Image Arrow(bool right) {
  Image image(128, 128);
  DrawGlyph(image, Chevron(right), Hex(0xffffff), 5);
  return image;
}

Image Airdrop() {
  Image image(128, 128);
  const Palette canopy = PaletteOf(0xe8502c);
  Shape dome = Intersect(Ellipse({64, 44}, {54, 34}), Above(44, {10, 10, 118, 44}));
  DrawGlossy(image, dome, canopy, 3);
  for (float x : {34.0f, 64.0f, 94.0f})
    Fill(image, Capsule({x, 16}, {x, 44}, 1.5f), WithAlpha(canopy.dark, 0.7f));
  for (float x : {14.0f, 114.0f})
    Stroke(image, Capsule({x, 44}, {x < 64 ? 44.0f : 84.0f, 78}, 0.5f), 2, Hex(0x3a2a1a));
  Stroke(image, Capsule({64, 44}, {64, 78}, 0.5f), 2, Hex(0x3a2a1a));
  const Palette wood = PaletteOf(0xb07a3a);
  DrawGlossy(image, RoundedRect({38, 76, 90, 118}, 4), wood, 3);
  Fill(image, RoundedRect({38, 94, 90, 100}, 1), wood.dark);
  Fill(image, RoundedRect({61, 76, 67, 118}, 1), wood.dark);
  return image;
}

}  // namespace

void AddMenuArt(std::vector<Asset>& out) {
  out.push_back(TextureAsset("page_backdrop", PageBackdrop, false));  // full bleed: a texture
  out.push_back(SpriteAsset("arrow_left", [] { return Arrow(false); }));
  out.push_back(SpriteAsset("arrow_right", [] { return Arrow(true); }));
  out.push_back(SpriteAsset("airdrop", Airdrop));
}

}  // namespace texgen
