#pragma once
// The deep-link source that DeepLink binds to, as it would to the native plug-in: the link the
// game was opened with ("hunter hunter://..." on the command line, or the desktop entry's URL
// scheme, which passes it the same way), and links handed over by a second instance, are
// delivered to the registered object's ReceiveURI on the main thread
// (engine::SendMessageToObject, through the main dispatch queue).
//
// Links are outside input: one over 2048 bytes, with control characters, or not of the scheme
// "hunter://" is refused with a log line and never delivered.
//
// A second instance started with a link hands it to the running one over a local socket in the
// runtime directory ("ridgeline-hunter.sock") and exits (HandOffToRunningInstance, called by
// the executable before it starts the game).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quarto::platform {

struct DeepLinkPlugin {
  static constexpr size_t kMaxLinkBytes = 2048;
  static constexpr std::string_view kScheme = "hunter://";

  // The plug-in's "start" entry: the receiver's object name. Delivers the launch link, then
  // listens for links handed over by later instances.
  static void start(const std::string& objectName);

  // A link opened while running; any thread. Refused links are logged and dropped.
  static void Deliver(std::string link);

  // Why a link is refused; nullopt when it is acceptable.
  static std::optional<std::string> Refusal(std::string_view link);

  // The process's arguments (argv[0] first); read from the system unless a test sets them.
  static void SetLaunchArguments(std::vector<std::string> arguments);
  // The first argument that is a link of the game's scheme.
  static std::optional<std::string> LaunchLink();

  // Stops listening and forgets the receiver (tests, shutdown).
  static void Stop();
};

// The hand-off socket's path.
std::string HandOffSocketPath();
// Sends link to a running instance; true when one took it (the caller then exits).
bool HandOffToRunningInstance(std::string_view link);

}  // namespace Quarto::platform
