#pragma once
// An override controller: a base controller whose clips are replaced by name, for models
// whose clips are loaded at run time (a fish's swim clip put into the slots "1" and "2"):
//
//   auto swim = AnimationClip::Load("EnemyPrefab/My/fish/shark/swim");
//   auto controller = std::make_shared<AnimatorOverride>(baseController);
//   controller->SetClip("1", swim);
//   controller->SetClip("2", swim);
//   model->AddComponent<Animator>()->SetOverride(controller);
//
// The states, parameters and transitions are the base's. A name no state of the base plays
// is reported with a warning and ignored. Fill the override before giving it to an animator:
// the animator reads the replacements when it is given the override.
//
// As an asset: AnimatorOverride::Load("Animators/SharkSwim") reads
// {"base": "Animators/HunterFish", "clips": {"1": "EnemyPrefab/My/fish/shark/swim"}}, and an
// Animator's set-up field "override" names such a file.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"

namespace engine {

class AnimatorOverride {
 public:
  explicit AnimatorOverride(std::shared_ptr<const AnimatorController> base) : base_(std::move(base)) {}

  // Loaded once per path while anyone holds it; null (and an "anim: ..." error) when the file,
  // its base or a clip is missing or malformed.
  static std::shared_ptr<AnimatorOverride> Load(std::string_view path);

  const std::shared_ptr<const AnimatorController>& Base() const { return base_; }
  // Every state playing the clip named name (a slot or a clip's own name) plays clip instead;
  // a null clip undoes the replacement.
  void SetClip(std::string_view name, std::shared_ptr<const AnimationClip> clip);
  // The clip a state of the base plays under this override.
  std::shared_ptr<const AnimationClip> ClipFor(const AnimatorState& state) const;

 private:
  std::shared_ptr<const AnimatorController> base_;
  std::vector<std::pair<std::string, std::shared_ptr<const AnimationClip>>> replacements_;
};

}  // namespace engine
