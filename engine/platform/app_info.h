#pragma once
// Who the application is and what it runs on: identity, build kind and this device's id.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine::platform::app {

std::string_view Name();        // "Ridgeline Hunter"
std::string_view Version();     // the build's version, "0.1.0"
std::string_view Identifier();  // "studio.ridgeline.hunter"

// The game's platform branches; this is a desktop build.
bool IsAndroid();
bool IsIPhone();
// A Debug build, or the build setting "app.development" switched on.
bool IsDevelopmentBuild();

// This installation's id: 32 lower-case hex digits, made at random on first use and kept in
// "device_id" in the data directory, so it is stable across runs and reveals nothing about the
// machine. Thread-safe; read once per run.
std::string DeviceId();
// The id kept in file, made and stored there when the file is missing or does not hold one (that
// file is set aside first, leftover_files.h). If it cannot be stored, the new id is still
// returned (and logged), valid for this run.
std::string LoadOrCreateDeviceId(const std::filesystem::path& file);

}  // namespace engine::platform::app
