#pragma once
// CameraNightVisionManager: switches a stage between its normal look and night vision. It
// sits on the overview camera "SceneCamera", whose child is the current gun, and is reached
// through Instance() (found there, or made when a test has no first scene).
//
// Night: the stage's main light (WaveManager.mainLight) goes down to kNightLight; the gun's
// camera, and the scope camera inside it, get an old television's scan lines and a
// magenta-tinted white balance (added the first time, enabled after); every animal of the stage swaps its
// whole body to its night material (INightVisionMode). Without a weapon under the manager only the light
// dims. Normal: the light comes back to what it was before (kNormalLight if it was never dimmed), the two
// effects are disabled, the animals get their own materials back.
//
// The battle HUD's button turns it on for 8 s once per stage; in a development build the up
// arrow turns it on and the down arrow off.

#include "core/mono_singleton.h"

namespace shooting {

class WeaponScript;

class CameraNightVisionManager : public core::MonoSingleton<CameraNightVisionManager> {
 public:
  enum class State { night = 0, normal = 1 };
  static constexpr float kNightLight = 0.5f;
  static constexpr float kNormalLight = 1.5f;

  State state = State::normal;

  void TurnToNightMode();
  void TurnToNarmal();

  void Update() override;

 private:
  WeaponScript* Weapon() const;
  float daylight_ = kNormalLight;  // the main light's intensity before night fell
};

}  // namespace shooting
