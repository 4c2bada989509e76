// The prize wheel (768x768, eight coloured sectors under a gold rim with bulbs; the prizes
// are laid over it at run time) and its pointer, which points down at the wheel's top.

#include <cmath>

#include "sprites/sprites.h"
#include "sprites/style.h"
#include "synth/shapes.h"

namespace texgen {
namespace {

Image Wheel() {
  Image image(768, 768);
  Vec2 c{384, 384};
  DropShadow(image, Circle(c, 372), {0, 8}, 10, WithAlpha(Hex(0x000000), 0.45f));
  Fill(image, Circle(c, 376), kGoldMetal.rim);
  Fill(image, Circle(c, 372), LinearGradient({0, 12}, kGoldMetal.light, {0, 756}, kGoldMetal.dark));
  Fill(image, Circle(c, 334), kGoldMetal.rim);
  static constexpr uint32_t kSectors[] = {0xe8402e, 0xf5b21e, 0x2f8ae6, 0x5cc22e,
                                          0x9a4ae0, 0xf57a1e, 0x1eb0b0, 0xe84a9a};
  for (int i = 0; i < 8; ++i) {
    Shape sector = Sector(c, 328, i * kPi / 4 - kPi / 8, (i + 1) * kPi / 4 - kPi / 8);
    Palette p = PaletteOf(kSectors[i]);
    Fill(image, sector, RadialGradient(c, 328, p.light, p.base));
  }
  for (int i = 0; i < 8; ++i) {
    Shape divider = RotateAbout(Capsule({384, 56}, {384, 340}, 4), c, i * kPi / 4 - kPi / 8);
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

}  // namespace

void AddWheelSprites(std::vector<Asset>& out) {
  out.push_back(SpriteAsset("wheel", Wheel));
  out.push_back(SpriteAsset("wheel_pointer", WheelPointer));
}

}  // namespace texgen
