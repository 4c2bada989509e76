#pragma once
// Offscreen drawing for picture tests: a window of the given size on SDL's offscreen driver
// (real GL through EGL, no display), attached to the world's render system, which then keeps
// every frame it draws (RenderSystem::LastFrame).
//
//   engine::render::RenderSystem* render = testing_support::DrawOffscreen(world, 480, 270);
//   if (!render) GTEST_SKIP() << "no offscreen GL context could be made";

#include <cstdlib>
#include <memory>

#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/window/window.h"

namespace testing_support {

// The window alone; null when no offscreen GL context can be made here.
inline std::unique_ptr<engine::window::Window> OpenOffscreenWindow(int width, int height) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  return engine::window::Window::Open(
      {.width = width, .height = height, .offscreen = true, .rememberSettings = false, .vsync = false});
}

// The world's render system drawing into a new offscreen window; null when none can be made.
inline engine::render::RenderSystem* DrawOffscreen(engine::World& world, int width, int height) {
  auto window = OpenOffscreenWindow(width, height);
  if (!window) return nullptr;
  auto& render = world.GetSystem<engine::render::RenderSystem>();
  render.AttachWindow(std::move(window));
  render.SetKeepFrames(true);
  return &render;
}

}  // namespace testing_support
