#pragma once
// RecyclePool: on a pooled effect object, returns it to its pool (deactivates it) by itself
// once every particle effect of the object and its children has stopped.
//
// A particle effect is any component implementing IParticleEffect (the particle system of
// the rendering work implements it); an object with none is freed in its first frame.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace core {

class IParticleEffect {
 public:
  virtual ~IParticleEffect() = default;
  // True once the effect has emitted everything and its last particle has died.
  virtual bool IsStopped() const = 0;
};

class RecyclePool : public engine::Behaviour {
 public:
  void Start() override;
  void Update() override;

 private:
  std::vector<engine::Ref<IParticleEffect>> particleSystems;  // collected when it starts
};

}  // namespace core
