#pragma once
// BattlePanelBase: what the game controller and the weapon see of the battle HUD. The HUD
// itself (battle::BattlePanel, registered as "BattlePanel") lives in a module above this one;
// `instance` is set when it is created and stays for the process.
//
// The weapon writes the targeted animal's name (Texr_Bullet, whose parent carries the name's
// background image) and description (target_describe_txt, with target_describe_icon); the
// game controller shows and hides the danger warning (waring).

#include "core/ui/ui_base.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace core {

class BattlePanelBase : public UIBase {
 public:
  static inline engine::Ref<BattlePanelBase> instance;

  engine::Ref<engine::ui::Text> target_describe_txt;
  engine::Ref<engine::ui::Image> target_describe_icon;
  engine::Ref<engine::ui::Text> Texr_Bullet;
  engine::Ref<engine::ui::Image> waring;

  // Stops every pending wait sequence of the HUD and pops "FailPanel(Clone)".
  virtual void StopOtherPop() = 0;

  template <class Panel>
  static void DescribeBase(engine::FieldList<Panel>& f) {
    UIBase::DescribeBase(f);
    f.Field("target_describe_txt", static_cast<engine::Ref<engine::ui::Text> Panel::*>(&BattlePanelBase::target_describe_txt));
    f.Field("target_describe_icon",
            static_cast<engine::Ref<engine::ui::Image> Panel::*>(&BattlePanelBase::target_describe_icon));
    f.Field("Texr_Bullet", static_cast<engine::Ref<engine::ui::Text> Panel::*>(&BattlePanelBase::Texr_Bullet));
    f.Field("waring", static_cast<engine::Ref<engine::ui::Image> Panel::*>(&BattlePanelBase::waring));
  }
};

}  // namespace core
