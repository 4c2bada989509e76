// The loading spinner, and the prize wheels (768x768, coloured sectors under a gold rim with bulbs; the prizes are
// laid over them at run time) and their pointer, which points down at the wheel's top.
//
// Sectors are given by their edges, in degrees clockwise from the top, so that the pictures
// match the segments the game pays: the lucky wheel's seven of 51.42 degrees from the top, and
// the turntable's, which counts whole 51-degree segments and gives its last 3 degrees to
// segment 0 (so segment 0 spans 357 to 51).

#include <cmath>
#include <iterator>
#include <vector>

#include "sprites/sprites.h"
#include "sprites/style.h"
#include "synth/shapes.h"

namespace texgen {
namespace {

constexpr float kDegree = kPi / 180;

Image Wheel(const std::vector<float>& edges) {
  Image image(768, 768);
  Vec2 c{384, 384};
  DropShadow(image, Circle(c, 372), {0, 8}, 10, WithAlpha(Hex(0x000000), 0.45f));
  Fill(image, Circle(c, 376), kGoldMetal.rim);
  Fill(image, Circle(c, 372), LinearGradient({0, 12}, kGoldMetal.light, {0, 756}, kGoldMetal.dark));
  Fill(image, Circle(c, 334), kGoldMetal.rim);
  // The last sector is the jackpot's gold.
  static constexpr uint32_t kSectors[] = {0xe8402e, 0x2f8ae6, 0x5cc22e, 0x9a4ae0, 0xf57a1e, 0x1eb0b0, 0xf5c21e};
  const size_t count = edges.size() - 1;
  for (size_t i = 0; i < count; ++i) {
    Shape sector = Sector(c, 328, edges[i] * kDegree, edges[i + 1] * kDegree);
    Palette p = PaletteOf(kSectors[i % std::size(kSectors)]);
    Fill(image, sector, RadialGradient(c, 328, p.light, p.base));
  }
  for (size_t i = 0; i < count; ++i) {
    Shape divider = RotateAbout(Capsule({384, 56}, {384, 340}, 4), c, edges[i] * kDegree);
    Fill(image, divider, VerticalGradient(0, kGoldMetal.light, 768, kGoldMetal.base));
  }
  for (int i = 0; i < 16; ++i) {
    Vec2 at = c + Rotate({0, -353}, i * kPi / 8);
    Glow(image, Circle(at, 8), 10, WithAlpha(Hex(0xfff2b0), 0.6f));
    Fill(image, Circle(at, 8), RadialGradient(at - Vec2{2, 2}, 9, Hex(0xffffff), Hex(0xffd84a)));
  }
  DrawMetal(image, Circle(c, 64), kGoldMetal);
  Fill(image, Inflate(Star(c, 34, 15, 5), 3), VerticalGradient(350, kGoldMetal.light, 418, kGoldMetal.dark));
  return image;
}

Image WheelPointer() {
  Image image(128, 160);
  Shape pointer = SmoothUnion(Circle({64, 54}, 42), Polygon({{30, 76}, {98, 76}, {64, 150}}), 10);
  DrawGlossy(image, pointer, PaletteOf(0xe0302a), 6);
  DrawMetal(image, Circle({64, 54}, 18), kGoldMetal);
  return image;
}

// The loading spinner: twelve rounded bars around a ring, fading clockwise from the top.
Image Spinner() {
  Image image(192, 192);
  Vec2 c{96, 96};
  for (int i = 0; i < 12; ++i) {
    float turn = i * kPi / 6;
    Shape bar = RotateAbout(Capsule({96, 18}, {96, 52}, 11), c, turn);
    float alpha = 1.0f - i / 13.0f;
    DropShadow(image, bar, {0, 2}, 3, WithAlpha(Hex(0x000000), 0.3f * alpha));
    Fill(image, bar, WithAlpha(Hex(0xffe9a0), alpha));
  }
  return image;
}

}  // namespace

void AddWheelSprites(std::vector<Asset>& out) {
  std::vector<float> lucky, turntable{-3};
  for (int k = 0; k <= 7; ++k) lucky.push_back(k * 51.42f);
  for (int k = 1; k <= 7; ++k) turntable.push_back(k == 7 ? 357.0f : k * 51.0f);
  out.push_back(SpriteAsset("wheel", [lucky] { return Wheel(lucky); }));
  out.push_back(SpriteAsset("wheel_turntable", [turntable] { return Wheel(turntable); }));
  out.push_back(SpriteAsset("spinner", Spinner));
  out.push_back(SpriteAsset("wheel_pointer", WheelPointer));
}

}  // namespace texgen
