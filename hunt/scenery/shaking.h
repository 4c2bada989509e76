#pragma once
// Shaking: a slow wobble of scale and turn, for weed and other swaying scenery. Six wobble
// values start at 1 and each drifts at kDrift a second toward a target drawn in
// [kLow, kHigh], drawing a new target when it passes the old one. Every frame the object's
// local scale is its start scale times the first three, and its local angles its start
// angles plus (value - 1) x 100 degrees for the other three.
//
// Content: {"type": "Shaking"}

#include <array>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/math/vector.h"

namespace hunt {

class Shaking : public engine::Behaviour {
 public:
  static constexpr float kLow = 0.8f, kHigh = 1.2f;
  static constexpr float kDrift = 0.02f;  // per second

  std::array<float, 6> lerpdata{1, 1, 1, 1, 1, 1};

  // Moves value toward target by step; true when it reached or passed it.
  static bool Drift(float& value, float target, float step);

  void Start() override;
  void Update() override;

 private:
  std::array<float, 6> targets_{};
  engine::Vector3 startScale_{1, 1, 1};
  engine::Vector3 startAngles_{};
};

}  // namespace hunt
