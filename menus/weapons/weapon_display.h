#pragma once
// WeaponDisplay: one weapon's display set-up, a child of the weapon page's WeaponContent (child
// index = weapon id, named after the weapon's prefab_name): the 3D model, a camera drawing it
// into the weapon's render texture, and the light it is seen by. The offer panels show it.
//
// While shown, the model turns gently to and fro about its upright axis (from restDegrees by
// swayDegrees and back, 2.5 s each way), so an offer's weapon looks alive. The picture is the camera's target
// texture; without a camera (or a target) it is the still picture.
//
// Content: {"type": "WeaponDisplay", "camera": {"ref": "SR01/Camera"}, "model": {"ref": "SR01/Model"}}

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"

namespace engine::render {
class Camera;
class Texture;
}  // namespace engine::render

namespace menus {

class WeaponDisplay : public engine::Behaviour {
 public:
  std::shared_ptr<engine::render::Texture> picture;
  engine::Ref<engine::render::Camera> camera;
  engine::Ref<engine::SceneObject> model;
  float restDegrees = 0;  // the model's turn about its upright axis at rest
  float swayDegrees = 25;

  static void Describe(engine::FieldList<WeaponDisplay>& f);

  std::shared_ptr<engine::render::Texture> Picture() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace menus
