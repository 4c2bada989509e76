#pragma once
// WeaponDisplay: one weapon's picture set-up, a child of the weapon page's WeaponContent (child
// index = weapon id, named after the weapon's prefab_name). The offer panels show its picture.
//
// The picture is what its camera renders into its target texture, when it has a camera with
// one; otherwise the still picture (the weapon's icon).
//
// Content: {"type": "WeaponDisplay", "picture": "Sprites/weapon_SR01", "camera": {"ref": "Camera"}}

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"

namespace engine::render {
class Camera;
class Texture;
}  // namespace engine::render

namespace menus {

class WeaponDisplay : public engine::Component {
 public:
  std::shared_ptr<engine::render::Texture> picture;
  engine::Ref<engine::render::Camera> camera;

  static void Describe(engine::FieldList<WeaponDisplay>& f);

  std::shared_ptr<engine::render::Texture> Picture() const;
};

}  // namespace menus
