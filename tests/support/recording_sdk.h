#pragma once
// A door to ads and tracking that records what the game asks of it and shows and grants
// nothing: rewards come only when the test broadcasts the reward event itself. Put it on an
// object of the scene (there it becomes SDKBase::Instance()).

#include <string>
#include <vector>

#include "core/views/sdk_base.h"

namespace testing_support {

class RecordingSDK : public Quarto::SDKBase {
 public:
  struct TrackedEvent {
    std::string id;
    Parameters parameters;
  };

  // The live recorder of the current world; null when the door is another.
  static RecordingSDK* Live() { return dynamic_cast<RecordingSDK*>(Quarto::SDKBase::Instance()); }

  void ShowRV() override { ++rewardedRequests; }
  void ShowIV() override { ++interstitialRequests; }
  void ShowBanner() override { bannerShown = true; }
  void HideBanner() override { bannerShown = false; }
  void ShowMRec() override { mrecShown = true; }
  void HideMRec() override { mrecShown = false; }
  void LOG(const std::string& type, const Parameters& list) override { tracked.push_back({type, list}); }

  int rewardedRequests = 0;
  int interstitialRequests = 0;
  bool bannerShown = false;
  bool mrecShown = false;
  std::vector<TrackedEvent> tracked;
};

}  // namespace testing_support
