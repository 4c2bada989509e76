#pragma once
// KeepAcrossScenes: moves its object's root into the persistent scene when it wakes, so the
// first scene's managers and the menu survive the loading of stage scenes.

#include "engine/core/component.h"

namespace core {

class KeepAcrossScenes : public engine::Behaviour {
 public:
  void Awake() override;
};

}  // namespace core
