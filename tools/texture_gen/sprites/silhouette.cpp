/*
 * Turns a shape laid out in a 256x256 frame into an icon, painting shadow, pale rim and shaded
 * body back to front, and registers the mammal, bird and fish icons in turn.
 */
#include "sprites/silhouette.h"

#include "sprites/sprites.h"
#include "synth/canvas.h"

namespace texgen {

Image SilhouetteIcon(const Shape& shape) {
  Image image(256, 256);
  Shape animal = Baked(shape, 256, 256);
  DropShadow(image, animal, {0, 5}, 6, WithAlpha(Hex(0x000000), 0.4f));
  Fill(image, Inflate(animal, 4), Hex(0xf4f1e8));
  Box b = animal.bounds;
  Fill(image, animal, VerticalGradient(b.minY, Hex(0x46505c), b.maxY, Hex(0x1c2128)));
  return image;
}

void AddSilhouetteSprites(std::vector<Asset>& out) {
  AddMammalSilhouettes(out);
  AddBirdSilhouettes(out);
  AddFishSilhouettes(out);
}

}  // namespace texgen
