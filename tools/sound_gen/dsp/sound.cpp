/*
 * Holds the basic operations on a Sound: creating, mixing, levelling, trimming and looping its
 * samples. Times become sample counts through Frames, which rounds down and turns negative times
 * into 0. Most operations work in place, and none but Resampled converts between rates, so sounds
 * must share a rate before they are mixed.
 */
#include "tools/sound_gen/dsp/sound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

size_t Sound::Frames(double seconds) const { return seconds <= 0 ? 0 : size_t(seconds * sampleRate); }

Sound MakeSilence(double seconds, int sampleRate) {
  Sound s{sampleRate, {}};
  s.samples.assign(s.Frames(seconds), 0.f);
  return s;
}

Sound Resampled(const Sound& sound, int sampleRate) {
  if (sound.sampleRate == sampleRate || sound.samples.empty()) return {sampleRate, sound.samples};
  Sound out{sampleRate, std::vector<float>(size_t(sound.Seconds() * sampleRate))};
  double step = double(sound.sampleRate) / sampleRate;
  for (size_t i = 0; i < out.samples.size(); ++i) {
    // Reads between two neighbours by linear interpolation: from 22050 to 44100 Hz the step is
    // 0.5, so output 1 is the mean of inputs 0 and 1. The clamps below repeat the last sample at
    // the end.
    double at = i * step;
    size_t k = std::min(size_t(at), sound.samples.size() - 1);
    size_t next = std::min(k + 1, sound.samples.size() - 1);
    double frac = at - double(k);
    out.samples[i] = float(sound.samples[k] * (1.0 - frac) + sound.samples[next] * frac);
  }
  return out;
}

void MixInto(Sound& dst, const Sound& src, double atSeconds, float gain) {
  size_t offset = dst.Frames(atSeconds);
  if (dst.samples.size() < offset + src.samples.size()) dst.samples.resize(offset + src.samples.size(), 0.f);
  for (size_t i = 0; i < src.samples.size(); ++i) dst.samples[offset + i] += gain * src.samples[i];
}

void Scale(Sound& sound, float gain) {
  for (float& x : sound.samples) x *= gain;
}

float Peak(const Sound& sound) {
  float peak = 0.f;
  for (float x : sound.samples) peak = std::max(peak, std::fabs(x));
  return peak;
}

float Rms(const Sound& sound) {
  if (sound.samples.empty()) return 0.f;
  double sum = 0;
  for (float x : sound.samples) sum += double(x) * x;
  return float(std::sqrt(sum / sound.samples.size()));
}

void NormalizePeak(Sound& sound, float peak) {
  float current = Peak(sound);
  // Silence has no peak to scale from, so it is left alone rather than divided by 0.
  if (current > 0.f) Scale(sound, peak / current);
}

void FadeIn(Sound& sound, double seconds) {
  size_t n = std::min(sound.Frames(seconds), sound.samples.size());
  for (size_t i = 0; i < n; ++i) sound.samples[i] *= float(i) / float(n);
}

void FadeOut(Sound& sound, double seconds) {
  size_t size = sound.samples.size();
  size_t n = std::min(sound.Frames(seconds), size);
  // Counts back from the end, so the very last sample is multiplied by 0.
  for (size_t i = 0; i < n; ++i) sound.samples[size - 1 - i] *= float(i) / float(n);
}

void TrimSilence(Sound& sound, float threshold, double margin) {
  auto& s = sound.samples;
  // The threshold is relative to the peak. In an all-zero sound the level is 0 and every sample
  // counts as loud, so nothing is cut.
  float level = threshold * Peak(sound);
  auto loud = [level](float x) { return std::fabs(x) >= level; };
  auto first = std::find_if(s.begin(), s.end(), loud);
  if (first == s.end()) return;
  // base() of the reverse iterator points one past the last loud sample, which suits the exclusive
  // end below.
  auto last = std::find_if(s.rbegin(), s.rend(), loud).base();
  size_t pad = sound.Frames(margin);
  size_t begin = size_t(first - s.begin()) > pad ? size_t(first - s.begin()) - pad : 0;
  size_t end = std::min(s.size(), size_t(last - s.begin()) + pad);
  s = std::vector<float>(s.begin() + begin, s.begin() + end);
}

void Saturate(Sound& sound, float drive) {
  // Dividing by tanh(drive) keeps an input of 1 at 1; drive must not be 0.
  float norm = std::tanh(drive);
  for (float& x : sound.samples) x = std::tanh(drive * x) / norm;
}

void FoldIntoLoop(Sound& sound, size_t loopFrames) {
  if (loopFrames == 0) return;
  auto& s = sound.samples;
  // The modulo wraps a tail of any length: in a loop of 10 frames, frame 23 is added to frame 3.
  for (size_t i = loopFrames; i < s.size(); ++i) s[i % loopFrames] += s[i];
  s.resize(loopFrames, 0.f);
}

void CrossfadeIntoLoop(Sound& sound, size_t loopFrames) {
  auto& s = sound.samples;
  if (loopFrames == 0 || s.size() <= loopFrames) return;
  size_t overlap = std::min(s.size() - loopFrames, loopFrames);
  for (size_t i = 0; i < overlap; ++i) {
    // Sine and cosine gains keep the summed power constant. At i = 0 the head is entirely the
    // sample that followed the loop's last one, so the seam continues without a jump. Sounds no
    // longer than the loop were returned unchanged above, without padding.
    double angle = 0.5 * std::numbers::pi * double(i) / double(overlap);
    s[i] = float(s[i] * std::sin(angle) + s[loopFrames + i] * std::cos(angle));
  }
  s.resize(loopFrames);
}

}  // namespace soundgen
