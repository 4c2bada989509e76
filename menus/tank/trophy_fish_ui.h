#pragma once
// TrophyFishUI: a pet's status icon over the tank view, a button whose tap is the pet's tap
// (show_fish wires it). settage(kMoney) shows the money picture (the pet is full),
// settage(kOxygen) the oxygen picture (the pet is dead), settage(kHidden) hides the icon.
// A shown icon pops in: its scale grows from 0 to 1 over 0.5 s and stays there.
//
// Content: {"type": "TrophyFishUI", "moneyImg": {"ref": "Money"}, "oxygenImg": {"ref": "Oxygen"}}

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"

namespace menus {

class TrophyFishUI : public engine::Behaviour {
 public:
  static constexpr int kMoney = 0;
  static constexpr int kOxygen = 1;
  static constexpr int kHidden = 2;

  engine::Ref<engine::SceneObject> moneyImg, oxygenImg;
  int states = -1;   // the state shown
  float index = 0;   // pop-in progress, 0 ... 1

  static void Describe(engine::FieldList<TrophyFishUI>& f) {
    f.Field("moneyImg", &TrophyFishUI::moneyImg).Field("oxygenImg", &TrophyFishUI::oxygenImg);
  }

  void settage(int state);
  void Update() override;
};

}  // namespace menus
