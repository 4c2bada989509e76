/*
 * Shows why a stage was lost and turns the player's answer into a continue or a return to the
 * menu. OnEnter chooses the buttons and texts from the game state and the stage number, then sets
 * showing_. Continue and GiveUp both test that flag and clear it first, so the second of two
 * answers does nothing. OnCreated has to run before the first OnEnter, because it saves the text
 * keys that ShowCause puts back later.
 */
#include "battle/results/fail_panel.h"

#include <string>

#include "battle/results/reward_listener.h"
#include "battle/stage_context.h"
#include "core/game_manager.h"
#include "core/standins/log_server_manager.h"
#include "core/ui/ui_manager.h"
#include "data/m_text_add.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"

namespace battle {
namespace {

constexpr int kRespawnVideo = 2;
constexpr const char* kHunterDownKey = "1069";  // "Hunter Down"
constexpr const char* kBackKey = "1020";        // "Back"

void Show(const engine::Ref<engine::ui::Button>& button, bool shown) {
  if (button) button->GetObject().SetActive(shown);
}

}  // namespace

void FailPanel::Describe(engine::FieldList<FailPanel>& f) {
  DescribeBase(f);
  f.Field("btn_Yes", &FailPanel::btn_Yes)
      .Field("btn_No", &FailPanel::btn_No)
      .Field("btn_Free", &FailPanel::btn_Free);
  f.Field("title", &FailPanel::title).Field("icon", &FailPanel::icon);
}

void FailPanel::OnCreated() {
  UIBase::OnCreated();
  // Copied before ShowCause can overwrite the labels: after a death they hold 1069 and 1020, and
  // these copies bring the out-of-bullets texts back.
  if (title) outOfBulletsTitle_ = title->m_key;
  if (btn_No)
    if (auto* label = btn_No->GetComponentInChildren<data::mTextAdd>(true)) giveUpLabel_ = label->m_key;
  engine::Ref<FailPanel> self(this);
  if (btn_Free)
    btn_Free->onClick.AddListener([self] {
      if (self) self->Continue();
    });
  if (btn_Yes)
    btn_Yes->onClick.AddListener([self] {
      if (self) self->ContinueForVideo();
    });
  if (btn_No)
    btn_No->onClick.AddListener([self] {
      if (self) self->GiveUp();
    });
}

void FailPanel::Start() {
  listening_ = ListenForReward(core::EventTypeEnum::AdRespawn,
                               core::CallBack<>::Of(this, &FailPanel::OnRespawnReward));
}

void FailPanel::OnDestroy() {
  // Start keeps the outcome of the subscription, so a listener is removed here only if it was
  // really added.
  if (listening_)
    StopListening(core::EventTypeEnum::AdRespawn, core::CallBack<>::Of(this, &FailPanel::OnRespawnReward));
}

void FailPanel::OnEnter() {
  UIBase::OnEnter();
  const bool died = Game().gameState == core::GameState::Die;
  const bool free = Game().NowLevel() <= kLastFreeStage;
  // Out of bullets on stage 2 shows btn_Free alone, on stage 3 btn_Yes and btn_No; a death shows
  // btn_No alone on either.
  Show(btn_No, died || !free);
  Show(btn_Yes, !died && !free);
  Show(btn_Free, !died && free);
  ShowCause(died);
  Game().SetGetTrophy(false);
  showing_ = true;
  PlayEffect(core::AudioType::失败);
}

// Sets the icon and both texts for either cause, so an earlier showing with the other cause leaves
// nothing behind.
void FailPanel::ShowCause(bool died) {
  SetKey(title.Get(), died ? kHunterDownKey : outOfBulletsTitle_);
  if (icon) icon->SetActive(!died);
  if (btn_No) SetKey(btn_No->GetComponentInChildren<data::mTextAdd>(true), died ? kBackKey : giveUpLabel_);
}

void FailPanel::SetKey(data::mTextAdd* label, const std::string& key) {
  // An empty key, as when OnCreated found no label to copy from, leaves the present text in place.
  if (!label || key.empty()) return;
  label->m_key = key;
  label->SetValue();
}

void FailPanel::Continue() {
  if (!showing_) return;
  showing_ = false;
  core::GameManager& game = Game();
  // Without a weapon only the refill is skipped; the state change and the closing below still
  // happen, so the player is not held on this panel.
  if (game.nowWeapon && game.nowWeapon->mData) {
    game.SetBulletNumber(game.nowWeapon->mData->bulletCount);
    game.nowWeapon->Reload();
  } else {
    engine::log::Error("FailPanel: no weapon to refill (stage " + std::to_string(game.NowLevel()) + ")");
  }
  game.gameState = core::GameState::Battle;
  core::UIManager::Instance()->PopPanel(GetObject().Name());
}

void FailPanel::ContinueForVideo() {
  if (!showing_) return;
  // showing_ stays set while the video runs, because the reward comes back through Continue, which
  // refuses to act once the flag is cleared.
  if (Game().isceshi)
    Continue();
  else
    Game().ShowRewardAD(kRespawnVideo);
}

// A video that ends after the player gave up (or one not asked by this screen) grants nothing.
void FailPanel::OnRespawnReward() { Continue(); }

void FailPanel::GiveUp() {
  if (!showing_) return;
  showing_ = false;
  core::UIManager* panels = core::UIManager::Instance();
  panels->PopPanel(GetObject().Name());
  panels->PopPanel("BattlePanel(Clone)");
  core::GameManager& game = Game();
  // Taken before FailBackToMain, so a state changed on the way to the menu cannot alter the
  // decision to log.
  const bool died = game.gameState == core::GameState::Die;
  game.FailBackToMain();
  if (!died) core::LogServerManager::Instance()->LogMissionPassEvent(std::to_string(game.NowLevel()), 0);
}

ENGINE_REGISTER_COMPONENT(FailPanel);

}  // namespace battle
