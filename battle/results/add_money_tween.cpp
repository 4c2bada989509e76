/*
 * Runs the whole coin flight as one routine, started afresh by each activation. Fly fills
 * list_Item while it bursts the coins and then walks the same list to send them, so they leave in
 * the order they were made. The routine ends by deactivating its own object, and the next
 * activation begins again from an empty list.
 */
#include "battle/results/add_money_tween.h"

#include "core/assets/game_object_pool.h"
#include "core/transform_extensions.h"
#include "core/views/ui_controller_base.h"
#include "engine/math/random.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"

namespace battle {
namespace {

constexpr float kBurstEvery = 0.04f;
constexpr float kBurstSeconds = 0.2f;
constexpr int kBurstReach = 100;  // coins land on whole units in [-100, 100)
constexpr float kBeforeSending = 0.1f;
constexpr float kSendEvery = 0.06f;
constexpr float kFlightSeconds = 0.5f;
constexpr float kAfterLastSent = 1;
}  // namespace

void AddMoneyTween::Describe(engine::FieldList<AddMoneyTween>& f) {
  f.Field("item_Money", &AddMoneyTween::item_Money).Field("itemCount", &AddMoneyTween::itemCount);
  f.Method("SetItemCount", &AddMoneyTween::SetItemCount);
}

void AddMoneyTween::OnEnable() {
  // Coins of a flight cut short (the object deactivated mid-way) are not flown again.
  for (auto& coin : list_Item)
    if (coin) coin->SetActive(false);
  list_Item.clear();
  StartRoutine(Fly());
}

engine::Routine AddMoneyTween::Fly() {
  core::GameObjectPool* pool = core::GameObjectPool::Instance();
  for (int made = 0;; ++made) {
    co_await engine::WaitSeconds{kBurstEvery};
    // Tested anew after each wait. With a count of 0 or no template no coin is made, yet the later
    // waits still run, so the object hides itself after about 0.04 + 0.1 + 1 = 1.14 s.
    if (made >= itemCount || !item_Money) break;
    engine::SceneObject* coin = pool->CreateObject(*item_Money, GetObject());
    core::TransformExtensions::InitTransformLocal(coin->GetTransform());
    coin->SetActive(true);
    list_Item.emplace_back(coin);
    const engine::Vector3 spot{static_cast<float>(engine::random::RangeInt(-kBurstReach, kBurstReach)),
                               static_cast<float>(engine::random::RangeInt(-kBurstReach, kBurstReach)), 0};
    engine::tween::LocalMove(coin->GetTransform(), spot, kBurstSeconds);
  }
  co_await engine::WaitSeconds{kBeforeSending};
  for (size_t i = 0; i < list_Item.size(); ++i) {
    // No wait before the first coin: five coins leave over 4 * 0.06 = 0.24 s.
    if (i > 0) co_await engine::WaitSeconds{kSendEvery};
    if (engine::SceneObject* coin = list_Item[i].Get()) SendToCounter(*coin);
  }
  // Must outlast the 0.5 s flight, or the last coin would be hidden before it arrives.
  co_await engine::WaitSeconds{kAfterLastSent};
  for (auto& coin : list_Item)
    if (coin) coin->SetActive(false);
  list_Item.clear();
  GetObject().SetActive(false);
}

void AddMoneyTween::SendToCounter(engine::SceneObject& coin) {
  engine::ui::Image* icon = core::UIControllerBase::Instance()->image_Money.Get();
  // Without an icon the coin stays where it is, but the tween still completes and punches the
  // money text.
  const engine::Vector3 to = icon ? icon->GetTransform().Position() : coin.GetTransform().Position();
  engine::tween::Move(coin.GetTransform(), to, kFlightSeconds)->SetEase(engine::Ease::InQuart).OnComplete([] {
    core::UIControllerBase::Instance()->PunchMoneyText();
  });
}

ENGINE_REGISTER_COMPONENT(AddMoneyTween);

}  // namespace battle
