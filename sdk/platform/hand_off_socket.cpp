/*
 * Passes a link between two processes over a Unix stream socket whose name both derive from the
 * data folder's path. The sender connects, writes one line and closes; the listener takes one
 * client at a time on its own thread and passes any non-empty text to onLink_. Start probes the
 * socket before it replaces the file. Stop joins the thread, so it must not be called from within
 * onLink_.
 */
#include "sdk/platform/hand_off_socket.h"

#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>

#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "sdk/platform/deep_link_source.h"

namespace Quarto::platform {

namespace {

// FNV-1a: a name that stays the same from build to build for the same folder.
std::uint64_t StableHash(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) {
    hash ^= c;
    // Unsigned overflow wraps modulo 2^64, which the hash relies on. Two builds that hashed
    // differently would look for different sockets and not meet.
    hash *= 1099511628211ull;
  }
  return hash;
}

std::optional<sockaddr_un> Address(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The array must also hold the closing NUL, so a path of exactly its size is refused: with
  // Linux's 108 bytes, 107 characters fit.
  if (path.size() >= sizeof(address.sun_path)) return std::nullopt;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return address;
}

// A connected socket to path, or -1.
int Connect(const sockaddr_un& address) {
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) return fd;
  close(fd);
  return -1;
}

// One connection's text, at most a link's length and its line break; empty for a probe.
std::string ReadLink(int client) {
  // A client that connects and says nothing must not hold the listener.
  timeval timeout{1, 0};
  // The limit applies to each read; one that times out returns -1 and ends the loop below with the
  // text received so far.
  setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
  std::string link;
  char buffer[512];
  ssize_t n;
  // At exactly 2048 bytes one more read is made: a longest link with its line break is 2049 bytes,
  // so four full reads of 512 leave one byte to fetch.
  while (link.size() <= DeepLinkPlugin::kMaxLinkBytes && (n = read(client, buffer, sizeof(buffer))) > 0)
    link.append(buffer, static_cast<size_t>(n));
  // Removes one line break at most; a lone line break becomes empty and is then treated as a
  // probe.
  if (!link.empty() && link.back() == '\n') link.pop_back();
  return link;
}

}  // namespace

engine::platform::Result<std::string> HandOffSocketPath(const std::filesystem::path& dataDir) {
  auto runtime = engine::platform::paths::RuntimeDir();
  if (!runtime) return engine::platform::Error{runtime.Message()};
  std::error_code ec;
  // Different spellings of one folder, such as a relative path or a symbolic link, must hash
  // alike. On an error the path is used as given.
  std::filesystem::path folder =
      std::filesystem::weakly_canonical(std::filesystem::absolute(dataDir, ec), ec);
  if (ec) folder = dataDir;
  // 16 hex digits, ".sock" and the NUL take 22 of the 32 bytes.
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.sock",
                static_cast<unsigned long long>(StableHash(folder.string())));
  std::string path = (*runtime / name).string();
  // Checked here so that callers may dereference Address for a returned path without testing it
  // again.
  if (!Address(path)) return engine::platform::Error{"the hand-off socket's path is too long (" + path + ")"};
  return path;
}

bool HandOffToRunningInstance(std::string_view link, const std::filesystem::path& dataDir) {
  // The same check as in Deliver, so a link the running game would refuse is not reported as
  // taken.
  if (DeepLinkPlugin::Refusal(link)) return false;
  auto path = HandOffSocketPath(dataDir);
  if (!path) return false;
  int fd = Connect(*Address(*path));
  if (fd < 0) return false;
  std::string line = std::string(link) + "\n";
  // True means the whole line was written; no answer is read back, and a short write counts as
  // failure.
  bool sent = write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  close(fd);
  return sent;
}

bool HandOffToRunningInstance(std::string_view link) {
  return HandOffToRunningInstance(link, engine::platform::paths::DataDir());
}

void HandOffListener::Start(std::function<void(std::string link)> onLink) {
  // A second Start while listening changes nothing: the first callback stays in use.
  if (fd_ >= 0) return;
  auto path = HandOffSocketPath(engine::platform::paths::DataDir());
  if (!path) {
    engine::log::Error("deeplink: no hand-off socket (" + path.Message() + ")");
    return;
  }
  const sockaddr_un address = *Address(*path);
  // A connection succeeds only if a process is listening; a file left by an ended one refuses it.
  if (int live = Connect(address); live >= 0) {
    close(live);  // the listener there takes a silent connection for the check it is
    engine::log::Warning("deeplink: another game on this data folder holds the hand-off socket (" + *path +
                         ")");
    return;
  }
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  // bind fails on a path that exists, so the leftover file has to go first.
  unlink(path->c_str());
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 || listen(fd, 4) != 0) {
    close(fd);
    engine::log::Error("deeplink: hand-off socket unavailable (" + *path + ")");
    return;
  }
  // The members are set before the thread starts, because Run reads fd_ and onLink_ without a
  // lock.
  fd_ = fd;
  path_ = *path;
  onLink_ = std::move(onLink);
  thread_ = std::thread([this] { Run(); });
}

void HandOffListener::Stop() {
  if (fd_ < 0) return;
  // The flag is set before shutdown wakes the blocked accept, so Run ends. The descriptor is
  // closed only after the join, or its number could be reused while Run still accepts on it.
  stopping_ = true;
  shutdown(fd_, SHUT_RDWR);
  if (thread_.joinable()) thread_.join();
  close(fd_);
  unlink(path_.c_str());
  // Back to the initial state, so that Start can listen again.
  fd_ = -1;
  stopping_ = false;
}

void HandOffListener::Run() {
  while (!stopping_) {
    int client = accept(fd_, nullptr, nullptr);
    if (client < 0 && errno == EINTR) continue;  // a signal to the process, not the end
    if (client < 0) return;
    std::string link = ReadLink(client);
    close(client);
    if (!link.empty()) onLink_(std::move(link));
  }
}

}  // namespace Quarto::platform
