#pragma once
// Starting the executable's rendering from its command line:
//
//   if (wantsPictures) render::StartRendering(world, options);   // after the world exists
//   runner.SetBeforeFrame([&] { render::PollWindowEvents(world); });
//
// Without --headless: a window (remembered size, fullscreen, vsync). With --headless and
// --screenshot: an offscreen GL target of width x height, unless the settings "render.width"
// and "render.height" give other sides (--set render.width=540 --set render.height=960; a side
// outside 16..8192 is logged and left at its default). --screenshot FILE writes the last frame of the run as PNG: frame
// --frames N, or the frame the run ended on (a bot's or a replay's verdict, --seconds, a quit).

#include "engine/core/world.h"
#include "engine/runtime/command_line.h"

namespace engine::render {

// Whether this run should draw at all: a window, or a headless screenshot.
bool WantsRendering(const runtime::CommandLine& options);
// False (with the reason logged) when no window or GL context could be made; the game then
// runs on without drawing.
bool StartRendering(World& world, const runtime::CommandLine& options, int width = 1280, int height = 720);
// Window events for this frame: input listeners, resize, F11, focus/pause, close -> quit.
void PollWindowEvents(World& world);

}  // namespace engine::render
