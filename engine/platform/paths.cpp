/*
 * Works out the game's folders from the XDG variables, with fallbacks through the home directory
 * to the temporary one. The data directory is remembered in one mutex-guarded state, which DataDir
 * fills and creates on demand and which SetDataDir and ResetDataDir replace. The cache and runtime
 * folders are worked out again at each call and keep no state.
 */
#include "engine/platform/paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>

#include "engine/core/log.h"

namespace engine::platform::paths {

namespace {

constexpr const char* kFolderName = "ridgeline-hunter";

struct DataDirState {
  std::mutex mutex;
  std::optional<std::filesystem::path> dir;
  bool created = false;
  bool failureReported = false;  // a directory that cannot be made is reported once, not per file
};

DataDirState& State() {
  static DataDirState state;
  return state;
}

// The XDG rules ignore relative values.
std::optional<std::filesystem::path> AbsoluteFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  // An empty value is refused here too, since its first character is the terminating zero.
  if (!value || value[0] != '/') return std::nullopt;
  return std::filesystem::path(value);
}

std::filesystem::path TempDir() {
  std::error_code ec;
  std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  return ec ? std::filesystem::path("/tmp") : temp;
}

// HOME comes before the password database, so a user can redirect it; the temporary directory is
// the last resort.
std::filesystem::path HomeDir() {
  if (auto home = AbsoluteFromEnvironment("HOME")) return *home;
  if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) return user->pw_dir;
  return TempDir();
}

std::filesystem::path DefaultDataDir() {
  if (auto dataHome = AbsoluteFromEnvironment("XDG_DATA_HOME")) return *dataHome / kFolderName;
  return HomeDir() / ".local" / "share" / kFolderName;
}

}  // namespace

std::filesystem::path DataDir() {
  DataDirState& state = State();
  std::lock_guard lock(state.mutex);
  // The default is settled once: later changes to the environment have no effect until
  // ResetDataDir.
  if (!state.dir) state.dir = DefaultDataDir();
  // created stays false after a failure, so each call tries again while failureReported keeps the
  // log to one line.
  if (!state.created) {
    std::error_code ec;
    std::filesystem::create_directories(*state.dir, ec);
    if (ec && !state.failureReported) {
      state.failureReported = true;
      log::Error("paths: cannot create data directory (" + state.dir->string() + "): " + ec.message());
    } else if (!ec) {
      state.created = true;
    }
  }
  return *state.dir;
}

std::filesystem::path CacheDir() {
  if (auto cacheHome = AbsoluteFromEnvironment("XDG_CACHE_HOME")) return *cacheHome / kFolderName;
  return HomeDir() / ".cache" / kFolderName;
}

void SetDataDir(std::filesystem::path dir) {
  DataDirState& state = State();
  std::lock_guard lock(state.mutex);
  state.dir = std::move(dir);
  // Both flags belong to the old directory; clearing them lets the new one be created, and its own
  // failure logged.
  state.created = false;
  state.failureReported = false;
}

void ResetDataDir() {
  DataDirState& state = State();
  std::lock_guard lock(state.mutex);
  state.dir.reset();
  state.created = false;
  state.failureReported = false;
}

Result<std::filesystem::path> RuntimeDir() {
  auto runtime = AbsoluteFromEnvironment("XDG_RUNTIME_DIR");
  std::filesystem::path dir = runtime
                                  ? *runtime / kFolderName
                                  : TempDir() / (std::string(kFolderName) + "-" + std::to_string(::getuid()));
  // An existing folder is fine at this point, because owner and mode are checked below whether or
  // not it was just made.
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
    return Error{"cannot make the runtime folder (" + dir.string() + "): " + std::strerror(errno)};
  struct stat info {};
  // lstat looks at the name itself, so a symbolic link fails the S_ISDIR test even when it points
  // to a good folder.
  if (::lstat(dir.c_str(), &info) != 0)
    return Error{"cannot check the runtime folder (" + dir.string() + "): " + std::strerror(errno)};
  // 077 covers all group and other bits: 0700 & 077 is 0 and passes, 0750 & 077 is 050 and is
  // refused.
  if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid() || (info.st_mode & 077) != 0)
    return Error{"the runtime folder is not private to this user (" + dir.string() + ")"};
  return dir;
}

}  // namespace engine::platform::paths
