#pragma once
// RookiePanel: the air-drop weapon (id 2), opened by the menu's drifting air-drop button,
// for a rewarded video (request 8, reward AdRookieWeapon): the weapon joins the owned list
// (once), becomes the carried one, and the air-drop button goes.

#include "menus/offers/weapon_offer_panel.h"

namespace menus {

class RookiePanel : public WeaponOfferPanel {
 public:
  static constexpr int kAirDropWeapon = 2;

  engine::Ref<engine::ui::Button> btn_AdFree, btn_No;

  static void Describe(engine::FieldList<RookiePanel>& f);

  void OnCreated() override;
  void OnEnter() override;
  void Decline() override { No(); }

 protected:
  bool RewardEvent(core::EventTypeEnum& code) const override;
  void OnReward() override;

 private:
  void AdFree() { AskForReward(8); }
  void No();
};

}  // namespace menus
