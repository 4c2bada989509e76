#pragma once
// AudioManager (stand-in until the sound work): plays every sound by name. Sound playback does
// not exist yet, so this records what it was asked to play; the music mute flag is stored in
// the saved state as the real manager does, since a stage's start relies on it.

#include <vector>

#include "core/audio/audio_type.h"
#include "core/mono_singleton.h"

namespace core {

class AudioManager : public MonoSingleton<AudioManager> {
 public:
  struct Played {
    AudioType type;
    float pitch;
  };

  // Plays an effect once (recorded); nothing while effects are muted in the save.
  virtual void PlaySound(AudioType type, float pitch);
  // Stores the music mute flag in SaveData.MuteBgm.
  virtual void MuteBgm(bool mute);

  const std::vector<Played>& played() const { return played_; }

 private:
  std::vector<Played> played_;
};

}  // namespace core
