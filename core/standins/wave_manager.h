#pragma once
// WaveManager (stand-in until the spawner): the stage's animal registry. DisableAnimals works
// as the spawner's does: every child implementing IDisableAnimals disables itself.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"

namespace core {

class WaveManager : public engine::Behaviour {
 public:
  static inline engine::Ref<WaveManager> _instance;
  int sumAttack = 0;  // the stage's score goal

  void Awake() override { _instance.Reset(this); }
  // Calls DisableSelf on every child that is an animal.
  void DisableAnimals();

  static void Describe(engine::FieldList<WaveManager>& f) { f.Field("sumAttack", &WaveManager::sumAttack); }
};

}  // namespace core
