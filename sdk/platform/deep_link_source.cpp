/*
 * Puts links from the command line and from the hand-off listener through one check, then queues
 * them for the registered object on the main queue. A link that arrives before a receiver is
 * registered waits in pending until start sends it on. The state is one function-local static; its
 * mutex guards the receiver, the pending links and the arguments, while the listener is used
 * outside the lock.
 */
#include "sdk/platform/deep_link_source.h"

#include <fstream>
#include <mutex>

#include "engine/core/log.h"
#include "engine/core/messages.h"
#include "engine/core/scene_object.h"  // messages.h needs the complete type
#include "engine/platform/dispatch_queue.h"
#include "sdk/platform/hand_off_socket.h"

namespace Quarto::platform {

namespace {

constexpr const char* kReceiverMethod = "ReceiveURI";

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
  // The kernel ends each argument with a NUL, so splitting there keeps spaces inside an argument;
  // if the file cannot be read the list is empty.
  std::ifstream file("/proc/self/cmdline", std::ios::binary);
  std::vector<std::string> args;
  std::string arg;
  while (std::getline(file, arg, '\0')) args.push_back(arg);
  return args;
}

void SendToReceiver(const std::string& receiver, std::string link) {
  // The name and the link are held by value, since the caller's strings may be gone when the task
  // runs.
  engine::platform::DispatchQueue::Main().Enqueue([receiver, link = std::move(link)] {
    if (!engine::SendMessageToObject(receiver, kReceiverMethod, link))
      engine::log::Error("deeplink: no receiver for the link (" + receiver + ")");
  });
}

}  // namespace

std::optional<std::string> DeepLinkPlugin::Refusal(std::string_view link) {
  if (link.size() > kMaxLinkBytes) return "longer than 2048 bytes: " + std::to_string(link.size());
  // unsigned char keeps bytes from 0x80 up, as in UTF-8 text, from turning negative and counting
  // as control characters.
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
  // Index 0 is the program itself. Only the scheme is compared here; the full check is left to
  // Deliver and HandOffToRunningInstance.
  for (size_t i = 1; i < args.size(); ++i)
    if (args[i].substr(0, kScheme.size()) == kScheme) return args[i];
  return std::nullopt;
}

void DeepLinkPlugin::start(const std::string& objectName) {
  std::vector<std::string> pending;
  {
    // Setting the receiver and taking the waiting links under one lock means a link from another
    // thread is either in this swap or finds the receiver.
    std::lock_guard lock(State().mutex);
    State().receiver = objectName;
    pending.swap(State().pending);
  }
  // Runs after the lock is released, because LaunchLink and Deliver take the same non-recursive
  // mutex.
  if (auto link = LaunchLink()) Deliver(*link);
  // These passed Refusal in Deliver before they were stored, so they go straight to the queue.
  for (std::string& link : pending) SendToReceiver(objectName, std::move(link));
  State().listener.Start([](std::string link) { Deliver(std::move(link)); });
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
  // Comes before the lock: it joins the listener's thread, which may be in Deliver waiting for
  // this mutex, and holding it here would deadlock.
  State().listener.Stop();
  std::lock_guard lock(State().mutex);
  State().receiver.clear();
  State().pending.clear();
}

bool DeepLinkPlugin::HandLaunchLinkToRunningGame() {
  std::optional<std::string> link = LaunchLink();
  return link && HandOffToRunningInstance(*link);
}

}  // namespace Quarto::platform
