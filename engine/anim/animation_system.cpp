/*
 * Keeps a list of animators and advances each one in the animation phase. Every animator remembers
 * its slot, so removal just nulls that slot and counts a hole; Compact later closes the holes and
 * renumbers the slots.
 */
#include "engine/anim/animation_system.h"

#include "engine/anim/animator.h"

namespace engine {

AnimationSystem::~AnimationSystem() {
  for (Animator* a : animators_)
    if (a) a->system_ = nullptr, a->systemSlot_ = -1;
}

void AnimationSystem::OnPhase(Phase phase) {
  if (phase != Phase::Animation) return;
  const float delta = world_.Time().delta;
  advancing_ = true;
  // The count is fixed first and slots are reached by index, since an animator may join during the
  // pass and make the vector reallocate.
  const size_t n = animators_.size();
  for (size_t i = 0; i < n; ++i)
    if (Animator* a = animators_[i]) a->Advance(delta);
  advancing_ = false;
  if (holes_ > 0) Compact();
}

void AnimationSystem::Add(Animator& animator) {
  if (animator.system_) return;
  animator.system_ = this;
  animator.systemSlot_ = static_cast<int>(animators_.size());
  animators_.push_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
  if (animator.system_ != this) return;
  animators_[animator.systemSlot_] = nullptr;
  animator.system_ = nullptr;
  animator.systemSlot_ = -1;
  ++holes_;
  // During a pass compaction waits, as it would move animators under the running loop.
  if (!advancing_ && holes_ > animators_.size() / 2) Compact();
}

void AnimationSystem::Compact() {
  size_t kept = 0;
  for (Animator* a : animators_) {
    if (!a) continue;
    a->systemSlot_ = static_cast<int>(kept);
    animators_[kept++] = a;
  }
  animators_.resize(kept);
  holes_ = 0;
}

}  // namespace engine
