/*
 * Asks the condition at once and again after each wait, so one that is already true ends the
 * routine without waiting and logs only the True line.
 */
#include "sdk/root/q_helper.h"

#include "engine/core/log.h"

namespace Quarto {

engine::Routine QHelper::WaitUntil(std::function<bool()> callback, int interval) {
  for (bool first = true;; first = false) {
    bool done = callback();
    if (first || done) engine::log::Info(std::string("WaitUntil running....") + (done ? "True" : "False"));
    if (done) co_return;
    co_await engine::WaitSeconds{static_cast<float>(interval)};
  }
}

}  // namespace Quarto
