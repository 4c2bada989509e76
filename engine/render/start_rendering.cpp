#include "engine/render/start_rendering.h"

#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/window/window.h"

namespace engine::render {

bool WantsRendering(const runtime::CommandLine& options) {
  return !options.headless || !options.screenshot.empty();
}

bool StartRendering(World& world, const runtime::CommandLine& options, int width, int height) {
  window::WindowOptions w;
  w.offscreen = options.headless;
  w.width = width;
  w.height = height;
  std::unique_ptr<window::Window> window = window::Window::Open(w);
  if (!window) {
    log::Error("render: nothing will be drawn (no window)");
    return false;
  }
  RenderSystem& system = world.GetSystem<RenderSystem>();
  system.AttachWindow(std::move(window));
  if (!options.screenshot.empty())
    system.RequestScreenshot(options.screenshot, options.frames > 0 ? options.frames : 0);
  return true;
}

void PollWindowEvents(World& world) {
  if (window::Window* w = window::Window::Current()) w->PollEvents(world);
}

}  // namespace engine::render
