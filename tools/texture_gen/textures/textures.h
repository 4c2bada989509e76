#pragma once
// Registration of the texture families; each appends its assets to the catalogue.

#include <vector>

#include "catalogue.h"

namespace texgen {

void AddTerrainTextures(std::vector<Asset>& out);     // grass, dirt, snow, rock, ...
void AddVegetationTextures(std::vector<Asset>& out);  // bark, leaves, pine needles
void AddWaterTextures(std::vector<Asset>& out);       // water, caustics, seabed, coral
void AddSkyTextures(std::vector<Asset>& out);         // sky panoramas, clouds
void AddFurTextures(std::vector<Asset>& out);         // animal coats
void AddSkinTextures(std::vector<Asset>& out);        // fish scales, shark skin, feathers
void AddGearTextures(std::vector<Asset>& out);        // gun metal, wood stock, camo
void AddParticleTextures(std::vector<Asset>& out);    // smoke, sparks, blood, ...
void AddOpticsTextures(std::vector<Asset>& out);      // scope overlay, red dot, night vision

}  // namespace texgen
