#pragma once
// The world's animators, advanced once per frame in the animation phase by the scaled frame
// time (world.GetSystem<AnimationSystem>()). Animators join while active and enabled; one
// enabled during the pass (by an animation event, say) starts on the next frame.

#include <cstddef>
#include <vector>

#include "engine/core/world.h"

namespace engine {

class Animator;

class AnimationSystem : public System {
 public:
  explicit AnimationSystem(World& world) : world_(world) {}
  ~AnimationSystem() override;
  void OnPhase(Phase phase) override;
  // Animators being advanced.
  size_t Count() const { return animators_.size() - holes_; }

 private:
  friend class Animator;
  void Add(Animator& animator);
  void Remove(Animator& animator);
  void Compact();

  World& world_;
  std::vector<Animator*> animators_;  // removals leave null slots until the next compaction
  size_t holes_ = 0;
  bool advancing_ = false;
};

}  // namespace engine
