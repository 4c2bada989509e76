#pragma once
// TestShot: a debug aid for watching stages before the weapon exists. Each press of F (or a
// right click) fires a shot from the main camera through the pointer: an animal hit takes
// `power` (twice on its "head" collider), and the animals within `alarmRadius` of the impact
// hear it, the aggressive ones (attackRatio 50 or more) charging, the others stirring.
// Removed when the weapon and its bullets arrive.

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace hunt {

class TestShot : public engine::Behaviour {
 public:
  int power = 40;
  float alarmRadius = 15;
  static void Describe(engine::FieldList<TestShot>& f);

  void Update() override;
  // Fires along the ray from origin in direction; true when something was hit.
  bool Fire(engine::Vector3 origin, engine::Vector3 direction);
};

}  // namespace hunt
