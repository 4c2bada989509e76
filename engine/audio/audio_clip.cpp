/*
 * Hands out one live clip per file and puts off decoding until the format or samples are asked
 * for. Those accessors all go through Get, which fills decoded_ under the clip's once_flag;
 * FromSamples uses up the same flag while filling decoded_ itself, so Get never looks for a file
 * there. One mutex guards both the file cache and the set of reported paths, and decoding runs
 * outside it.
 */
#include "engine/audio/audio_clip.h"

#include <atomic>
#include <map>
#include <set>

#include "engine/audio/detail/clip_decoding.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace engine::audio {
namespace {

// Atomic because clips may be created on several threads at once and each needs its own id.
std::atomic<uint64_t> gNextId{1};

struct ClipCache {
  std::mutex mutex;
  std::map<std::filesystem::path, std::weak_ptr<AudioClip>> byFile;
  std::set<std::string, std::less<>> reported;  // resource paths already logged as bad
};

ClipCache& Cache() {
  static ClipCache cache;
  return cache;
}

// Logs a bad clip once per resource path.
void ReportOnce(std::string_view resourcePath, std::string_view what) {
  // Takes the cache mutex, which is not recursive, so it must not be called with that mutex held;
  // Load reports a missing file before locking.
  ClipCache& cache = Cache();
  {
    std::lock_guard lock(cache.mutex);
    if (!cache.reported.emplace(resourcePath).second) return;
  }
  log::Error(std::string("audio: ") + std::string(what) + " (" + std::string(resourcePath) + ")");
}

std::string LastPart(std::string_view path) {
  size_t slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

AudioClip::AudioClip(std::string name, std::filesystem::path file, std::string resourcePath)
    : name_(std::move(name)),
      file_(std::move(file)),
      resourcePath_(std::move(resourcePath)),
      id_(gNextId++) {}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
  // A clip for a missing file is not cached: each Load of that path searches again and returns a
  // new silent object.
  std::optional<std::filesystem::path> file = resources::Find(path, {".wav", ".ogg"});
  if (!file) {
    ReportOnce(path, "missing clip");
    return std::make_shared<AudioClip>(LastPart(path), std::filesystem::path(), std::string(path));
  }
  ClipCache& cache = Cache();
  // Held from lookup to store, so two threads loading the same file cannot both create a clip. The
  // key is the file found, not the path asked for; a new or expired slot fails lock() and is
  // filled below.
  std::lock_guard lock(cache.mutex);
  std::weak_ptr<AudioClip>& slot = cache.byFile[*file];
  if (auto alive = slot.lock()) return alive;
  auto clip = std::make_shared<AudioClip>(file->stem().string(), *file, std::string(path));
  slot = clip;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<int16_t> samples,
                                                  int channels, int sampleRate) {
  auto clip = std::make_shared<AudioClip>(std::move(name), std::filesystem::path(), std::string());
  std::call_once(clip->decodeOnce_, [&] {
    bool usable = (channels == 1 || channels == 2) && sampleRate > 0;
    if (!usable) log::Error("audio: clip made with bad format (" + clip->name_ + ")");
    clip->decoded_.channels = usable ? channels : 1;
    clip->decoded_.sampleRate = usable ? sampleRate : 44100;
    if (usable) clip->decoded_.samples = std::move(samples);
    // Drops an incomplete last frame: 5 stereo samples become 5 / 2 * 2 = 4. With a bad format the
    // list is empty and channels is 1, so the division still holds.
    clip->decoded_.samples.resize(clip->decoded_.samples.size() / clip->decoded_.channels *
                                  clip->decoded_.channels);
    clip->decoded_.missing = !usable;
  });
  return clip;
}

const AudioClip::Decoded& AudioClip::Get() const {
  std::call_once(decodeOnce_, [this] {
    // Set first so that every early return leaves a silent clip. The default 1 channel and 44100
    // Hz then remain, which keeps Frames and Length from dividing by zero.
    decoded_.missing = true;
    if (file_.empty()) return;  // missing at load, already reported
    std::string reason = "unreadable file";
    std::optional<std::string> bytes = resources::ReadFile(file_);
    std::optional<detail::DecodedSound> sound;
    if (bytes) sound = detail::DecodeSound(*bytes, reason);
    if (!sound) return ReportOnce(resourcePath_, "unreadable clip: " + reason);
    decoded_.channels = sound->format.channels;
    decoded_.sampleRate = sound->format.sampleRate;
    decoded_.samples = std::move(sound->samples);
    decoded_.missing = false;
  });
  return decoded_;
}

// Divides in double before narrowing: 66150 frames at 44100 Hz give 1.5 s.
float AudioClip::Length() const { return static_cast<float>(static_cast<double>(Frames()) / Frequency()); }
int AudioClip::Channels() const { return Get().channels; }
int AudioClip::Frequency() const { return Get().sampleRate; }
int64_t AudioClip::Frames() const {
  const Decoded& d = Get();
  return static_cast<int64_t>(d.samples.size() / d.channels);
}
bool AudioClip::Missing() const { return Get().missing; }
const std::vector<int16_t>& AudioClip::Samples() const { return Get().samples; }

}  // namespace engine::audio
