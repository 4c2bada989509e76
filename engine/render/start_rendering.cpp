/*
 * Decides whether a run draws at all, opens its window or offscreen target and hands it to the
 * world's RenderSystem together with any screenshot request. PollWindowEvents then passes the
 * current window's events to the world whenever it is called.
 */
#include "engine/render/start_rendering.h"

#include <string>

#include "engine/core/log.h"
#include "engine/platform/build_settings.h"
#include "engine/render/render_system.h"
#include "engine/window/window.h"

namespace engine::render {
namespace {

constexpr int kMinSide = 16;
constexpr int kMaxSide = 8192;  // GL 3.3 guarantees no more than 1024, llvmpipe gives 8192

// An offscreen picture's side from its setting; a value out of range is logged and not used.
int PictureSide(const char* name, int fallback) {
  const int side = platform::BuildSettings::Default().GetInt(name, fallback);
  // Both ends count as valid: 16 and 8192 pass, while 15 gives the fallback.
  if (side >= kMinSide && side <= kMaxSide) return side;
  log::Warning(std::string("render: ") + name + " must be " + std::to_string(kMinSide) + " to " +
               std::to_string(kMaxSide) + ", not " + std::to_string(side) + "; " + std::to_string(fallback) +
               " is used");
  return fallback;
}

}  // namespace

bool WantsRendering(const runtime::CommandLine& options) {
  return !options.headless || !options.screenshot.empty();
}

bool StartRendering(World& world, const runtime::CommandLine& options, int width, int height) {
  window::WindowOptions w;
  w.offscreen = options.headless;
  // The size settings are read only for a headless run; a visible window is asked for with the
  // caller's numbers.
  w.width = options.headless ? PictureSide("render.width", width) : width;
  w.height = options.headless ? PictureSide("render.height", height) : height;
  std::unique_ptr<window::Window> window = window::Window::Open(w);
  if (!window) {
    // Leaves before RenderSystem is asked for, so nothing is attached and no screenshot is
    // requested.
    log::Error("render: nothing will be drawn (no window)");
    return false;
  }
  RenderSystem& system = world.GetSystem<RenderSystem>();
  system.AttachWindow(std::move(window));
  // A negative frame count is passed on as 0.
  if (!options.screenshot.empty())
    system.RequestScreenshot(options.screenshot, options.frames > 0 ? options.frames : 0);
  return true;
}

void PollWindowEvents(World& world) {
  if (window::Window* w = window::Window::Current()) w->PollEvents(world);
}

}  // namespace engine::render
