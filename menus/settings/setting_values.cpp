/*
 * Formats slider values as short display texts.
 */
#include "menus/settings/setting_values.h"

#include <cmath>
#include <cstdio>

namespace menus::setting_values {

// Rounds to the nearest whole percent: 0.756 gives "76%", where plain truncation would give 75.
std::string Percent(float value) { return std::to_string(static_cast<int>(std::lround(value * 100))) + "%"; }

std::string Factor(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f×", value);
  return text;
}

}  // namespace menus::setting_values
