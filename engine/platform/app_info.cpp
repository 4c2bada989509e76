/*
 * Answers questions about the application's identity from constants, the compile-time build flag
 * and the build settings, and looks after the installation's id. DeviceId() holds the result of
 * LoadOrCreateDeviceId() for the run. That function takes a stored line of the right form, or else
 * makes a random id and writes it to the file. Trouble with the file is logged, and the caller
 * still gets an id.
 */
#include "engine/platform/app_info.h"

#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <random>

#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/build_settings.h"
#include "engine/platform/leftover_files.h"
#include "engine/platform/paths.h"

namespace engine::platform::app {

namespace {

constexpr size_t kDeviceIdLength = 32;
// An id and a line break; a bigger file is not ours and is not read whole.
constexpr size_t kMaxDeviceIdFileBytes = 4096;

bool IsDeviceId(std::string_view text) {
  return text.size() == kDeviceIdLength && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

std::string RandomDeviceId() {
  // Each byte becomes two hex digits, so 16 bytes fill the 32 characters.
  std::array<unsigned char, kDeviceIdLength / 2> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
    std::random_device device;
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(device());
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  for (unsigned char b : bytes) {
    // High half first: the byte 0x3f becomes "3f".
    id += kHex[b >> 4];
    id += kHex[b & 0xf];
  }
  return id;
}

std::string_view TrimmedLine(std::string_view text) {
  // Cuts white space at the end alone; a leading space stays and makes IsDeviceId() refuse the
  // text.
  size_t end = text.find_last_not_of(" \t\r\n");
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

}  // namespace

std::string_view Name() { return "Ridgeline Hunter"; }
std::string_view Version() { return HUNTER_VERSION; }
std::string_view Identifier() { return "studio.ridgeline.hunter"; }

bool IsAndroid() { return false; }
bool IsIPhone() { return false; }

bool IsDevelopmentBuild() {
#ifdef HUNTER_DEVELOPMENT_BUILD
  constexpr bool kDebugBuild = true;
#else
  constexpr bool kDebugBuild = false;
#endif
  // The setting can switch development on, but cannot switch it off in a build made with the flag.
  return kDebugBuild || BuildSettings::Default().GetBool("app.development", false);
}

std::string LoadOrCreateDeviceId(const std::filesystem::path& file) {
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link counts as present and is set aside,
  // while a plainly missing file goes on without an error.
  if (std::filesystem::symlink_status(file, ec).type() != std::filesystem::file_type::not_found) {
    Result<std::string> stored = ReadFile(file, kMaxDeviceIdFileBytes);
    if (stored && IsDeviceId(TrimmedLine(*stored))) return std::string(TrimmedLine(*stored));
    // Kept rather than written over: it may be the id the attribution server knows.
    Result<std::filesystem::path> aside = SetAside(file);
    log::Error("app: device id file holds no id, making a new one (" +
               (stored ? file.string() : stored.Message()) + "; " +
               (aside ? "set aside as " + aside->filename().string() : aside.Message()) + ")");
  }
  std::string id = RandomDeviceId();
  if (Status written = WriteFileAtomically(file, id + "\n"); !written) {
    log::Error("app: cannot store device id: " + written.Message());
  }
  return id;
}

std::string DeviceId() {
  static const std::string id = LoadOrCreateDeviceId(paths::DataDir() / "device_id");
  return id;
}

}  // namespace engine::platform::app
