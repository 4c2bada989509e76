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
// A second start on the same data folder hands its link to the running game over the folder's
// hand-off socket (hand_off_socket.h) and exits (HandLaunchLinkToRunningGame, called by the
// executable when it finds the folder's instance lock taken).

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

  // Sends the launch link to the game running on this data folder; false when there is no link
  // or the running game did not take it.
  static bool HandLaunchLinkToRunningGame();

  // Stops listening and forgets the receiver (tests, shutdown).
  static void Stop();
};

}  // namespace Quarto::platform
