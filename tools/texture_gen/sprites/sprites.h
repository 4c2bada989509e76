#pragma once
// Registration of the UI sprite families; each appends its assets to the catalogue.

#include <vector>

#include "catalogue.h"

namespace texgen {

void AddWidgetSprites(std::vector<Asset>& out);      // buttons, panels, banners, bars, controls
void AddItemIcons(std::vector<Asset>& out);          // star, coin, bullet, heart, trophy, medals...
void AddGlyphIcons(std::vector<Asset>& out);         // close, back, gear, sound, tabs...
void AddWheelSprites(std::vector<Asset>& out);       // prize wheels, pointer, loading spinner
void AddFlagSprites(std::vector<Asset>& out);        // country flags, in profile order
void AddSilhouetteSprites(std::vector<Asset>& out);  // catalogue icons of animals, birds, fish
void AddMenuArt(std::vector<Asset>& out);            // the menu's page backdrops and side-button art
void AddTankIcons(std::vector<Asset>& out);          // the fish tank's oxygen and food icons
void AddKindIcons(std::vector<Asset>& out);          // "Kinds/<img>", each kind's HUD icon (after these)

}  // namespace texgen
