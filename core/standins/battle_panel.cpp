/*
 * Counts each StopOtherPop call, then has UIManager pop the failure panel under its "(Clone)"
 * name.
 */
#include "core/standins/battle_panel.h"

#include "core/standins/my_blood_ui.h"
#include "core/ui/ui_manager.h"

namespace core {

void BattlePanel::StopOtherPop() {
  ++stopOtherPopCount_;
  UIManager::Instance()->PopPanel("FailPanel(Clone)");
}

ENGINE_REGISTER_COMPONENT(BattlePanel);
ENGINE_REGISTER_COMPONENT(MyBloodUI);

}  // namespace core
