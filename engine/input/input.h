#pragma once
// The player's input as game code reads it, for the current world (see input_state.h for
// what a frame sees: one-frame edges, the left button as the finger, the named axes, the
// gamepad). All of it is valid from Update on; it changes only in the input phase.
//
//   if (input::GetKeyDown(input::KeyCode::G)) ...;
//   if (input::TouchCount() > 0 && input::GetTouch(0).phase == input::TouchPhase::Ended) Fire();
//   yaw += input::GetAxis("Mouse X") * speed;

#include <string_view>

#include "engine/input/input_state.h"

namespace engine::input {

bool GetKey(KeyCode key);
bool GetKeyDown(KeyCode key);
bool GetKeyUp(KeyCode key);
bool AnyKey();
bool AnyKeyDown();

// Buttons 0 left, 1 right, 2 middle.
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
// Pixels from the bottom-left corner of the screen.
Vector2 MousePosition();
Vector2 MouseScrollDelta();

int TouchCount();
// The finger (index 0). Other indices, or no finger, give a Canceled touch and an error
// line (once per index) — game code is expected to check TouchCount first.
Touch GetTouch(int index);

// "Mouse X", "Mouse Y", "Mouse ScrollWheel", "Horizontal", "Vertical"; any other name gives 0
// and an error line (once per name).
float GetAxis(std::string_view name);
float GetAxisRaw(std::string_view name);

// Sticks, triggers and buttons of the first game controller (all zero when none).
const GamepadState& Gamepad();

}  // namespace engine::input
