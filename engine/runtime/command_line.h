#pragma once
// The executable's command line: the engine's options, the game's own (declared by the
// executable in a CommandLineSpec), --set overrides of the build settings, and links.
//
// Engine options:
//   --headless          no window, no sound card, no GPU (unless a screenshot is asked for)
//   --frames N          run N frames (0..100000000), then quit with exit code 0
//   --realtime          pace headless frames to the wall clock
//   --seconds S         quit after S wall-clock seconds (0..31536000)
//   --frame-time T      headless frame length in seconds (above 0, at most 1; default 0.02)
//   --screenshot FILE   write the last frame as PNG
//   --audio-capture FILE  mix the sound in memory (not on the sound card) and write it as WAV;
//                       without it a headless run mixes no sound at all
//   --data-dir DIR      the persistent data directory
//   --content DIR       read content from DIR instead of the installed or built one
//   --set NAME=VALUE    a build-setting override (kept in `settings` in order); its NAME is
//                       checked against the content's settings by CheckSettingNames
//   --scene NAME        start in this scene instead of the setting "scene.first"
//   --help, --version
//
// Everything is checked here, before the game touches anything: an unknown option, a missing
// or malformed value ("--frames abc", "--frames nan", "--stage 1abc", "--data-dir ''") sets
// `error` to one line naming it, with the hint to ask for --help; the executable then prints it
// and exits with code 2.
//
//   runtime::CommandLine options = runtime::CommandLine::Parse(argc, argv, grammar);
//   if (!options.error.empty()) return Fail(options.error);       // exit 2
//   ... content chosen (--content): grammar.settings = the content's settings ...
//   if (options.help) return Print(runtime::HelpText(grammar));        // exit 0
//   if (auto e = runtime::CheckSettingNames(options, grammar); !e.empty()) return Fail(e);

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine::runtime {

// What an option's value must be.
enum class ValueKind {
  None,         // a flag
  Text,         // any text but an empty one
  WholeNumber,  // digits (a leading minus allowed), from min to max
  Number,       // a finite decimal number from min to max (above min when minExclusive)
};

struct OptionSpec {
  std::string name;   // "--stage"
  std::string value;  // the value's name in the help ("N"); empty for a flag
  std::string help;   // one line, the default included where there is one
  ValueKind kind = ValueKind::None;
  double min = 0;
  double max = 0;
  bool minExclusive = false;
};

struct CommandLineSpec {
  std::string program = "hunter";
  std::string title;                // the first line of --help and --version ("Ridgeline Hunter 0.1.0")
  std::vector<OptionSpec> options;  // the game's own, after the engine's
  // Arguments starting with this are kept in `links` (a deep link, "hunter://"); empty: none.
  std::string linkPrefix;
  std::string linkHelp;
  // The build settings --set accepts, with their defaults, for the help and for
  // CheckSettingNames (known once the content is chosen).
  std::vector<std::pair<std::string, std::string>> settings;
};

// The engine's own options, as the help lists them.
const std::vector<OptionSpec>& EngineOptions();
// The error line for the first --set whose NAME is none of grammar.settings; empty when all are
// known (or the grammar lists none).
struct CommandLine;
std::string CheckSettingNames(const CommandLine& options, const CommandLineSpec& grammar);
// --help: usage, every option (the engine's and the grammar's) and every setting with its default.
std::string HelpText(const CommandLineSpec& grammar);

struct CommandLine {
  bool headless = false;
  bool realtime = false;
  long frames = -1;    // -1: no limit
  double seconds = -1; // -1: no limit
  float frameTime = 0.02f;
  std::string screenshot;
  std::string audioCapture;
  std::string dataDir;
  std::string contentDir;
  std::string scene;
  std::vector<std::string> settings;  // "--set", "NAME=VALUE" pairs flattened
  std::vector<std::string> links;
  bool help = false;
  bool version = false;
  std::string error;  // set when the command line cannot be used

  // With the default grammar, only the engine's options are known.
  static CommandLine Parse(int argc, const char* const* argv, const CommandLineSpec& grammar = {});
  // The value of a game option ("--stage 3" -> "3"), already checked against its grammar.
  std::optional<std::string> Option(const std::string& name) const;
  // The same as a number (for WholeNumber and Number options).
  std::optional<double> Number(const std::string& name) const;
  bool Flag(const std::string& name) const;

 private:
  std::vector<std::pair<std::string, std::string>> values_;  // game options given, in order
  std::set<std::string> flags_;
};

}  // namespace engine::runtime
