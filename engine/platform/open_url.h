#pragma once
// Opening an address in the user's browser or mail program.
//
// Only http, https and mailto addresses made of the characters an address may hold (RFC 3986:
// letters, digits and -._~:/?#[]@!$&'()*+,;=%) are opened; anything else (file: and other
// schemes, spaces, quotes, backquotes, control characters, non-ASCII bytes) is refused and logged
// as "open_url: refused address (...)". The address goes to xdg-open as a single argument of a
// spawned process, never through a shell. Nothing waits for the browser.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::platform {

// True when OpenUrl would pass the address on.
bool IsOpenableUrl(std::string_view url);

// Starts the opener; false when the address is refused or the opener cannot be started.
bool OpenUrl(std::string_view url);

// Starts a program with the arguments (argv[0] first) without waiting; true when it started.
using ProcessSpawner = std::function<bool(const std::vector<std::string>& argv)>;
// Replaces the spawner (tests record instead of opening a browser); an empty one restores the
// real one. Call on the main thread.
void SetProcessSpawner(ProcessSpawner spawner);

}  // namespace engine::platform
