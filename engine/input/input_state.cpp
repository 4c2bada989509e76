/*
 * Turns a queue of input events into what one frame of the game sees: held controls, one-frame
 * edges, pointer and touch movement, and named axes. BeginFrame runs once per frame: it clears the
 * last frame's edges, applies queued events in order, then derives deltas, stick values and
 * smoothed key axes from the result. A control may change once per frame, so a second change stops
 * the queue until the next one. The query methods only read what BeginFrame left behind.
 */
#include "engine/input/input_state.h"

#include <algorithm>
#include <cmath>

namespace engine::input {
namespace {

// Mouse axes are pixels moved in the frame times this, so a move of 30 pixels reads as 3.
constexpr float kMouseAxisScale = 0.1f;
constexpr float kWheelAxisScale = 0.1f;
constexpr float kKeyAxisSensitivity = 3;  // per second toward the pressed direction
constexpr float kKeyAxisGravity = 3;      // per second back to 0

// Returns the target itself once it is within one step, so the value neither overshoots nor
// jitters around it.
float MoveTowards(float from, float to, float step) {
  if (std::fabs(to - from) <= step) return to;
  return from + (to > from ? step : -step);
}

// At 60 frames a second a step is 3 / 60 = 0.05, so a held key takes about 20 frames, a third of a
// second, to go from 0 to 1. Reversing at 0.6 gives -0.05 in the next frame, not 0.55.
float SmoothKeyAxis(float value, float target, float seconds) {
  if (target == 0) return MoveTowards(value, 0, kKeyAxisGravity * seconds);
  if (value * target < 0) value = 0;  // reversing snaps through zero
  return MoveTowards(value, target, kKeyAxisSensitivity * seconds);
}

// The larger deflection of the keys' value and the stick's.
float Combine(float keys, float stick) { return std::fabs(stick) > std::fabs(keys) ? stick : keys; }

}  // namespace

InputState InputState::AtRest(Vector2 pointer) {
  InputState rest;
  rest.position_ = pointer;
  return rest;
}

// Works on a copy, so this state keeps its keys. The smoothed axes are zeroed along with the keys,
// or they would go on reporting the last movement; mouse and gamepad stay, so a stick can still
// drive "Horizontal".
InputState InputState::WithoutKeys() const {
  InputState typing = *this;
  typing.keys_ = {};
  typing.horizontal_ = typing.vertical_ = 0;
  return typing;
}

// Returns false only for a second change of the same control within a frame. With a press and its
// release both queued, the press is taken now and the release is refused until ClearEdges has run,
// so a quick tap is still seen as held for one frame. A negative code cast to size_t is huge and
// falls under the range test.
template <size_t N>
bool InputState::Edges<N>::Set(size_t i, bool pressed) {
  if (i >= N || held[i] == pressed) return true;  // repeats and unknown controls change nothing
  if (changed[i]) return false;
  changed[i] = true;
  held[i] = pressed;
  (pressed ? down : up)[i] = true;
  return true;
}

void InputState::BeginFrame(std::deque<InputEvent>& pending, float frameSeconds,
                            std::vector<InputEvent>* applied) {
  keys_.ClearEdges();
  mouse_.ClearEdges();
  pad_.ClearEdges();
  scroll_ = {};
  frameSeconds_ = frameSeconds;
  // Taken before any event applies, since the frame's movement is the difference from here.
  Vector2 start = position_;
  bool wasHeld = mouse_.held[0];
  // Stops at the first refused event and leaves it at the front. Everything behind it waits too,
  // even for other controls, which keeps the order in which things happened. The applied list thus
  // records events in the frame where they took effect.
  while (!pending.empty() && Apply(pending.front())) {
    if (applied) applied->push_back(pending.front());
    pending.pop_front();
  }
  delta_ = position_ - start;
  // A finger that has just landed has not dragged. If the pointer goes from x 100 to 500 and the
  // button is pressed in the same frame, delta_ is 400 but touchDelta_ is 0.
  if (!wasHeld && mouse_.held[0])
    touchDelta_ = {};
  else
    touchDelta_ = delta_;
  // Derived after the whole queue, from raw values indexed in GamepadAxis order. The raw values
  // are kept separately because x and y arrive as separate events, while the dead zone needs both.
  gamepad_.leftStick = DeadZone(rawAxes_[0], rawAxes_[1]);
  gamepad_.rightStick = DeadZone(rawAxes_[2], rawAxes_[3]);
  // Apply lets raw values range from -1 to 1, so triggers are cut to 0 to 1 here.
  gamepad_.leftTrigger = std::clamp(rawAxes_[4], 0.0f, 1.0f);
  gamepad_.rightTrigger = std::clamp(rawAxes_[5], 0.0f, 1.0f);
  gamepad_.held = pad_.held, gamepad_.down = pad_.down, gamepad_.up = pad_.up;
  // Comes last because it reads the keys as this frame's events left them.
  UpdateSmoothedAxes(frameSeconds);
}

// False when the event must wait for the next frame (its control already changed in this one).
bool InputState::Apply(const InputEvent& e) {
  switch (e.type) {
    case InputEventType::MouseMove:
      position_ = {e.x, e.y};
      return true;
    case InputEventType::MouseButton:
      // The position is taken only if the button change is accepted; otherwise a click held over
      // to the next frame would move the pointer a frame early.
      if (!mouse_.Set(static_cast<size_t>(e.code), e.pressed)) return false;
      position_ = {e.x, e.y};
      return true;
    case InputEventType::MouseWheel:
      // Several wheel events in one frame add up; BeginFrame resets the sum.
      scroll_ += Vector2{e.x, e.y};
      return true;
    case InputEventType::Key:
      return keys_.Set(static_cast<size_t>(e.code), e.pressed);
    case InputEventType::GamepadAxis:
      if (e.code >= 0 && e.code < kGamepadAxisCount) rawAxes_[e.code] = std::clamp(e.x, -1.0f, 1.0f);
      return true;
    case InputEventType::GamepadButton:
      return pad_.Set(static_cast<size_t>(e.code), e.pressed);
    case InputEventType::GamepadConnection:
      gamepad_.connected = e.pressed;
      if (!e.pressed) {
        // No more axis events can be expected from a pad that is gone, so a stick left deflected
        // would otherwise keep steering.
        std::fill(std::begin(rawAxes_), std::end(rawAxes_), 0.0f);
        pad_.up |= pad_.held;  // even a button pressed this very frame: the pad is gone
        pad_.held.reset();
      }
      return true;
    case InputEventType::Text:
    case InputEventType::Composition:
    case InputEventType::Edit:
      return true;  // for the focused input field (the UI listens), not the game's controls
  }
  return true;
}

// Only builds the events and changes nothing here; the controls are released once the events are
// applied. Mouse releases carry the current position, so applying them does not move the pointer.
std::vector<InputEvent> InputState::ReleasesOfHeldControls() const {
  std::vector<InputEvent> out;
  for (int i = 0; i < kKeyCount; ++i)
    if (keys_.held[i]) out.push_back(InputEvent::KeyEvent(static_cast<KeyCode>(i), false));
  for (int i = 0; i < kMouseButtonCount; ++i)
    if (mouse_.held[i])
      out.push_back(InputEvent::Mouse(static_cast<MouseButton>(i), false, position_.x, position_.y));
  for (int i = 0; i < kGamepadButtonCount; ++i)
    if (pad_.held[i]) out.push_back(InputEvent::Button(static_cast<GamepadButton>(i), false));
  return out;
}

// ---------------------------------------------------------------- finger

int InputState::TouchCount() const { return mouse_.held[0] || mouse_.up[0] ? 1 : 0; }

Touch InputState::GetTouch(int index) const {
  Touch t;
  t.position = position_;
  t.deltaTime = frameSeconds_;
  if (index != 0 || TouchCount() == 0) return t;
  t.deltaPosition = touchDelta_;
  // The button changes at most once per frame, so down and up are not both set. Movement during a
  // press or release frame shows in deltaPosition, not in the phase.
  if (mouse_.down[0])
    t.phase = TouchPhase::Began;
  else if (mouse_.up[0])
    t.phase = TouchPhase::Ended;
  else
    t.phase = touchDelta_ == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
  return t;
}

// ---------------------------------------------------------------- axes

float InputState::KeyDirection(KeyCode plus, KeyCode plusAlt, KeyCode minus, KeyCode minusAlt) const {
  // Opposite keys cancel out: D with A gives 1 - 1 = 0, and holding both D and the right arrow
  // still gives 1.
  float p = Key(plus) || Key(plusAlt) ? 1.0f : 0.0f;
  float m = Key(minus) || Key(minusAlt) ? 1.0f : 0.0f;
  return p - m;
}

void InputState::UpdateSmoothedAxes(float frameSeconds) {
  horizontal_ = SmoothKeyAxis(horizontal_,
                              KeyDirection(KeyCode::D, KeyCode::RightArrow, KeyCode::A, KeyCode::LeftArrow),
                              frameSeconds);
  vertical_ = SmoothKeyAxis(
      vertical_, KeyDirection(KeyCode::W, KeyCode::UpArrow, KeyCode::S, KeyCode::DownArrow), frameSeconds);
}

Vector2 InputState::DeadZone(float x, float y) {
  // Measures the stick as a whole, not per axis, so its direction is kept. A raw (1, 1) has length
  // 1.41, is capped at 1 and becomes about (0.71, 0.71). Returning early for small lengths also
  // keeps a centred stick from dividing by zero.
  float length = std::sqrt(x * x + y * y);
  if (length <= GamepadState::kDeadZone) return {};
  // Rescaled so that the edge of the dead zone is 0 and full deflection stays 1.
  float scaled = std::min(1.0f, (length - GamepadState::kDeadZone) / (1 - GamepadState::kDeadZone));
  return {x / length * scaled, y / length * scaled};
}

bool InputState::IsAxisName(std::string_view name) {
  return name == "Mouse X" || name == "Mouse Y" || name == "Mouse ScrollWheel" || name == "Horizontal" ||
         name == "Vertical";
}

// Only the keys' part is smoothed; the stick's value counts at once. The mouse axes are the same
// in both methods.
float InputState::Axis(std::string_view name) const {
  if (name == "Horizontal") return Combine(horizontal_, gamepad_.leftStick.x);
  if (name == "Vertical") return Combine(vertical_, gamepad_.leftStick.y);
  return AxisRaw(name);
}

// The stronger of keys and stick wins, sign included: D held with the stick at -0.4 gives 1. A tie
// goes to the keys.
float InputState::AxisRaw(std::string_view name) const {
  if (name == "Mouse X") return delta_.x * kMouseAxisScale;
  if (name == "Mouse Y") return delta_.y * kMouseAxisScale;
  if (name == "Mouse ScrollWheel") return scroll_.y * kWheelAxisScale;
  if (name == "Horizontal")
    return Combine(KeyDirection(KeyCode::D, KeyCode::RightArrow, KeyCode::A, KeyCode::LeftArrow),
                   gamepad_.leftStick.x);
  if (name == "Vertical")
    return Combine(KeyDirection(KeyCode::W, KeyCode::UpArrow, KeyCode::S, KeyCode::DownArrow),
                   gamepad_.leftStick.y);
  return 0;
}

}  // namespace engine::input
