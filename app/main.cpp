// hunter: Ridgeline Hunter's executable.
#include <cstdio>
#include <string>
#include <vector>

#include "data/start_up_tables.h"
#include "data/table_error.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/build_settings.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/paths.h"
#include "engine/render/start_rendering.h"
#include "engine/runtime/command_line.h"
#include "engine/runtime/runner.h"

int main(int argc, char** argv) {
  using namespace engine;
  runtime::CommandLine options = runtime::CommandLine::Parse(argc, argv);
  if (!options.error.empty()) {
    std::fprintf(stderr, "hunter: %s\n", options.error.c_str());
    return 2;
  }
  if (!options.dataDir.empty()) platform::paths::SetDataDir(options.dataDir);
  platform::BuildSettings& settings = platform::BuildSettings::Default();
  settings.ApplyCommandLine(options.settings);
  // Headless without a frame count runs until stopped: pace it to the wall clock.
  if (options.headless && options.frames < 0) options.realtime = true;

  // A broken game table would give a silently wrong game: stop with the one message naming
  // the table, line and column.
  try {
    data::LoadStartUpTables();
  } catch (const data::TableError& e) {
    std::fprintf(stderr, "hunter: %s\n", e.what());
    return 1;
  }

  World world;
  std::string scene = options.scene.empty() ? settings.GetString("scene.first", "Main") : options.scene;
  if (!world.LoadScene(scene)) log::Error("hunter: the first scene \"" + scene + "\" could not be loaded");
  runtime::Runner runner(world);
  if (render::WantsRendering(options)) render::StartRendering(world, options);
  runner.SetBeforeFrame([&] { render::PollWindowEvents(world); });
  int code = runner.Run(options);
  platform::KeyValueStore::Default().Save();
  return code;
}
