/*
 * Switches light, camera effects and animals between two looks. Both switches run in the same
 * order: the main light, the state flag, then the cameras under the current weapon and the stage's
 * animals. The light's earlier intensity is kept in between, so the way back depends on what the
 * way in saved. The weapon and the stage are looked up on each call, and whatever is absent is
 * skipped.
 */
#include "shooting/night_vision/camera_night_vision_manager.h"

#include <vector>

#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/platform/app_info.h"
#include "engine/render/camera.h"
#include "engine/render/post_effect.h"
#include "hunt/spawner/wave_manager.h"
#include "shooting/weapon/weapon_script.h"

namespace shooting {
namespace {

engine::render::Light* MainLight() {
  hunt::WaveManager* stage = hunt::WaveManager::_instance.Get();
  return stage ? stage->mainLight.Get() : nullptr;
}

// An old television over the picture, tinted by a white point that reads magenta as white.
void PutOnEffects(engine::SceneObject& camera) {
  // An effect already on the camera is just enabled and keeps its settings; the numbers below
  // apply to a newly added one.
  if (auto* lines = camera.GetComponent<engine::render::ScanLineEffect>()) {
    lines->SetEnabled(true);
  } else {
    lines = camera.AddComponent<engine::render::ScanLineEffect>();
    lines->scanLines = 2000;
    lines->scale = 1;
    lines->noiseIntensity = 0.32f;
    lines->scanLineIntensity = 0.8f;
    lines->distortion = -0.8f;
    lines->cubicDistortion = 0.97f;
  }
  if (auto* balance = camera.GetComponent<engine::render::WhiteBalanceEffect>())
    balance->SetEnabled(true);
  else
    camera.AddComponent<engine::render::WhiteBalanceEffect>()->white = {0.98f, 0.47f, 0.88f, 1};
}

// The gun camera and the scope camera inside it, which draws over it while the scope is up:
// night vision must not end when the player looks through the scope.
std::vector<engine::render::Camera*> GunCameras(const WeaponScript& weapon) {
  if (!weapon.gunCamera) return {};
  // Passing true takes in inactive objects: the scope's object is switched off while the player is
  // not aiming, and would otherwise be missed.
  return weapon.gunCamera->GetObject().GetComponentsInChildren<engine::render::Camera>(true);
}

// Every animal of the stage, night or day.
void SwapAnimals(bool night) {
  hunt::WaveManager* stage = hunt::WaveManager::_instance.Get();
  // Without a stage there is nothing to swap. Enemies that do not implement INightVisionMode are
  // passed over.
  if (!stage) return;
  for (hunt::IEnemyInfo* info : stage->GetAllEnemy())
    if (auto* animal = dynamic_cast<hunt::INightVisionMode*>(info))
      night ? animal->TurnToNightVisionMode() : animal->TurnToNormalMode();
}

}  // namespace

WeaponScript* CameraNightVisionManager::Weapon() const {
  return GetObject().GetComponentInChildren<WeaponScript>(true);
}

void CameraNightVisionManager::TurnToNightMode() {
  if (engine::render::Light* light = MainLight()) {
    // Saved only when coming from normal. A second call during the night would otherwise store the
    // dimmed 0.5 as daylight, and the stage would stay dark after the switch back.
    if (state == State::normal) daylight_ = light->intensity;
    light->intensity = kNightLight;
  }
  // Set before the weapon check, so the flag matches the light even when no weapon is found.
  state = State::night;
  WeaponScript* weapon = Weapon();
  if (!weapon) return;
  for (engine::render::Camera* camera : GunCameras(*weapon)) PutOnEffects(camera->GetObject());
  SwapAnimals(true);
}

void CameraNightVisionManager::TurnToNarmal() {
  if (engine::render::Light* light = MainLight()) light->intensity = daylight_;
  state = State::normal;
  WeaponScript* weapon = Weapon();
  if (!weapon) return;
  for (engine::render::Camera* camera : GunCameras(*weapon)) {
    // Disabled, not removed, so the next night finds the same components again.
    if (auto* lines = camera->GetComponent<engine::render::ScanLineEffect>()) lines->SetEnabled(false);
    if (auto* balance = camera->GetComponent<engine::render::WhiteBalanceEffect>())
      balance->SetEnabled(false);
  }
  SwapAnimals(false);
}

void CameraNightVisionManager::Update() {
  // The arrow keys also steer the swim leader, so outside development builds they must not reach
  // the switches below.
  if (!engine::platform::app::IsDevelopmentBuild()) return;
  if (engine::input::GetKeyDown(engine::input::KeyCode::UpArrow)) TurnToNightMode();
  if (engine::input::GetKeyDown(engine::input::KeyCode::DownArrow)) TurnToNarmal();
}

ENGINE_REGISTER_COMPONENT(CameraNightVisionManager);

}  // namespace shooting
