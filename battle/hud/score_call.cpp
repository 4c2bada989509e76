/*
 * Turns a score into a sound and a text length into an offset by arithmetic alone, keeping no
 * state.
 */
#include "battle/hud/score_call.h"

namespace battle {

std::optional<core::AudioType> ScoreCall(int score) {
  using core::AudioType;
  if (score <= 0) return std::nullopt;
  // Relies on VO_1 to VO_10 being consecutive in AudioType: 7 gives VO_1 + 6.
  if (score <= 10) return static_cast<AudioType>(static_cast<int>(AudioType::VO_1) + score - 1);
  if (score <= 20) return AudioType::VO_g1;
  if (score <= 30) return AudioType::VO_g2;
  if (score <= 40) return AudioType::VO_g3;
  if (score <= 50) return AudioType::VO_g4;
  return AudioType::VO_g5;
}

float BannerOffset(int characters) {
  const float halfWidth = (33.333332f * static_cast<float>(characters) + 98) * 0.5f;
  return 0.8f * halfWidth;
}

}  // namespace battle
