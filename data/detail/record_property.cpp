/*
 * Turns one table field into a member's value, with the overload chosen by the member's type; a
 * number or weapon type is written only after the field has converted.
 */
#include "data/detail/record_property.h"

#include "data/field_text.h"

namespace data::detail {

void ConvertField(std::string_view text, const FieldPlace& place, int& out) {
  auto value = ParseInt(text);
  if (!value) throw TableError(place, "not a whole number", text);
  out = *value;
}

void ConvertField(std::string_view text, const FieldPlace& place, float& out) {
  auto value = ParseFloat(text);
  if (!value) throw TableError(place, "not a decimal number", text);
  out = *value;
}

// Takes the field exactly as it was split, spaces included, so no text is refused and place goes
// unused.
void ConvertField(std::string_view text, const FieldPlace& place, std::string& out) { out = text; }

void ConvertField(std::string_view text, const FieldPlace& place, WeaponType& out) {
  auto value = WeaponTypeFromName(text);
  if (!value) throw TableError(place, "not a weapon type (Pistol ShotGun SMG SR)", text);
  out = *value;
}

}  // namespace data::detail
