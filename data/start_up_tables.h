#pragma once
// The game tables read at start-up: the positional ones (MyData) and the header-keyed ones
// (DataManager). Start-up calls this before the first scene, so that a broken table stops
// the game with the one TableError message naming table, line and column:
//
//   try { data::LoadStartUpTables(); }
//   catch (const data::TableError& e) { /* print e.what(), exit 1 */ }

namespace data {

// Throws TableError; a second call after success does nothing.
void LoadStartUpTables();

}  // namespace data
