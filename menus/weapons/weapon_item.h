#pragma once
// WeaponItem: one row of the weapon page, where a weapon is bought with game money.
//
// The row shows the weapon's picture, name, power and bullets (as numbers and as bars of the
// strongest and the largest load in the weapon table) and either its price with the buy
// button or, once owned, the owned mark and title. Buying: money short of the price shows the
// tip "1047"; otherwise the price is paid, the weapon joins the owned list (kept in id order)
// and becomes the carried one, the purchase sound plays and the money and item changes are
// logged. Either way the menu is re-entered.
//
// DisplayContent holds per-weapon models named after their prefab_name; the row's model
// (the last one of its weapon's name) shows while the row does.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"

namespace data {
struct MyWeaponData;
}
namespace engine::render {
class Texture;
}
namespace engine::ui {
class Button;
class Image;
class RawImage;
class Slider;
class Text;
struct Sprite;
}  // namespace engine::ui

namespace menus {

class WeaponItem : public engine::Behaviour {
 public:
  // ---- set-up ----
  engine::Ref<engine::ui::Text> text_Money, text_Power, text_Bullet, text_Name;
  engine::Ref<engine::ui::Slider> _Power_Slider, _Bullet_Slider;
  engine::Ref<engine::ui::Button> btn_Buy;
  engine::Ref<engine::SceneObject> obj_Got;
  engine::Ref<engine::ui::RawImage> rawImage_Gun;
  engine::Ref<engine::ui::Image> titlelight;
  std::shared_ptr<engine::ui::Sprite> titlelight_got, titlelight_notgot;
  engine::Ref<engine::SceneObject> DisplayContent;

  // ---- run-time ----
  int ID = 0;
  const data::MyWeaponData* weaponData = nullptr;
  int mItemDataIndex = -1;

  static void Describe(engine::FieldList<WeaponItem>& f);

  // Wires the buy button.
  void Init();
  void SetItemData(const data::MyWeaponData& itemData, std::shared_ptr<engine::render::Texture> tex);
  void Buy();
  // Owned: the owned title and mark, no price or buy button; else the reverse.
  void RefreshOwned();

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine ShowModelAtFrameEnd();
  engine::SceneObject* Model() const;
};

}  // namespace menus
