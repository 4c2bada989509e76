#pragma once
// RecyclePool: on a pooled effect object, returns it to its pool (deactivates it) by itself
// once every particle system of the object and its children has stopped (emitted everything
// and seen its last particle die); an object with none is freed in its first frame.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/particle_system.h"

namespace core {

class RecyclePool : public engine::Behaviour {
 public:
  void Start() override;
  void Update() override;

 private:
  std::vector<engine::Ref<engine::render::ParticleSystem>> particleSystems;  // collected when it starts
};

}  // namespace core
