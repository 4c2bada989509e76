/*
 * Asks for a rating and pays a reward for agreeing. Yes records the rating in the save and sets
 * owed_; the payment waits until the thank-you is collected or the panel closes. PayOwed clears
 * owed_ before paying, so Get, Mask and OnExit can all lead to it and the reward is still paid
 * once.
 */
#include "menus/small/rate_panel.h"

#include "core/audio/audio_manager.h"
#include "core/game_manager.h"
#include "core/ui/ui_manager.h"
#include "core/views/ui_controller_base.h"
#include "data/save/save_data.h"
#include "engine/core/log.h"
#include "engine/platform/build_settings.h"
#include "engine/platform/open_url.h"
#include "engine/ui/button.h"

namespace menus {
namespace {
void ClickSound() { core::AudioManager::Instance()->PlaySound(core::AudioType::按钮点击, 1); }

// Binds a button to a member function of the panel. An unset button is skipped, and a press after
// the panel is gone does nothing, because the listener holds a ref that it tests.
template <class F>
void OnClick(const engine::Ref<engine::ui::Button>& button, engine::Ref<RatePanel> panel, F action) {
  if (button)
    button->onClick.AddListener([panel, action] {
      if (panel) (panel.Get()->*action)();
    });
}
}  // namespace

void RatePanel::Describe(engine::FieldList<RatePanel>& f) {
  DescribeBase(f);
  f.Field("btn_Yes", &RatePanel::btn_Yes).Field("btn_No", &RatePanel::btn_No);
  f.Field("btn_Get", &RatePanel::btn_Get).Field("mask", &RatePanel::mask);
  f.Field("RateObj", &RatePanel::RateObj).Field("RewardObj", &RatePanel::RewardObj);
}

void RatePanel::OnCreated() {
  UIBase::OnCreated();
  engine::Ref<RatePanel> self(this);
  OnClick(btn_Yes, self, &RatePanel::Yes);
  OnClick(btn_No, self, &RatePanel::No);
  OnClick(btn_Get, self, &RatePanel::Get);
  OnClick(mask, self, &RatePanel::Mask);
}

void RatePanel::OnEnter() {
  UIBase::OnEnter();
  core::GameManager::Instance()->SetGetTrophy(false);
  // An earlier showing may have ended on the thank-you, so both halves are set back here.
  if (RateObj) RateObj->SetActive(true);
  if (RewardObj) RewardObj->SetActive(false);
}

void RatePanel::Yes() {
  ClickSound();
  const std::string store = engine::platform::BuildSettings::Default().GetString("store.url");
  // A page that fails to open is only logged: the game is still marked as rated and the reward
  // still becomes due.
  if (!engine::platform::OpenUrl(store))
    engine::log::Error("RatePanel: cannot open the store page (" + store + ")");
  data::SaveData& save = data::SaveData::Instance();
  if (save.RatedGame) return Close();  // rated before: thanked and paid then
  save.RatedGame = true;
  owed_ = true;
  if (RateObj) RateObj->SetActive(false);
  if (RewardObj) RewardObj->SetActive(true);
}

void RatePanel::Get() {
  // Paid before closing, so OnExit finds nothing left to pay.
  PayOwed();
  Close();
}

void RatePanel::Mask() {
  if (owed_) return Get();
  Close();
}

void RatePanel::OnExit() {
  UIBase::OnExit();
  PayOwed();  // closed another way (Escape) before collecting
}

void RatePanel::PayOwed() {
  if (!owed_) return;
  owed_ = false;
  core::UIControllerBase::Instance()->AddMoney(kReward, kRewardCoins);
}

void RatePanel::No() {
  Close();
  ClickSound();
}

void RatePanel::Close() { core::UIManager::Instance()->PopPanel(GetObject().Name()); }

ENGINE_REGISTER_COMPONENT(RatePanel);

}  // namespace menus
