#pragma once
// DataManager.CreateData: one record per line of a header-keyed table, filled by column name.
//
// A record type T declares its table and its properties:
//   static constexpr std::string_view kTableName = "WeaponData";   // read from "Datas/WeaponData"
//   static constexpr std::array<detail::Property<T>, n> kProperties{...Column<&T::Id>("Id")...};
// Each record starts from T{}; every property whose column the line has is converted and
// stored, the others keep their default. Columns that name no property are ignored.

#include <optional>
#include <vector>

#include "data/detail/record_property.h"
#include "data/keyed_table.h"

namespace data {

// The records of an already parsed table, in line order. Throws TableError for a field that
// does not convert.
template <class T>
std::vector<T> RecordsOf(const KeyedTable& table) {
  std::vector<std::optional<int>> columnOf;
  for (const auto& property : T::kProperties) columnOf.push_back(table.ColumnIndex(property.name));
  std::vector<T> records;
  records.reserve(table.Rows().size());
  for (const KeyedRow& row : table.Rows()) {
    T record{};
    for (size_t p = 0; p < T::kProperties.size(); ++p) {
      const std::optional<int>& column = columnOf[p];
      if (!column || *column >= static_cast<int>(row.fields.size())) continue;
      const auto& property = T::kProperties[p];
      FieldPlace place{table.Table(), row.line, *column + 1, property.name};
      property.assign(record, row.fields[*column], place);
    }
    records.push_back(std::move(record));
  }
  return records;
}

// Loads "Datas/" + T::kTableName and appends its records to list. Throws TableError.
template <class T>
void CreateData(std::vector<T>& list) {
  std::vector<T> records = RecordsOf<T>(LoadData(T::kTableName));
  list.insert(list.end(), std::make_move_iterator(records.begin()), std::make_move_iterator(records.end()));
}

}  // namespace data
