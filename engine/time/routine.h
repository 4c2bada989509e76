#pragma once
// Timed routines: C++20 coroutines that wait in game time, real time, for the end of the
// frame, for the next physics step, for one frame, or until a condition holds.
//
//   Routine Blink(Light& light) {
//     for (;;) {
//       light.SetEnabled(!light.Enabled());
//       co_await WaitSeconds{0.5f};      // game time: stretched by the time scale
//     }
//   }
//   behaviour.StartRoutine(Blink(light));
//
// A routine may await another routine (co_await Other()) and continues when it ends.
// Every wait costs at least one frame, a wait of 0 seconds included. A routine is run by
// the world's RoutineScheduler on the main thread; an exception escaping it is logged and
// ends that routine only.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

struct RoutineEntry;

class [[nodiscard]] Routine {
 public:
  struct FinalAwaiter;
  struct promise_type {
    RoutineEntry* entry = nullptr;
    std::coroutine_handle<> continuation;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept;
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept;
  ~Routine();

  // Awaiting a routine runs it inside the caller; the caller goes on when it ends.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle caller) noexcept;
  void await_resume() const noexcept {}

  // Gives up ownership of the coroutine frame (the scheduler takes it).
  Handle Release() { return std::exchange(handle_, {}); }
  explicit operator bool() const { return static_cast<bool>(handle_); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

// Identifies a started routine; stays harmless to use after the routine ended.
struct RoutineHandle {
  uint64_t id = 0;
  bool Valid() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

// Waits, used as `co_await WaitSeconds{1.5f}`.
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitRealSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes after this frame has been drawn.
struct WaitEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes right after the next physics step (which may be several frames away in slow motion).
struct WaitFixedStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Checked once every frame from the next one on; resumes in the first frame it holds.
// careful: g++ 12 can destroy a co_await temporary twice, so this awaitable owns nothing
// itself: the condition lives on the heap until the scheduler takes it at the suspension.
class WaitUntil {
 public:
  explicit WaitUntil(std::function<bool()> condition)
      : condition_(new std::function<bool()>(std::move(condition))) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}

 private:
  std::function<bool()>* condition_;  // handed over (and freed) by await_suspend
};

}  // namespace engine
