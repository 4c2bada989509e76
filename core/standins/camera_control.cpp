/*
 * Plays the death move as two parallel tweens, and turns tuning texts into floats through one
 * shared parser.
 */
#include "core/standins/camera_control.h"

#include "data/field_text.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween.h"

namespace core {

void CameraControl::GameExit(std::function<void()> action) {
  engine::tween::LocalRotate(GetTransform(), {-58, 0, 0}, 1.0f)->SetEase(engine::Ease::OutSine);
  engine::SceneObject* gunCamera = GetObject().Find("Arms/GunCamera");
  if (!gunCamera) {
    // With no camera to move, the action runs at once, so the caller's flow still continues.
    engine::log::Error("CameraControl: no Arms/GunCamera under " + GetObject().Name());
    if (action) action();
    return;
  }
  engine::tween::LocalMoveZ(gunCamera->GetTransform(), 2, 1.0f)
      ->SetEase(engine::Ease::OutSine)
      .OnComplete([action] {
        if (action) action();
      });
}

void CameraControl::Store(std::string_view text, float& out) {
  // Tests whether parsing gave a value, not the number itself, so "0" is stored.
  if (auto value = data::ParseFloat(text))
    out = *value;
  else
    engine::log::Error("CameraControl: not a number (" + std::string(text) + ")");
}

ENGINE_REGISTER_COMPONENT(CameraControl);

}  // namespace core
