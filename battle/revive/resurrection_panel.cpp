/*
 * Gives the player a few seconds to answer after the hunter's fish was eaten, and ends in a
 * revive, a restart or the loss of the stage. OnEnter sets isTim and starts Count. Buttons, keys,
 * the video event and the count all depend on isTim, and each outcome clears it, so one entry has
 * one outcome. Both ways back into play close the panel and leave a delayed StartFishGameAfter
 * running on the game controller.
 */
#include "battle/revive/resurrection_panel.h"

#include <string>

#include "battle/results/reward_listener.h"
#include "battle/stage_context.h"
#include "core/standins/log_server_manager.h"
#include "core/ui/ui_manager.h"
#include "core/views/camera_control_base.h"
#include "data/save/save_data.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "hunt/spawner/wave_manager.h"

namespace battle {
namespace {

constexpr const char* kHuntersFish = "Yu(Clone)";

// The fish of the stage start eating and being eaten again after a grace, unless the stage
// has been left meanwhile.
engine::Routine StartFishGameAfter(float seconds) {
  co_await engine::WaitSeconds{seconds};
  if (Game().gameState != core::GameState::Battle) co_return;
  // The spawner is looked up after the wait, so one that was replaced or removed during the grace
  // is not used.
  if (hunt::WaveManager* stage = hunt::WaveManager::_instance.Get()) stage->StartFishGame();
}

void StopFishGame() {
  if (hunt::WaveManager* stage = hunt::WaveManager::_instance.Get()) stage->StopFishGame();
}

}  // namespace

void ResurrectionPanel::Describe(engine::FieldList<ResurrectionPanel>& f) {
  DescribeBase(f);
  f.Field("btn_Yes", &ResurrectionPanel::btn_Yes)
      .Field("btn_Free", &ResurrectionPanel::btn_Free)
      .Field("text_Time", &ResurrectionPanel::text_Time);
}

void ResurrectionPanel::OnCreated() {
  UIBase::OnCreated();
  engine::Ref<ResurrectionPanel> self(this);
  if (btn_Yes)
    btn_Yes->onClick.AddListener([self] {
      if (self) self->ReviveForVideo();
    });
  if (btn_Free)
    btn_Free->onClick.AddListener([self] {
      if (self) self->StartAgain();
    });
}

void ResurrectionPanel::Start() {
  listening_ = ListenForReward(core::EventTypeEnum::AdYuRespawn,
                               core::CallBack<>::Of(this, &ResurrectionPanel::Revive));
}

void ResurrectionPanel::OnDestroy() {
  if (listening_)
    StopListening(core::EventTypeEnum::AdYuRespawn, core::CallBack<>::Of(this, &ResurrectionPanel::Revive));
}

void ResurrectionPanel::OnEnter() {
  UIBase::OnEnter();
  Game().SetGetTrophy(false);
  PlayEffect(core::AudioType::失败);
  tim = kSeconds;
  // Looked up on each entry because StartAgain destroys the fish and clears the reference. Revive
  // and StartAgain both cope with finding none.
  Player.Reset(GetObject().GetWorld()->Find(kHuntersFish));
  // Set before the routine starts, as Count ends at once when the flag is false.
  isTim = true;
  StopRoutine(count_);
  count_ = StartRoutine(Count());
}

engine::Routine ResurrectionPanel::Count() {
  while (isTim) {
    if (text_Time) text_Time->SetText(std::to_string(tim));
    co_await engine::WaitSeconds{1};
    // An answer may have come during the wait; without this test the count could still time out a
    // stage that goes on.
    if (!isTim) co_return;
    // Tested before the decrement, so 0 stays up for a full second: 3, 2, 1 and 0 appear at 0, 1,
    // 2 and 3 s, and TimeOut follows at 4 s.
    if (tim == 0) {
      TimeOut();
      co_return;
    }
    --tim;
  }
}

// Keys and a gamepad answer too: Enter, Space or the pad's A revive after the video; N or the
// pad's X starts again.
void ResurrectionPanel::Update() {
  // Keys count only while this panel is on top, so a panel opened over it does not share them.
  if (!isTim || core::UIManager::Instance()->Top() != this) return;
  using engine::input::KeyCode;
  const engine::input::GamepadState& pad = engine::input::Gamepad();
  if (engine::input::GetKeyDown(KeyCode::Return) || engine::input::GetKeyDown(KeyCode::Space) ||
      pad.ButtonDown(engine::input::GamepadButton::South))
    ReviveForVideo();
  else if (engine::input::GetKeyDown(KeyCode::N) || pad.ButtonDown(engine::input::GamepadButton::West))
    StartAgain();
}

// Called only from Count, which ends right after it, so unlike Revive and StartAgain it has no
// routine to stop.
void ResurrectionPanel::TimeOut() {
  core::UIManager* panels = core::UIManager::Instance();
  panels->PopPanel(GetObject().Name());
  panels->PopPanel("BattlePanel(Clone)");
  Game().FailBackToMain();
  isTim = false;
  StopFishGame();
  core::LogServerManager::Instance()->LogMissionPassEvent(std::to_string(Game().NowLevel()), 0);
}

void ResurrectionPanel::ReviveForVideo() {
  if (!isTim) return;
  // The count goes on while the video plays, and isTim stays set because Revive needs it to grant
  // the reward.
  if (Game().isceshi)
    Revive();
  else
    Game().ShowRewardAD(kReviveVideo);
}

// A video that ends after the count ran out, or one this screen did not ask for, grants nothing.
void ResurrectionPanel::Revive() {
  if (!isTim) return;
  engine::log::Info("dian ji ");
  isTim = false;
  StopRoutine(count_);
  if (Player) {
    // The swimmer is found by position, as child 2 of the fish's child 0, so reordering the
    // prefab's children would switch on another object.
    engine::SceneObject* first = Player->Child(0);
    if (engine::SceneObject* swimmer = first ? first->Child(2) : nullptr) swimmer->SetActive(true);
    if (auto* control = Player->GetComponent<core::CameraControlBase>(); control && control->parti1)
      control->parti1->GetObject().SetActive(false);
  }
  core::UIManager::Instance()->PopPanel(GetObject().Name());
  // Runs on the game controller because this panel has just been popped and should not own the
  // delay.
  Game().StartRoutine(StartFishGameAfter(kReviveGrace));
}

void ResurrectionPanel::StartAgain() {
  if (!isTim) return;
  isTim = false;
  StopRoutine(count_);
  int level = 0;
  if (Player) {
    // The level has to be read before the fish is destroyed; with no fish or no control it stays 0
    // and no fish are added.
    if (auto* control = Player->GetComponent<core::CameraControlBase>()) level = control->_level;
    GetObject().GetWorld()->Destroy(Player.Get());
    Player.Reset();
  }
  // Level 9 leaves 9 - 6 = 3 fish; level 6 or below leaves none.
  _count = level > kGrownLevel ? level - kGrownLevel : 0;
  if (_count > 0)
    if (hunt::WaveManager* stage = hunt::WaveManager::_instance.Get()) stage->AddFish(_count);
  core::UIManager* panels = core::UIManager::Instance();
  panels->PopPanel(GetObject().Name());
  // The HUD starts over: one HUD on the stack, entered afresh.
  panels->PopPanel("BattlePanel(Clone)");
  core::GameManager& game = Game();
  // A failure to create the new fish is logged, and the HUD and the state are still restored
  // below.
  try {
    game.InitPlayerController(data::SaveData::Instance().nowSelectWeapon);
  } catch (const std::exception& e) {
    engine::log::Error(std::string("ResurrectionPanel: no new fish (") + e.what() + ")");
  }
  panels->PushPanel(core::UIPanelType::BattlePanel);
  // StartFishGameAfter gives up after its wait unless the state is Battle.
  game.gameState = core::GameState::Battle;
  game.StartRoutine(StartFishGameAfter(kRestartGrace));
}

ENGINE_REGISTER_COMPONENT(ResurrectionPanel);

}  // namespace battle
