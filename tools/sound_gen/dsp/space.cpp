/*
 * Places a dry sound in a space, as a few distinct repeats or as a dense tail. The reverb feeds
 * each sample through parallel feedback delays, sums them, then smears the sum through short
 * delays in series. The delay lines are built afresh for each call, so no tail carries over
 * between clips. In both cases the dry signal stays in the output at full level.
 */
#include "tools/sound_gen/dsp/space.h"

#include <array>
#include <cmath>

#include "tools/sound_gen/dsp/filters.h"

namespace soundgen {
namespace {

class Comb {
 public:
  Comb(size_t delay, float feedback, int sampleRate, float dampingHz)
      : buffer_(delay, 0.f), feedback_(feedback), damping_(sampleRate, dampingHz) {}
  float Process(float x) {
    float out = buffer_[index_];
    // The filter sits inside the loop, so the sound is dulled again on each trip round the buffer.
    buffer_[index_] = x + feedback_ * damping_.Process(out);
    index_ = (index_ + 1) % buffer_.size();
    return out;
  }

 private:
  std::vector<float> buffer_;
  float feedback_;
  OnePole damping_;
  size_t index_ = 0;
};

class AllPass {
 public:
  explicit AllPass(size_t delay) : buffer_(delay, 0.f) {}
  float Process(float x) {
    float delayed = buffer_[index_];
    float out = delayed - kGain * x;
    buffer_[index_] = x + kGain * delayed;
    index_ = (index_ + 1) % buffer_.size();
    return out;
  }

 private:
  static constexpr float kGain = 0.5f;
  std::vector<float> buffer_;
  size_t index_ = 0;
};

}  // namespace

Sound AddEchoes(const Sound& dry, const EchoSettings& settings) {
  Sound out = dry;
  Sound repeat = dry;
  float gain = 1.f;
  for (int k = 1; k <= settings.count; ++k) {
    // Filtering repeat in place makes the dulling add up. The gain compounds too: 0.4 gives 0.4,
    // 0.16, then 0.064.
    ApplyFilter(repeat, Biquad::LowPass(dry.sampleRate, settings.lowpassHz));
    gain *= settings.gain;
    MixInto(out, repeat, settings.delaySeconds * k, gain);
  }
  return out;
}

Sound AddReverb(const Sound& dry, const ReverbSettings& settings) {
  // Mutually prime delays (in samples at 44.1 kHz) keep the combs from ringing together.
  constexpr std::array<float, 4> kCombMs = {29.7f, 37.1f, 41.1f, 43.7f};
  constexpr std::array<float, 2> kAllPassMs = {5.0f, 1.7f};
  int rate = dry.sampleRate;
  std::vector<Comb> combs;
  for (float ms : kCombMs) {
    float delay = ms * settings.size / 1000.f;
    // After decaySeconds / delay trips the product of these gains is 0.001, which is -60 dB. A
    // 29.7 ms delay and 1.5 s decay give about 0.87.
    float feedback = std::pow(0.001f, delay / settings.decaySeconds);
    // The + 1 keeps the buffer from being empty, which the index modulo in Process relies on.
    combs.emplace_back(size_t(delay * rate) + 1, feedback, rate, settings.dampingHz);
  }
  std::vector<AllPass> allPasses;
  for (float ms : kAllPassMs) allPasses.emplace_back(size_t(ms * rate / 1000.f) + 1);

  Sound out = dry;
  out.samples.resize(dry.samples.size() + out.Frames(settings.decaySeconds), 0.f);
  for (size_t i = 0; i < out.samples.size(); ++i) {
    float x = i < dry.samples.size() ? dry.samples[i] : 0.f;
    float sum = 0.f;
    for (Comb& comb : combs) sum += comb.Process(x);
    for (AllPass& pass : allPasses) sum = pass.Process(sum);
    out.samples[i] += settings.wet * 0.25f * sum;
  }
  return out;
}

}  // namespace soundgen
