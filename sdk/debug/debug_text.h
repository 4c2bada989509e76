#pragma once
// The text of a value as the SDK layer's log lines and error texts write it: strings as they
// are, bools as "True"/"False", numbers in their usual form, anything with a Name() overload
// (the layer's enums) by that name. Joined with single spaces.

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

namespace Quarto {

inline std::string DebugText(std::string_view s) { return std::string(s); }
inline std::string DebugText(const char* s) { return s ? std::string(s) : std::string(); }
inline std::string DebugText(const std::string& s) { return s; }
inline std::string DebugText(bool b) { return b ? "True" : "False"; }
template <class T>
requires std::is_arithmetic_v<T> &&(!std::same_as<T, bool>)std::string DebugText(T value) {
  return std::to_string(value);
}
template <class T>
requires std::is_enum_v<T> && requires(T v) { Name(v); }
std::string DebugText(T value) { return std::string(Name(value)); }

template <class... Items>
std::string JoinDebugText(const Items&... items) {
  std::string out;
  bool first = true;
  ((out += first ? "" : " ", out += DebugText(items), first = false), ...);
  return out;
}

}  // namespace Quarto
