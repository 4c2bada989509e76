#pragma once
// SuperWeaponPanel: a weapon to keep. During a hunt it is one the player does not own, for a
// rewarded video (request 4, reward AdFreeWeapon); after a lost hunt (out of bullets) it is
// the top of the weapon table, granted at once by btn_Purchase (the PurchaseSuperWeapon
// event), and the hunt goes on with it. Either way the weapon joins the owned list, becomes
// the carried one and replaces the hunter's gun. "No" after a lost hunt opens the fail screen.
// Every grant and "no" clears GameManager.CantMoveScreen.
//
// The HUD offers it when the bullets run out from stage 3 on, once a run, while the top
// weapon is not owned.

#include "menus/offers/weapon_offer_panel.h"

namespace menus {

class SuperWeaponPanel : public WeaponOfferPanel {
 public:
  engine::Ref<engine::ui::Button> btn_Purchase, btn_No, btn_AdFree;

  static void Describe(engine::FieldList<SuperWeaponPanel>& f);

  void OnCreated() override;
  void OnEnter() override;
  void Decline() override { No(); }
  void Start() override;
  void OnDestroy() override;

 protected:
  bool RewardEvent(core::EventTypeEnum& code) const override;
  void OnReward() override;

 private:
  void AdFree();
  void Purchase();
  void OnPurchased();
  void No();
  void Grant(const char* logLine);

  bool listeningPurchase_ = false;
};

}  // namespace menus
