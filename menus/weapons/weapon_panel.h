#pragma once
// WeaponPanel: the weapon collection, the parent of the menu's home page 3. Built once, when
// the menu is made: a new save gets the starter weapon 0, then one row (a copy of the row
// template shopObj) per weapon of the header-keyed weapon table, in id order, each showing
// the picture in list_RenderWeapon named after its prefab_name (none when absent).
//
// WeaponContent holds one picture set-up (WeaponDisplay) per weapon, child index = weapon id:
// the offer panels show these.

#include <memory>
#include <vector>

#include "core/ui/ui_base.h"
#include "engine/core/object.h"

namespace engine::render {
class Texture;
}

namespace menus {

class WeaponItem;

class WeaponPanel : public core::UIBase {
 public:
  static constexpr int kStarterWeapon = 0;

  engine::Ref<engine::SceneObject> WeaponContent;
  engine::Ref<engine::SceneObject> shopObj;  // the row template, a WeaponItem
  std::vector<std::shared_ptr<engine::render::Texture>> list_RenderWeapon;

  static void Describe(engine::FieldList<WeaponPanel>& f);

  // The menu's weapon page; null when the menu has none.
  static WeaponPanel* Instance();

  // The rows made, in id order.
  const std::vector<engine::Ref<WeaponItem>>& Rows() const { return rows_; }
  // The picture set-up of weapon id (child index), or of the child named name.
  engine::SceneObject* DisplayOf(int id) const;
  engine::SceneObject* DisplayNamed(std::string_view name) const;

  void Awake() override;

 private:
  std::shared_ptr<engine::render::Texture> PictureNamed(std::string_view prefab) const;
  std::vector<engine::Ref<WeaponItem>> rows_;
};

}  // namespace menus
