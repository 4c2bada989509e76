#pragma once
// A mono sound being synthesised: float samples nominally in [-1, 1] at a fixed rate, plus the
// whole-buffer operations every clip recipe uses (mixing, gain, fades, trimming, loop folding).
// Sounds are plain values: copy them freely, they own their samples.

#include <cstddef>
#include <vector>

namespace soundgen {

inline constexpr int kFullRate = 44100;  // effects and music, which need the top octave
inline constexpr int kHalfRate = 22050;  // voices and animals, whose content stays below 10 kHz

struct Sound {
  int sampleRate = kFullRate;
  std::vector<float> samples;

  double Seconds() const { return double(samples.size()) / sampleRate; }
  // The number of samples spanning seconds at this rate (rounded down, never negative).
  size_t Frames(double seconds) const;
};

Sound MakeSilence(double seconds, int sampleRate = kFullRate);
// The same sound at another rate (linear interpolation; fine for speech, which is all it meets).
Sound Resampled(const Sound& sound, int sampleRate);

// Adds src into dst starting at atSeconds, scaled by gain; dst grows to hold all of src.
// Both must share a sample rate (src is mixed sample for sample).
void MixInto(Sound& dst, const Sound& src, double atSeconds, float gain = 1.f);
void Scale(Sound& sound, float gain);
float Peak(const Sound& sound);
float Rms(const Sound& sound);
// Scales so the largest magnitude becomes peak; a silent sound stays silent.
void NormalizePeak(Sound& sound, float peak);
// Linear ramps over the first or last seconds, so a clip never starts or stops with a click.
void FadeIn(Sound& sound, double seconds);
void FadeOut(Sound& sound, double seconds);
// Below this fraction of a clip's peak (-48 dB) a tail is lost under the game's mix: trim there.
inline constexpr float kTailFloor = 0.004f;
// Drops leading and trailing samples quieter than threshold times the sound's peak, keeping
// margin seconds at each end.
void TrimSilence(Sound& sound, float threshold = kTailFloor, double margin = 0.01);
// Soft saturation (tanh) with the given drive; keeps blasts loud without hard clipping.
void Saturate(Sound& sound, float drive);
// Wraps every sample past loopFrames back onto the start and truncates to loopFrames. A render
// whose events repeat every loopFrames then plays as the steady state of an endless loop: the
// tails of the last notes ring on into the first, and the seam has no step.
void FoldIntoLoop(Sound& sound, size_t loopFrames);
// For continuous beds (noise, drones) rendered loopFrames plus an overlap long: cross-fades the
// overlap onto the start with equal power and truncates, so the end runs on into the start.
void CrossfadeIntoLoop(Sound& sound, size_t loopFrames);

}  // namespace soundgen
