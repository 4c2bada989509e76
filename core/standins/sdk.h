#pragma once
// Quarto::SDK (stand-in until the SDK layer): the game's only door to ads and tracking.
// Ads and tracking do not exist yet; this records the rewarded-video requests, the
// interstitial and medium-rectangle requests and the tracked events, and writes the
// request's log line as the facade does.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Quarto {

class SDK : public engine::Behaviour {
 public:
  using Parameters = std::vector<std::pair<std::string, std::string>>;
  struct TrackedEvent {
    std::string id;
    Parameters parameters;
  };

  // The live SDK root; one is made on first use when the scene has none.
  static SDK* Instance();

  void Awake() override { instance_.Reset(this); }

  // Shows a rewarded video for GameManager.WhitchAd (recorded; no video, no reward).
  virtual void ShowRV();
  // Tracks a named event with its parameters (recorded).
  virtual void LOG(const std::string& id, const Parameters& parameters);
  // Shows an interstitial (recorded).
  virtual void ShowIV() { ++interstitialRequests_; }
  // Shows and hides the medium-rectangle banner (recorded: whether it is up).
  virtual void ShowMRec() { mrecShown_ = true; }
  virtual void HideMRec() { mrecShown_ = false; }

  int rewardedRequests() const { return rewardedRequests_; }
  const std::vector<TrackedEvent>& tracked() const { return tracked_; }
  int interstitialRequests() const { return interstitialRequests_; }
  bool mrecShown() const { return mrecShown_; }

 private:
  static inline engine::Ref<SDK> instance_;
  int rewardedRequests_ = 0;
  int interstitialRequests_ = 0;
  bool mrecShown_ = false;
  std::vector<TrackedEvent> tracked_;
};

}  // namespace Quarto
