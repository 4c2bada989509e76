#include "sdk/platform/deep_link_source.h"

#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/messages.h"
#include "engine/core/scene_object.h"  // messages.h needs the complete type
#include "engine/platform/dispatch_queue.h"
#include "engine/platform/paths.h"

namespace Quarto::platform {

namespace {

constexpr const char* kReceiverMethod = "ReceiveURI";

// The hand-off listener: a thread that accepts one line per connection.
class HandOffListener {
 public:
  ~HandOffListener() { Stop(); }

  void Start() {
    if (fd_ >= 0) return;
    std::string path = HandOffSocketPath();
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (path.size() >= sizeof(addr.sun_path)) {
      close(fd);
      engine::log::Error("deeplink: hand-off socket path too long (" + path + ")");
      return;
    }
    std::strncpy(addr.sun_path, path.c_str(), sizeof(addr.sun_path) - 1);
    // Another live instance keeps its socket; one left by a run that ended without cleaning up
    // is replaced.
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0) {
      close(fd);
      engine::log::Warning("deeplink: another instance holds the hand-off socket (" + path + ")");
      return;
    }
    close(fd);
    fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    unlink(path.c_str());
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || listen(fd, 4) != 0) {
      close(fd);
      engine::log::Error("deeplink: hand-off socket unavailable (" + path + ")");
      return;
    }
    fd_ = fd;
    path_ = path;
    thread_ = std::thread([this] { Run(); });
  }

  void Stop() {
    if (fd_ < 0) return;
    stopping_ = true;
    shutdown(fd_, SHUT_RDWR);
    if (thread_.joinable()) thread_.join();
    close(fd_);
    unlink(path_.c_str());
    fd_ = -1;
    stopping_ = false;
  }

 private:
  void Run() {
    while (!stopping_) {
      int client = accept(fd_, nullptr, nullptr);
      if (client < 0) return;
      // A client that connects and says nothing must not hold the listener.
      timeval timeout{1, 0};
      setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
      std::string link;
      char buffer[512];
      ssize_t n;
      while (link.size() <= DeepLinkPlugin::kMaxLinkBytes && (n = read(client, buffer, sizeof(buffer))) > 0)
        link.append(buffer, static_cast<size_t>(n));
      close(client);
      if (!link.empty() && link.back() == '\n') link.pop_back();
      DeepLinkPlugin::Deliver(std::move(link));
    }
  }

  int fd_ = -1;
  std::string path_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

struct SourceState {
  std::mutex mutex;
  std::string receiver;
  std::vector<std::string> pending;  // links that arrived before a receiver registered
  std::optional<std::vector<std::string>> arguments;
  HandOffListener listener;
};
SourceState& State() {
  static SourceState state;
  return state;
}

std::vector<std::string> ProcessArguments() {
  std::ifstream file("/proc/self/cmdline", std::ios::binary);
  std::vector<std::string> args;
  std::string arg;
  while (std::getline(file, arg, '\0')) args.push_back(arg);
  return args;
}

void SendToReceiver(const std::string& receiver, std::string link) {
  engine::platform::DispatchQueue::Main().Enqueue([receiver, link = std::move(link)] {
    if (!engine::SendMessageToObject(receiver, kReceiverMethod, link))
      engine::log::Error("deeplink: no receiver for the link (" + receiver + ")");
  });
}

}  // namespace

std::optional<std::string> DeepLinkPlugin::Refusal(std::string_view link) {
  if (link.size() > kMaxLinkBytes) return "longer than 2048 bytes: " + std::to_string(link.size());
  for (unsigned char c : link)
    if (c < 0x20 || c == 0x7f) return "control character " + std::to_string(static_cast<int>(c));
  if (link.substr(0, kScheme.size()) != kScheme) return "not a hunter:// link";
  return std::nullopt;
}

void DeepLinkPlugin::SetLaunchArguments(std::vector<std::string> arguments) {
  std::lock_guard lock(State().mutex);
  State().arguments = std::move(arguments);
}

std::optional<std::string> DeepLinkPlugin::LaunchLink() {
  std::vector<std::string> args;
  {
    std::lock_guard lock(State().mutex);
    args = State().arguments ? *State().arguments : ProcessArguments();
  }
  for (size_t i = 1; i < args.size(); ++i)
    if (args[i].substr(0, kScheme.size()) == kScheme) return args[i];
  return std::nullopt;
}

void DeepLinkPlugin::start(const std::string& objectName) {
  std::vector<std::string> pending;
  {
    std::lock_guard lock(State().mutex);
    State().receiver = objectName;
    pending.swap(State().pending);
  }
  if (auto link = LaunchLink()) Deliver(*link);
  for (std::string& link : pending) SendToReceiver(objectName, std::move(link));
  State().listener.Start();
}

void DeepLinkPlugin::Deliver(std::string link) {
  if (auto refusal = Refusal(link)) {
    engine::log::Error("deeplink: link refused (" + *refusal + ")");
    return;
  }
  std::string receiver;
  {
    std::lock_guard lock(State().mutex);
    if (State().receiver.empty()) {
      State().pending.push_back(std::move(link));
      return;
    }
    receiver = State().receiver;
  }
  SendToReceiver(receiver, std::move(link));
}

void DeepLinkPlugin::Stop() {
  State().listener.Stop();
  std::lock_guard lock(State().mutex);
  State().receiver.clear();
  State().pending.clear();
}

std::string HandOffSocketPath() {
  return (engine::platform::paths::RuntimeDir() / "ridgeline-hunter.sock").string();
}

bool HandOffToRunningInstance(std::string_view link) {
  if (DeepLinkPlugin::Refusal(link)) return false;
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::string path = HandOffSocketPath();
  std::strncpy(addr.sun_path, path.c_str(), sizeof(addr.sun_path) - 1);
  bool sent = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
  std::string line = std::string(link) + "\n";
  sent = sent && write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  close(fd);
  return sent;
}

}  // namespace Quarto::platform
