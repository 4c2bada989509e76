// Start-up of the executable to its first drawn frame, as a whole process: `hunter --frames 1`
// from exec to exit (tables, save, first scene, audio, window and the frame), headless with
// the null renderer and windowed on SDL's offscreen driver (a real GL context through EGL),
// with the sound output a player's machine offers (no forced null driver).
// Targets: 50 ms headless, 200 ms windowed.
//
// The executable is the build's app/hunter beside this program's bench/ folder, or the path
// in HUNTER_EXE. Each run gets an empty data folder of its own, as a first start does.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::filesystem::path HunterPath() {
  if (const char* given = std::getenv("HUNTER_EXE")) return given;
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" / "hunter";
}

// Runs hunter with the arguments, output discarded; false when it could not run or failed.
bool RunHunter(std::vector<std::string> args) {
  std::string pattern = (std::filesystem::temp_directory_path() / "hunter-start-XXXXXX").string();
  const char* dir = ::mkdtemp(pattern.data());
  if (!dir) return false;
  args.insert(args.begin(), {HunterPath().string(), "--data-dir", dir});
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int status = -1;
  const bool started = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&quiet);
  if (started) waitpid(pid, &status, 0);
  std::error_code error;
  std::filesystem::remove_all(dir, error);
  return started && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Measure(benchmark::State& state, const std::vector<std::string>& args) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  for (auto _ : state)
    if (!RunHunter(args)) {
      state.SkipWithError(("could not run " + HunterPath().string()).c_str());
      return;
    }
}

void BM_StartToFirstFrameHeadless(benchmark::State& state) {
  Measure(state, {"--headless", "--frames", "1"});
}
void BM_StartToFirstFrameWindowed(benchmark::State& state) { Measure(state, {"--frames", "1"}); }
BENCHMARK(BM_StartToFirstFrameHeadless)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_StartToFirstFrameWindowed)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
