#pragma once
// How a header-keyed record binds its properties to columns: Column<&T::member>("Name") names
// the column that fills the member and converts the field to the member's type (int, float,
// text or WeaponType by name). A field that does not convert is a TableError at its place.

#include <string>
#include <string_view>

#include "data/table_error.h"
#include "data/weapon_type.h"

namespace data::detail {

template <class T>
struct Property {
  std::string_view name;  // the column that fills it
  void (*assign)(T& record, std::string_view text, const FieldPlace& place);
};

void ConvertField(std::string_view text, const FieldPlace& place, int& out);
void ConvertField(std::string_view text, const FieldPlace& place, float& out);
void ConvertField(std::string_view text, const FieldPlace& place, std::string& out);
void ConvertField(std::string_view text, const FieldPlace& place, WeaponType& out);

template <class>
struct MemberOf;
template <class C, class M>
struct MemberOf<M C::*> {
  using Class = C;
};

template <auto Member>
void AssignField(typename MemberOf<decltype(Member)>::Class& record, std::string_view text,
                 const FieldPlace& place) {
  ConvertField(text, place, record.*Member);
}

template <auto Member>
constexpr Property<typename MemberOf<decltype(Member)>::Class> Column(std::string_view name) {
  return {name, &AssignField<Member>};
}

}  // namespace data::detail
