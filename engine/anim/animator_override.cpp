/*
 * Resolves which clip a state of a base controller plays once some clips are replaced by name.
 * Loading reads a JSON file, loads the base controller, then passes each listed clip through
 * SetClip, so files and code follow the same rules. ClipFor then looks up a state's clip name in
 * the replacements and falls back to the state's own clip.
 */
#include "engine/anim/animator_override.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/anim/detail/asset_cache.h"
#include "engine/anim/detail/clip_loading.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace engine {

namespace {

std::shared_ptr<AnimatorOverride> ReadOverride(std::string_view path) {
  const std::string where = "anim: override \"" + std::string(path) + "\"";
  std::optional<std::string> text = resources::LoadText(path);
  if (!text) {
    log::Error(where + " not found");
    return nullptr;
  }
  // With exceptions off, text that is not JSON parses to a discarded value, which is no object and
  // so gets the same error as a wrong layout.
  const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  if (!json.is_object() || !json.contains("base") || !json["base"].is_string() ||
      (json.contains("clips") && !json["clips"].is_object())) {
    log::Error(where + ": expected {\"base\": \"Animators/...\", \"clips\": {\"name\": \"clip path\"}}");
    return nullptr;
  }
  auto base = AnimatorController::Load(json["base"].get<std::string>());
  if (!base) return nullptr;  // the controller's own load said why
  auto out = std::make_shared<AnimatorOverride>(std::move(base));
  const nlohmann::json clips = json.value("clips", nlohmann::json::object());
  for (const auto& [name, clipPath] : clips.items()) {
    // Stands as the reason when the path is not a string; otherwise LoadClip is given it to
    // overwrite.
    std::string problem = "the clip path is not a string";
    auto clip = clipPath.is_string() ? anim::detail::LoadClip(clipPath.get<std::string>(), problem) : nullptr;
    if (!clip) {
      log::Error(where + ": clip \"" + name + "\": " + problem);
      return nullptr;
    }
    // A name the base does not play only warns here, so the load still succeeds.
    out->SetClip(name, std::move(clip));
  }
  return out;
}

}  // namespace

std::shared_ptr<AnimatorOverride> AnimatorOverride::Load(std::string_view path) {
  static anim::detail::AssetCache<AnimatorOverride> cache;
  return cache.Get(path, ReadOverride);
}

void AnimatorOverride::SetClip(std::string_view name, std::shared_ptr<const AnimationClip> clip) {
  bool used = base_ && std::any_of(base_->states.begin(), base_->states.end(),
                                   [&](const AnimatorState& s) { return s.clipName == name; });
  if (!used) {
    log::Warning("anim: override of \"" + (base_ ? base_->source : std::string("(no controller)")) +
                 "\": no state plays a clip named \"" + std::string(name) + "\"");
    return;
  }
  // Dropping the old entry first keeps at most one per name, and is all that a null clip needs to
  // undo a replacement.
  std::erase_if(replacements_, [&](const auto& r) { return r.first == name; });
  if (clip) replacements_.emplace_back(std::string(name), std::move(clip));
}

std::shared_ptr<const AnimationClip> AnimatorOverride::ClipFor(const AnimatorState& state) const {
  for (const auto& [name, clip] : replacements_)
    if (name == state.clipName) return clip;
  return state.clip;
}

}  // namespace engine
