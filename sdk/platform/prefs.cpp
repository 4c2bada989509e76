/*
 * Gives the chosen store or, while none is set, the game's default; the choice is read at each
 * call, so a reference kept from earlier does not follow a later UsePrefs.
 */
#include "sdk/platform/prefs.h"

namespace Quarto::platform {

namespace {
engine::platform::KeyValueStore*& Chosen() {
  static engine::platform::KeyValueStore* store = nullptr;
  return store;
}
}  // namespace

engine::platform::KeyValueStore& Prefs() {
  engine::platform::KeyValueStore* store = Chosen();
  return store ? *store : engine::platform::KeyValueStore::Default();
}

void UsePrefs(engine::platform::KeyValueStore* store) { Chosen() = store; }

}  // namespace Quarto::platform
