#pragma once
// A server on 127.0.0.1 that answers every request badly, in one chosen way, for the network
// clients' tests. Raw sockets, not an HTTP library: a real library would not declare a length
// it never sends or reset a connection on purpose.

#include <sys/types.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace reliability {

enum class Hostility {
  GarbageJson,      // 200 with a body that is no JSON
  HugeLength,       // declares 2 GB, sends a megabyte, then holds the connection open
  RedirectLoop,     // every answer is a redirect to another address on itself
  DotDotNames,      // well-formed answers whose names and addresses climb out with "../"
  SlowDrip,         // 200 with a length, then one byte per second
  ConnectionReset,  // reads the request and resets the connection
};

const char* Name(Hostility hostility);

class HostileServer {
 public:
  explicit HostileServer(Hostility hostility);
  ~HostileServer();
  HostileServer(const HostileServer&) = delete;
  HostileServer& operator=(const HostileServer&) = delete;

  std::string Url(const std::string& path) const;
  int Requests() const { return requests_; }

 private:
  void Accept();
  void Serve(int connection);
  std::string Answer(const std::string& path) const;

  Hostility hostility_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> requests_{0};
  std::thread acceptor_;
  std::mutex mutex_;
  std::vector<std::thread> connections_;
};

}  // namespace reliability
