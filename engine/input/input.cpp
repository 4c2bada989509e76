/*
 * Answers game code's input queries by forwarding them to the InputState that the current world's
 * InputSystem holds. The world is looked up again on every call, so a change of current world
 * takes effect at once. GetTouch, GetAxis and GetAxisRaw check their argument first and log
 * misuse, but still return what InputState gives for it.
 */
#include "engine/input/input.h"

#include <mutex>
#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/input/input_system.h"

namespace engine::input {
namespace {

const InputState& State() { return World::Current().GetSystem<InputSystem>().State(); }

// Misuse is reported once per distinct call site value, not every frame.
void ReportOnce(const std::string& message) {
  static std::mutex mutex;
  static std::set<std::string, std::less<>> reported;
  std::lock_guard lock(mutex);
  // insert's second is false for a message already in the set, so a wrong axis name read on every
  // frame logs one line.
  if (reported.insert(message).second) log::Error(message);
}

}  // namespace

bool GetKey(KeyCode key) { return State().Key(key); }
bool GetKeyDown(KeyCode key) { return State().KeyDown(key); }
bool GetKeyUp(KeyCode key) { return State().KeyUp(key); }
bool AnyKey() { return State().AnyKey(); }
bool AnyKeyDown() { return State().AnyKeyDown(); }

bool GetMouseButton(int button) { return State().MouseButtonHeld(button); }
bool GetMouseButtonDown(int button) { return State().MouseButtonDown(button); }
bool GetMouseButtonUp(int button) { return State().MouseButtonUp(button); }
Vector2 MousePosition() { return State().MousePosition(); }
Vector2 MouseScrollDelta() { return State().ScrollDelta(); }

int TouchCount() { return State().TouchCount(); }

Touch GetTouch(int index) {
  const InputState& state = State();
  // With one finger down, index 0 passes and index 1 is logged; the call below still runs for
  // both.
  if (index < 0 || index >= state.TouchCount()) ReportOnce("input: no touch (" + std::to_string(index) + ")");
  return state.GetTouch(index);
}

float GetAxis(std::string_view name) {
  if (!InputState::IsAxisName(name)) ReportOnce("input: unknown axis (" + std::string(name) + ")");
  return State().Axis(name);
}

float GetAxisRaw(std::string_view name) {
  if (!InputState::IsAxisName(name)) ReportOnce("input: unknown axis (" + std::string(name) + ")");
  return State().AxisRaw(name);
}

const GamepadState& Gamepad() { return State().Gamepad(); }

}  // namespace engine::input
