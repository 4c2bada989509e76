#pragma once
// TrophyShowMoney: the money figure a pet's payout shows over the tank view. Shown with the
// amount, it lives 1 s: it rises at riseSpeed canvas units per second and fades from white to
// nothing, then hides. The pet places it over itself until it pays (Place).
//
// Content: {"type": "TrophyShowMoney", "tex": {"ref": "Text"}, "riseSpeed": 120}

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/math/vector.h"

namespace engine::ui {
class Text;
}

namespace menus {

class TrophyShowMoney : public engine::Behaviour {
 public:
  static constexpr float kLife = 1;  // seconds

  engine::Ref<engine::ui::Text> tex;
  float riseSpeed = 1;  // canvas units per second
  float index = 0;      // life left, seconds

  static void Describe(engine::FieldList<TrophyShowMoney>& f) {
    f.Field("tex", &TrophyShowMoney::tex).Field("riseSpeed", &TrophyShowMoney::riseSpeed);
  }

  // Shows the amount, rising from where it is placed.
  void Show(int amount);
  // Where the figure starts (local position on the tank's icon canvas).
  void Place(engine::Vector3 local);
  bool Showing() const;

  void Update() override;
};

}  // namespace menus
