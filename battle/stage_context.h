#pragma once
// What the battle screens (HUD, result panels, bot) read of the stage in play and ask of
// its sound. They exist only while a game controller runs a stage.

#include "core/audio/audio_type.h"
#include "core/game_manager.h"

namespace battle {

inline core::GameManager& Game() { return *core::GameManager::Instance(); }

// The stage's score goal: the spawner's attack sum, 0 before the stage's spawner is loaded.
int StageGoal();

// Plays a sound effect once at normal pitch.
void PlayEffect(core::AudioType type);

}  // namespace battle
