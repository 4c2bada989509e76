#pragma once
// Rotate: turns its object about the vertical axis, 100 degrees per second of game time, from
// the Euler angles it had when it first ran (the new-pet display's model turns on it).

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/math/vector.h"

namespace menus {

class Rotate : public engine::Behaviour {
 public:
  static constexpr float kDegreesPerSecond = 100;

  engine::Vector3 angle;  // the Euler angles, read when it first runs

  void Start() override;
  void Update() override;
};

}  // namespace menus
