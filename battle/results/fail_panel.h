#pragma once
// FailPanel: the screen of a stage lost by running out of bullets ("Prefabs/UI/FailPanel"),
// pushed by the HUD 2 s after the last bullet.
//
// Stages 1 and 2 offer a free continue (btn_Free); from stage 3 on the continue costs
// rewarded video 2 (btn_Yes; at once with GameManager.isceshi) and the player may give up
// (btn_No). Continuing refills the weapon to a full load, plays its reload and goes back to
// Battle with the stage's score and stars as they were. Giving up pops this panel and the
// HUD, returns to the menu through GameManager.FailBackToMain and logs a 0-star result.
//
// After the hunter's death (state Die) the same screen tells the loss: "Hunter Down", no
// bullet icon, no continue, and "Back", which gives up as above without logging again (the
// death has logged its result). The HUD pushes it so when the death move ends and the menu
// shows no failure overlay of its own (UIController::ShowsFailureOverlay).

#include <string>

#include "core/ui/ui_base.h"
#include "engine/core/object.h"

namespace data {
class mTextAdd;
}

namespace engine::ui {
class Button;
}

namespace battle {

class FailPanel : public core::UIBase {
 public:
  static constexpr int kLastFreeStage = 2;  // the last stage whose continue is free

  engine::Ref<engine::ui::Button> btn_Yes;
  engine::Ref<engine::ui::Button> btn_No;
  engine::Ref<engine::ui::Button> btn_Free;
  engine::Ref<data::mTextAdd> title;      // the screen's title
  engine::Ref<engine::SceneObject> icon;  // the empty cartridge beside it
  static void Describe(engine::FieldList<FailPanel>& f);

  void OnCreated() override;
  void OnEnter() override;
  // A full load, the weapon's reload, state Battle, and this panel closed.
  void Continue();
  void GiveUp();

  void Start() override;
  void OnDestroy() override;

 private:
  void ContinueForVideo();
  void OnRespawnReward();
  // Out of bullets, or the hunter dead: the title, the icon and the give-up's label.
  void ShowCause(bool died);
  static void SetKey(data::mTextAdd* label, const std::string& key);

  std::string outOfBulletsTitle_, giveUpLabel_;  // the template's keys

  bool showing_ = false;  // entered and not yet left by continue or give-up
  bool listening_ = false;
};

}  // namespace battle
