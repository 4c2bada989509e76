// Sound: what loading the game's clips costs at start-up, what the first playback's decode
// costs, and what mixing a frame costs with many players sounding.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"

using namespace engine;
using namespace engine::audio;

namespace {

// "Audio/<name>" for every generated clip of the game.
std::vector<std::string> GameClipPaths() {
  // Names come back without extension, in whatever order the folder yields them.
  std::vector<std::string> paths;
  std::error_code error;
  // With the error code passed in, a missing folder gives an empty list instead of an exception,
  // and the callers turn that into a skipped benchmark.
  for (const auto& entry : std::filesystem::directory_iterator(resources::GeneratedDir() / "Audio", error))
    if (entry.is_regular_file()) paths.push_back("Audio/" + entry.path().stem().string());
  return paths;
}

void BM_LoadGameClips(benchmark::State& state) {
  std::vector<std::string> paths = GameClipPaths();
  if (paths.empty()) return state.SkipWithError("no generated clips (build the generated_sounds target)");
  for (auto _ : state) {
    // Declared inside the loop so that the clips are let go at the end of each pass; releasing
    // them is therefore part of the time.
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (const std::string& p : paths) clips.push_back(AudioClip::Load(p));
    benchmark::DoNotOptimize(clips.data());
  }
  state.counters["clips"] = static_cast<double>(paths.size());
}
BENCHMARK(BM_LoadGameClips)->Unit(benchmark::kMillisecond);

void BM_DecodeGameClips(benchmark::State& state) {
  std::vector<std::string> paths = GameClipPaths();
  if (paths.empty()) return state.SkipWithError("no generated clips (build the generated_sounds target)");
  double seconds = 0;
  for (auto _ : state) {
    // Starts again at zero each pass, so the counter shows the length of one set of clips and not
    // the sum over all iterations.
    seconds = 0;
    std::vector<std::shared_ptr<AudioClip>> clips;  // fresh clips: freed ones decode again
    for (const std::string& p : paths) clips.push_back(AudioClip::Load(p));
    // Asking for the length is the one step BM_LoadGameClips lacks, so the gap between the two
    // figures is what this call costs.
    for (const auto& c : clips) seconds += c->Length();
  }
  state.counters["sound_seconds"] = seconds;
}
BENCHMARK(BM_DecodeGameClips)->Unit(benchmark::kMillisecond);

void BM_MixFrame(benchmark::State& state) {
  AudioSystem::SetDefaultOutput(AudioOutput::Loopback);
  World world;
  // As many mono samples as the output plays in a second, so the clip lasts exactly 1 s.
  std::vector<int16_t> tone(AudioSystem::kLoopbackFrequency);
  // A sawtooth that repeats after 100 samples and peaks at 99 * 100 = 9900, well inside the 16-bit
  // range.
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<int16_t>((i % 100) * 100);
  auto clip = AudioClip::FromSamples("tone", tone, 1, AudioSystem::kLoopbackFrequency);
  for (int i = 0; i < state.range(0); ++i) {
    auto* source = world.CreateObject("Player")->AddComponent<AudioSource>();
    source->clip = clip;
    // The 1 s clip is over after 50 frames of 0.02 s; without looping, later iterations would mix
    // silence.
    source->loop = true;
    // Every second player is spatial: 8 of 16, 32 of 64, and none when there is a single player.
    source->spatial = i % 2 == 1;
    source->Play();
  }
  for (auto _ : state) world.Step(0.02f);
  state.SetLabel("one 0.02 s frame mixed to memory");
}
BENCHMARK(BM_MixFrame)->Arg(1)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
