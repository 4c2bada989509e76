/*
 * Loads both sets of tables, the positional ones first.
 */
#include "data/start_up_tables.h"

#include "data/data_manager.h"
#include "data/my_data.h"

namespace data {

void LoadStartUpTables() {
  MyData::InitMyData();
  DataManager::LoadTables();
}

}  // namespace data
