#pragma once
// The one guard around every call the engine makes into game code: lifecycle calls, routines,
// UI listeners and pointer handlers, content method calls, input listeners, HTTP completions.
// An exception ends only that call; it is logged at error level with the callback's owner:
//
//   "<owner>: exception in <what> (<message>)"    e.g. Button on "Play": exception in onClick (...)
//   "<owner>: unknown exception in <what>"        for a throw of something not std::exception
//
//   GuardedCall(button, "onClick", [&] { listener(); });
//   GuardedCall("http", "the completion of GET https://host/path", [&] { onDone(response); });
//
// While a component's callback runs, that component is the running owner (RunningOwner()):
// what a tween made without a target is tied to, so that no tween outlives the code that
// started it. Routines and tweens run with their own owner in the same way.

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/object.h"

namespace engine {

class Component;

namespace detail {
// Read and written on every guarded call: initial-exec keeps it a plain thread-relative load
// (the engine library is linked at start-up, never opened later).
extern constinit thread_local const Object* runningOwner __attribute__((tls_model("initial-exec")));
}  // namespace detail

// The innermost owner whose code runs now on this thread; null outside any.
inline const Object* RunningOwner() { return detail::runningOwner; }

// Makes owner the running owner until the scope ends (null keeps the current one).
class RunningOwnerScope {
 public:
  explicit RunningOwnerScope(const Object* owner) : previous_(detail::runningOwner) {
    if (owner) detail::runningOwner = owner;
  }
  ~RunningOwnerScope() { detail::runningOwner = previous_; }
  RunningOwnerScope(const RunningOwnerScope&) = delete;
  RunningOwnerScope& operator=(const RunningOwnerScope&) = delete;

 private:
  const Object* previous_;
};

// "Button on \"Play\"": how a component is named as the owner of a callback; a scene object
// is named "\"Play\"", and no owner "engine".
std::string DescribeOwner(const Component& owner);
std::string DescribeOwner(const Object* owner);

namespace detail {
// Logs the exception being handled (call only inside a catch block).
void ReportCallbackException(std::string_view owner, std::string_view what);
}  // namespace detail

// Runs call(); false when it threw (logged, as above).
template <class F>
bool GuardedCall(std::string_view owner, std::string_view what, F&& call) {
  try {
    std::forward<F>(call)();
    return true;
  } catch (...) {
    detail::ReportCallbackException(owner, what);
    return false;
  }
}

// The same for a component, a scene object or nothing (its description is made only on
// failure); the owner is the running owner meanwhile.
template <class F>
bool GuardedCall(const Object* owner, std::string_view what, F&& call) {
  RunningOwnerScope running(owner);
  try {
    std::forward<F>(call)();
    return true;
  } catch (...) {
    detail::ReportCallbackException(DescribeOwner(owner), what);
    return false;
  }
}

// A component (or scene object) as the owner.
template <class C, class F>
  requires std::is_base_of_v<Object, C>
bool GuardedCall(const C& owner, std::string_view what, F&& call) {
  return GuardedCall(static_cast<const Object*>(&owner), what, std::forward<F>(call));
}

}  // namespace engine
