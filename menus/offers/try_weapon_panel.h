#pragma once
// TryWeaponPanel: a weapon the player does not own, lent for the hunt in progress for a
// rewarded video (request 7, reward AdTryWeapon): the hunter's gun is swapped
// (GameManager.ChangeWeapon); the weapon is not added to the owned list.
//
// The card slides up from anchored y -700 (0.2 s) when the panel opens; the offer is drawn
// anew at every opening among the weapons not owned (the top of the table when all are).
// Closing clears GameManager.CantMoveScreen, which the offer holds while it is up.
// The menu offers it when Play starts every third stage while some weapon is not owned.

#include "engine/time/routine.h"
#include "menus/offers/weapon_offer_panel.h"

namespace menus {

class TryWeaponPanel : public WeaponOfferPanel {
 public:
  static constexpr float kCardStartY = -700;

  engine::Ref<engine::ui::Button> btn_AdFree, btn_No;

  static void Describe(engine::FieldList<TryWeaponPanel>& f);
  // Whether Play on this stage offers a trial.
  static bool OfferedOnStage(int stage);

  void OnCreated() override;
  void OnEnter() override;
  void OnExit() override;
  void Decline() override { No(); }

 protected:
  bool RewardEvent(core::EventTypeEnum& code) const override;
  void OnReward() override;

 private:
  void AdFree();
  void No();
  engine::Routine HideAfterSlide();
};

}  // namespace menus
