/*
 * Turns one press of Escape into one step back. Update hands the press to Back, which takes the
 * panel on top of the UIManager's stack and picks the action by its type. With no panel open,
 * BackToStageSelect goes through the menu's own layers in turn: an open dropdown list, the
 * turntable, then the home page. Each branch ends the call, so a press acts on one layer at a
 * time.
 */
#include "menus/escape_key.h"

#include "battle/hud/battle_panel.h"
#include "battle/results/fail_panel.h"
#include "battle/results/success_panel.h"
#include "battle/revive/resurrection_panel.h"
#include "core/game_manager.h"
#include "core/ui/ui_manager.h"
#include "engine/core/type_registry.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "menus/offers/weapon_offer_panel.h"
#include "menus/small/leave_stage_panel.h"
#include "menus/ui_controller.h"
#include "menus/wheels/turntable_panel.h"

namespace menus {
namespace {

constexpr int kEscapeStagePage = 2;

// An open dropdown list of the menu's pages closes first.
bool CloseOpenList() {
  UIController* menu = UIController::Instance();
  if (!menu) return false;
  for (engine::ui::Dropdown* list : menu->GetObject().GetComponentsInChildren<engine::ui::Dropdown>())
    if (list->IsShown()) {
      list->Hide();
      return true;
    }
  return false;
}

void BackToStageSelect() {
  if (CloseOpenList()) return;
  UIController* menu = UIController::Instance();
  if (menu && menu->turntable && menu->turntable->Showing()) {
    menu->turntable->Close();
    return;
  }
  // The home page changes only in the Menu state, so with no panel open a press does nothing while
  // a stage runs.
  if (!menu || core::GameManager::Instance()->gameState != core::GameState::Menu || !menu->btn_Stage) return;
  const bool onStageSelect = kEscapeStagePage < static_cast<int>(menu->list_HomePanel.size()) &&
                             menu->LastOpen.Get() == menu->list_HomePanel[kEscapeStagePage].Get();
  if (!onStageSelect) menu->ClickTab(*menu->btn_Stage);
}

}  // namespace

void EscapeKey::Update() {
  if (engine::input::GetKeyDown(engine::input::KeyCode::Escape)) Back();
}

void EscapeKey::Back() {
  core::UIManager* panels = core::UIManager::Instance();
  core::UIBase* top = panels->Top();
  if (!top) return BackToStageSelect();
  if (auto* ask = dynamic_cast<LeaveStagePanel*>(top)) return ask->Stay();
  if (dynamic_cast<battle::ResurrectionPanel*>(top)) return;  // the count decides
  // In a state other than Battle or Fail the press is swallowed, since falling through would pop
  // the HUD or the fail screen itself.
  if (dynamic_cast<battle::BattlePanel*>(top) || dynamic_cast<battle::FailPanel*>(top)) {
    const core::GameState state = core::GameManager::Instance()->gameState;
    if (state == core::GameState::Battle || state == core::GameState::Fail)
      panels->PushPanel(core::UIPanelType::LeaveStagePanel);
    return;
  }
  if (auto* success = dynamic_cast<battle::SuccessPanel*>(top)) {
    // Until the button is active the press is dropped; the return keeps PopPanel below from
    // closing the screen uncollected.
    if (success->btn_Get && success->btn_Get->GetObject().ActiveInHierarchy()) success->btn_Get->Press();
    return;
  }
  if (auto* offer = dynamic_cast<WeaponOfferPanel*>(top)) return offer->Decline();
  panels->PopPanel(top->GetObject().Name());
}

ENGINE_REGISTER_COMPONENT(EscapeKey);

}  // namespace menus
