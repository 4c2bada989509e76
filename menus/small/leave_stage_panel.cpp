/*
 * Freezes the game while a question is open and carries out the answer. OnEnter saves the time
 * scale and the aim flag before changing them, and OnExit puts them back. Either answer pops the
 * panel first; Leave then acts on whichever panel is on top.
 */
#include "menus/small/leave_stage_panel.h"

#include "battle/hud/battle_panel.h"
#include "battle/results/fail_panel.h"
#include "core/audio/audio_manager.h"
#include "core/game_manager.h"
#include "core/ui/ui_manager.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"

namespace menus {

void LeaveStagePanel::Describe(engine::FieldList<LeaveStagePanel>& f) {
  DescribeBase(f);
  f.Field("btn_Leave", &LeaveStagePanel::btn_Leave).Field("btn_Stay", &LeaveStagePanel::btn_Stay);
}

void LeaveStagePanel::OnCreated() {
  UIBase::OnCreated();
  engine::Ref<LeaveStagePanel> self(this);
  if (btn_Leave)
    btn_Leave->onClick.AddListener([self] {
      if (self) self->Leave();
    });
  if (btn_Stay)
    btn_Stay->onClick.AddListener([self] {
      if (self) self->Stay();
    });
}

void LeaveStagePanel::OnEnter() {
  UIBase::OnEnter();
  core::GameManager& game = *core::GameManager::Instance();
  // A second OnEnter without an exit between must not save the frozen values (scale 0, aim
  // blocked) as the ones to restore.
  if (!holding_) {
    timeScale_ = engine::time::Scale();
    couldAim_ = !game.CantMoveScreen;
  }
  holding_ = true;
  engine::time::SetScale(0);
  game.CantMoveScreen = true;
}

void LeaveStagePanel::OnExit() {
  UIBase::OnExit();
  if (!holding_) return;
  holding_ = false;
  engine::time::SetScale(timeScale_);
  // If the aim was already blocked when the panel opened, it stays blocked after closing.
  core::GameManager::Instance()->CantMoveScreen = !couldAim_;
}

void LeaveStagePanel::Stay() {
  core::AudioManager::Instance()->PlaySound(core::AudioType::按钮点击, 1);
  core::UIManager::Instance()->PopPanel(GetObject().Name());
}

void LeaveStagePanel::Leave() {
  core::UIManager* panels = core::UIManager::Instance();
  panels->PopPanel(GetObject().Name());
  // Read after the pop, so that it gives the panel beneath and not this one.
  core::UIBase* beneath = panels->Top();
  if (auto* fail = dynamic_cast<battle::FailPanel*>(beneath)) return fail->GiveUp();
  auto* hud = dynamic_cast<battle::BattlePanel*>(beneath);
  if (hud && hud->btn_Back) return hud->btn_Back->Press();
  // Reached when neither screen is on top, or the HUD has no back button: the HUD is popped by
  // name and the return to the menu is requested directly.
  panels->PopPanel("BattlePanel(Clone)");
  core::GameManager::Instance()->FailBackToMain();
}

ENGINE_REGISTER_COMPONENT(LeaveStagePanel);

}  // namespace menus
