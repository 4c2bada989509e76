#include "sdk/root/sdk.h"

#include "core/events/event_center.h"
#include "core/game_manager.h"
#include "data/save/save_data.h"
#include "data/save/save_notices.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "sdk/ads/q_ad_mgr_ex.h"
#include "sdk/debug/q_debug.h"
#include "sdk/tracking/q_attribution_mgr.h"
#include "sdk/tracking/q_tracking_mgr_ex.h"

namespace Quarto {

using core::EventTypeEnum;

std::optional<SDK::RewardEntry> SDK::RewardOf(int whitchAd) {
  switch (whitchAd) {
    case 1:
      return RewardEntry{EventTypeEnum::AdDoubleLevelReward, "关卡双倍"};
    case 2:
      return RewardEntry{EventTypeEnum::AdRespawn, "关卡复活"};
    case 3:
      return RewardEntry{EventTypeEnum::AdRefreshTrophy, "刷新奖杯"};
    case 4:
      return RewardEntry{EventTypeEnum::AdFreeWeapon, "免费武器"};
    case 5:
      return RewardEntry{EventTypeEnum::AdOnlineRevenue, "在线收益"};
    case 6:
      return RewardEntry{EventTypeEnum::AdFreeMoney, "商城金钱"};
    case 7:
      return RewardEntry{EventTypeEnum::AdTryWeapon, "试用武器"};
    case 8:
      return RewardEntry{EventTypeEnum::AdRookieWeapon, "新手武器"};
    case 9:
      return RewardEntry{EventTypeEnum::AdLuckyWheel, "幸运转盘"};
    case 10:
      return RewardEntry{EventTypeEnum::AdYuRespawn, "鱼关卡复活"};
    case 11:
      return RewardEntry{EventTypeEnum::ADAddenergy, ""};
    case 12:
      return RewardEntry{EventTypeEnum::ADTurnTable, ""};
    default:
      return std::nullopt;
  }
}

void SDK::Awake() {
  // Start-up markers, not faults: info, so a clean start shows no error line.
  engine::log::Info("debug 01");
  engine::log::SetEnabled(true);
  engine::log::Info("debug 02");
  QSDKBehaviour::Awake();
  Init(QSdkBuilder());
  // What the player must know about the save goes to the tips, which exist from here on.
  data::SaveNotices::SetPresenter([](const std::string& text) { QDebug::ShowTip(text); });
}

void SDK::ShowRV() {
  engine::log::Error("播放激励广告" + std::to_string(core::GameManager::Instance()->WhitchAd));
  engine::Ref<SDK> self(this);
  ADMgr->ShowRewarded(
      [self] {
        if (self) self->OnRewarded();
      },
      "RV");
}

void SDK::OnRewarded() {
  engine::log::Info("获取广告奖励");
  if (auto reward = RewardOf(core::GameManager::Instance()->WhitchAd)) {
    core::EventCenter::Broadcast(reward->event);
    // The event log client's LogRewardAd: its "ad" event comes back through this LOG; sent here
    // directly so that the layer stays below the event log client.
    if (!reward->label.empty()) LOG("ad", {{"id", std::string(reward->label)}, {"type", "1"}});
  }
  engine::log::Error("播放完激励广告");
}

void SDK::ShowIV() {
  if (data::SaveData::Instance().RemoveAds == 1) return;
  engine::log::Error("播放插屏广告");
  ADMgr->ShowInterstitial([] { engine::log::Error("播放完插屏广告"); }, "IV");
}

void SDK::ShowBanner() { ADMgr->PlayBanner(); }
void SDK::HideBanner() { ADMgr->HideBanner(); }
void SDK::ShowMRec() { ADMgr->ShowMRec(); }
void SDK::HideMRec() { ADMgr->HideMRec(); }

void SDK::LOG(const std::string& type, const Parameters& list) { EventMgr->TrackEvent(type, list); }

ENGINE_REGISTER_COMPONENT(SDK);

}  // namespace Quarto
