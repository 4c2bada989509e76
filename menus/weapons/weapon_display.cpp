#include "menus/weapons/weapon_display.h"

#include "engine/render/camera.h"

namespace menus {

void WeaponDisplay::Describe(engine::FieldList<WeaponDisplay>& f) {
  f.Field("picture", &WeaponDisplay::picture).Field("camera", &WeaponDisplay::camera);
}

std::shared_ptr<engine::render::Texture> WeaponDisplay::Picture() const {
  if (camera && camera->targetTexture) return camera->targetTexture;
  return picture;
}

ENGINE_REGISTER_COMPONENT(WeaponDisplay);

}  // namespace menus
