#include "menus/tank/trophy_fish_ui.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/time/time.h"

namespace menus {
namespace {
constexpr float kPopInRate = 2;  // progress per second
}

void TrophyFishUI::settage(int state) {
  index = 0;
  GetObject().SetActive(state != kHidden);
  if (moneyImg) moneyImg->SetActive(state == kMoney);
  if (oxygenImg) oxygenImg->SetActive(state == kOxygen);
  if (state != kHidden) GetTransform().SetLocalScale(engine::Vector3::Zero());
  states = state;
}

void TrophyFishUI::Update() {
  index = std::min(1.0f, index + kPopInRate * engine::time::Delta());
  if (states == kMoney || states == kOxygen) GetTransform().SetLocalScale({index, index, index});
}

ENGINE_REGISTER_COMPONENT(TrophyFishUI);

}  // namespace menus
