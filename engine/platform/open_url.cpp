/*
 * Checks an address against a list of schemes and a character set, then hands it to a replaceable
 * spawner that starts xdg-open. OpenUrl calls IsOpenableUrl itself, so callers need no check of
 * their own, and a refused address reaches only the log, through Printable. The spawner is one
 * process-wide function object that SetProcessSpawner swaps without a lock.
 */
#include "engine/platform/open_url.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "engine/core/log.h"

extern char** environ;

namespace engine::platform {

namespace {

constexpr std::string_view kSchemes[] = {"http://", "https://", "mailto:"};

// Only text is lowered, so prefix must already be lower case, as the entries of kSchemes are.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

bool IsAddressCharacter(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  // strchr also matches the terminating zero of its list, so '\0' has to be excluded by hand.
  return std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr && c != '\0';
}

// Control characters would end up in the log line itself.
std::string Printable(std::string_view text) {
  std::string out(text.substr(0, 200));
  for (char& c : out) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return out;
}

// Reaps the child on a thread of its own, since xdg-open may run as long as the browser does.
bool SpawnDetached(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  // The pointers borrow the strings in argv, which outlive the spawn call; the cast is there
  // because posix_spawnp takes char* without const.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  // The error number is the return value here, not errno.
  int error = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (error != 0) {
    log::Error("open_url: cannot start " + argv[0] + " (" + std::strerror(error) + ")");
    return false;
  }
  // A child that nobody waits for would stay behind as a zombie after it exits.
  std::thread([pid] {
    int status = 0;
    ::waitpid(pid, &status, 0);
  }).detach();
  return true;
}

ProcessSpawner& Spawner() {
  static ProcessSpawner spawner = SpawnDetached;
  return spawner;
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
  for (std::string_view scheme : kSchemes) {
    if (!StartsWithIgnoringCase(url, scheme)) continue;
    if (url.size() == scheme.size()) return false;
    for (char c : url) {
      if (!IsAddressCharacter(c)) return false;
    }
    return true;
  }
  return false;
}

bool OpenUrl(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    log::Error("open_url: refused address (" + Printable(url) + ")");
    return false;
  }
  return Spawner()({"xdg-open", std::string(url)});
}

void SetProcessSpawner(ProcessSpawner spawner) { Spawner() = spawner ? std::move(spawner) : SpawnDetached; }

}  // namespace engine::platform
