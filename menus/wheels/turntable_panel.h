#pragma once
// TurntablePanel: the prize wheel over the main menu after some won stages
// (UIController.turntable; the result screen asks for it through ShowTurntable).
//
// show() brings the overlay up (isfisttouch: this showing may still ask for its video).
// but_yes clicks, and its first press of a showing asks for rewarded video 12 (at once with
// GameManager.isceshi); later presses only click. The reward (EventTypeEnum::ADTurnTable)
// gives the wheel a budget drawn from 30 to 59 and spins it; when it has paid, the overlay
// closes itself. getout and bg (the dimmed backdrop) click and close it, except while the
// wheel turns. A reward while the overlay is hidden, or a second one during a spin, does
// nothing.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"

namespace engine::ui {
class Button;
}

namespace menus {

class Turntable_table;

class TurntablePanel : public engine::Behaviour {
 public:
  static constexpr int kRewardRequest = 12;

  engine::Ref<engine::ui::Button> but_yes, getout, bg;
  engine::Ref<Turntable_table> turntable;
  bool isfisttouch = true;

  static void Describe(engine::FieldList<TurntablePanel>& f);

  void show();
  void turntableend();
  bool Showing() const;
  // What but_yes does.
  void Yes();
  // What getout and bg do: close, unless the wheel turns. False when it stayed.
  bool Close();
  void SpinForReward();

  void Awake() override;
  void OnDestroy() override;

 private:
  bool listening_ = false;
};

}  // namespace menus
