#pragma once
// ResurrectionPanel: the screen of an underwater stage when the hunter's fish has been eaten
// ("Prefabs/UI/ResurrectionPanel", pushed by the fish that ate it). It counts down from
// kSeconds and offers two ways on:
//   btn_Yes   revive after rewarded video 10 (at once with GameManager.isceshi): the same fish
//             comes back with its size and level, and the fish of the stage may eat or be
//             eaten again kReviveGrace seconds later;
//   btn_Free  start again with a new fish: a fish that had grown past level 6 leaves level - 6
//             new fish in the stage, the HUD starts over and the game goes on kRestartGrace
//             seconds later.
// Keys and a gamepad answer as the buttons do: Enter, Space or the pad's A revive, N or the
// pad's X starts again; Escape waits for the count.
// When the count has shown 3, 2, 1 and 0 and a second more has passed (kSeconds + 1 after
// entry) the stage is lost: this panel and the HUD close, the game returns through
// GameManager.FailBackToMain with every fish out of the game, and a 0-star result is logged.

#include "core/ui/ui_base.h"
#include "engine/core/object.h"
#include "engine/time/routine.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace battle {

class ResurrectionPanel : public core::UIBase {
 public:
  static constexpr int kSeconds = 3;
  static constexpr int kReviveVideo = 10;
  static constexpr float kReviveGrace = 3;   // seconds after a revive before fish eat again
  static constexpr float kRestartGrace = 4;  // and after starting again
  static constexpr int kGrownLevel = 6;      // levels above this leave new fish behind

  engine::Ref<engine::ui::Button> btn_Yes;
  engine::Ref<engine::ui::Button> btn_Free;
  engine::Ref<engine::ui::Text> text_Time;
  int tim = kSeconds;                       // seconds left
  bool isTim = false;                       // the count runs
  engine::Ref<engine::SceneObject> Player;  // "Yu(Clone)", the hunter's fish
  int _count = 0;                           // fish added by starting again
  static void Describe(engine::FieldList<ResurrectionPanel>& f);

  void OnCreated() override;
  void OnEnter() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The reward of the video: the eaten fish comes back.
  void Revive();
  // A new fish for the player.
  void StartAgain();

 private:
  void ReviveForVideo();
  void TimeOut();
  engine::Routine Count();

  engine::RoutineHandle count_;
  bool listening_ = false;
};

}  // namespace battle
