#pragma once
// How the settings page writes its slider values: a volume in whole percent ("80%"), a
// sensitivity factor with one decimal ("1.5×").

#include <string>

namespace menus::setting_values {

std::string Percent(float value);
std::string Factor(float value);

}  // namespace menus::setting_values
