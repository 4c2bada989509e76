/*
 * Runs the refill offer from tap to reward. AskForVideo either requests the video, whose reward
 * event later calls Refill, or calls Refill directly when isceshi is set. Refill writes full
 * meters to the save, has the tank redraw and closes the panel.
 */
#include "menus/tank/refresh_trophy_panel.h"

#include "battle/results/reward_listener.h"
#include "core/audio/audio_manager.h"
#include "core/game_manager.h"
#include "core/ui/ui_manager.h"
#include "data/save/save_data.h"
#include "engine/ui/button.h"
#include "menus/tank/tank_rules.h"
#include "menus/tank/trophy_panel.h"

namespace menus {

void RefreshTrophyPanel::Describe(engine::FieldList<RefreshTrophyPanel>& f) {
  DescribeBase(f);
  f.Field("btn_AD", &RefreshTrophyPanel::btn_AD).Field("btn_No", &RefreshTrophyPanel::btn_No);
}

void RefreshTrophyPanel::OnCreated() {
  UIBase::OnCreated();
  // The button listeners hold a Ref and test it when they run, as a tap might come after the panel
  // is gone.
  engine::Ref<RefreshTrophyPanel> self(this);
  if (btn_AD)
    btn_AD->onClick.AddListener([self] {
      if (self) self->AskForVideo();
    });
  if (btn_No)
    btn_No->onClick.AddListener([self] {
      if (!self) return;
      core::AudioManager::Instance()->PlaySound(core::AudioType::按钮点击, 1);
      self->Close();
    });
}

void RefreshTrophyPanel::Start() {
  listening_ = battle::ListenForReward(core::EventTypeEnum::ADAddenergy,
                                       core::CallBack<>::Of(this, &RefreshTrophyPanel::Refill));
}

void RefreshTrophyPanel::OnDestroy() {
  // Built from the same object and method as in Start, so that it names the same listener; skipped
  // when Start registered none.
  if (listening_)
    battle::StopListening(core::EventTypeEnum::ADAddenergy, core::CallBack<>::Of(this, &RefreshTrophyPanel::Refill));
}

void RefreshTrophyPanel::AskForVideo() {
  core::GameManager& game = *core::GameManager::Instance();
  if (game.isceshi)
    Refill();
  else
    game.ShowRewardAD(kRefillVideo);
}

void RefreshTrophyPanel::Refill() {
  data::SaveData& save = data::SaveData::Instance();
  save.oxygen_frequency = save.food1_frequency = save.food2_frequency = tank::kMeterFull;
  // With no tank the meters are still filled; only the redraw is left out.
  if (TrophyPanel* tank = TrophyPanel::Instance()) tank->updatedata();
  Close();
}

void RefreshTrophyPanel::Close() { core::UIManager::Instance()->PopPanel(GetObject().Name()); }

ENGINE_REGISTER_COMPONENT(RefreshTrophyPanel);

}  // namespace menus
