#pragma once
// SDKBase: the game's only door to ads and tracking, as core sees it. The SDK layer's facade
// (Quarto::SDK, registered as "SDK" on the first scene's SDK object) lives in a module above
// core and derives from this; the game controller, the screens and the logging front reach it
// through SDKBase::Instance().
//
// Without a live facade in the loaded scenes (a world set up without the first scene's SDK
// object) Instance() answers a plain door of the world's own: it shows nothing, tracks nothing
// and grants nothing, and logs each kind of call once ("sdk: no SDK in the scene, ShowRV
// ignored"). A rewarded request through it therefore never raises its reward event.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Quarto {

class SDKBase : public engine::Behaviour {
 public:
  using Parameters = std::vector<std::pair<std::string, std::string>>;

  // The live facade: the last one woken, else the first found in the loaded scenes, else the
  // current world's plain door. Never null; main thread only.
  static SDKBase* Instance();

  // Becomes the live facade; a derived Awake must call it.
  void Awake() override;

  // A rewarded video for GameManager.WhitchAd. Success is told only by the request's
  // EventTypeEnum event, broadcast when the video has earned its reward.
  virtual void ShowRV() = 0;
  // An interstitial; the game goes on whether or not one shows.
  virtual void ShowIV() = 0;
  // The banner at the bottom of the screen, and the medium rectangle in its centre.
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void ShowMRec() = 0;
  virtual void HideMRec() = 0;
  // Tracks a named event with its parameters, in order.
  virtual void LOG(const std::string& type, const Parameters& list) = 0;

 private:
  static inline engine::Ref<SDKBase> instance_;
};

}  // namespace Quarto
