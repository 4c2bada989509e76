#pragma once
// Numbers as the game tables write them. Both readers use these, so a column shared by the
// positional and the header-keyed reader means the same number to both.

#include <optional>
#include <string_view>

namespace data {

// A signed 32-bit decimal ("-12", "+7"); spaces around it are allowed. nullopt for anything
// else: an empty field, a fraction, a number out of range.
std::optional<int> ParseInt(std::string_view text);

// A finite decimal number with a point ("2.5", "-0.25", "80"); spaces around it are allowed.
// Never reads a comma as a decimal separator, whatever the machine's locale.
std::optional<float> ParseFloat(std::string_view text);

}  // namespace data
