#pragma once
// FirstPurchasePanel: the first-purchase gift, opened at start-up while its weapon
// (GameManager.FirstPurchaseWeaponIndex) is not owned, and by the menu's gift button.
//
// btn_AD grants at once, the first time only: interstitials end (SaveData.RemoveAds 1), 5888
// money fly in, the weapon joins the owned list and becomes the carried one (through the
// PurchaseFirst event), the gift is marked received and HasFirstPurchased is broadcast (the
// stage page hides its gift badge). Once received, the button shows "Received" and does
// nothing. The panel closes by its close button, its backdrop or Escape.

#include "menus/offers/weapon_offer_panel.h"

namespace engine::ui {
class RectTransform;
}

namespace menus {

class FirstPurchasePanel : public WeaponOfferPanel {
 public:
  static constexpr int kGiftMoney = 5888;
  static constexpr int kGiftCoins = 4;

  engine::Ref<engine::ui::Button> btn_AD;
  engine::Ref<engine::ui::Button> btn_Close;
  engine::Ref<engine::ui::RectTransform> trslst;
  engine::Ref<engine::SceneObject> obj_Received;  // the "Received" look of btn_AD

  static void Describe(engine::FieldList<FirstPurchasePanel>& f);

  void OnCreated() override;
  void OnEnter() override;
  void OnExit() override;
  void Decline() override { Close(); }
  void Start() override;
  void OnDestroy() override;

 private:
  void Buy();
  void OnPurchased();
  void ShowReceived();

  bool listeningPurchase_ = false;
};

}  // namespace menus
