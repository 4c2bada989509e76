#pragma once
// Clip loading without logging, for callers that report the failure in their own words
// (a controller names itself and the state that wanted the clip).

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
// By resource path, through the shared clip cache.
std::shared_ptr<AnimationClip> LoadClip(std::string_view path, std::string& problem);

}  // namespace engine::anim::detail
