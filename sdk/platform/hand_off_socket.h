#pragma once
// The hand-off socket between two starts of the game on one data folder. The running game
// listens on it; a second start, which finds the folder's instance lock taken
// (engine/platform/instance_lock.h), sends it its link and ends, as a phone hands a link to the
// app already open.
//
// One socket per data folder: "<hash of the folder's path>.sock" in the private runtime folder
// (paths::RuntimeDir, 0700), so games on other data folders run beside each other and another
// user can neither receive the links nor block the socket. A connection carries one link and a
// line break; one that closes with nothing said is a liveness check, never a link.

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/platform/result.h"

namespace Quarto::platform {

// The socket's path for a data folder; an error when the runtime folder cannot be trusted or
// the path would be too long for a socket.
engine::platform::Result<std::string> HandOffSocketPath(const std::filesystem::path& dataDir);

// Sends link to the game running on dataDir; true when it took it (the caller then exits).
bool HandOffToRunningInstance(std::string_view link, const std::filesystem::path& dataDir);
// The same for the current data folder (paths::DataDir).
bool HandOffToRunningInstance(std::string_view link);

// Accepts connections on a thread of its own and passes each link received, on that thread, to
// onLink. A live listener already on the socket (a game that runs without the instance lock) is
// left alone; a socket file left by a game that ended is replaced.
class HandOffListener {
 public:
  ~HandOffListener() { Stop(); }

  // Listens for the current data folder; logs and does nothing when it cannot.
  void Start(std::function<void(std::string link)> onLink);
  // Stops the thread and removes the socket file.
  void Stop();

 private:
  void Run();

  int fd_ = -1;
  std::string path_;
  std::function<void(std::string)> onLink_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace Quarto::platform
