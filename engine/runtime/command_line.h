#pragma once
// The executable's options. Engine options are recognised here; anything else is kept in
// `rest` for the game (e.g. "--stage 3", a deep link).
//
//   --headless          no window, no sound card, no GPU (unless a screenshot is asked for)
//   --frames N          run N frames, then quit with exit code 0
//   --realtime          pace headless frames to the wall clock
//   --seconds S         quit after S wall-clock seconds
//   --frame-time T      headless frame length in seconds (default 0.02)
//   --screenshot FILE   write the last frame as PNG
//   --data-dir DIR      the persistent data directory
//   --content DIR       read content from DIR instead of the installed or built one
//   --set NAME=VALUE    a build-setting override (kept in `settings` in order)
//   --scene NAME        start in this scene instead of the setting "scene.first"
// Kept in `rest` for the modules that read them: --replay FILE, --record FILE (input).

#include <optional>
#include <string>
#include <vector>

namespace engine::runtime {

struct CommandLine {
  bool headless = false;
  bool realtime = false;
  long frames = -1;
  double seconds = -1;
  float frameTime = 0.02f;
  std::string screenshot;
  std::string dataDir;
  std::string contentDir;
  std::string scene;
  std::vector<std::string> settings;  // "--set", "NAME=VALUE" pairs flattened
  std::vector<std::string> rest;
  std::string error;  // set when an option is malformed

  static CommandLine Parse(int argc, const char* const* argv);
  // The value of a game option ("--stage 3" -> "3"), if present in `rest`.
  std::optional<std::string> Option(const std::string& name) const;
  bool Flag(const std::string& name) const;
};

}  // namespace engine::runtime
