#pragma once
// QHelper::WaitUntil: the SDK layer's polling routine, started on the SDK root. It asks the
// condition, then every interval seconds of game time, until it answers true. It logs
// "WaitUntil running....False" on its first try and "WaitUntil running....True" on success,
// not every second in between.

#include <functional>

#include "engine/time/routine.h"

namespace Quarto {

struct QHelper {
  static engine::Routine WaitUntil(std::function<bool()> callback, int interval);
};

}  // namespace Quarto
