#pragma once
// A value or the reason there is none: what platform services return where a file, a key or
// outside text can be bad. The message reads "what (value)" so callers can log it as
// "module: " + message.

#include <string>
#include <utility>
#include <variant>

namespace engine::platform {

struct Error {
  std::string message;
};

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::move(value)) {}
  Result(Error error) : state_(std::move(error)) {}

  bool Ok() const { return state_.index() == 0; }
  explicit operator bool() const { return Ok(); }

  // Only on success.
  T& Value() { return std::get<0>(state_); }
  const T& Value() const { return std::get<0>(state_); }
  T& operator*() { return Value(); }
  const T& operator*() const { return Value(); }
  T* operator->() { return &Value(); }
  const T* operator->() const { return &Value(); }

  // Only on failure.
  const std::string& Message() const { return std::get<1>(state_).message; }

 private:
  std::variant<T, Error> state_;
};

// Success or an error, for operations that give nothing back.
using Status = Result<std::monostate>;
inline Status Success() { return Status(std::monostate{}); }

}  // namespace engine::platform
