#pragma once
// SDK: the game's SDK root and its only door to ads and tracking, registered as "SDK" on the
// first scene's SDK object. The game reaches it through core's door, SDKBase::Instance()
// (core/views/sdk_base.h); this is the live facade behind it.
//
//   ShowRV()       a rewarded video for GameManager.WhitchAd; when it has earned its reward the
//                  request's EventTypeEnum event is broadcast (no argument) and the panel that
//                  listens grants the reward. Success is told only through that event.
//   ShowIV()       an interstitial, unless ads are removed (SaveData.RemoveAds 1)
//   ShowBanner() / HideBanner(), ShowMRec() / HideMRec()
//   LOG(type, list)  a tracked event
//
// Request index -> event: 1 AdDoubleLevelReward, 2 AdRespawn, 3 AdRefreshTrophy, 4 AdFreeWeapon,
// 5 AdOnlineRevenue, 6 AdFreeMoney, 7 AdTryWeapon, 8 AdRookieWeapon, 9 AdLuckyWheel,
// 10 AdYuRespawn, 11 ADAddenergy, 12 ADTurnTable; any other index grants nothing.

#include <optional>
#include <string>
#include <string_view>

#include "core/events/event_type_enum.h"
#include "sdk/root/q_sdk_behaviour.h"

namespace Quarto {

class SDK : public QSDKBehaviour {
 public:
  struct RewardEntry {
    core::EventTypeEnum event;
    std::string_view label;  // the reward log's label; empty when the request logs none
  };
  // The event and label of a request index; nullopt for an index that grants nothing.
  static std::optional<RewardEntry> RewardOf(int whitchAd);

  // Writes "debug 01", switches the logger on, writes "debug 02", then starts the layer; from
  // then on the save's notices to the player (data::SaveNotices) are shown as tips.
  void Awake() override;

  void ShowRV() override;
  void ShowIV() override;
  void ShowBanner() override;
  void HideBanner() override;
  void ShowMRec() override;
  void HideMRec() override;
  void LOG(const std::string& type, const Parameters& list) override;

 private:
  void OnRewarded();
};

}  // namespace Quarto
