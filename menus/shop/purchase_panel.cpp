/*
 * Shows one money pack and grants it at most once per showing. The opener sets the static
 * offeredPack before pushing the panel; OnEnter copies it and clears granted_, and Confirm pays
 * from that copy through money_packs. Both buttons close the panel by popping it under its
 * object's name.
 */
#include "menus/shop/purchase_panel.h"

#include <string>

#include "core/audio/audio_manager.h"
#include "core/ui/ui_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "menus/shop/money_packs.h"

namespace menus {

void PurchasePanel::Describe(engine::FieldList<PurchasePanel>& f) {
  DescribeBase(f);
  f.Field("btn_Yes", &PurchasePanel::btn_Yes).Field("btn_No", &PurchasePanel::btn_No);
  f.Field("text_Money", &PurchasePanel::text_Money).Field("obj_NoAds", &PurchasePanel::obj_NoAds);
}

void PurchasePanel::OnCreated() {
  UIBase::OnCreated();
  engine::Ref<PurchasePanel> self(this);
  if (btn_Yes)
    btn_Yes->onClick.AddListener([self] {
      if (self) self->Confirm();
    });
  if (btn_No)
    btn_No->onClick.AddListener([self] {
      if (self) self->Cancel();
    });
}

void PurchasePanel::OnEnter() {
  UIBase::OnEnter();
  // Copied so that the pack granted is the one shown, even if offeredPack changes while the panel
  // is open.
  pack_ = offeredPack;
  granted_ = false;
  // An unknown index shows an empty amount and no advert note; confirming it pays nothing, as
  // Grant only logs it.
  const bool known = pack_ >= 0 && pack_ < static_cast<int>(money_packs::kPacks.size());
  if (text_Money) text_Money->SetText(known ? std::to_string(money_packs::kPacks[pack_].money) : "");
  if (obj_NoAds) obj_NoAds->SetActive(known && money_packs::kPacks[pack_].removesAds);
}

void PurchasePanel::Confirm() {
  if (granted_) return;  // a second press while the card shrinks
  // Set before the grant, so a repeated call returns early and cannot pay twice.
  granted_ = true;
  money_packs::Grant(pack_);
  core::UIManager::Instance()->PopPanel(GetObject().Name());
}

void PurchasePanel::Cancel() {
  core::AudioManager::Instance()->PlaySound(core::AudioType::按钮点击, 1);
  core::UIManager::Instance()->PopPanel(GetObject().Name());
}

ENGINE_REGISTER_COMPONENT(PurchasePanel);

}  // namespace menus
