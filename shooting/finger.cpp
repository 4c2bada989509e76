/*
 * Merges the left mouse button and the gamepad's right trigger into one finger state. In the input
 * phase the raw input is read, presses that belong to widgets are filtered out, and the edges are
 * worked out against the previous frame's held flag. Position and delta then come from whichever
 * device holds the finger, the mouse first. Readers elsewhere get the finished state through
 * Current().
 */
#include "shooting/finger.h"

#include <algorithm>

#include "data/save/save_data.h"
#include "engine/core/scene_object.h"
#include "engine/input/input_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"
#include "engine/window/screen.h"

namespace shooting {
namespace {

// Before any save is loaded (no game running) the aim turns at the base speed.
float AimSensitivity() {
  if (!data::SaveData::HasInstance()) return 1;
  // A negative saved value counts as 0: it stops the drag instead of reversing it.
  return std::max(0.0f, data::SaveData::Instance().SensitivityVolume);
}

// Integer halves, so a width of 1365 gives 682.
engine::Vector2 ScreenCentre() {
  return {static_cast<float>(engine::screen::Width() / 2), static_cast<float>(engine::screen::Height() / 2)};
}

}  // namespace

// The input system is made first so that it runs before this one in every phase.
Finger::Finger(engine::World& world) : world_(world) { world.GetSystem<engine::input::InputSystem>(); }

void Finger::OnPhase(engine::Phase phase) {
  if (phase == engine::Phase::Input) Read();
}

void Finger::Read() {
  const engine::input::InputState& input = world_.GetSystem<engine::input::InputSystem>().State();
  const engine::input::GamepadState& pad = input.Gamepad();
  // Decided on the press alone and remembered: sliding off the widget does not turn the press into
  // a finger, nor does sliding onto one end a drag.
  if (input.MouseButtonDown(0)) mouseOnWidget_ = StartsOnWidget(input.MousePosition());
  if (!input.MouseButtonHeld(0)) mouseOnWidget_ = false;
  bool mouse = input.MouseButtonHeld(0) && !mouseOnWidget_;
  bool trigger = pad.connected && pad.rightTrigger >= kTriggerHoldsAt;
  // Must be taken before held is overwritten; both edges compare against it. Passing from mouse to
  // trigger without a gap makes no edge.
  bool wasHeld = state_.held;

  state_.held = mouse || trigger;
  state_.began = state_.held && !wasHeld;
  state_.lifted = !state_.held && wasHeld;
  // The release frame still takes the mouse's position and last movement, so a lift is reported
  // where it happened.
  if (mouse || input.MouseButtonUp(0)) {
    state_.position = input.MousePosition();
    state_.delta = input.GetTouch(0).deltaPosition * Sensitivity(mouseSensitivity);
  } else if (trigger) {
    // A full push at sensitivity 1 and a 0.02 s frame moves 12 pixels.
    float pixels = kGamepadPixelsPerSecond * Sensitivity(gamepadSensitivity) * world_.Time().unscaledDelta;
    state_.position = ScreenCentre();
    state_.delta = state_.began ? engine::Vector2{} : pad.rightStick * pixels;
  } else {
    // A trigger let go lifts the finger where it was held (the centre).
    if (!state_.lifted) state_.position = input.MousePosition();
    state_.delta = {};
  }
}

float Finger::Sensitivity(float deviceFactor) const {
  if (testersHand) return 1;
  return AimSensitivity() * std::max(0.0f, deviceFactor);
}

bool Finger::StartsOnWidget(engine::Vector2 at) const {
  const engine::ui::UISystem* ui = world_.FindSystem<engine::ui::UISystem>();
  const engine::ui::Graphic* top = ui ? ui->Raycast(at).graphic : nullptr;
  if (!top) return false;
  const auto* widget = top->GetObject().GetComponentInParent<engine::ui::Selectable>();
  // A disabled or non-interactable widget does not claim the press, so the finger may start there.
  return widget && widget->IsActiveAndEnabled() && widget->IsInteractable();
}

const FingerState& Finger::Current() { return engine::World::Current().GetSystem<Finger>().State(); }

}  // namespace shooting
