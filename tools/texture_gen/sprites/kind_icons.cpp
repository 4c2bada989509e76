// The HUD's icon of each kind of the enemy table, named by the kind's img: "Kinds/" + the part
// of img before the first ".". Each kind borrows the catalogue silhouette nearest to it (a few
// kinds share one); the portrait tool (tools/portrait_gen) then photographs over it every kind
// whose model exists.

#include <algorithm>
#include <string>
#include <utility>

#include "sprites/sprites.h"

namespace texgen {

void AddKindIcons(std::vector<Asset>& out) {
  static const std::pair<const char*, const char*> kKinds[] = {
      {"Rabbit_tex", "icon_animal_rabbit"},
      {"Fox_tex", "icon_animal_fox"},
      {"RoeDeer_tex", "icon_animal_roe_deer"},
      {"Deer_tex", "icon_animal_deer"},
      {"MountainGoat_tex", "icon_animal_goat"},
      {"Antelope_tex", "icon_animal_roe_deer"},
      {"WildBoar_tex", "icon_animal_boar"},
      {"Coyote_tex", "icon_animal_wolf"},
      {"Wolf_tex", "icon_animal_wolf"},
      {"Lynx_tex", "icon_animal_lynx"},
      {"Reindeer_tex", "icon_animal_elk"},
      {"Elk_tex", "icon_animal_elk"},
      {"Cougar_tex", "icon_animal_puma"},
      {"Moose_tex", "icon_animal_moose"},
      {"Bison_tex", "icon_animal_bison"},
      {"BrownBear_tex", "icon_animal_bear"},
      {"Pigeon_tex", "icon_bird_pigeon"},
      {"Duck_tex", "icon_bird_duck"},
      {"Pheasant_tex", "icon_bird_pheasant"},
      {"Goose_tex", "icon_bird_goose"},
      {"Hawk_tex", "icon_bird_eagle"},
      {"Eagle_tex", "icon_bird_eagle"},
      {"Clownfish_tex", "icon_fish_clownfish"},
      {"Sardine_tex", "icon_fish_trout"},
      {"Salmon_tex", "icon_fish_salmon"},
      {"Grouper_tex", "icon_fish_carp"},
      {"Tuna_tex", "icon_fish_tuna"},
      {"Barracuda_tex", "icon_fish_bass"},
      {"Swordfish_tex", "icon_fish_swordfish"},
      {"HammerheadShark_tex", "icon_shark_hammerhead"},
      {"TigerShark_tex", "icon_shark_great_white"},
      {"GreatWhiteShark_tex", "icon_shark_great_white"}};
  const std::vector<Asset> drawn = out;
  for (const auto& [kind, silhouette] : kKinds) {
    auto from = std::find_if(drawn.begin(), drawn.end(), [&](const Asset& a) {
      return a.folder == Folder::Sprites && a.name == silhouette;
    });
    if (from != drawn.end()) out.push_back(SpriteAsset(std::string("Kinds/") + kind, from->make));
  }
}

}  // namespace texgen
