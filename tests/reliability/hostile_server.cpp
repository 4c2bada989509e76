/*
 * A loopback HTTP server that gives every client one kind of bad answer, chosen at construction.
 * The constructor binds and starts the accept thread. That thread gives each connection a thread
 * of its own, which reads one request, misbehaves and closes the socket. The waiting loops poll in
 * short steps and check stopping_, so the destructor can join the threads without waiting for a
 * client to finish.
 */
#include "reliability/hostile_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "engine/platform/atomic_file.h"
#include "engine/platform/json.h"
#include "engine/zip/test_archive.h"
#include "support/temp_dir.h"

namespace reliability {

namespace {

using engine::platform::Json;

// Waits up to ms for the socket to be readable (or closed); false when stopping or timed out.
bool Readable(int fd, int ms) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, ms) > 0;
}

// send may take only part of the bytes, so this loops from where it stopped. MSG_NOSIGNAL makes a
// client that has hung up a false result; without it SIGPIPE could end the whole test process.
bool SendAll(int fd, const std::string& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

// The request's path, once its head (and the body its length declares) has arrived.
std::string ReadRequest(int fd, const std::atomic<bool>& stopping) {
  std::string in;
  char buffer[4096];
  // The 1 MiB cap ends the wait for a client that never sends the blank line.
  while (!stopping && in.find("\r\n\r\n") == std::string::npos && in.size() < (1 << 20)) {
    if (!Readable(fd, 50)) continue;
    ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return "";
    in.append(buffer, static_cast<size_t>(n));
  }
  // For "GET /a HTTP/1.1" the spaces are at 3 and 6, which gives "/a". With no space at all, space
  // + 1 wraps to 0 and the second search fails too, so the result is empty.
  const size_t space = in.find(' ');
  const size_t end = in.find(' ', space + 1);
  return space == std::string::npos || end == std::string::npos ? "" : in.substr(space + 1, end - space - 1);
}

// Each line in extra must end with its own CRLF, because the Connection line follows directly. Any
// status but 200 is worded as "Found".
std::string Head(int status, const std::string& extra) {
  return "HTTP/1.1 " + std::to_string(status) + (status == 200 ? " OK" : " Found") + "\r\n" + extra +
         "Connection: close\r\n\r\n";
}

std::string WithBody(const std::string& type, const std::string& body) {
  return Head(200, "Content-Type: " + type + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n") +
         body;
}

// An archive whose one entry climbs out of the folder it is unpacked in.
std::string ClimbingArchive() {
  testing_support::TempDir dir;
  const auto file = dir.Path() / "climb.zip";
  engine::zip::testing::WriteArchive(file, {engine::zip::testing::File("../../../escaped.txt", "escaped")});
  auto text = engine::platform::ReadFile(file);
  return text ? *text : std::string();
}

}  // namespace

const char* Name(Hostility hostility) {
  switch (hostility) {
    case Hostility::GarbageJson:
      return "garbage JSON";
    case Hostility::HugeLength:
      return "a 2 GB Content-Length";
    case Hostility::RedirectLoop:
      return "a redirect loop";
    case Hostility::DotDotNames:
      return "names with ../";
    case Hostility::SlowDrip:
      return "a drip of one byte per second";
    case Hostility::ConnectionReset:
      return "a connection reset";
  }
  return "?";
}

// Port 0 lets the kernel choose a free port, and getsockname reads it back. port_ is set before
// the thread starts because answers build their links with Url. If a call fails, no thread is
// started.
HostileServer::HostileServer(Hostility hostility) : hostility_(hostility) {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 64) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    return;
  port_ = ntohs(address.sin_port);
  acceptor_ = std::thread([this] { Accept(); });
}

HostileServer::~HostileServer() {
  stopping_ = true;
  // The acceptor goes first: once it has ended, nothing can add to connections_ while its threads
  // are joined.
  if (acceptor_.joinable()) acceptor_.join();
  std::lock_guard lock(mutex_);
  for (std::thread& t : connections_) t.join();
  ::close(listener_);
}

std::string HostileServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void HostileServer::Accept() {
  while (!stopping_) {
    // The 20 ms limit keeps accept4 from blocking the loop past a stop.
    if (!Readable(listener_, 20)) continue;
    int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    std::lock_guard lock(mutex_);
    connections_.emplace_back([this, connection] { Serve(connection); });
  }
}

std::string HostileServer::Answer(const std::string& path) const {
  switch (hostility_) {
    case Hostility::GarbageJson:
      // The declared length is correct, so the answer arrives whole and fails only when parsed.
      return WithBody("application/json", "{\"code\":0,\"data\":[{\"package_name\":\x01\xff]]}}} not json");
    case Hostility::RedirectLoop:
      // Every hop lengthens the address, so no two are equal: "/a" leads to "/a?x", then "/a?xx".
      return Head(302, "Location: " + Url(path + (path.find('?') == std::string::npos ? "?" : "") + "x") +
                           "\r\nContent-Length: 0\r\n");
    case Hostility::DotDotNames: {
      // Both archive links in the JSON below lead back to this server and end in .zip, so
      // following them lands here.
      if (path.find(".zip") != std::string::npos) return WithBody("application/zip", ClimbingArchive());
      const std::string climb = "../../../escaped";
      Json game = {{"package_name", climb},
                   {"platform", "android"},
                   {"status", 1},
                   {"game_name", climb},
                   {"desc", climb},
                   {"game_download_url", climb},
                   {"gif_download_url", Url("/../../../escaped.gif.zip")},
                   {"download_url", Url("/pkg/..%2F..%2F..%2Fescaped.video.zip")},
                   {"adjust_name", climb}};
      Json answer = {{"code", 0},        {"data", Json::array({game})}, {"adid", climb},
                     {"network", climb}, {"advertising_id", climb},     {"tracker_name", climb}};
      return WithBody("application/json", engine::platform::json::Dump(answer));
    }
    default:
      return "";
  }
}

void HostileServer::Serve(int connection) {
  const std::string path = ReadRequest(connection, stopping_);
  if (!path.empty()) ++requests_;
  switch (hostility_) {
    case Hostility::HugeLength: {
      SendAll(connection, Head(200, "Content-Type: application/json\r\nContent-Length: 2147483648\r\n"));
      const std::string piece(64 * 1024, '[');
      // Sends at most 16 pieces of 64 KiB, 1 MiB of the 2147483648 bytes promised.
      for (int i = 0; i < 16 && !stopping_ && SendAll(connection, piece); ++i) {
      }
      char byte;
      // Holds the connection open, discarding whatever the client sends, until it closes or fails.
      // Closing here would turn the missing bytes into a plain early end.
      while (!stopping_ && !(Readable(connection, 20) && ::recv(connection, &byte, 1, MSG_DONTWAIT) <= 0)) {
      }
      break;
    }
    case Hostility::SlowDrip: {
      SendAll(connection, Head(200, "Content-Type: application/json\r\nContent-Length: 64\r\n"));
      auto next = std::chrono::steady_clock::now();
      for (int sent = 0; sent < 64 && !stopping_;) {
        // The first byte goes out at once and the others a second apart, so all 64 take about 63
        // seconds. The short sleep below keeps a stop from waiting for the next byte.
        if (std::chrono::steady_clock::now() >= next) {
          if (!SendAll(connection, "{")) break;
          ++sent;
          next += std::chrono::seconds(1);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      break;
    }
    case Hostility::ConnectionReset: {
      // Lingering on with a zero timeout makes close send a reset instead of an orderly end.
      linger hard{1, 0};
      ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
      break;
    }
    default:
      SendAll(connection, Answer(path));
      break;
  }
  ::close(connection);
}

}  // namespace reliability
