#pragma once
// WeaponScriptBase: what the game controller and the screens see of the weapon inside a gun
// object. The weapon itself (shooting::WeaponScript, registered as "WeaponScript") lives in a
// module above this one; the controller finds it in a new gun with
// GetComponentInChildren<WeaponScriptBase>.

#include "data/weapon_table.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"

namespace core {

class WeaponScriptBase : public engine::Behaviour {
 public:
  int id = 0;                                  // weapon id, set by the game controller
  const data::MyWeaponData* mData = nullptr;   // the weapon's row, shared with the table
  engine::Ref<engine::render::Camera> gunCamera;      // set-up: renders the arms and gun, carries the aim
  bool isCamera = false;                       // the weapon may give the gun camera its layers back

  // Plays the animator state "Reload" from its start (the fail screen's refill).
  virtual void Reload() = 0;
};

}  // namespace core
