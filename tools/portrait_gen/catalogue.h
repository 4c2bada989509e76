#pragma once
// What the portrait tool photographs: every animal kind and weapon of the game's tables, with
// the model each is drawn from and the icon name the HUD and panels look up.

#include <string>
#include <vector>

#include "studio.h"

namespace portrait {

struct Subject {
  std::string icon;   // file name without ".png"
  std::string model;  // template path of the model
  Shot shot;
  bool animal = false;
};

// Reads Datas/EnemyData and Datas/WeaponData. Ground animals: "Models/Animals/<name>"; birds
// and fish: "EnemyPrefab/My/fish/<name>/<skin up to its first '.'>"; weapons:
// "Models/Weapons/<template name>".
std::vector<Subject> Subjects();

// The part of a table file name before its first "." ("Pigeon_tex.png" -> "Pigeon_tex").
std::string BaseName(const std::string& file);

}  // namespace portrait
