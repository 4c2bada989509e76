#pragma once
// One thing the player did, in the engine's terms: what the window layer turns SDL events
// into, what scripts and recordings hold, and what the input state is built from.
//
// Positions are in pixels of the screen the game draws to, from the bottom-left corner (the
// cameras' screen points). Wheel amounts are notches (positive: away from the player / right).
// Gamepad stick values are in [-1, 1] with +y up; triggers in [0, 1].

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/input/edit_key.h"
#include "engine/input/key_code.h"

namespace engine::input {

enum class MouseButton { Left = 0, Right = 1, Middle = 2, Back = 3, Forward = 4 };
constexpr int kMouseButtonCount = 5;

// In the order of SDL's game-controller axes and buttons.
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
constexpr int kGamepadAxisCount = 6;
enum class GamepadButton {
  South,
  East,
  West,
  North,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight
};
constexpr int kGamepadButtonCount = 15;

enum class InputEventType {
  MouseMove,          // x, y: the new position
  MouseButton,        // code: MouseButton; pressed; x, y: where
  MouseWheel,         // x, y: notches
  Key,                // code: KeyCode; pressed
  GamepadAxis,        // code: GamepadAxis; x: the value
  GamepadButton,      // code: GamepadButton; pressed
  GamepadConnection,  // pressed: connected (a disconnection releases every gamepad control)
  // Text entry, while a field takes typing (InputSystem::SetTextEntry): what reaches the
  // focused input field, not the game's controls.
  Text,         // text: characters typed, pasted, or committed by the input method (UTF-8)
  Composition,  // text: what the input method is composing ("" when it ends); code: its cursor
  Edit,         // code: EditKey (repeats while held)
};

struct InputEvent {
  InputEventType type = InputEventType::MouseMove;
  int code = 0;
  bool pressed = false;
  float x = 0;
  float y = 0;
  std::string text{};

  bool operator==(const InputEvent&) const = default;

  static InputEvent MouseMove(float x, float y) { return {InputEventType::MouseMove, 0, false, x, y}; }
  static InputEvent Mouse(MouseButton b, bool pressed, float x, float y) {
    return {InputEventType::MouseButton, static_cast<int>(b), pressed, x, y};
  }
  static InputEvent Wheel(float notchesY, float notchesX = 0) {
    return {InputEventType::MouseWheel, 0, false, notchesX, notchesY};
  }
  static InputEvent KeyEvent(KeyCode key, bool pressed) {
    return {InputEventType::Key, static_cast<int>(key), pressed};
  }
  static InputEvent Axis(GamepadAxis axis, float value) {
    return {InputEventType::GamepadAxis, static_cast<int>(axis), false, value};
  }
  static InputEvent Button(GamepadButton button, bool pressed) {
    return {InputEventType::GamepadButton, static_cast<int>(button), pressed};
  }
  static InputEvent Gamepad(bool connected) { return {InputEventType::GamepadConnection, 0, connected}; }
  static InputEvent Typed(std::string utf8) { return {InputEventType::Text, 0, false, 0, 0, std::move(utf8)}; }
  static InputEvent Composing(std::string utf8, int cursor) {
    return {InputEventType::Composition, cursor, false, 0, 0, std::move(utf8)};
  }
  static InputEvent Editing(EditKey key) { return {InputEventType::Edit, static_cast<int>(key)}; }
};

// JSON form, as in scripts: {"type": "mouseButton", "button": 0, "pressed": true, "x": 640, "y": 360},
// {"type": "mouseMove", "x": .., "y": ..}, {"type": "wheel", "y": 1}, {"type": "key", "key": "G",
// "pressed": true}, {"type": "gamepadAxis", "axis": 3, "value": 0.5}, {"type": "gamepadButton",
// "button": 0, "pressed": true}, {"type": "gamepad", "connected": true}, {"type": "text", "text":
// "猎人"}, {"type": "composition", "text": "lie", "cursor": 3}, {"type": "edit", "key": "Backspace"}.
nlohmann::ordered_json ToJson(const InputEvent& event);
// Nullopt, with the reason in error, when the form is not one of the above.
std::optional<InputEvent> EventFromJson(const nlohmann::ordered_json& j, std::string& error);

}  // namespace engine::input
