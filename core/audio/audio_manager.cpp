#include "core/audio/audio_manager.h"

#include "data/save/save_data.h"
#include "engine/core/type_registry.h"

namespace core {

void AudioManager::PlaySound(AudioType type, float pitch) {
  if (data::SaveData::Instance().MuteEffect) return;
  played_.push_back({type, pitch});
}

void AudioManager::MuteBgm(bool mute) { data::SaveData::Instance().MuteBgm = mute; }

ENGINE_REGISTER_COMPONENT(AudioManager);

}  // namespace core
