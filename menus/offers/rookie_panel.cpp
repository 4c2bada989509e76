/*
 * Offers one fixed weapon for a rewarded video. AdFree asks the base class for the reward,
 * RewardEvent names the event that belongs to it, and OnReward grants the weapon and takes the
 * offer's button off the menu.
 */
#include "menus/offers/rookie_panel.h"

#include "menus/ui_controller.h"
#include "menus/weapons/weapon_grants.h"

namespace menus {

void RookiePanel::Describe(engine::FieldList<RookiePanel>& f) {
  DescribeOffer(f);
  f.Field("btn_AdFree", &RookiePanel::btn_AdFree).Field("btn_No", &RookiePanel::btn_No);
}

void RookiePanel::OnCreated() {
  UIBase::OnCreated();
  // Set once here, before OnEnter and OnReward read it.
  WeaponIndex = kAirDropWeapon;
  Wire(btn_AdFree, &RookiePanel::AdFree);
  Wire(btn_No, &RookiePanel::No);
}

void RookiePanel::OnEnter() {
  WeaponOfferPanel::OnEnter();
  ShowWeapon(WeaponIndex);
}

bool RookiePanel::RewardEvent(core::EventTypeEnum& code) const {
  code = core::EventTypeEnum::AdRookieWeapon;
  return true;
}

void RookiePanel::OnReward() {
  GrantWeapon(WeaponIndex, "Rookie panel add weapon id:");
  CarryWeapon(WeaponIndex);
  HideModel();
  if (UIController* menu = UIController::Instance(); menu && menu->btn_Airdrop)
    menu->btn_Airdrop->GetObject().SetActive(false);
  Close();
}

void RookiePanel::No() {
  HideModel();
  Close();
}

ENGINE_REGISTER_COMPONENT(RookiePanel);

}  // namespace menus
