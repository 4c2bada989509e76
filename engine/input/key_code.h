#pragma once
// The keys the game can ask about, named as in scripts and recordings ("G", "KeypadPlus",
// "UpArrow", "Space", "F11"). Letters and digits are the keys' labels in the current keyboard
// layout.

#include <optional>
#include <string_view>

namespace engine::input {

// clang-format off
#define ENGINE_INPUT_KEY_CODES(KEY)                                                                     \
  KEY(None) KEY(Backspace) KEY(Tab) KEY(Return) KEY(Escape) KEY(Space) KEY(Delete) KEY(Insert)          \
  KEY(Home) KEY(End) KEY(PageUp) KEY(PageDown) KEY(UpArrow) KEY(DownArrow) KEY(LeftArrow)               \
  KEY(RightArrow)                                                                                       \
  KEY(Alpha0) KEY(Alpha1) KEY(Alpha2) KEY(Alpha3) KEY(Alpha4) KEY(Alpha5) KEY(Alpha6) KEY(Alpha7)       \
  KEY(Alpha8) KEY(Alpha9)                                                                               \
  KEY(A) KEY(B) KEY(C) KEY(D) KEY(E) KEY(F) KEY(G) KEY(H) KEY(I) KEY(J) KEY(K) KEY(L) KEY(M) KEY(N)     \
  KEY(O) KEY(P) KEY(Q) KEY(R) KEY(S) KEY(T) KEY(U) KEY(V) KEY(W) KEY(X) KEY(Y) KEY(Z)                   \
  KEY(Keypad0) KEY(Keypad1) KEY(Keypad2) KEY(Keypad3) KEY(Keypad4) KEY(Keypad5) KEY(Keypad6)            \
  KEY(Keypad7) KEY(Keypad8) KEY(Keypad9) KEY(KeypadPlus) KEY(KeypadMinus) KEY(KeypadMultiply)           \
  KEY(KeypadDivide) KEY(KeypadPeriod) KEY(KeypadEnter)                                                  \
  KEY(F1) KEY(F2) KEY(F3) KEY(F4) KEY(F5) KEY(F6) KEY(F7) KEY(F8) KEY(F9) KEY(F10) KEY(F11) KEY(F12)    \
  KEY(LeftShift) KEY(RightShift) KEY(LeftControl) KEY(RightControl) KEY(LeftAlt) KEY(RightAlt)          \
  KEY(Minus) KEY(Equals) KEY(Comma) KEY(Period) KEY(Slash) KEY(Backslash) KEY(Semicolon) KEY(Quote)     \
  KEY(LeftBracket) KEY(RightBracket) KEY(BackQuote)
// clang-format on

enum class KeyCode {
#define ENGINE_INPUT_KEY_ENUM(name) name,
  ENGINE_INPUT_KEY_CODES(ENGINE_INPUT_KEY_ENUM)
#undef ENGINE_INPUT_KEY_ENUM
      Count
};

constexpr int kKeyCount = static_cast<int>(KeyCode::Count);

// "KeypadPlus" for KeyCode::KeypadPlus; "None" for values out of range.
std::string_view KeyName(KeyCode key);
std::optional<KeyCode> KeyFromName(std::string_view name);

}  // namespace engine::input
