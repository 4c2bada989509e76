// Cross-promotion package throughput on this machine, each against the standard tool in the
// same run on the same file:
//   - download of a 200 MB package over loopback: CrossDownload (HEAD, then GET streamed to the
//     file) against `curl -s -o FILE URL`;
//   - unpacking of the same package: ZipManager (checked, into a staging folder, renamed)
//     against `unzip -q FILE -d DIR`.
// The package holds 20 files of 10 MB of incompressible bytes, as video packages do.
// Read the ratios from bytes_per_second (ours / the tool's); run from a Release build.

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "crosspromo/cross_download.h"
#include "crosspromo/zip_manager.h"
#include "engine/core/log.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 20;
constexpr size_t kFileBytes = 10u << 20;

fs::path WorkDir() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("crosspromo-bench-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

// The package, made once with `zip` from pseudo-random files.
const fs::path& Package() {
  static const fs::path package = [] {
    const fs::path content = WorkDir() / "content";
    fs::create_directories(content);
    std::mt19937_64 random(42);
    std::string bytes(kFileBytes, '\0');
    for (int f = 0; f < kFiles; ++f) {
      for (size_t i = 0; i + 8 <= bytes.size(); i += 8) {
        const std::uint64_t word = random();
        std::memcpy(bytes.data() + i, &word, 8);
      }
      std::ofstream(content / ("clip" + std::to_string(f) + ".mp4"), std::ios::binary) << bytes;
    }
    const fs::path zip = WorkDir() / "package.zip";
    const std::string command = "cd '" + content.string() + "' && zip -q -1 -r '" + zip.string() + "' .";
    if (std::system(command.c_str()) != 0) std::abort();
    fs::remove_all(content);
    return zip;
  }();
  return package;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Answers HEAD with the length and GET with the whole body, one connection at a time.
class LoopbackServer {
 public:
  explicit LoopbackServer(std::string body) : body_(std::move(body)) {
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
    shutdown(listener_, SHUT_RDWR);
    close(listener_);
    thread_.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/package.zip"; }
  size_t Size() const { return body_.size(); }

 private:
  void Serve() {
    for (;;) {
      int connection = accept(listener_, nullptr, nullptr);
      if (connection < 0) return;
      std::string request;
      char buffer[4096];
      while (request.find("\r\n\r\n") == std::string::npos) {
        ssize_t got = read(connection, buffer, sizeof buffer);
        if (got <= 0) break;
        request.append(buffer, static_cast<size_t>(got));
      }
      const bool head = request.rfind("HEAD", 0) == 0;
      std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body_.size()) +
                          "\r\nContent-Type: application/zip\r\nConnection: close\r\n\r\n";
      SendAll(connection, reply.data(), reply.size());
      if (!head) SendAll(connection, body_.data(), body_.size());
      close(connection);
    }
  }
  static void SendAll(int connection, const char* data, size_t size) {
    while (size > 0) {
      ssize_t sent = write(connection, data, size);
      if (sent <= 0) return;
      data += sent;
      size -= static_cast<size_t>(sent);
    }
  }

  std::string body_;
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
};

LoopbackServer& Server() {
  static LoopbackServer server(ReadFile(Package()));
  return server;
}

void BM_CrossDownload(benchmark::State& state) {
  const fs::path target = WorkDir() / "ours.zip";
  for (auto _ : state) {
    fs::remove(target);
    crosspromo::CrossDownload download(Server().Url(), target.string(), true, [] {});
    while (!download.Finished()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    if (!download.Completed()) state.SkipWithError("download failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Server().Size()));
}
BENCHMARK(BM_CrossDownload)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

void BM_CurlDownload(benchmark::State& state) {
  const fs::path target = WorkDir() / "curl.zip";
  const std::string command = "curl -s -o '" + target.string() + "' '" + Server().Url() + "'";
  for (auto _ : state) {
    fs::remove(target);
    if (std::system(command.c_str()) != 0) state.SkipWithError("curl failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Server().Size()));
}
BENCHMARK(BM_CurlDownload)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

void BM_ZipManagerUnpack(benchmark::State& state) {
  const fs::path target = WorkDir() / "ours";
  for (auto _ : state) {
    fs::remove_all(target);
    crosspromo::ZipManager zip(Package().string(), target.string(), [] {});
    while (!zip.Finished()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    if (!zip.Completed()) state.SkipWithError("unpacking failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFiles * kFileBytes));
}
BENCHMARK(BM_ZipManagerUnpack)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

void BM_UnzipUnpack(benchmark::State& state) {
  const fs::path target = WorkDir() / "unzip";
  const std::string command = "unzip -q '" + Package().string() + "' -d '" + target.string() + "'";
  for (auto _ : state) {
    fs::remove_all(target);
    if (std::system(command.c_str()) != 0) state.SkipWithError("unzip failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFiles * kFileBytes));
}
BENCHMARK(BM_UnzipUnpack)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace

int main(int argc, char** argv) {
  engine::log::SetEchoToStderr(false);
  benchmark::Initialize(&argc, argv);
  Server();  // makes the package and starts serving it before anything is timed
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(WorkDir());
  return 0;
}
