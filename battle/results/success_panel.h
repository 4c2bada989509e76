#pragma once
// SuccessPanel: the won stage's screen ("Prefabs/UI/SuccessPanel"), pushed by the HUD 0.8 s
// after the third star landed.
//
// On entry it saves the stage's stars (recounted from NowScore / sumAttack, inclusive
// thresholds) and the stage as completed, counts toward the rating prompt, records a trophy
// won, logs the result, puts the gun away (the overview camera shows the won stage behind
// the panel) and shows the stars one by one; then the collect button appears. Stage select
// moves on to the next stage, which loads quietly in place of the played one, only when the
// reward is collected, so the panel never stands over the next stage's scenery.
//
// The reward is the stage score, paid once: btn_Get pays NowScore with 5 coins; btn_Double
// pays 2 x NowScore with 10 coins after rewarded video 1 (at once with GameManager.isceshi).
// Whichever is paid first is the only payment of this showing: the other button, a late
// video reward or a second press pays nothing more. Both return to the menu (the panel and
// the HUD popped, state Menu, music on). Every second collect shows an interstitial, and
// from stage 11 on (the stage now current) the turntable offer too.

#include <vector>

#include "core/ui/ui_base.h"
#include "engine/core/object.h"
#include "engine/time/routine.h"

namespace engine::render {
class ParticleSystem;
}
namespace engine::ui {
class Button;
class RawImage;
class Text;
}  // namespace engine::ui

namespace battle {

class SuccessPanel : public core::UIBase {
 public:
  // ---- set-up ----
  engine::Ref<engine::render::ParticleSystem> guang;
  std::vector<engine::Ref<engine::render::ParticleSystem>> array_Star;
  std::vector<engine::Ref<engine::SceneObject>> array_StarObj;
  engine::Ref<engine::ui::Button> btn_Get;
  engine::Ref<engine::ui::Button> btn_Double;
  engine::Ref<engine::ui::Text> text_Money;
  engine::Ref<engine::ui::RawImage> rawImage_Trophy;
  static void Describe(engine::FieldList<SuccessPanel>& f);

  // ---- run-time ----
  int moneycount = 0;    // the stage's score goal, taken on entry
  int turntablenum = 0;  // collects toward the turntable offer

  void OnCreated() override;
  void OnEnter() override;
  void OnExit() override;

  // Saves and logs the stars and starts the star show.
  void SetStar();
  // The money text, completed stage, rating prompt and trophy.
  void SetData();
  void ShowTrophy(int index);

  void Start() override;
  void OnDestroy() override;

 private:
  void CollectOnce();
  void CollectTwice();
  void OnDoubleReward();
  void ReturnToMenu();
  void StopStarShow();
  void PutTheGunAway();
  void MoveOnToNextStage();
  engine::Routine StarShow(int stars);
  engine::Routine ReturnAfterReward();

  engine::RoutineHandle starShow_;
  bool paid_ = true;  // nothing to pay until the panel is entered
  bool listening_ = false;
};

}  // namespace battle
