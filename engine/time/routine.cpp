/*
 * Links nested coroutines into a chain that shares one RoutineEntry, whose leaf marks the
 * innermost one. Awaiting a routine moves the leaf down to the child, finishing it moves the leaf
 * back to the caller, and each wait parks the leaf with the scheduler.
 */
#include "engine/time/routine.h"

#include <memory>
#include <string>

#include "engine/core/guarded_call.h"
#include "engine/time/routine_scheduler.h"

namespace engine {

Routine::FinalAwaiter Routine::promise_type::final_suspend() noexcept { return {}; }

void Routine::promise_type::unhandled_exception() noexcept {
  detail::ReportCallbackException(DescribeOwner(entry ? entry->host : nullptr), "a routine, which ends");
  // Final suspension still follows, and FinalAwaiter sees alive false there, so the awaiting
  // caller is not resumed.
  if (entry) entry->alive = false;  // the whole chain ends; the scheduler frees it
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation && p.entry && p.entry->alive) {
    p.entry->leaf = p.continuation;
    return p.continuation;
  }
  // No caller to go on with, or the chain has ended: control returns to whoever resumed the
  // coroutine.
  return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    // The old frame must go first, or overwriting the handle would leak it.
    if (handle_) handle_.destroy();
    handle_ = std::exchange(o.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle caller) noexcept {
  promise_type& child = handle_.promise();
  child.entry = caller.promise().entry;
  child.continuation = caller;
  if (child.entry) child.entry->leaf = handle_;
  // Returning the handle starts the child at once, in place of the suspended caller.
  return handle_;
}

namespace {

// Records where the awaiting routine stands and hands it to the scheduler.
void Park(Routine::Handle h, WaitKind kind, double seconds, std::function<bool()> condition = {}) {
  // Requires an entry, so a wait works only in a routine the scheduler has started or one awaited
  // from it.
  RoutineEntry& e = *h.promise().entry;
  e.leaf = h;
  e.scheduler->Suspend(e, kind, seconds, std::move(condition));
}

}  // namespace

void WaitSeconds::await_suspend(Routine::Handle h) const { Park(h, WaitKind::GameTime, seconds); }
void WaitRealSeconds::await_suspend(Routine::Handle h) const { Park(h, WaitKind::RealTime, seconds); }
void WaitEndOfFrame::await_suspend(Routine::Handle h) const { Park(h, WaitKind::EndOfFrame, 0); }
void WaitFixedStep::await_suspend(Routine::Handle h) const { Park(h, WaitKind::FixedStep, 0); }
void NextFrame::await_suspend(Routine::Handle h) const { Park(h, WaitKind::NextFrame, 0); }
void WaitUntil::await_suspend(Routine::Handle h) const {
  // Takes over the heap-held function, which is freed on return, after its content has moved to
  // the scheduler.
  std::unique_ptr<std::function<bool()>> owned(condition_);
  Park(h, WaitKind::Until, 0, std::move(*owned));
}

}  // namespace engine
