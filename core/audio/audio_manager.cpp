/*
 * Plays sound effects and one background track through AudioSource objects taken from
 * GameObjectPool. Awake must run first: it loads both player templates and a clip for each audio
 * type, so that playing needs only a map lookup and a pooled player. Sources used for effects are
 * listed, which lets volume and mute changes reach sounds already playing. Volumes and mute flags
 * are kept in SaveData, written by the setters here and consulted when sounds start.
 */
#include "core/audio/audio_manager.h"

#include <algorithm>

#include "core/assets/asset_manager.h"
#include "core/assets/game_object_pool.h"
#include "core/game_defines.h"
#include "data/save/save_data.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"

namespace core {
namespace {

using engine::audio::AudioClip;
using engine::audio::AudioSource;

constexpr std::string_view kEffectTemplate = "EffectClip";
constexpr std::string_view kBgmTemplate = "BgmClip";

// A template without an AudioSource is logged and turned into null here, so later code needs only
// one null check to know that no player can be made.
const engine::SceneObject* LoadPlayerTemplate(std::string_view name) {
  const std::string path = std::string(GameDefines::PREFAB_DIRECTORY_SOUND) + std::string(name);
  const engine::SceneObject* prototype = AssetManager::LoadAssetsFormResource<engine::SceneObject>(path);
  if (prototype && !prototype->GetComponent<AudioSource>()) {
    engine::log::Error("AudioManager: sound player template has no AudioSource (" + path + ")");
    return nullptr;
  }
  return prototype;
}

bool IsMusicLoop(const AudioClip& clip) { return clip.Name() == "BGM1" || clip.Name() == "BGM2"; }

bool Playable(const std::shared_ptr<AudioClip>& clip) { return clip && !clip->Missing(); }

}  // namespace

void AudioManager::Awake() {
  effectClip = LoadPlayerTemplate(kEffectTemplate);
  bgmClip = LoadPlayerTemplate(kBgmTemplate);
  // The cast relies on the AudioType values running from 0 to kAudioTypeCount - 1 without gaps. A
  // clip that fails to load may leave a null entry, which Playable filters out later.
  for (int i = 0; i < kAudioTypeCount; ++i) {
    const auto type = static_cast<AudioType>(i);
    const std::string path = std::string(GameDefines::AUDIO_DIRECTORY) + std::string(AudioTypeName(type));
    clipDic[type] = AssetManager::LoadAssetsFormResource<AudioClip>(path);
  }
}

void AudioManager::PlaySound(AudioType type, float pitch) { PlayEffect(type, pitch, true); }

// The two music clips are exempt from the timed close, so their player stays active until someone
// else deactivates it; the returned source is the caller's handle for that. With no clip the flag
// has no effect, since PlayEffect returns null.
AudioSource* AudioManager::PlaySound_(AudioType type, float pitch) {
  const std::shared_ptr<AudioClip> clip = getaudio(type);
  return PlayEffect(type, pitch, !clip || !IsMusicLoop(*clip));
}

AudioSource* AudioManager::PlayEffect(AudioType type, float pitch, bool returnToPool) {
  const data::SaveData& save = data::SaveData::Instance();
  if (save.MuteEffect) return nullptr;
  // Recorded before the clip is checked, so a request with a missing clip still enters the record,
  // while a muted one does not.
  Record(type, pitch);
  std::shared_ptr<AudioClip> clip = getaudio(type);
  if (!Playable(clip)) return nullptr;
  AudioSource* player = TakeEffectPlayer();
  if (!player) return nullptr;
  player->clip = clip;
  player->pitch = pitch;
  player->volume = save.EffectVolume;
  player->Play();
  List(*player);
  if (returnToPool) GameObjectPool::Instance()->CloseGameObjectDelay(player->GetObject(), clip->Length());
  return player;
}

AudioSource* AudioManager::TakeEffectPlayer() {
  if (!effectClip) return nullptr;
  engine::SceneObject* made = GameObjectPool::Instance()->CreateObject(*effectClip, GetObject());
  return made ? made->GetComponent<AudioSource>() : nullptr;
}

// The pool hands the same AudioSource out repeatedly, so it may already be listed; the pointer
// check keeps each source listed once, and erasing dead references first stops the list from
// growing with destroyed players.
void AudioManager::List(AudioSource& player) {
  std::erase_if(effects, [](const engine::Ref<AudioSource>& listed) { return !listed; });
  if (std::none_of(effects.begin(), effects.end(),
                   [&](const auto& listed) { return listed.Get() == &player; }))
    effects.emplace_back(&player);
}

void AudioManager::Record(AudioType type, float pitch) {
  // Dropping the oldest entry before adding keeps the record at kPlayedRecordSize or fewer: when
  // full, the first entry goes and the new one is last.
  if (played_.size() == kPlayedRecordSize) played_.erase(played_.begin());
  played_.push_back({type, pitch});
}

void AudioManager::ChangeBgm(AudioType type) {
  // The background player is made on the first call and then reused, so changing tracks swaps its
  // clip; a new one is made only if the old one was destroyed.
  if (!bgm && bgmClip) {
    engine::SceneObject* made = GameObjectPool::Instance()->CreateObject(*bgmClip, GetObject());
    if (made) bgm.Reset(made->GetComponent<AudioSource>());
  }
  if (!bgm) return;
  bgm->GetObject().SetActive(true);
  bgm->clip = getaudio(type);
  bgm->volume = data::SaveData::Instance().BgmVolume;
  bgm->Play();
}

void AudioManager::ChangeBgmVolume(float vol) {
  data::SaveData::Instance().BgmVolume = vol;
  if (bgm) bgm->volume = vol;
}

void AudioManager::ChangeEffectVolume(float vol) {
  data::SaveData::Instance().EffectVolume = vol;
  for (AudioSource* player : Effects()) player->volume = vol;
}

void AudioManager::MuteBgm(bool mute) {
  data::SaveData& save = data::SaveData::Instance();
  save.MuteBgm = mute;
  // Muting only lowers the source's volume, so the track keeps running and BgmVolume survives:
  // with 0.7 saved, muting gives 0 and unmuting gives 0.7 again.
  if (bgm) bgm->volume = mute ? 0 : save.BgmVolume;
}

// Silences the listed players at once, while later requests are refused by the flag test in
// PlayEffect and PlayAfter.
void AudioManager::MuteEffect(bool mute) {
  data::SaveData& save = data::SaveData::Instance();
  save.MuteEffect = mute;
  for (AudioSource* player : Effects()) player->volume = mute ? 0 : save.EffectVolume;
}

void AudioManager::PauseBGM() {
  if (bgm) bgm->Stop();
}

void AudioManager::ResumeBGM() {
  if (bgm) bgm->Play();
}

std::shared_ptr<AudioClip> AudioManager::getaudio(AudioType type) const {
  auto it = clipDic.find(type);
  return it == clipDic.end() ? nullptr : it->second;
}

void AudioManager::PlayLatter(std::shared_ptr<AudioClip> clip, float delay) {
  StartRoutine(PlayAfter(std::move(clip), delay));
}

// Holding the clip by value keeps it alive through the wait. Mute is tested after the delay, so
// the setting at the moment of playing decides, not the one at the moment of the request.
engine::Routine AudioManager::PlayAfter(std::shared_ptr<AudioClip> clip, float delay) {
  co_await engine::WaitSeconds{delay};
  if (data::SaveData::Instance().MuteEffect || !Playable(clip)) co_return;
  AudioSource* player = TakeEffectPlayer();
  if (!player) co_return;
  player->clip = clip;
  player->Play();
  List(*player);
  GameObjectPool::Instance()->CloseGameObjectDelay(player->GetObject(), clip->Length());
}

// Includes players lying inactive in the pool, since entries leave the list only once their source
// is destroyed.
std::vector<AudioSource*> AudioManager::Effects() const {
  std::vector<AudioSource*> out;
  for (const auto& player : effects)
    if (player) out.push_back(player.Get());
  return out;
}

ENGINE_REGISTER_COMPONENT(AudioManager);

}  // namespace core
