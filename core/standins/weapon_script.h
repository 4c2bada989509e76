#pragma once
// WeaponScript (stand-in until the weapon work): the weapon inside a gun object. It carries
// what the game controller gives it (its id and weapon row) and names its gun camera, which
// the controller slides into place when the stage starts.

#include "data/weapon_table.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"

namespace core {

class WeaponScript : public engine::Behaviour {
 public:
  int id = 0;
  const data::MyWeaponData* mData = nullptr;   // the weapon's row, shared with the table
  engine::Ref<engine::SceneObject> gunCamera;  // set-up: the gun's own camera

  static void Describe(engine::FieldList<WeaponScript>& f) { f.Field("gunCamera", &WeaponScript::gunCamera); }
};

}  // namespace core
