/*
 * Runs the common course of a weapon offer. Start subscribes RewardArrived to the event a subclass
 * names through RewardEvent, and a press that goes through AskForReward ends in the subclass's
 * OnReward, either directly or by way of that event. showing_ gates the event path, and listening_
 * records whether there is a subscription for OnDestroy to undo.
 */
#include "menus/offers/weapon_offer_panel.h"

#include <string>

#include "battle/results/reward_listener.h"
#include "core/game_manager.h"
#include "core/ui/ui_manager.h"
#include "data/data_manager.h"
#include "data/my_data.h"
#include "engine/core/log.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "menus/weapons/weapon_display.h"
#include "menus/weapons/weapon_panel.h"

namespace menus {

void WeaponOfferPanel::OnEnter() {
  UIBase::OnEnter();
  showing_ = true;
}

void WeaponOfferPanel::OnExit() {
  UIBase::OnExit();
  showing_ = false;
}

void WeaponOfferPanel::Start() {
  // Left unset on purpose of the contract with RewardEvent: code is read only after a true result,
  // so an override has to fill it before returning true.
  core::EventTypeEnum code;
  if (RewardEvent(code))
    listening_ = battle::ListenForReward(code, core::CallBack<>::Of(this, &WeaponOfferPanel::RewardArrived));
}

void WeaponOfferPanel::OnDestroy() {
  core::EventTypeEnum code;
  if (listening_ && RewardEvent(code))
    battle::StopListening(code, core::CallBack<>::Of(this, &WeaponOfferPanel::RewardArrived));
}

void WeaponOfferPanel::RewardArrived() {
  if (showing_) OnReward();
}

void WeaponOfferPanel::AskForReward(int request) {
  core::GameManager& game = *core::GameManager::Instance();
  if (game.isceshi)
    OnReward();
  else
    game.ShowRewardAD(request);
}

void WeaponOfferPanel::ShowWeapon(int id, bool byName) {
  // The previous set-up must be hidden before tempObj is reset below; afterwards HideModel could
  // no longer reach it and it would stay active beside the new one.
  HideModel();
  WeaponPanel* shop = WeaponPanel::Instance();
  const data::MyWeaponData* weapon = data::MyData::GetMyWeaponDataByID(id);
  engine::SceneObject* display = nullptr;
  if (shop)
    display = byName ? (weapon ? shop->DisplayNamed(weapon->prefab_name) : nullptr) : shop->DisplayOf(id);
  // Without a shop or a matching set-up tempObj becomes empty and the picture keeps its last
  // texture, while the bullets and power are still filled in.
  tempObj.Reset(display);
  if (display) {
    display->SetActive(true);
    if (rawImage_Weapon)
      if (auto* setup = display->GetComponent<WeaponDisplay>()) rawImage_Weapon->texture = setup->Picture();
  }
  const auto& table = data::DataManager::list_WeaponData();
  // The id is also the index into the table; outside it both texts keep their old values.
  if (id < 0 || id >= static_cast<int>(table.size())) return;
  if (text_Bullet) text_Bullet->SetText(std::to_string(table[id].Bullet));
  if (text_Power) text_Power->SetText(std::to_string(table[id].Power));
}

void WeaponOfferPanel::HideModel() {
  if (tempObj) tempObj->SetActive(false);
}

void WeaponOfferPanel::ChangeWeapon(int id) {
  // A std::exception ends here, so the caller carries on without learning that the swap failed.
  try {
    core::GameManager::Instance()->ChangeWeapon(id);
  } catch (const std::exception& e) {
    engine::log::Error(std::string("offer: cannot hand over weapon ") + std::to_string(id) + " (" + e.what() +
                       ")");
  }
}

void WeaponOfferPanel::Close() { core::UIManager::Instance()->PopPanel(GetObject().Name()); }

}  // namespace menus
