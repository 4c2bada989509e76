#pragma once
// Layer names (0..31). Built in: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water",
// 5 "UI". The game adds its own from the content file "Settings/Layers" ({"8": "fish", ...}):
// every layer name game code asks for must be there.
//
// Misuse is reported, once per name or number, and recovered from: a name no layer has is
// logged and gives -1; a layer outside 0..31 given to SceneObject::SetLayer is logged and the
// object keeps its layer.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::layers {

inline constexpr int kDefault = 0;
inline constexpr int kIgnoreRaycast = 2;
inline constexpr int kUI = 5;
// Every layer but "Ignore Raycast": what queries use when no mask is given.
inline constexpr uint32_t kDefaultRaycastMask = ~(1u << kIgnoreRaycast);

// The layer's index, or -1 (logged) when no layer has that name.
int NameToLayer(std::string_view name);
// Whether the layer is 0..31; false (logged once per value, naming who asked) otherwise.
bool CheckLayer(int layer, std::string_view who);
std::string LayerToName(int layer);
void SetLayerName(int layer, std::string name);
// Reads "Settings/Layers" once; called by the world on creation.
void LoadFromContent();

}  // namespace engine::layers
