#pragma once
// Whether this is a development build, as the SDK layer asks it: it selects the attribution
// sandbox, the debug texts of errors, and opens the debug menu on any device. The engine's
// answer (a Debug build or the setting "app.development"), unless a test pins it.

#include <optional>

namespace Quarto::platform {

bool IsDevelopmentBuild();
// Pins the answer (tests that check release behaviour in a Debug build); nullopt unpins.
void OverrideDevelopmentBuild(std::optional<bool> development);

}  // namespace Quarto::platform
