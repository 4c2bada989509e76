/*
 * Keeps ad and tracking requests in memory instead of carrying them out. Instance() reuses the
 * cached root, else finds or creates one.
 */
#include "core/standins/sdk.h"

#include "core/game_manager.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace Quarto {

SDK* SDK::Instance() {
  if (SDK* live = instance_.Get()) return live;
  engine::World& world = engine::World::Current();
  SDK* found = world.FindObjectOfType<SDK>();
  if (!found) found = world.CreateObject("SDK")->AddComponent<SDK>();
  instance_.Reset(found);
  return found;
}

void SDK::ShowRV() {
  ++rewardedRequests_;
  // ShowRV takes no argument, so WhitchAd must hold the request index before the call.
  engine::log::Error("播放激励广告" + std::to_string(core::GameManager::Instance()->WhitchAd));
}

void SDK::LOG(const std::string& id, const Parameters& parameters) { tracked_.push_back({id, parameters}); }

ENGINE_REGISTER_COMPONENT(SDK);

}  // namespace Quarto
