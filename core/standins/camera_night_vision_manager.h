#pragma once
// CameraNightVisionManager (stand-in until night vision): switches the stage between its
// normal look and night vision. The look itself (dimmed light, scan lines, animals' night
// materials) comes later; this keeps the state and records the switches asked of it, so the
// HUD's once-per-stage button can be checked.

#include "core/mono_singleton.h"

namespace core {

class CameraNightVisionManager : public MonoSingleton<CameraNightVisionManager> {
 public:
  enum class State { night = 0, normal = 1 };

  State state = State::normal;

  virtual void TurnToNightMode() {
    state = State::night;
    ++nightModeCount_;
  }
  virtual void TurnToNarmal() {
    state = State::normal;
    ++normalModeCount_;
  }

  // Kept across scene loads, as the real one sits beside the gun on the overview camera.
  void Awake() override { engine::World::Current().DontDestroyOnLoad(GetObject().Root()); }

  int nightModeCount() const { return nightModeCount_; }
  int normalModeCount() const { return normalModeCount_; }

 private:
  int nightModeCount_ = 0;
  int normalModeCount_ = 0;
};

}  // namespace core
