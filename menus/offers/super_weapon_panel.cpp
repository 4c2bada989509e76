/*
 * Offers a weapon in one of two forms, chosen in OnEnter from the game state. In battle the video
 * button leads through AdFree to OnReward; otherwise the purchase button broadcasts
 * PurchaseSuperWeapon, which OnPurchased picks up. Both routes share Grant, which works on the
 * WeaponIndex that OnEnter stored, so the panel must have been entered before a grant.
 */
#include "menus/offers/super_weapon_panel.h"

#include "battle/results/reward_listener.h"
#include "core/audio/audio_manager.h"
#include "core/events/event_center.h"
#include "core/game_manager.h"
#include "core/ui/ui_manager.h"
#include "data/my_data.h"
#include "menus/weapons/weapon_grants.h"

namespace menus {
namespace {
core::GameManager& Hunt() { return *core::GameManager::Instance(); }
}  // namespace

void SuperWeaponPanel::Describe(engine::FieldList<SuperWeaponPanel>& f) {
  DescribeOffer(f);
  f.Field("btn_Purchase", &SuperWeaponPanel::btn_Purchase).Field("btn_No", &SuperWeaponPanel::btn_No);
  f.Field("btn_AdFree", &SuperWeaponPanel::btn_AdFree);
}

void SuperWeaponPanel::OnCreated() {
  UIBase::OnCreated();
  Wire(btn_AdFree, &SuperWeaponPanel::AdFree);
  Wire(btn_Purchase, &SuperWeaponPanel::Purchase);
  Wire(btn_No, &SuperWeaponPanel::No);
}

void SuperWeaponPanel::Start() {
  WeaponOfferPanel::Start();
  listeningPurchase_ = battle::ListenForReward(core::EventTypeEnum::PurchaseSuperWeapon,
                                               core::CallBack<>::Of(this, &SuperWeaponPanel::OnPurchased));
}

void SuperWeaponPanel::OnDestroy() {
  if (listeningPurchase_)
    battle::StopListening(core::EventTypeEnum::PurchaseSuperWeapon,
                          core::CallBack<>::Of(this, &SuperWeaponPanel::OnPurchased));
  WeaponOfferPanel::OnDestroy();
}

void SuperWeaponPanel::OnEnter() {
  WeaponOfferPanel::OnEnter();
  const bool hunting = Hunt().gameState == core::GameState::Battle;
  if (btn_Purchase) btn_Purchase->GetObject().SetActive(!hunting);
  if (btn_AdFree) btn_AdFree->GetObject().SetActive(hunting);
  if (btn_No) btn_No->GetObject().SetActive(true);
  if (!hunting) core::AudioManager::Instance()->PlaySound(core::AudioType::失败, 1);
  WeaponIndex = hunting ? PickUnownedWeapon() : data::MyData::WeaponMaxID();
  ShowWeapon(WeaponIndex);
}

bool SuperWeaponPanel::RewardEvent(core::EventTypeEnum& code) const {
  code = core::EventTypeEnum::AdFreeWeapon;
  return true;
}

void SuperWeaponPanel::AdFree() { AskForReward(4); }

void SuperWeaponPanel::Grant(const char* logLine) {
  Hunt().CantMoveScreen = false;
  GrantWeapon(WeaponIndex, logLine);
  CarryWeapon(WeaponIndex);
  HideModel();
  ChangeWeapon(WeaponIndex);
}

void SuperWeaponPanel::OnReward() {
  Grant("super weapon panel add weapon id:");
  Close();
}

void SuperWeaponPanel::Purchase() {
  core::EventCenter::Broadcast<>(core::EventTypeEnum::PurchaseSuperWeapon);
}

void SuperWeaponPanel::OnPurchased() {
  // The listener stays registered from Start to OnDestroy, so the event can arrive while the panel
  // is closed, when WeaponIndex is only a leftover from an earlier opening.
  if (!showing_) return;
  Grant("super weapon panel add weapon id:");
  // The purchase form opens outside the Battle state, so the state is put back here for the hunt
  // to go on. OnReward needs no such step, as its form opens during a hunt.
  Hunt().gameState = core::GameState::Battle;
  Close();
}

void SuperWeaponPanel::No() {
  Hunt().CantMoveScreen = false;
  HideModel();
  Close();
  // Close comes first, so that the fail screen is not pushed on top of a panel that is still to be
  // closed.
  if (Hunt().gameState != core::GameState::Battle)
    core::UIManager::Instance()->PushPanel(core::UIPanelType::FailPanel);
}

ENGINE_REGISTER_COMPONENT(SuperWeaponPanel);

}  // namespace menus
