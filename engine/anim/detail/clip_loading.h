#pragma once
// Clip loading without logging, for callers that report the failure in their own words
// (a controller names itself and the state that wanted the clip).

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {
struct AnimationClip;
}

namespace engine::anim::detail {

// Null with problem set ("clip \"Animations/x\": track 0 (Body) has no keys") when malformed.
std::shared_ptr<AnimationClip> ParseClip(const nlohmann::ordered_json& json, std::string_view source,
                                         std::string& problem);
// By resource path, through the shared clip cache. "<asset>#<name>" is the clip named name
// inside another asset (a model), answered by the embedded clip source.
std::shared_ptr<AnimationClip> LoadClip(std::string_view path, std::string& problem);

// Finds the clip named name in the asset at a resource path; null with problem set.
using EmbeddedClipSource =
    std::function<std::shared_ptr<AnimationClip>(std::string_view asset, std::string_view name, std::string& problem)>;
// Set once at start-up by the module that reads models.
void SetEmbeddedClipSource(EmbeddedClipSource source);

}  // namespace engine::anim::detail
