/*
 * Hands out the first-purchase gift in two halves joined by the PurchaseFirst event. Buy takes the
 * button press, checks the save, and gives the money and the end of ads; OnPurchased, registered
 * in Start, answers the event with the weapon and closes the panel. The saved GetFirstPurchaseGift
 * flag limits the gift to one time and drives the received look, which is refreshed on each
 * opening.
 */
#include "menus/offers/first_purchase_panel.h"

#include "battle/results/reward_listener.h"
#include "core/events/event_center.h"
#include "core/game_manager.h"
#include "core/views/ui_controller_base.h"
#include "data/save/save_data.h"
#include "engine/ui/rect_transform.h"
#include "menus/weapons/weapon_grants.h"

namespace menus {
namespace {
int GiftWeapon() { return core::GameManager::Instance()->FirstPurchaseWeaponIndex(); }
}  // namespace

void FirstPurchasePanel::Describe(engine::FieldList<FirstPurchasePanel>& f) {
  DescribeOffer(f);
  f.Field("btn_AD", &FirstPurchasePanel::btn_AD).Field("btn_Close", &FirstPurchasePanel::btn_Close);
  f.Field("trslst", &FirstPurchasePanel::trslst).Field("obj_Received", &FirstPurchasePanel::obj_Received);
}

void FirstPurchasePanel::OnCreated() {
  UIBase::OnCreated();
  Wire(btn_AD, &FirstPurchasePanel::Buy);
  Wire(btn_Close, &FirstPurchasePanel::Close);
}

void FirstPurchasePanel::Start() {
  WeaponOfferPanel::Start();
  listeningPurchase_ = battle::ListenForReward(core::EventTypeEnum::PurchaseFirst,
                                               core::CallBack<>::Of(this, &FirstPurchasePanel::OnPurchased));
}

void FirstPurchasePanel::OnDestroy() {
  // Removal runs only if Start registered the callback, and it must name the same object and
  // method as the registration does.
  if (listeningPurchase_)
    battle::StopListening(core::EventTypeEnum::PurchaseFirst,
                          core::CallBack<>::Of(this, &FirstPurchasePanel::OnPurchased));
  WeaponOfferPanel::OnDestroy();
}

void FirstPurchasePanel::OnEnter() {
  WeaponOfferPanel::OnEnter();
  if (trslst) trslst->SetOffsetMax({0, 60});
  ShowWeapon(GiftWeapon(), true);
  ShowReceived();
}

void FirstPurchasePanel::OnExit() {
  WeaponOfferPanel::OnExit();
  // The close button calls Close directly, so the model is put away here for the ways out that do
  // not hide it themselves.
  HideModel();
}

void FirstPurchasePanel::ShowReceived() {
  if (obj_Received) obj_Received->SetActive(data::SaveData::Instance().GetFirstPurchaseGift);
}

void FirstPurchasePanel::Buy() {
  data::SaveData& save = data::SaveData::Instance();
  if (save.GetFirstPurchaseGift) return;
  save.RemoveAds = 1;
  core::UIControllerBase::Instance()->AddMoney(kGiftMoney, kGiftCoins);
  core::EventCenter::Broadcast<>(core::EventTypeEnum::PurchaseFirst);
  // The flag is set before HasFirstPurchased goes out, so a listener that reads the save finds the
  // gift already received.
  save.GetFirstPurchaseGift = true;
  core::EventCenter::Broadcast<>(core::EventTypeEnum::HasFirstPurchased);
}

void FirstPurchasePanel::OnPurchased() {
  const int weapon = GiftWeapon();
  GrantWeapon(weapon, "first purchase panel add weapon id:");
  CarryWeapon(weapon);
  HideModel();
  core::UIControllerBase::Instance()->Enter();
  Close();
}

ENGINE_REGISTER_COMPONENT(FirstPurchasePanel);

}  // namespace menus
