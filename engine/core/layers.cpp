/*
 * Keeps one table of 32 layer names, filled with the built-in ones on first use and then overlaid
 * from content. Lookups by name or number read that table, and a bad request passes through
 * ReportOnce, which remembers what it has logged.
 */
#include "engine/core/layers.h"

#include <array>
#include <mutex>
#include <set>

#include "engine/core/field_codec.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace engine::layers {

namespace {
std::array<std::string, 32>& names() {
  static std::array<std::string, 32> n = [] {
    std::array<std::string, 32> a;
    a[0] = "Default";
    a[1] = "TransparentFX";
    a[2] = "Ignore Raycast";
    a[4] = "Water";
    a[5] = "UI";
    return a;
  }();
  return n;
}
}  // namespace

// Logs a misuse the first time it is seen (a frame loop asking every frame logs once).
void ReportOnce(const std::string& key, const std::string& message) {
  // Guards the set, and is held while logging too.
  static std::mutex mutex;
  static std::set<std::string> reported;
  std::lock_guard lock(mutex);
  if (reported.insert(key).second) log::Error(message);
}

int NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so an empty name would match slot 3; the test skips the
  // search and it is reported as unknown.
  for (int i = 0; i < 32 && !name.empty(); ++i)
    if (names()[i] == name) return i;
  ReportOnce("name " + std::string(name),
             "layers: no layer is named \"" + std::string(name) + "\" (add it to Settings/Layers)");
  return -1;
}

bool CheckLayer(int layer, std::string_view who) {
  if (layer >= 0 && layer < 32) return true;
  // The key leaves out who asked, so a second caller with the same bad number logs nothing.
  ReportOnce("layer " + std::to_string(layer), "layers: layer " + std::to_string(layer) +
                                                   " is outside 0..31 (" + std::string(who) + ")");
  return false;
}

std::string LayerToName(int layer) { return layer >= 0 && layer < 32 ? names()[layer] : std::string(); }

void SetLayerName(int layer, std::string name) {
  if (layer >= 0 && layer < 32) names()[layer] = std::move(name);
}

void LoadFromContent() {
  static std::once_flag once;
  std::call_once(once, [] {
    auto text = resources::LoadText("Settings/Layers");
    // A missing file keeps the built-in names and still uses up the once flag, so it isn't looked
    // for again.
    if (!text) return;
    // Parsing without exceptions gives a discarded value on bad syntax, which fails the object
    // test below.
    Json j = Json::parse(*text, nullptr, false);
    if (!j.is_object()) {
      log::Error("layers: Settings/Layers: expected an object {\"8\": \"name\"}");
      return;
    }
    for (auto& [key, value] : j.items()) {
      // Stays -1 when stoi throws, so a key that is no number is rejected with the out-of-range
      // ones.
      int index = -1;
      try {
        index = std::stoi(key);
      } catch (...) {
      }
      if (index < 0 || index > 31 || !value.is_string()) {
        log::Error("layers: Settings/Layers: bad entry \"" + key + "\"");
        continue;
      }
      SetLayerName(index, value.get<std::string>());
    }
  });
}

}  // namespace engine::layers
