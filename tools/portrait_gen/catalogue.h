#pragma once
// What the portrait tool photographs: every animal kind of the enemy table, with the model each
// is drawn from and the icon the HUD's name plate shows (data::KindIconPath).

#include <string>
#include <vector>

#include "studio.h"

namespace portrait {

struct Subject {
  std::string kind;   // the kind's name ("Deer")
  std::string icon;   // the icon's resource path ("Sprites/Kinds/Deer_tex")
  std::string model;  // template path of the model
  bool ground = false;
  Shot shot;          // how it is framed: a bird from above its wings, a fish from its side
};

// Reads Datas/EnemyData. Ground animals are drawn from "Models/Animals/<name>"; birds and fish
// from "Models/Birds/<name>" or "Models/Fish/<name>", whichever holds the kind's model (a kind
// with neither keeps its silhouette). Kinds without an img have no icon and are left out.
std::vector<Subject> Subjects();

}  // namespace portrait
