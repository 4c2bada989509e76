// Loopback download through the blocking client: a 64 MiB body from a minimal local server,
// streamed to a counting handler, as whole chunks and in the downloader's 1024-byte pieces.
// Compare with: curl -s -o /dev/null -w '%{speed_download}\n' http://127.0.0.1:PORT/

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include "engine/net/http_client.h"

namespace {

constexpr size_t kBodyBytes = 64u << 20;

// Answers every connection with the same body and closes it.
class LoopbackServer {
 public:
  LoopbackServer() : body_(kBodyBytes, 'x') {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 16);
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~LoopbackServer() {
    stopping_ = true;
    shutdown(listener_, SHUT_RDWR);
    close(listener_);
    thread_.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  void Serve() {
    while (!stopping_) {
      int connection = accept(listener_, nullptr, nullptr);
      if (connection < 0) return;
      std::string request;
      char buffer[4096];
      while (request.find("\r\n\r\n") == std::string::npos) {
        ssize_t got = read(connection, buffer, sizeof buffer);
        if (got <= 0) break;
        request.append(buffer, static_cast<size_t>(got));
      }
      std::string head = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body_.size()) +
                         "\r\nConnection: close\r\n\r\n";
      SendAll(connection, head.data(), head.size());
      SendAll(connection, body_.data(), body_.size());
      close(connection);
    }
  }
  static void SendAll(int connection, const char* data, size_t size) {
    while (size > 0) {
      ssize_t sent = send(connection, data, size, MSG_NOSIGNAL);
      if (sent <= 0) return;
      data += sent;
      size -= static_cast<size_t>(sent);
    }
  }

  std::string body_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

void StreamedDownload(benchmark::State& state) {
  static LoopbackServer server;
  engine::net::HttpRequest request;
  request.url = server.Url();
  request.maxChunkBytes = static_cast<size_t>(state.range(0));
  size_t received = 0;
  request.onBodyChunk = [&](std::span<const char> chunk) {
    received += chunk.size();
    return true;
  };
  for (auto _ : state) {
    engine::net::HttpResponse response = engine::net::Perform(request);
    if (!response.Ok()) state.SkipWithError(response.transportError.c_str());
  }
  state.SetBytesProcessed(static_cast<int64_t>(received));
}
// 0: chunks as curl delivers them; 1024: the downloader's read size.
BENCHMARK(StreamedDownload)->Arg(0)->Arg(1024)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
