#pragma once
// RatePanel: the rating prompt. "Yes" opens the game's store page (the build setting
// "store.url"), marks the game rated and turns the question into a thank-you whose button
// pays 2000 money; "No", or a press on the dimmed background, closes it. Opening it clears
// the game controller's trophy flag.
//
// The reward is paid once for good: a player who rated before (the X key still opens the
// prompt) gets the store page and no thank-you, and a thank-you closed any other way (the
// background, Escape) pays as its button would.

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
  void Mask();

  void OnExit() override;

 private:
  void Close();
  void PayOwed();

  bool owed_ = false;  // rated in this showing, reward not yet paid
};

}  // namespace menus
