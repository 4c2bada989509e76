#include "engine/core/layers.h"

#include <array>
#include <mutex>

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

int NameToLayer(std::string_view name) {
  if (name.empty()) return -1;
  for (int i = 0; i < 32; ++i)
    if (names()[i] == name) return i;
  return -1;
}

std::string LayerToName(int layer) { return layer >= 0 && layer < 32 ? names()[layer] : std::string(); }

void SetLayerName(int layer, std::string name) {
  if (layer >= 0 && layer < 32) names()[layer] = std::move(name);
}

void LoadFromContent() {
  static std::once_flag once;
  std::call_once(once, [] {
    auto text = resources::LoadText("Settings/Layers");
    if (!text) return;
    Json j = Json::parse(*text, nullptr, false);
    if (!j.is_object()) {
      log::Error("layers: Settings/Layers: expected an object {\"8\": \"name\"}");
      return;
    }
    for (auto& [key, value] : j.items()) {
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
