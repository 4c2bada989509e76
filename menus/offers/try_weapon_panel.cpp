/*
 * Lends a weapon the player does not own in return for a rewarded video: OnReward calls
 * ChangeWeapon alone, with no GrantWeapon or CarryWeapon. The panel is hidden by its scale.
 * OnEnter restores the scale and slides the card in, while OnExit starts a routine that sets it to
 * zero after a delay, and showing_ tells that routine whether the panel has been opened again.
 */
#include "menus/offers/try_weapon_panel.h"

#include "core/game_manager.h"
#include "engine/ui/rect_transform.h"
#include "menus/ui_tweens.h"
#include "menus/weapons/weapon_grants.h"

namespace menus {
namespace {
constexpr float kSlideSeconds = 0.2f;
constexpr int kEveryStages = 3;

engine::ui::RectTransform* Card(core::UIBase& panel) {
  engine::Transform* card = panel.Content();
  return card ? card->Object().GetComponent<engine::ui::RectTransform>() : nullptr;
}

}  // namespace

void TryWeaponPanel::Describe(engine::FieldList<TryWeaponPanel>& f) {
  DescribeOffer(f);
  f.Field("btn_AdFree", &TryWeaponPanel::btn_AdFree).Field("btn_No", &TryWeaponPanel::btn_No);
}

bool TryWeaponPanel::OfferedOnStage(int stage) {
  // Stages 3, 6 and 9 qualify and 4 does not; 0 passes the test too. With no unowned weapon left,
  // nothing is offered.
  return stage % kEveryStages == 0 && !UnownedWeapons().empty();
}

void TryWeaponPanel::OnCreated() {
  UIBase::OnCreated();
  Wire(btn_AdFree, &TryWeaponPanel::AdFree);
  Wire(btn_No, &TryWeaponPanel::No);
}

void TryWeaponPanel::OnEnter() {
  showing_ = true;
  GetTransform().SetLocalScale(engine::Vector3::One());
  if (engine::ui::RectTransform* card = Card(*this)) {
    card->GetTransform().SetLocalScale(engine::Vector3::One());
    card->SetAnchoredPosition3D({0, kCardStartY, 0});
    TweenAnchoredY(*card, 0, kSlideSeconds);
  }
  WeaponIndex = PickUnownedWeapon();
  ShowWeapon(WeaponIndex);
}

void TryWeaponPanel::OnExit() {
  showing_ = false;
  if (engine::ui::RectTransform* card = Card(*this)) TweenAnchoredY(*card, 0, kSlideSeconds);
  StartRoutine(HideAfterSlide());
  // Clearing it on exit serves both ways out, as OnReward and No both end in Close.
  core::GameManager::Instance()->CantMoveScreen = false;
}

engine::Routine TryWeaponPanel::HideAfterSlide() {
  co_await engine::WaitSeconds{kSlideSeconds};
  // If the panel was opened again during the 0.2 seconds, showing_ is true and the scale is kept,
  // or the new offer would vanish.
  if (!showing_) GetTransform().SetLocalScale(engine::Vector3::Zero());
}

bool TryWeaponPanel::RewardEvent(core::EventTypeEnum& code) const {
  code = core::EventTypeEnum::AdTryWeapon;
  return true;
}

void TryWeaponPanel::AdFree() { AskForReward(7); }

void TryWeaponPanel::OnReward() {
  HideModel();
  ChangeWeapon(WeaponIndex);
  Close();
}

void TryWeaponPanel::No() {
  HideModel();
  Close();
}

ENGINE_REGISTER_COMPONENT(TryWeaponPanel);

}  // namespace menus
