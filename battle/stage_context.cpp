/*
 * Reads the goal from the current spawner on each call and hands effects to the audio manager, so
 * nothing is cached between stages.
 */
#include "battle/stage_context.h"

#include "core/audio/audio_manager.h"
#include "hunt/spawner/wave_manager.h"

namespace battle {

int StageGoal() {
  hunt::WaveManager* spawner = hunt::WaveManager::_instance.Get();
  return spawner ? spawner->sumAttack : 0;
}

void PlayEffect(core::AudioType type) { core::AudioManager::Instance()->PlaySound(type, 1); }

}  // namespace battle
