#include "engine/anim/animator_override.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

void AnimatorOverride::SetClip(std::string_view name, std::shared_ptr<const AnimationClip> clip) {
  bool used = base_ && std::any_of(base_->states.begin(), base_->states.end(),
                                   [&](const AnimatorState& s) { return s.clipName == name; });
  if (!used) {
    log::Warning("anim: override of \"" + (base_ ? base_->source : std::string("(no controller)")) +
                 "\": no state plays a clip named \"" + std::string(name) + "\"");
    return;
  }
  std::erase_if(replacements_, [&](const auto& r) { return r.first == name; });
  if (clip) replacements_.emplace_back(std::string(name), std::move(clip));
}

std::shared_ptr<const AnimationClip> AnimatorOverride::ClipFor(const AnimatorState& state) const {
  for (const auto& [name, clip] : replacements_)
    if (name == state.clipName) return clip;
  return state.clip;
}

}  // namespace engine
