// Cross-promotion package throughput on this machine, each against the standard tool in the
// same run on the same file:
//   - download of a 200 MB package over loopback: CrossDownload (HEAD, then GET streamed to the
//     file) against `curl -s -o FILE URL`;
//   - unpacking of the same package: ZipManager (checked, into a staging folder, renamed)
//     against `unzip -q FILE -d DIR`.
// The package holds 20 files of 10 MB of incompressible bytes, as video packages do.
// Read the ratios from bytes_per_second (ours / the tool's); run from a Release build.

#include <benchmark/benchmark.h>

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
#include "loopback_server.h"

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

LoopbackServer& Server() {
  static LoopbackServer server(ReadFile(Package()));
  return server;
}

void BM_CrossDownload(benchmark::State& state) {
  const fs::path target = WorkDir() / "ours.zip";
  for (auto _ : state) {
    fs::remove(target);
    crosspromo::CrossDownload download(Server().Url("package.zip"), target.string(), true, [] {});
    while (!download.Finished()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    if (!download.Completed()) state.SkipWithError("download failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Server().Size()));
}
BENCHMARK(BM_CrossDownload)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

void BM_CurlDownload(benchmark::State& state) {
  const fs::path target = WorkDir() / "curl.zip";
  const std::string command = "curl -s -o '" + target.string() + "' '" + Server().Url("package.zip") + "'";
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
