/*
 * Reads numbers with std::from_chars and accepts one only when it uses up the whole field left
 * after trimming.
 */
#include "data/field_text.h"

#include <charconv>
#include <cmath>

namespace data {

namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// from_chars takes a minus sign but not a plus sign.
std::string_view WithoutPlus(std::string_view text) {
  // The look at the next character keeps "+-5" from being read as -5; a lone "+" stays and then
  // fails to parse.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  return text;
}

template <class Number, class... Format>
std::optional<Number> ParseWhole(std::string_view text, Format... format) {
  text = WithoutPlus(Trimmed(text));
  Number value{};
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value, format...);
  // The stop test refuses "12a" and, for int, "2.5", where from_chars alone would succeed with 12
  // or 2.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace

std::optional<int> ParseInt(std::string_view text) { return ParseWhole<int>(text); }

std::optional<float> ParseFloat(std::string_view text) {
  auto value = ParseWhole<float>(text, std::chars_format::fixed);
  // from_chars also accepts "inf" and "nan", so those are turned away here.
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

}  // namespace data
