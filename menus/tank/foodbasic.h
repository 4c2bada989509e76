#pragma once
// foodbasic: one food pellet the player dropped into the fish tank (a clone of the tank's
// pellet template, made active by the tank with its type set). From its first frame it lives
// 13 s whatever happens, drawn in the material of its type (type 1 meat, type 0 grass). Every
// frame it sinks 2 units per second, down to the floor of the swim box, and spins 300 degrees
// per second about its z axis; once a second while no pet has claimed it, it looks for one:
// of the pets whose tap target ("touchs", on the layer "fish") lies within 10 units, the
// first that wants it (show_fish::Wants: hungry, of its diet, with no pellet yet) claims it
// and chases it.
//
// Content: {"type": "foodbasic", "grass": "Materials/Tank/Grass", "meat": "Materials/Tank/Meat"}

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"

namespace engine::render {
class Material;
}

namespace menus {

class show_fish;

class foodbasic : public engine::Behaviour {
 public:
  static constexpr float kLifetime = 13;     // seconds
  static constexpr float kSinkSpeed = 2;     // units per second
  static constexpr float kSpinSpeed = 300;   // degrees per second
  static constexpr float kSearchEvery = 1;   // seconds
  static constexpr float kSearchRadius = 10;

  int type = 0;
  float addfishtime = 0;
  engine::Ref<show_fish> eatfish;
  std::shared_ptr<engine::render::Material> grass, meat;
  // Where it stops sinking (world y), set by the tank; no floor when unset.
  float floorY = -1e9f;

  static void Describe(engine::FieldList<foodbasic>& f);

  // Looks for a pet to claim it (what the once-a-second search does).
  void FindEater();

  void Start() override;
  void Update() override;
};

}  // namespace menus
