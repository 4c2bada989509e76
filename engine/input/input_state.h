#pragma once
// What the player is doing this frame, built once per frame from the events that arrived
// since the last one (InputSystem calls BeginFrame in the world's input phase).
//
// Edges ("down this frame", "up this frame") last exactly one frame. A control changes at
// most once per frame: a press and its release arriving within one frame are spread over two
// frames (the release and every later event wait for the next frame), so that a quick tap is
// seen as began, then ended, and never lost.
//
// The finger: the left mouse button stands in for touch 0. It began on the frame the button
// went down, moved or stood still while held, and ended on the frame it came up; its delta is
// the movement in pixels during the frame. Game input is not filtered by what the UI under
// the pointer does: a tap on a HUD button is also a touch.
//
// Axes (GetAxis):
//   "Mouse X", "Mouse Y"    the pointer's movement this frame in pixels x 0.1 (+y up)
//   "Mouse ScrollWheel"     wheel notches this frame x 0.1
//   "Horizontal"            D / right arrow minus A / left arrow, or the gamepad's left stick
//   "Vertical"              W / up arrow minus S / down arrow, or the left stick
// Horizontal and Vertical from keys are smoothed as players expect of these axes: they move
// toward the pressed direction at 3 per second, fall back to 0 at 3 per second when released,
// and snap to 0 first when the direction reverses; GetAxisRaw gives the unsmoothed -1, 0 or 1.
// A stick deflected further than the keys' value wins, unsmoothed. Sticks have a dead zone.

#include <bitset>
#include <deque>
#include <string_view>
#include <vector>

#include "engine/input/input_event.h"
#include "engine/math/vector.h"

namespace engine::input {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;       // pixels from the bottom-left corner
  Vector2 deltaPosition;  // pixels moved during this frame
  float deltaTime = 0;    // seconds since the last frame (unscaled)
  TouchPhase phase = TouchPhase::Canceled;
};

struct GamepadState {
  static constexpr float kDeadZone = 0.15f;
  bool connected = false;
  Vector2 leftStick;  // dead zone applied; +y up
  Vector2 rightStick;
  float leftTrigger = 0;  // 0..1
  float rightTrigger = 0;
  std::bitset<kGamepadButtonCount> held, down, up;
  bool Button(GamepadButton b) const { return held[static_cast<size_t>(b)]; }
  bool ButtonDown(GamepadButton b) const { return down[static_cast<size_t>(b)]; }
  bool ButtonUp(GamepadButton b) const { return up[static_cast<size_t>(b)]; }
};

class InputState {
 public:
  // Applies the pending events that belong to this frame, removing them from pending, and
  // appends each one applied to applied (when given). frameSeconds is the unscaled frame time.
  void BeginFrame(std::deque<InputEvent>& pending, float frameSeconds,
                  std::vector<InputEvent>* applied = nullptr);
  // Release events for every key and button held now (focus lost: their releases never come).
  std::vector<InputEvent> ReleasesOfHeldControls() const;
  // A player doing nothing: no control held, no edges, axes at 0, no gamepad, the pointer at
  // pointer.
  static InputState AtRest(Vector2 pointer);
  // This state with the keyboard at rest (no key held, no key edge, key axes at 0): what the
  // game sees while a text field takes the typing.
  InputState WithoutKeys() const;

  bool Key(KeyCode key) const { return Get(keys_.held, key); }
  bool KeyDown(KeyCode key) const { return Get(keys_.down, key); }
  bool KeyUp(KeyCode key) const { return Get(keys_.up, key); }
  bool AnyKey() const { return keys_.held.any() || mouse_.held.any(); }
  bool AnyKeyDown() const { return keys_.down.any() || mouse_.down.any(); }

  // Buttons 0 left, 1 right, 2 middle.
  bool MouseButtonHeld(int button) const { return GetMouse(mouse_.held, button); }
  bool MouseButtonDown(int button) const { return GetMouse(mouse_.down, button); }
  bool MouseButtonUp(int button) const { return GetMouse(mouse_.up, button); }
  Vector2 MousePosition() const { return position_; }
  Vector2 MouseDelta() const { return delta_; }
  Vector2 ScrollDelta() const { return scroll_; }

  // 1 while the finger is down and on the frame it lifts, else 0.
  int TouchCount() const;
  // Touch 0 (the finger); a Canceled touch at the pointer for any other index or no finger.
  Touch GetTouch(int index) const;

  // Unknown names give 0 (and the caller's log line, see input.h).
  float Axis(std::string_view name) const;
  float AxisRaw(std::string_view name) const;
  static bool IsAxisName(std::string_view name);

  const GamepadState& Gamepad() const { return gamepad_; }

 private:
  template <size_t N>
  struct Edges {
    std::bitset<N> held, down, up, changed;
    void ClearEdges() { down.reset(), up.reset(), changed.reset(); }
    // False when this control already changed this frame (the event must wait).
    bool Set(size_t i, bool pressed);
  };
  template <size_t N>
  static bool Get(const std::bitset<N>& bits, KeyCode key) {
    size_t i = static_cast<size_t>(key);
    return i < N && bits[i];
  }
  static bool GetMouse(const std::bitset<kMouseButtonCount>& bits, int b) {
    return b >= 0 && b < kMouseButtonCount && bits[static_cast<size_t>(b)];
  }
  bool Apply(const InputEvent& e);
  void UpdateSmoothedAxes(float frameSeconds);
  float KeyDirection(KeyCode plus, KeyCode plusAlt, KeyCode minus, KeyCode minusAlt) const;
  static Vector2 DeadZone(float x, float y);

  Edges<kKeyCount> keys_;
  Edges<kMouseButtonCount> mouse_;
  Edges<kGamepadButtonCount> pad_;
  Vector2 position_, delta_, scroll_;
  Vector2 touchDelta_;  // 0 on the frame the finger went down
  float frameSeconds_ = 0;
  float rawAxes_[kGamepadAxisCount] = {};
  GamepadState gamepad_;
  float horizontal_ = 0, vertical_ = 0;  // smoothed key axes
};

}  // namespace engine::input
