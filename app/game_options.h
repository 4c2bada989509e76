#pragma once
// The hunter executable's command line: the game's own options beside the engine's and the
// deep-link argument; and the build settings --set accepts, read from the content's packaged
// settings.json only (once --content has chosen the content), so that checking a command
// line touches no data folder.

#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/command_line.h"

engine::runtime::CommandLineSpec GameCommandLine();
std::vector<std::pair<std::string, std::string>> PackagedSettings();
