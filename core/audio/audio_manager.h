#pragma once
// AudioManager: plays every sound of the game by name (AudioType).
//
// At creation it loads every clip, "Audio/" + the type's name, and the two player templates
// "Prefabs/Sound/EffectClip" and "Prefabs/Sound/BgmClip" (objects with an AudioSource).
// Effects play on players taken from the GameObjectPool as children of the manager's object
// and are returned (deactivated) after the clip's length in game seconds; the music plays on
// one player made on first use and kept.
//
// The audio settings live in the save (data::SaveData: MuteEffect, MuteBgm, EffectVolume,
// BgmVolume), read whenever they are needed, so they persist whenever the save is written.
// The music mute flag is not consulted by ChangeBgm: a stage mutes the flag when it starts
// and the next ChangeBgm still plays at the stored volume.
//
// A missing clip (its path is logged once when loaded) plays nothing. Main thread only.

#include <map>
#include <memory>
#include <vector>

#include "core/audio/audio_type.h"
#include "core/mono_singleton.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"

namespace engine::audio {
class AudioSource;
}

namespace core {

class AudioManager : public MonoSingleton<AudioManager> {
 public:
  // One request to play an effect, as PlaySound or PlaySound_ got it while effects were on.
  struct Played {
    AudioType type;
    float pitch;
    bool operator==(const Played&) const = default;
  };
  static constexpr size_t kPlayedRecordSize = 256;

  void Awake() override;

  // Plays the type's clip once at pitch (1 normally; clamped by the player to [0.5, 3]) and
  // at the effect volume. Nothing while effects are muted.
  void PlaySound(AudioType type, float pitch);
  // The same, returning the player so the caller can loop it; null while effects are muted
  // or when the clip is missing. Players of BGM1 and BGM2 are not returned to the pool by
  // themselves: their owner deactivates them.
  engine::audio::AudioSource* PlaySound_(AudioType type, float pitch);
  // Plays the type's clip as the music at the stored music volume.
  void ChangeBgm(AudioType type);
  // vol 0..1: stored in the save and applied to the music / to every effect player.
  void ChangeBgmVolume(float vol);
  void ChangeEffectVolume(float vol);
  // Stored in the save; silences (volume 0) or restores the music / every effect player.
  void MuteBgm(bool mute);
  void MuteEffect(bool mute);
  // Stops, or restarts from the beginning, the music player if there is one.
  void PauseBGM();
  void ResumeBGM();
  // The type's clip (loaded at creation); null only for a value outside AudioType.
  std::shared_ptr<engine::audio::AudioClip> getaudio(AudioType type) const;
  // After delay game seconds, plays clip once on an effect player with the pitch and volume
  // that player last had; nothing if effects are muted by then.
  void PlayLatter(std::shared_ptr<engine::audio::AudioClip> clip, float delay);

  // The music player; null until the first ChangeBgm.
  engine::audio::AudioSource* Bgm() const { return bgm.Get(); }
  // Every effect player handed out so far, each once.
  std::vector<engine::audio::AudioSource*> Effects() const;
  // The test and diagnostic view: the last kPlayedRecordSize effect requests, oldest first,
  // missing clips included.
  const std::vector<Played>& played() const { return played_; }

 private:
  engine::audio::AudioSource* PlayEffect(AudioType type, float pitch, bool returnToPool);
  // A pooled effect player under this object; null (logged) without a usable template.
  engine::audio::AudioSource* TakeEffectPlayer();
  void List(engine::audio::AudioSource& player);
  void Record(AudioType type, float pitch);
  engine::Routine PlayAfter(std::shared_ptr<engine::audio::AudioClip> clip, float delay);

  std::map<AudioType, std::shared_ptr<engine::audio::AudioClip>> clipDic;
  const engine::SceneObject* effectClip = nullptr;  // owned by the world's template cache
  const engine::SceneObject* bgmClip = nullptr;
  engine::Ref<engine::audio::AudioSource> bgm;
  std::vector<engine::Ref<engine::audio::AudioSource>> effects;
  std::vector<Played> played_;
};

}  // namespace core
