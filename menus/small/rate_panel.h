#pragma once
// RatePanel: the rating prompt. "Yes" opens the game's store page (the build setting
// "store.url"), marks the game rated and turns the question into a thank-you whose button
// pays 2000 money; "No", or a press on the dimmed background, closes it. Opening it clears
// the game controller's trophy flag.

#include "core/ui/ui_base.h"
#include "engine/core/object.h"

namespace engine::ui {
class Button;
}

namespace menus {

class RatePanel : public core::UIBase {
 public:
  static constexpr int kReward = 2000;
  static constexpr int kRewardCoins = 5;

  engine::Ref<engine::ui::Button> btn_Yes, btn_No, btn_Get, mask;
  engine::Ref<engine::SceneObject> RateObj, RewardObj;

  static void Describe(engine::FieldList<RatePanel>& f);

  void OnCreated() override;
  void OnEnter() override;
  void Yes();
  void No();
  void Get();

 private:
  void Close();
};

}  // namespace menus
