/*
 * Sways a weapon's model while its display set-up is enabled and hands out the picture that panels
 * show. Enabling resets the pose before it starts the endless tween, and disabling kills the
 * model's tweens.
 */
#include "menus/weapons/weapon_display.h"

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"

namespace menus {

void WeaponDisplay::Describe(engine::FieldList<WeaponDisplay>& f) {
  f.Field("picture", &WeaponDisplay::picture).Field("camera", &WeaponDisplay::camera);
  f.Field("model", &WeaponDisplay::model).Field("restDegrees", &WeaponDisplay::restDegrees);
  f.Field("swayDegrees", &WeaponDisplay::swayDegrees);
}

void WeaponDisplay::OnEnable() {
  if (!model) return;
  engine::Transform& t = model->GetTransform();
  t.SetLocalEulerAngles({0, restDegrees, 0});  // the pose a photograph takes
  // The sway goes to one side of rest only: with a rest of 0 and a sway of 25 the model turns 0,
  // -25, 0 and so on.
  engine::tween::LocalRotate(t, {0, restDegrees - swayDegrees, 0}, 2.5f)
      ->SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

void WeaponDisplay::OnDisable() {
  if (model) engine::tween::KillTweensOf(model.Get());
}

std::shared_ptr<engine::render::Texture> WeaponDisplay::Picture() const {
  if (camera && camera->targetTexture) return camera->targetTexture;
  return picture;
}

ENGINE_REGISTER_COMPONENT(WeaponDisplay);

}  // namespace menus
