#pragma once
// AnimalCollider: the companion of an animal steered by an animal-AI package (AnimalAITuning
// on the same object) rather than GroundAniBase. Every frame: when the main camera is more
// than 50 units away the animal becomes as brave as it can be (far from the hunter it need
// not scare); the navigation agent gets acceleration 100 and angular speed 5000.

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace hunt {

class AnimalCollider : public engine::Behaviour {
 public:
  static constexpr float kFarFromCamera = 50;
  void Update() override;
};

}  // namespace hunt
