/*
 * Turns key codes into their names and back, using one table built from the same macro list as the
 * enum, so a code's value is its index there.
 */
#include "engine/input/key_code.h"

#include <array>

namespace engine::input {
namespace {

constexpr std::array<std::string_view, kKeyCount> kNames = {
#define ENGINE_INPUT_KEY_NAME(name) #name,
    ENGINE_INPUT_KEY_CODES(ENGINE_INPUT_KEY_NAME)
#undef ENGINE_INPUT_KEY_NAME
};

}  // namespace

std::string_view KeyName(KeyCode key) {
  int i = static_cast<int>(key);
  return i >= 0 && i < kKeyCount ? kNames[i] : kNames[0];
}

std::optional<KeyCode> KeyFromName(std::string_view name) {
  for (int i = 0; i < kKeyCount; ++i)
    if (kNames[i] == name) return static_cast<KeyCode>(i);
  return std::nullopt;
}

}  // namespace engine::input
