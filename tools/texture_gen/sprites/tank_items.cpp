// The fish tank's icons: oxygen (a cluster of bubbles), the two foods (a green pellet of
// plants and a red one of meat) and the food scoop the meters sit beside. 128x128.

#include "sprites/sprites.h"
#include "sprites/style.h"

namespace texgen {
namespace {

void Bubble(Image& image, Vec2 centre, float radius) {
  Fill(image, Circle(centre, radius), RadialGradient(centre + Vec2{radius * 0.3f, radius * 0.35f}, radius * 1.2f,
                                                      WithAlpha(Hex(0xbff0ff), 0.35f), WithAlpha(Hex(0x3aa8e0), 0.85f)));
  Stroke(image, Circle(centre, radius), 3, Hex(0x0d4a78));
  Fill(image, Ellipse(centre - Vec2{radius * 0.35f, radius * 0.38f}, {radius * 0.3f, radius * 0.18f}, -0.6f),
       WithAlpha(Hex(0xffffff), 0.9f));
}

Image Oxygen() {
  Image image(128, 128);
  Bubble(image, {54, 74}, 38);
  Bubble(image, {96, 40}, 20);
  Bubble(image, {98, 96}, 13);
  Bubble(image, {28, 22}, 11);
  return image;
}

// A pellet: a glossy drop of the food's colour, with flakes on it.
Image Pellet(uint32_t colour, uint32_t fleck) {
  Image image(128, 128);
  const Shape pellet = SmoothUnion(Circle({64, 70}, 42), Ellipse({64, 34}, {22, 28}), 14);
  DrawGlossy(image, pellet, PaletteOf(colour), 6);
  for (Vec2 at : {Vec2{46, 72}, Vec2{74, 84}, Vec2{80, 58}, Vec2{56, 96}, Vec2{62, 50}})
    Fill(image, Ellipse(at, {6, 3.5f}, at.x * 0.05f), WithAlpha(Hex(fleck), 0.85f));
  return image;
}

}  // namespace

void AddTankIcons(std::vector<Asset>& out) {
  out.push_back(SpriteAsset("oxygen", Oxygen));
  out.push_back(SpriteAsset("food_grass", [] { return Pellet(0x58b83a, 0xd8f27a); }));
  out.push_back(SpriteAsset("food_meat", [] { return Pellet(0xc8482e, 0xffc09a); }));
}

}  // namespace texgen
