// hunter: Ridgeline Hunter's executable.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/game_options.h"
#include "battle/bot/stage_report.h"
#include "battle/bot/unattended_stage.h"
#include "data/save/io_helper.h"
#include "data/start_up_tables.h"
#include "data/table_error.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "engine/input/sdl_input.h"
#include "engine/platform/build_settings.h"
#include "engine/platform/instance_lock.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/paths.h"
#include "engine/render/start_rendering.h"
#include "engine/runtime/command_line.h"
#include "engine/runtime/run_seed.h"
#include "engine/runtime/runner.h"
#include "engine/window/window.h"
#include "hunt/stage/stage_start.h"
#include "sdk/platform/deep_link_source.h"

int main(int argc, char** argv) {
  using namespace engine;
  // The whole command line is checked before any window opens or the data folder is touched.
  runtime::CommandLineSpec grammar = GameCommandLine();
  runtime::CommandLine options = runtime::CommandLine::Parse(argc, argv, grammar);
  if (!options.error.empty()) {
    std::fprintf(stderr, "hunter: %s\n", options.error.c_str());
    return 2;
  }
  // --content DIR reads tables, templates, scenes and generated content from another folder
  // laid out as an installed game's (tests, modding).
  if (!options.contentDir.empty()) resources::SetRoots({options.contentDir});
  if (std::error_code ec; !std::filesystem::is_directory(resources::ContentDir(), ec)) {
    std::fprintf(stderr, "hunter: no content folder (%s)\n", resources::ContentDir().c_str());
    return 2;
  }
  grammar.settings = PackagedSettings();
  if (options.help || options.version) {
    std::fputs(options.help ? runtime::HelpText(grammar).c_str() : (grammar.title + "\n").c_str(), stdout);
    return 0;
  }
  if (std::string unknown = runtime::CheckSettingNames(options, grammar); !unknown.empty()) {
    std::fprintf(stderr, "hunter: %s\n", unknown.c_str());
    return 2;
  }
  if (!options.dataDir.empty()) platform::paths::SetDataDir(options.dataDir);
  // One game per data folder, or the last to quit would write over the other's progress; a
  // link opened while the game runs goes to the running game, as a phone would hand it over.
  platform::InstanceLock instance(platform::paths::DataDir());
  if (instance.State() == platform::InstanceLock::Taken) {
    const bool handed = Quarto::platform::DeepLinkPlugin::HandLaunchLinkToRunningGame();
    std::fprintf(stderr, "hunter: the game is already running on %s%s\n", platform::paths::DataDir().c_str(),
                 handed ? "; the link was handed to it" : "");
    return handed ? 0 : 1;
  }
  if (instance.State() == platform::InstanceLock::Unavailable)
    log::Warning("hunter: running without the data folder's lock (" + instance.Problem() + ")");
  platform::BuildSettings& settings = platform::BuildSettings::Default();
  settings.ApplyCommandLine(options.settings);
  if (platform::Status key = data::IOHelper::CheckSaveKey(); !key) {
    std::fprintf(stderr, "hunter: %s\n", key.Message().c_str());
    return 2;
  }
  // The bot (and a replay of its input) plays until its stage ends; a frame cap ends a stuck
  // run (10 minutes of play).
  const bool bot = options.Flag("--bot");
  if ((bot || options.Option("--replay")) && options.frames < 0) options.frames = 30000;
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

  // Nobody hears a headless run: it mixes no sound, only keeps what plays. --audio-capture mixes
  // into memory instead of the sound card and keeps the mix.
  if (!options.audioCapture.empty())
    audio::AudioSystem::SetDefaultOutput(audio::AudioOutput::Loopback);
  else if (options.headless)
    audio::AudioSystem::SetDefaultOutput(audio::AudioOutput::Silent);

  World world;
  if (!options.audioCapture.empty() && !world.GetSystem<audio::AudioSystem>().CaptureTo(options.audioCapture))
    return 1;
  std::string scene = options.scene.empty() ? settings.GetString("scene.first", "Main") : options.scene;
  if (!world.LoadScene(scene)) {
    std::fprintf(stderr, "hunter: the first scene \"%s\" could not be loaded\n", scene.c_str());
    return options.scene.empty() ? 1 : 2;
  }
  const uint32_t seed = runtime::SeedRun(options);
  // The first scene opens on the main menu. --stage N plays stage N straight away, through
  // stage select's Play (--weapon W with weapon W; --free-camera only looks around); --bot
  // hands the keys to the aim bot, which from the menu presses Play on the stage offered.
  // With --bot, or replaying recorded input, the run ends with the verdict.
  Ref<battle::StageReport> report;
  std::optional<std::string> stage = options.Option("--stage");
  int stageNumber = 0;
  if (stage) {
    hunt::StageOptions stageOptions;
    stageOptions.stage = stageNumber = std::atoi(stage->c_str());  // checked by the command line
    stageOptions.freeCamera = options.Flag("--free-camera");
    if (auto weapon = options.Number("--weapon")) stageOptions.weapon = static_cast<int>(*weapon);
    if (stageOptions.stage <= 0 || !hunt::StartStageFromCommandLine(world, stageOptions)) {
      std::fprintf(stderr, "hunter: cannot start stage \"%s\"\n", stage->c_str());
      return 1;
    }
  }
  if (bot || options.Option("--replay")) report.Reset(battle::AttendStage(world, stageNumber, bot));
  runtime::Runner runner(world);
  if (render::WantsRendering(options) && render::StartRendering(world, options) && window::Window::Current())
    input::ConnectWindow(*window::Window::Current(), world);
  // --replay FILE plays recorded input through the player's path; --record FILE keeps this run's.
  if (auto replay = options.Option("--replay")) {
    if (auto script = input::InputScript::Load(*replay))
      world.GetSystem<input::InputSystem>().PlayScript(*script);
    else
      return 2;
  }
  if (auto record = options.Option("--record"))
    world.GetSystem<input::InputSystem>().StartRecording(*record, seed);
  runner.SetBeforeFrame([&] { render::PollWindowEvents(world); });
  int code = runner.Run(options);
  static_cast<void>(platform::KeyValueStore::Default().Save());  // a failure is logged by the store
  if (report) std::printf("%s\n", report->Line().c_str());
  return code;
}
