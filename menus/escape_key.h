#pragma once
// EscapeKey: what the Escape key does, on the menu's canvas. It goes back one step:
//   - a panel open over the menu closes (an offer as its "no" button would);
//   - during a hunt (the HUD or the fail screen on top) it asks before leaving the stage,
//     and on that question it stays;
//   - on the success screen it collects, once the collect button shows;
//   - on the underwater revive screen nothing: its count decides;
//   - in the menu with no panel open, an open dropdown list closes, the turntable's overlay
//     closes (unless it turns), or else a home page other than stage select goes back to it.
// Nothing happens while the hunter dies or a stage's result is on its way.

#include "engine/core/component.h"

namespace menus {

class EscapeKey : public engine::Behaviour {
 public:
  // The key's work, for the key and for tests.
  void Back();

  void Update() override;
};

}  // namespace menus
