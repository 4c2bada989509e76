/*
 * Fills one weapon row, sells its weapon and shows its 3D model while the row is enabled. Init
 * wires the button and SetItemData ties the row to a table entry. RefreshOwned then picks the
 * price side or the owned side from the save; it runs again after a purchase and at the end of the
 * frame in which the row is enabled.
 */
#include "menus/weapons/weapon_item.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/audio/audio_manager.h"
#include "core/events/event_center.h"
#include "core/standins/log_server_manager.h"
#include "core/views/ui_controller_base.h"
#include "data/data_manager.h"
#include "data/my_data.h"
#include "data/save/save_data.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "menus/text_keys.h"
#include "menus/weapons/weapon_grants.h"

namespace menus {
namespace {

// "40", "4.5": a power in its shortest decimal form.
std::string ShortDecimal(float value) {
  char buffer[32];
  // %g keeps at most six significant digits and drops trailing zeros, so the text fits the buffer
  // with room to spare.
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}

void SetBar(engine::ui::Slider* bar, float value, float full) {
  // A full length of 0, as an empty table gives, shows an empty bar instead of dividing by zero. A
  // power of 10 against a strongest of 40 fills 0.25 of the bar.
  if (bar) bar->SetValueWithoutNotify(full > 0 ? value / full : 0);
}

}  // namespace

void WeaponItem::Describe(engine::FieldList<WeaponItem>& f) {
  f.Field("text_Money", &WeaponItem::text_Money).Field("text_Power", &WeaponItem::text_Power);
  f.Field("text_Bullet", &WeaponItem::text_Bullet).Field("text_Name", &WeaponItem::text_Name);
  f.Field("_Power_Slider", &WeaponItem::_Power_Slider).Field("_Bullet_Slider", &WeaponItem::_Bullet_Slider);
  f.Field("btn_Buy", &WeaponItem::btn_Buy).Field("obj_Got", &WeaponItem::obj_Got);
  f.Field("rawImage_Gun", &WeaponItem::rawImage_Gun).Field("titlelight", &WeaponItem::titlelight);
  f.Field("titlelight_got", &WeaponItem::titlelight_got)
      .Field("titlelight_notgot", &WeaponItem::titlelight_notgot);
  f.Field("DisplayContent", &WeaponItem::DisplayContent);
}

void WeaponItem::Init() {
  if (!btn_Buy) return;
  engine::Ref<WeaponItem> self(this);
  // Each call of Init adds another listener, so it must run once per row, or one click would run
  // Buy twice. The Ref is checked because the click may come after the row is gone.
  btn_Buy->onClick.AddListener([self] {
    if (self) self->Buy();
  });
}

void WeaponItem::SetItemData(const data::MyWeaponData& itemData,
                             std::shared_ptr<engine::render::Texture> tex) {
  // Reset first, so a row given another weapon does not keep the old model's index; -1 stands for
  // no model.
  mItemDataIndex = -1;
  if (DisplayContent)
    for (int i = 0; i < DisplayContent->ChildCount(); ++i)
      if (DisplayContent->Child(i)->Name() == itemData.prefab_name) mItemDataIndex = i;
  // Only the address is kept, so the entry must outlive the row: Buy reads the price through it.
  weaponData = &itemData;
  ID = itemData.id;
  if (rawImage_Gun) rawImage_Gun->texture = std::move(tex);
  if (text_Bullet) text_Bullet->SetText(std::to_string(itemData.bulletCount));
  if (text_Power) text_Power->SetText(ShortDecimal(itemData.power));
  if (text_Money) text_Money->SetText(std::to_string(itemData.money));
  if (text_Name) text_Name->SetText(itemData.name);
  SetBar(_Power_Slider.Get(), itemData.power, StrongestPower());
  SetBar(_Bullet_Slider.Get(), static_cast<float>(itemData.bulletCount), static_cast<float>(LargestLoad()));
  RefreshOwned();
}

void WeaponItem::RefreshOwned() {
  // Ownership is read from the save each time and not stored in the row, so a weapon granted
  // elsewhere shows as owned at the next refresh.
  const bool owned = data::SaveData::Instance().List_WeaponGot().Contains(ID);
  if (titlelight) titlelight->sprite = owned ? titlelight_got : titlelight_notgot;
  if (obj_Got) obj_Got->SetActive(owned);
  if (btn_Buy) btn_Buy->GetObject().SetActive(!owned);
  if (text_Money) text_Money->GetObject().SetActive(!owned);
}

void WeaponItem::Buy() {
  data::SaveData& save = data::SaveData::Instance();
  const int price = weaponData ? weaponData->money : 0;
  // Money equal to the price is enough: 500 against a price of 500 buys the weapon and leaves 0.
  if (save.Money() < price) {
    core::EventCenter::Broadcast<std::string>(core::EventTypeEnum::ShowTips,
                                              data::DataManager::GetLocalText(text_keys::kNotEnoughMoney));
  } else {
    save.SetMoney(save.Money() - price);
    // The grant comes before RefreshOwned, which reads the owned list; the other way round the row
    // would still show its price.
    GrantWeapon(ID, "Weapon Item add Weapon id:");
    RefreshOwned();
    CarryWeapon(ID);
    core::AudioManager::Instance()->PlaySound(core::AudioType::购买, 1);
    const std::string name = WeaponName(ID);
    core::LogServerManager::Instance()->LogMoneyChange(price, "购买" + name);
    core::LogServerManager::Instance()->LogItemChange(name, "商店购买");
  }
  core::UIControllerBase::Instance()->Enter();
}

engine::SceneObject* WeaponItem::Model() const {
  // The stored index is checked against the child count on each call, since the children can
  // change after SetItemData found it.
  if (!DisplayContent || mItemDataIndex < 0 || mItemDataIndex >= DisplayContent->ChildCount()) return nullptr;
  return DisplayContent->Child(mItemDataIndex);
}

void WeaponItem::OnEnable() { StartRoutine(ShowModelAtFrameEnd()); }

engine::Routine WeaponItem::ShowModelAtFrameEnd() {
  // WeaponPanel makes a row's copy before it sets the row's data, so the index may still be -1
  // when OnEnable runs. By the end of the frame the data is in place.
  co_await engine::WaitEndOfFrame{};
  if (mItemDataIndex < 0) co_return;
  RefreshOwned();
  if (engine::SceneObject* model = Model()) model->SetActive(true);
}

void WeaponItem::OnDisable() {
  if (engine::SceneObject* model = Model()) model->SetActive(false);
}

ENGINE_REGISTER_COMPONENT(WeaponItem);

}  // namespace menus
