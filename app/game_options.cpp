/*
 * Describes the game's own options as data for the engine's command-line parser, and supplies the
 * setting names --set is checked against. main parses with the grammar while its settings are
 * still empty, and fills them in once the content folder is known to exist.
 */
#include "app/game_options.h"

#include <string>

#include "engine/core/resources.h"
#include "engine/platform/app_info.h"
#include "engine/platform/build_settings.h"

engine::runtime::CommandLineSpec GameCommandLine() {
  using engine::runtime::ValueKind;
  engine::runtime::CommandLineSpec grammar;
  grammar.title = std::string(engine::platform::app::Name()) + " " + std::string(engine::platform::app::Version());
  // Stage numbers start at 1, as main keeps 0 for a run without --stage. The seed's ceiling,
  // 4294967295, is the most main's uint32_t seed can hold. The 30000 in --bot's help repeats the
  // cap set in main, so change both together.
  grammar.options = {
      {"--stage", "N", "play stage N straight away, as stage select's Play does (default: open on the main menu)",
       ValueKind::WholeNumber, 1, 100000},
      {"--weapon", "W", "with --stage: play with weapon id W (default: the carried weapon)", ValueKind::WholeNumber,
       0, 1000},
      {"--free-camera", "", "with --stage: only look around the stage, no hunt and no menu"},
      {"--bot", "",
       "the aiming bot plays (from the menu, the stage offered); the run ends with the verdict line "
       "(at most 30000 frames)"},
      {"--seed", "S", "seed the game's random generator, so a run can be repeated (default: from the clock, logged)",
       ValueKind::WholeNumber, 0, 4294967295.0},
      {"--record", "FILE", "keep this run's input in FILE", ValueKind::Text},
      {"--replay", "FILE", "play a recorded run's input through the player's path", ValueKind::Text},
  };
  grammar.linkPrefix = "hunter://";
  grammar.linkHelp = "open a link, as a phone hands one to the game (a running game takes it over)";
  return grammar;
}

std::vector<std::pair<std::string, std::string>> PackagedSettings() {
  const auto packaged =
      engine::platform::BuildSettings::FromFiles(engine::resources::ContentDir() / "settings.json", {});
  // Copies the pairs out, since packaged is destroyed on return.
  return {packaged.Values().begin(), packaged.Values().end()};
}
