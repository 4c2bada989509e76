/*
 * Remembers focus and pause so that the world hears of each change once.
 */
#include "engine/window/app_lifecycle.h"

#include "engine/core/world.h"

namespace engine::window {

void AppLifecycle::FocusChanged(World& world, bool focused) {
  if (focused && paused_) {
    paused_ = false;
    world.SendApplicationPause(false);
  }
  if (focused == focused_) return;
  focused_ = focused;
  world.SendApplicationFocus(focused);
}

void AppLifecycle::Minimised(World& world) {
  FocusChanged(world, false);
  // When focus was already lost, the call above sent nothing and only the pause follows.
  if (paused_) return;
  paused_ = true;
  world.SendApplicationPause(true);
}

void AppLifecycle::Restored(World& world) { FocusChanged(world, true); }

}  // namespace engine::window
