#pragma once
// ReviveFish: the fish tank's small question over a dead pet ("Prefabs/UI/Revive"), pushed
// by the pet when tapped. Yes asks for rewarded video 10 (at once with GameManager.isceshi)
// and, on its reward (ADRevive), revives the tank's selected pet (TrophyPanelBase.revive); No
// lets the pet go for good (TrophyPanelBase.cline). Either way the question closes.
//
// The ad facade announces video 10 as AdYuRespawn, for the underwater revive screen; nothing
// broadcasts ADRevive, so outside test mode the pet is revived only when the tank learns of
// the video in its own way.

#include "core/ui/ui_base.h"
#include "engine/core/object.h"

namespace engine::ui {
class Button;
}

namespace battle {

class ReviveFish : public core::UIBase {
 public:
  static constexpr int kReviveVideo = 10;

  engine::Ref<engine::ui::Button> btn_Yes;
  engine::Ref<engine::ui::Button> btn_No;
  static void Describe(engine::FieldList<ReviveFish>& f);

  void Start() override;
  void OnDestroy() override;

  void Yes();
  void No();
  // The video's reward: the pet lives again.
  void OnReviveReward();

 private:
  bool listening_ = false;
};

}  // namespace battle
