#pragma once
// The player's one finger, as the weapon and the aim controller read it: the left mouse
// button stands in for a finger on the screen, and a gamepad can hold it down too.
//
//   const shooting::FingerState& finger = shooting::Finger::Current();
//   if (finger.held) RaiseScope();
//   if (finger.lifted) Fire();
//   yawSpeed = finger.delta.x / frameTime;
//
// A press that starts on a widget the player can use (an interactable button of the HUD or of a
// screen above it) belongs to that widget: the mouse is no finger until that button is let
// go, so a tap on night vision neither raises the scope nor turns the view. Pictures that
// only decorate (the scope's bars) do not count, whether they catch the pointer or not.
//
// The gamepad: the right trigger pressed past half way holds the finger down at the screen
// centre (so no edge zone), the right stick moves it at up to kGamepadPixelsPerSecond (real
// seconds: slow motion does not slow the stick), and letting the trigger go lifts it. Mouse
// and trigger together are one finger: it is down while either holds it, and the mouse gives
// the position while its button is held.
//
// Sensitivity: a drag's delta and the stick's speed are scaled by the saved aim sensitivity
// (SaveData.SensitivityVolume) times the device's own factor (mouseSensitivity,
// gamepadSensitivity: the settings page's desktop choices). The position is never scaled.
// A tester's hand (the aim bot, a replay: testersHand) gets no sensitivity, so such a run
// plays the same whatever the player chose; a replay of a player's own recording therefore
// turns as that player's hand did only at the default sensitivities.
//
// The state is built once per frame in the input phase, after the input system's own, so
// every reader sees the same edges in a frame.

#include "engine/core/world.h"
#include "engine/math/vector.h"

namespace shooting {

struct FingerState {
  bool began = false;        // went down this frame (held is true too)
  bool held = false;         // down this frame; false on the frame it lifts
  bool lifted = false;       // came up this frame
  engine::Vector2 position;  // pixels from the bottom-left corner of the screen
  engine::Vector2 delta;     // pixels moved during this frame (0 on the frame it went down)
};

class Finger : public engine::System {
 public:
  static constexpr float kGamepadPixelsPerSecond = 600;
  static constexpr float kTriggerHoldsAt = 0.5f;

  // The desktop factors (1: as the device gives it); the settings page sets them.
  float mouseSensitivity = 1;
  float gamepadSensitivity = 1;
  bool testersHand = false;

  explicit Finger(engine::World& world);
  void OnPhase(engine::Phase phase) override;

  const FingerState& State() const { return state_; }
  // The finger of the current world (made on first use; it reads from its first frame on).
  static const FingerState& Current();

 private:
  void Read();
  bool StartsOnWidget(engine::Vector2 at) const;
  float Sensitivity(float deviceFactor) const;

  engine::World& world_;
  FingerState state_;
  bool mouseOnWidget_ = false;  // the mouse button went down on a widget and is still held
};

}  // namespace shooting
