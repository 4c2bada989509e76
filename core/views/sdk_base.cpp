#include "core/views/sdk_base.h"

#include <set>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace Quarto {
namespace {

// The door when no facade is loaded: every call is dropped, and said so once per kind.
class AbsentSDK final : public SDKBase {
 public:
  void ShowRV() override { Ignore("ShowRV"); }
  void ShowIV() override { Ignore("ShowIV"); }
  void ShowBanner() override { Ignore("ShowBanner"); }
  void HideBanner() override { Ignore("HideBanner"); }
  void ShowMRec() override { Ignore("ShowMRec"); }
  void HideMRec() override { Ignore("HideMRec"); }
  void LOG(const std::string& type, const Parameters&) override { Ignore("LOG"); }

 private:
  void Ignore(std::string_view call) {
    if (reported_.emplace(call).second)
      engine::log::Warning("sdk: no SDK in the scene, " + std::string(call) + " ignored");
  }
  std::set<std::string, std::less<>> reported_;
};

// One plain door per world, so that each run (and each test world) reports its first calls.
struct AbsentSDKSystem : engine::System {
  explicit AbsentSDKSystem(engine::World&) {}
  void OnPhase(engine::Phase) override {}
  AbsentSDK door;
};

}  // namespace

SDKBase* SDKBase::Instance() {
  if (SDKBase* live = instance_.Get()) return live;
  if (!engine::World::HasCurrent()) {
    static AbsentSDK worldless;
    return &worldless;
  }
  engine::World& world = engine::World::Current();
  if (SDKBase* found = world.FindObjectOfType<SDKBase>()) {
    instance_.Reset(found);
    return found;
  }
  return &world.GetSystem<AbsentSDKSystem>().door;
}

void SDKBase::Awake() { instance_.Reset(this); }

}  // namespace Quarto
