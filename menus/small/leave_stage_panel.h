#pragma once
// LeaveStagePanel: the question Escape asks during a hunt ("Prefabs/UI/LeaveStagePanel").
// While it is up the game stands still (time scale 0, the aim ignores the pointer); "Stay"
// (or Escape again) closes it and the hunt goes on as it was; "Leave" closes it and leaves
// the hunt as the screen beneath would: the fail screen gives up, the HUD goes back to the
// menu through its back button.

#include "core/ui/ui_base.h"
#include "engine/core/object.h"

namespace engine::ui {
class Button;
}

namespace menus {

class LeaveStagePanel : public core::UIBase {
 public:
  engine::Ref<engine::ui::Button> btn_Leave, btn_Stay;

  static void Describe(engine::FieldList<LeaveStagePanel>& f);

  void OnCreated() override;
  void OnEnter() override;
  void OnExit() override;
  void Leave();
  void Stay();

 private:
  float timeScale_ = 1;
  bool couldAim_ = true;
  bool holding_ = false;  // the game is held still by this panel
};

}  // namespace menus
