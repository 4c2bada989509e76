#pragma once
// The keys that edit typed text (a focused input field), apart from the characters typed.
// Held keys repeat at the system's rate, as text editing expects.

namespace engine::input {

enum class EditKey { Backspace, Enter, Escape, Delete, Left, Right, Home, End };
inline constexpr int kEditKeyCount = 8;

}  // namespace engine::input
