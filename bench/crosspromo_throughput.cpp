// Cross-promotion package throughput on this machine, each against the standard tool in the
// same run on the same file:
//   - download of a 200 MB package over loopback: CrossDownload (HEAD, then GET streamed to the
//     file) against `curl -s -o FILE URL`;
//   - unpacking of the same package: ZipManager (checked, into a staging folder, renamed)
//     against `unzip -q FILE -d DIR`.
// The package holds 20 files of 10 MB of incompressible bytes, as video packages do.
// Each pair runs in turns; read `ratio` (ours / the tool's throughput). Run from a Release build.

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

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration elapsed) { return std::chrono::duration<double>(elapsed).count(); }

// Times `ours` and `tool` in turns, so that a change in the machine's load falls on both, and
// reports each one's throughput and their ratio (ours / the tool's).
template <typename Ours, typename Tool>
void Paired(benchmark::State& state, size_t bytes, Ours ours, Tool tool) {
  double oursSeconds = 0, toolSeconds = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    if (!ours()) state.SkipWithError("ours failed");
    auto middle = Clock::now();
    if (!tool()) state.SkipWithError("the tool failed");
    oursSeconds += Seconds(middle - start);
    toolSeconds += Seconds(Clock::now() - middle);
  }
  const double megabytes = static_cast<double>(state.iterations() * bytes) / (1 << 20);
  state.counters["ours_MiBps"] = megabytes / oursSeconds;
  state.counters["tool_MiBps"] = megabytes / toolSeconds;
  state.counters["ratio"] = toolSeconds / oursSeconds;
}

bool CrossDownloadOnce() {
  const fs::path target = WorkDir() / "ours.zip";
  fs::remove(target);
  crosspromo::CrossDownload download(Server().Url("package.zip"), target.string(), true, [] {});
  while (!download.Finished()) std::this_thread::sleep_for(std::chrono::microseconds(200));
  return download.Completed();
}

bool CurlOnce() {
  const fs::path target = WorkDir() / "curl.zip";
  fs::remove(target);
  const std::string command = "curl -s -o '" + target.string() + "' '" + Server().Url("package.zip") + "'";
  return std::system(command.c_str()) == 0;
}

void BM_DownloadVsCurl(benchmark::State& state) { Paired(state, Server().Size(), CrossDownloadOnce, CurlOnce); }
BENCHMARK(BM_DownloadVsCurl)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(6);

bool ZipManagerOnce() {
  const fs::path target = WorkDir() / "ours";
  fs::remove_all(target);
  crosspromo::ZipManager zip(Package().string(), target.string(), [] {});
  while (!zip.Finished()) std::this_thread::sleep_for(std::chrono::microseconds(200));
  return zip.Completed();
}

bool UnzipOnce() {
  const fs::path target = WorkDir() / "unzip";
  fs::remove_all(target);
  const std::string command = "unzip -q '" + Package().string() + "' -d '" + target.string() + "'";
  return std::system(command.c_str()) == 0;
}

void BM_UnpackVsUnzip(benchmark::State& state) { Paired(state, kFiles * kFileBytes, ZipManagerOnce, UnzipOnce); }
BENCHMARK(BM_UnpackVsUnzip)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(6);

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
