#pragma once
// The HUD's score arithmetic: which spoken call a score gets, and how wide the score banner
// is for its text.

#include <optional>

#include "core/audio/audio_type.h"

namespace battle {

// The spoken call for a score s: VO_1 .. VO_10 for 1..10, then VO_g1 for 11..20, VO_g2 for
// 21..30, VO_g3 for 31..40, VO_g4 for 41..50 and VO_g5 above 50; none for s <= 0.
std::optional<core::AudioType> ScoreCall(int score);

// Where the banner puts its number (+x) and its second child (-x) for a text of
// characters code points: 0.8 * (33.333332 * characters + 98) * 0.5 ("+150": 92.53).
float BannerOffset(int characters);

}  // namespace battle
