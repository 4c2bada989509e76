/*
 * Builds the weapon page's rows from a template and finds weapon pictures and display set-ups.
 * Awake first makes sure that the save owns a weapon, then copies the template for each id that
 * has a table row, and hides the template last. The lookups go by child index or by name and
 * return null when nothing fits.
 */
#include "menus/weapons/weapon_panel.h"

#include "data/data_manager.h"
#include "data/my_data.h"
#include "data/save/save_data.h"
#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "menus/ui_controller.h"
#include "menus/weapons/weapon_grants.h"
#include "menus/weapons/weapon_item.h"

namespace menus {

void WeaponPanel::Describe(engine::FieldList<WeaponPanel>& f) {
  DescribeBase(f);
  f.Field("WeaponContent", &WeaponPanel::WeaponContent).Field("shopObj", &WeaponPanel::shopObj);
  f.Field("list_RenderWeapon", &WeaponPanel::list_RenderWeapon);
}

WeaponPanel* WeaponPanel::Instance() {
  UIController* menu = UIController::Instance();
  // The cast also gives null when the panel found under this type is of another class.
  return menu ? dynamic_cast<WeaponPanel*>(menu->GetPanel(core::UIPanelType::WeaponPanel)) : nullptr;
}

void WeaponPanel::Awake() {
  auto& owned = data::SaveData::Instance().List_WeaponGot();
  // This must come before the rows are made, because SetItemData reads ownership at once; added
  // later, the starter weapon would show a price until the row's next refresh.
  if (owned.Count() == 0) owned.Add(kStarterWeapon);
  if (!shopObj) return;
  engine::World& world = engine::World::Current();
  const int count = static_cast<int>(data::DataManager::list_WeaponData().size());
  for (int id = 0; id < count; ++id) {
    // An id without a row is logged and skipped, so a position in rows_ need not equal the weapon
    // id: if id 3 were missing, rows_[3] would hold weapon 4.
    const data::MyWeaponData* weapon = data::MyData::GetMyWeaponDataByID(id);
    if (!weapon) {
      engine::log::Error("WeaponPanel: no weapon row for id " + std::to_string(id));
      continue;
    }
    engine::SceneObject* copy = world.Instantiate(*shopObj, shopObj->Parent());
    auto* row = copy->GetComponent<WeaponItem>();
    if (!row) continue;
    row->Init();
    row->SetItemData(*weapon, PictureNamed(weapon->prefab_name));
    rows_.emplace_back(row);
  }
  shopObj->SetActive(false);
}

std::shared_ptr<engine::render::Texture> WeaponPanel::PictureNamed(std::string_view prefab) const {
  for (const auto& texture : list_RenderWeapon) {
    if (!texture) continue;
    std::string_view name = texture->Name();
    // Only the part after the last slash is compared, so a texture named "guns/SR01" matches the
    // prefab name "SR01".
    if (const size_t slash = name.rfind('/'); slash != std::string_view::npos) name.remove_prefix(slash + 1);
    if (name == prefab) return texture;
  }
  return nullptr;
}

engine::SceneObject* WeaponPanel::DisplayOf(int id) const {
  if (!WeaponContent || id < 0 || id >= WeaponContent->ChildCount()) return nullptr;
  return WeaponContent->Child(id);
}

engine::SceneObject* WeaponPanel::DisplayNamed(std::string_view name) const {
  if (!WeaponContent) return nullptr;
  for (engine::SceneObject* display : WeaponContent->Children())
    if (display->Name() == name) return display;
  return nullptr;
}

ENGINE_REGISTER_COMPONENT(WeaponPanel);

}  // namespace menus
