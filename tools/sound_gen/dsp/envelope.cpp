/*
 * Computes gain curves from time alone, without stored state, so samples can be evaluated in any
 * order.
 */
#include "tools/sound_gen/dsp/envelope.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

float DecayEnvelope(float t, float attack, float decay) {
  if (t < 0.f) return 0.f;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / std::max(decay, 1e-4f));
}

float Adsr::At(float t, float held) const {
  if (t < 0.f) return 0.f;
  auto level = [this](float u) {
    if (u < attack) return u / attack;
    float d = std::min((u - attack) / std::max(decay, 1e-4f), 1.f);
    return 1.f + (sustain - 1.f) * d;
  };
  if (t < held) return level(t);
  float r = (t - held) / std::max(release, 1e-4f);
  // The release starts from the level reached at held, which avoids a jump when a note ends early:
  // with attack 0.01, a note held 0.005 s falls from 0.5.
  return r >= 1.f ? 0.f : level(held) * (1.f - r);
}

float SwellEnvelope(float t, float duration) {
  if (t < 0.f || t > duration) return 0.f;
  return std::sin(std::numbers::pi_v<float> * t / duration);
}

}  // namespace soundgen
