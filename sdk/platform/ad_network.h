#pragma once
// The simulated ad mediation network that QMaxAdImpl binds to as it would to a mediation SDK:
// initialised with a key and a user id; per ad unit load, ready and show; banner and
// medium-rectangle views; callbacks delivered on the main thread, in the frame loop.
//
// Behaviour is set by build settings, so tests and testers can make ads fail:
//   "ads.fill_rate"              percent of loads that fill (default 100)
//   "ads.load_latency"           seconds of real time a load takes (default 0.5)
//   "ads.show_failure_rate"      percent of shows that fail to display (default 0)
//   "ads.seed"                   seed of the network's randomness (default 1)
//   "ads.rewarded_seconds"       length of a rewarded video (default 5)
//   "ads.interstitial_skip_seconds"  when an interstitial may be closed (default 3)
//   "ads.auto_close_seconds"     the simulated player closes the ad this long after its close
//                                button appears; 0 waits for Close() (default 1)
//
// Banner and MRec views are drawn by HouseAdStrip (house_ad_strip.h) at the position they were
// made for, hidden until shown; showing one reports an impression (revenue paid), a click on it
// is reported as clicked. The mediation debugger is an overlay listing every unit and its state
// (mediation_debugger_view.h). A load for an empty unit id fails, as a real network refuses an
// unknown unit.
//
// A full-screen ad pauses the game behind it as a phone pauses an app: focus lost and pause are
// delivered, game time stops (time scale 0); on close the game resumes and gets focus again.
// While it shows, the game's input is blocked (engine/input/input_system.h): game code reads
// no key, gamepad or pointer; the UI still does, so the ad's close button works. The ad is
// drawn by HouseAdView (house_ad_view.h) unless another view is set; its backdrop takes every
// pointer the UI routes. All times are real time, which goes on while the game is paused. One
// network per world (world.GetSystem<AdNetwork>()); main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/math/random.h"

namespace Quarto::platform {

enum class AdFormat { Interstitial, Rewarded, Banner, MRec };
class HouseAdStrip;
class MediationDebuggerView;
std::string_view Name(AdFormat format);

enum class AdViewPosition { BottomCenter, Centered };

// The callbacks of one full-screen format, each given the ad unit id.
struct FullscreenAdCallbacks {
  std::function<void(const std::string&)> loaded, loadFailed, displayed, displayFailed, clicked, revenuePaid,
      hidden;
  std::function<void(const std::string&)> rewardReceived;  // rewarded units only
};

// The callbacks of the banner or MRec views, each given the ad unit id.
struct AdViewCallbacks {
  std::function<void(const std::string&)> loaded, clicked, revenuePaid;
};

// What the full-screen ad shows now, for whatever draws it.
struct AdPresentation {
  std::string unit;
  AdFormat format = AdFormat::Interstitial;
  double remainingSeconds = 0;  // the countdown
  bool closeButtonShown = false;
  bool rewardEarned = false;
};

// Draws the full-screen ad; the network works without one (headless).
class AdScreenView {
 public:
  virtual ~AdScreenView() = default;
  virtual void Open(const AdPresentation& ad) = 0;
  virtual void Update(const AdPresentation& ad) = 0;
  virtual void Close() = 0;
};

struct AdUnitReport {
  std::string unit;
  AdFormat format;
  std::string state;  // "idle", "loading", "ready", "load failed", "showing", "shown", "hidden"
};

class AdNetwork : public engine::System {
 public:
  explicit AdNetwork(engine::World& world);
  ~AdNetwork() override;
  static AdNetwork& Current();

  // ---- set-up ----
  void SetSdkKey(std::string key) { sdkKey_ = std::move(key); }
  void SetUserId(std::string userId) { userId_ = std::move(userId); }
  // onInitialized runs in a later frame.
  void InitializeSdk(std::function<void()> onInitialized);
  bool IsInitialized() const { return initialized_; }
  void SetIsAgeRestrictedUser(bool restricted) { ageRestricted_ = restricted; }
  void SetDoNotSell(bool doNotSell) { doNotSell_ = doNotSell; }
  void SetInterstitialCallbacks(FullscreenAdCallbacks callbacks) { interstitial_ = std::move(callbacks); }
  void SetRewardedCallbacks(FullscreenAdCallbacks callbacks) { rewarded_ = std::move(callbacks); }
  void SetBannerCallbacks(AdViewCallbacks callbacks) { banner_ = std::move(callbacks); }
  void SetMRecCallbacks(AdViewCallbacks callbacks) { mrec_ = std::move(callbacks); }
  // Reseeds the randomness (tests).
  void Seed(uint32_t seed) { random_.Seed(seed); }

  // ---- full-screen units ----
  void LoadInterstitial(const std::string& unit) { Load(unit, AdFormat::Interstitial); }
  void LoadRewardedAd(const std::string& unit) { Load(unit, AdFormat::Rewarded); }
  bool IsInterstitialReady(const std::string& unit) const { return IsReady(unit); }
  bool IsRewardedAdReady(const std::string& unit) const { return IsReady(unit); }
  void ShowInterstitial(const std::string& unit) { Show(unit, AdFormat::Interstitial); }
  void ShowRewardedAd(const std::string& unit) { Show(unit, AdFormat::Rewarded); }

  // ---- views (made hidden; loaded is reported in a later frame) ----
  void CreateBanner(const std::string& unit, AdViewPosition position) {
    CreateView(unit, AdFormat::Banner, position);
  }
  void CreateMRec(const std::string& unit, AdViewPosition position) {
    CreateView(unit, AdFormat::MRec, position);
  }
  void ShowBanner(const std::string& unit) { SetViewShown(unit, true); }
  void HideBanner(const std::string& unit) { SetViewShown(unit, false); }
  void ShowMRec(const std::string& unit) { SetViewShown(unit, true); }
  void HideMRec(const std::string& unit) { SetViewShown(unit, false); }
  void DestroyBanner(const std::string& unit) { DestroyView(unit); }
  void DestroyMRec(const std::string& unit) { DestroyView(unit); }
  bool ViewShown(const std::string& unit) const;
  // The drawn strip of a view; null when the unit has no view.
  const HouseAdStrip* View(const std::string& unit) const;

  // ---- the full-screen ad on screen ----
  bool IsShowingFullscreen() const { return presenting_ != nullptr; }
  const AdPresentation* Presentation() const { return presenting_.get(); }
  // The player's click on the close button; false when there is none to click.
  bool Close();
  void SetScreenView(std::unique_ptr<AdScreenView> view) { view_ = std::move(view); }

  // ---- mediation debugger ----
  std::vector<AdUnitReport> DebuggerReport() const;
  // Opens the debugger overlay and logs every unit and its state ("ads: <format> <unit> <state>").
  void ShowMediationDebugger();
  bool DebuggerShown() const;
  // The overlay; null when the debugger is closed.
  engine::SceneObject* DebuggerScreen() const;

  void OnPhase(engine::Phase phase) override;

 private:
  enum class UnitStatus { Idle, Loading, Ready, LoadFailed, Showing };
  struct Unit {
    AdFormat format = AdFormat::Interstitial;
    UnitStatus status = UnitStatus::Idle;
    double readyAt = 0;
    bool willFill = true;
    bool viewShown = false;
    std::unique_ptr<HouseAdStrip> view;  // banner and MRec units
  };

  void Load(const std::string& unit, AdFormat format);
  bool IsReady(const std::string& unit) const;
  void Show(const std::string& unit, AdFormat format);
  void CreateView(const std::string& unit, AdFormat format, AdViewPosition position);
  void SetViewShown(const std::string& unit, bool shown);
  void DestroyView(const std::string& unit);
  const AdViewCallbacks& ViewCallbacksOf(AdFormat format) const;
  std::string DebuggerStatus() const;
  // Game input is blocked while a full-screen ad or the debugger covers the screen.
  void UpdateInputBlock();
  void FinishLoads();
  void StepPresentation();
  void BeginPresentation(const std::string& unit, AdFormat format);
  void EndPresentation();
  void PauseGame(bool pause);
  // Queues a callback for the next delivery (callbacks never run inside a request).
  void Post(std::function<void()> call);
  const FullscreenAdCallbacks& CallbacksOf(AdFormat format) const;
  bool Roll(int percent);
  double Now() const;

  engine::World& world_;
  std::string sdkKey_;
  std::string userId_;
  bool initializing_ = false;
  bool initialized_ = false;
  bool ageRestricted_ = true;
  bool doNotSell_ = true;
  std::function<void()> onInitialized_;
  FullscreenAdCallbacks interstitial_;
  FullscreenAdCallbacks rewarded_;
  AdViewCallbacks banner_;
  AdViewCallbacks mrec_;
  std::map<std::string, Unit> units_;
  std::vector<std::function<void()>> posted_;
  std::unique_ptr<AdPresentation> presenting_;
  double presentationStart_ = 0;
  double closeButtonAt_ = 0;
  float pausedScale_ = 1;
  std::unique_ptr<AdScreenView> view_;
  std::unique_ptr<MediationDebuggerView> debugger_;
  engine::random::Generator random_;
  int fillRate_;
  float loadLatency_;
  int showFailureRate_;
  float rewardedSeconds_;
  float interstitialSkipSeconds_;
  float autoCloseSeconds_;
};

}  // namespace Quarto::platform
