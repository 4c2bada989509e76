#pragma once
// The stored key-value settings the SDK layer writes (the ad pass switches, the merged ids,
// the attribution): the game's store, unless a test points the layer at its own.

#include "engine/platform/key_value_store.h"

namespace Quarto::platform {

engine::platform::KeyValueStore& Prefs();
// [opt] store: not owned, must outlive its use; null returns to the game's store.
void UsePrefs(engine::platform::KeyValueStore* store);

}  // namespace Quarto::platform
