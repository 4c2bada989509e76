// Weapon pictures for the menus, one per gun model ("WeaponIcons/SR01" ... "WeaponIcons/SMG04",
// named after the guns' prefab names): a side view of the family's shape (rifle with scope,
// pump shotgun, pistol, submachine gun), its length and parts growing with the model number,
// and a finish per model (black steel, olive, desert tan, walnut, gold trim). 320x160.

#include <string>

#include "sprites/sprites.h"
#include "sprites/style.h"

namespace texgen {
namespace {

// The drawing routines use absolute pixel positions, so changing the canvas size crops or pads the
// guns but does not scale them.
constexpr int kWidth = 320;
constexpr int kHeight = 160;

struct Finish {
  Color metal, furniture, trim;
};

// Model 5 takes the default branch, as would any number outside 1 to 4.
Finish FinishOf(int model) {
  switch (model) {
    case 1:
      return {Hex(0x3a3f46), Hex(0x2a2d31), Hex(0x6a7480)};
    case 2:
      return {Hex(0x3c4034), Hex(0x5a6a3a), Hex(0x8a9a6a)};
    case 3:
      return {Hex(0x4a4640), Hex(0xb8925a), Hex(0xe0c08a)};
    case 4:
      return {Hex(0x2c3440), Hex(0x7a4424), Hex(0xb07040)};
    default:
      return {Hex(0x2a2a2e), Hex(0x1e1e22), Hex(0xf5c02a)};
  }
}

// A part with a soft shadow, a dark rim, a top-lit face and a thin highlight along its top.
void Part(Image& image, const Shape& shape, Color colour) {
  Box b = shape.bounds;
  // The rim extends 2 pixels past the shape and is painted first. Parts are painted in call order,
  // so a later part and its rim cover earlier ones.
  Fill(image, Inflate(shape, 2), Shade(colour, 0.35f));
  Fill(image, shape, VerticalGradient(b.minY, Tint(colour, 0.25f), b.maxY, Shade(colour, 0.7f)));
  // The highlight is held 2 pixels inside the edge and to the top 30% of the bounds: a part from y
  // 88 to 120 is lit down to 97.6.
  Fill(image, Intersect(Inflate(shape, -2), Above(b.minY + (b.maxY - b.minY) * 0.3f, b)),
       WithAlpha(Hex(0xffffff), 0.18f));
}

// Takes two opposite corners, not a position and a size.
Shape Box4(float x0, float y0, float x1, float y1, float r = 3) { return RoundedRect({x0, y0, x1, y1}, r); }

void Rifle(Image& image, const Finish& f, int model) {
  // The barrel grows 8 pixels per model, from 268 for model 1 to 300 for model 5. The muzzle and
  // its rim add 8 more, which stays within the 320 pixel canvas.
  const float reach = 300 - (5 - model) * 8.0f;
  Part(image, Polygon({{10, 78}, {96, 70}, {110, 80}, {104, 96}, {70, 96}, {30, 120}, {12, 118}}),
       f.furniture);
  Part(image, Box4(92, 66, 196, 90, 4), f.metal);
  Part(image, Box4(190, 72, reach, 80, 2), f.metal);
  Part(image, Box4(reach - 10, 70, reach + 6, 82, 2), f.metal);
  Part(image, Polygon({{150, 90}, {188, 90}, {180, 102}, {150, 102}}), f.furniture);
  Part(image, Box4(110, 88, 128, 120, 4), f.metal);                                  // magazine
  // Joining tube and eyepiece before painting gives them one shared rim, with no seam between
  // them.
  Part(image, Union(Box4(100, 40, 190, 56, 8), Box4(92, 36, 110, 60, 6)), f.metal);  // scope
  Part(image, Box4(182, 38, 202, 58, 6), f.metal);
  Part(image, Box4(124, 56, 132, 68, 1), f.trim);
  Part(image, Box4(160, 56, 168, 68, 1), f.trim);
  Part(image, Capsule({150, 90}, {156, 100}, 3), f.trim);  // bolt
  // The lens is a plain fill so that it gets no rim, and it must follow the scope parts it lies
  // on.
  Fill(image, Circle({196, 48}, 5), WithAlpha(Hex(0x9fd8ff), 0.9f));
}

void Shotgun(Image& image, const Finish& f, int model) {
  const float reach = 300 - (5 - model) * 10.0f;
  Part(image, Polygon({{10, 80}, {100, 72}, {112, 84}, {104, 100}, {74, 100}, {30, 124}, {12, 122}}),
       f.furniture);
  Part(image, Box4(96, 68, 180, 96, 5), f.metal);
  Part(image, Box4(170, 70, reach, 82, 3), f.metal);
  Part(image, Box4(170, 84, reach - 24, 94, 3), f.metal);  // tube magazine
  // Painted after the tube so that it wraps it. On model 1 the tube ends at 236, hidden beneath
  // the pump, which reaches 250.
  Part(image, Box4(200, 80, 250, 100, 6), f.furniture);    // pump
  Part(image, Capsule({130, 96}, {140, 112}, 4), f.metal);
  Part(image, Box4(reach - 6, 66, reach, 72, 1), f.trim);
  // Five grooves, at x 206 to 238, in a darker shade of the pump's own colour.
  for (float x = 206; x < 246; x += 8) Part(image, Box4(x, 82, x + 3, 98, 1), Shade(f.furniture, 0.7f));
}

void Pistol(Image& image, const Finish& f, int model) {
  // Length runs from 240 for model 1 to 270 for model 4. The frame and front sight are placed back
  // from this end, so they move with it.
  const float reach = 230 + model * 10.0f;
  Part(image, Polygon({{96, 86}, {150, 86}, {140, 140}, {104, 144}, {92, 138}}), f.furniture);  // grip
  Part(image, Box4(80, 52, reach, 86, 5), f.metal);                                             // slide
  Part(image, Box4(reach - 60, 86, reach - 4, 98, 3), f.metal);                                 // frame
  // Only the outline is painted, which leaves the trigger opening clear.
  Part(image, Outline(Box4(150, 90, 184, 116, 10), 4), f.metal);                                // guard
  for (float x = 96; x < 130; x += 8) Part(image, Box4(x, 56, x + 3, 82, 1), Shade(f.metal, 0.75f));
  Part(image, Box4(reach - 10, 46, reach - 2, 54, 1), f.trim);
  Part(image, Box4(110, 96, 132, 132, 6), Shade(f.furniture, 1.2f));
}

void SubMachineGun(Image& image, const Finish& f, int model) {
  // Gives 278 for model 1 up to 302 for model 4; only the barrel and muzzle move, the rest stays
  // put.
  const float reach = 270 + model * 8.0f;
  Part(image, Union(Box4(12, 74, 30, 112, 3), Box4(12, 74, 96, 82, 3)), f.metal);  // folding stock
  Part(image, Box4(90, 60, 220, 94, 6), f.metal);
  Part(image, Box4(210, 70, reach, 80, 3), f.metal);
  Part(image, Polygon({{140, 92}, {164, 92}, {174, 150}, {152, 152}}), f.furniture);  // magazine
  Part(image, Polygon({{104, 92}, {126, 92}, {122, 132}, {100, 132}}), f.furniture);  // grip
  Part(image, Box4(190, 94, 204, 124, 4), f.furniture);                               // fore-grip
  Part(image, Box4(120, 48, 190, 60, 3), f.trim);                                     // rail
  Part(image, Box4(reach - 8, 66, reach, 84, 2), f.metal);
}

// Any family name not matched here is drawn as a submachine gun, which is how "SMG" gets its
// picture, so a misspelt name raises no error.
Image WeaponIcon(const std::string& family, int model) {
  Image image(kWidth, kHeight);
  const Finish finish = FinishOf(model);
  if (family == "SR")
    Rifle(image, finish, model);
  else if (family == "ShotGun")
    Shotgun(image, finish, model);
  else if (family == "Pistol")
    Pistol(image, finish, model);
  else
    SubMachineGun(image, finish, model);
  return image;
}

}  // namespace

void AddWeaponIcons(std::vector<Asset>& out) {
  struct Family {
    const char* name;
    int models;
  };
  // The model counts decide which finishes appear: only the two families with five models reach
  // the gold trim.
  static constexpr Family kFamilies[] = {{"SR", 5}, {"ShotGun", 5}, {"Pistol", 4}, {"SMG", 4}};
  for (const Family& family : kFamilies)
    for (int model = 1; model <= family.models; ++model) {
      // Pads the number to two digits, so model 1 of "SR" becomes "SR01" while a model 10 would
      // stay "SR10".
      const std::string name = std::string(family.name) + (model < 10 ? "0" : "") + std::to_string(model);
      // The lambda captures this string and the model number by value, so it stays valid after the
      // loop variables are gone.
      const std::string kind = family.name;
      out.push_back(SpriteAsset("WeaponIcons/" + name, [kind, model] { return WeaponIcon(kind, model); }));
    }
}

}  // namespace texgen
