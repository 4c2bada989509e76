#pragma once
// Catalogue silhouettes: one 256x256 icon per species, a dark slate shape with a white rim
// and a soft shadow, facing right. Shapes are built in a 256x256 frame.

#include <vector>

#include "catalogue.h"
#include "synth/shapes.h"

namespace texgen {

Image SilhouetteIcon(const Shape& animal);

void AddMammalSilhouettes(std::vector<Asset>& out);
void AddBirdSilhouettes(std::vector<Asset>& out);
void AddFishSilhouettes(std::vector<Asset>& out);

}  // namespace texgen
