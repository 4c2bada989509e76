/*
 * Passes a yes or no answer about a pet to the trophy panel and then closes itself. Yes calls
 * OnReviveReward directly when isceshi is set and otherwise requests a video; OnReviveReward is
 * also the ADRevive listener that Start adds and OnDestroy removes.
 */
#include "battle/revive/revive_fish.h"

#include "battle/results/reward_listener.h"
#include "battle/stage_context.h"
#include "core/views/trophy_panel_base.h"
#include "core/ui/ui_manager.h"
#include "engine/ui/button.h"

namespace battle {

void ReviveFish::Describe(engine::FieldList<ReviveFish>& f) {
  DescribeBase(f);
  f.Field("btn_Yes", &ReviveFish::btn_Yes).Field("btn_No", &ReviveFish::btn_No);
}

// The buttons are wired as the question first runs.
void ReviveFish::Start() {
  engine::Ref<ReviveFish> self(this);
  if (btn_Yes)
    btn_Yes->onClick.AddListener([self] {
      if (self) self->Yes();
    });
  if (btn_No)
    btn_No->onClick.AddListener([self] {
      if (self) self->No();
    });
  listening_ =
      ListenForReward(core::EventTypeEnum::ADRevive, core::CallBack<>::Of(this, &ReviveFish::OnReviveReward));
}

void ReviveFish::OnDestroy() {
  // Skipped when the bus refused the listener in Start.
  if (listening_)
    StopListening(core::EventTypeEnum::ADRevive, core::CallBack<>::Of(this, &ReviveFish::OnReviveReward));
}

void ReviveFish::Yes() {
  // The question stays open after a video is requested; only OnReviveReward and No close it.
  if (Game().isceshi)
    OnReviveReward();
  else
    Game().ShowRewardAD(kReviveVideo);
}

void ReviveFish::OnReviveReward() {
  core::TrophyPanelBase::Single()->revive();
  core::UIManager::Instance()->PopPanel(GetObject().Name());
}

void ReviveFish::No() {
  core::TrophyPanelBase::Single()->cline();
  core::UIManager::Instance()->PopPanel(GetObject().Name());
}

ENGINE_REGISTER_COMPONENT(ReviveFish);

}  // namespace battle
