/*
 * Simulates an ad network with state kept per unit in units_ and a queue of callbacks in posted_.
 * Requests change state at once and queue their results; each Input phase then finishes due loads,
 * steps the ad on screen and delivers the queue. A full-screen unit goes from Idle through Loading
 * to Ready, then Showing and back to Idle, while banner and MRec units own a strip and need no
 * load. The reward and hidden callbacks bypass the queue and run directly.
 */
#include "sdk/platform/ad_network.h"

#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/platform/build_settings.h"
#include "sdk/platform/house_ad_strip.h"
#include "sdk/platform/house_ad_view.h"
#include "sdk/platform/mediation_debugger_view.h"

namespace Quarto::platform {

std::string_view Name(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return "Interstitial";
    case AdFormat::Rewarded:
      return "Rewarded";
    case AdFormat::Banner:
      return "Banner";
    case AdFormat::MRec:
      return "MRec";
  }
  return "Unknown";
}

AdNetwork::AdNetwork(engine::World& world) : world_(world) {
  auto& settings = engine::platform::BuildSettings::Default();
  fillRate_ = settings.GetInt("ads.fill_rate", 100);
  loadLatency_ = settings.GetFloat("ads.load_latency", 0.5f);
  showFailureRate_ = settings.GetInt("ads.show_failure_rate", 0);
  rewardedSeconds_ = settings.GetFloat("ads.rewarded_seconds", 5);
  interstitialSkipSeconds_ = settings.GetFloat("ads.interstitial_skip_seconds", 3);
  autoCloseSeconds_ = settings.GetFloat("ads.auto_close_seconds", 1);
  random_.Seed(static_cast<uint32_t>(settings.GetInt("ads.seed", 1)));
  view_ = std::make_unique<HouseAdView>(*this);
  // The debugger calls back into UpdateInputBlock, which works out the block afresh from the
  // current state instead of being told what changed.
  debugger_ = std::make_unique<MediationDebuggerView>(world, [this] { UpdateInputBlock(); });
}

// Defined here, where HouseAdStrip and MediationDebuggerView are complete types; the header only
// declares them, and unique_ptr needs the full type to delete them.
AdNetwork::~AdNetwork() = default;

AdNetwork& AdNetwork::Current() { return engine::World::Current().GetSystem<AdNetwork>(); }

double AdNetwork::Now() const { return world_.Time().realtime; }

// A percent of 0 fails for every draw from 0 upwards, and 30 passes for draws 0 to 29.
bool AdNetwork::Roll(int percent) { return random_.RangeInt(0, 100) < percent; }

void AdNetwork::Post(std::function<void()> call) { posted_.push_back(std::move(call)); }

// Formats other than Rewarded get the interstitial set, so banner and MRec callbacks must be
// looked up with ViewCallbacksOf.
const FullscreenAdCallbacks& AdNetwork::CallbacksOf(AdFormat format) const {
  return format == AdFormat::Rewarded ? rewarded_ : interstitial_;
}

const AdViewCallbacks& AdNetwork::ViewCallbacksOf(AdFormat format) const {
  return format == AdFormat::MRec ? mrec_ : banner_;
}

void AdNetwork::InitializeSdk(std::function<void()> onInitialized) {
  // Covers the frames between the request and its delivery too, so a second call is refused and
  // its callback is dropped.
  if (initialized_ || initializing_) {
    engine::log::Warning("ads: the network is initialised once");
    return;
  }
  initializing_ = true;
  engine::log::Info("ads: initialising (key " + std::string(sdkKey_.empty() ? "missing" : "set") + ", user " +
                    (userId_.empty() ? "none" : userId_) + ")");
  Post([this, done = std::move(onInitialized)] {
    initializing_ = false;
    initialized_ = true;
    if (done) done();
  });
}

void AdNetwork::Load(const std::string& unit, AdFormat format) {
  if (unit.empty()) {
    engine::log::Error("ads: no such ad unit, the load fails (" + std::string(Name(format)) + ")");
    // The callback is looked up at delivery, so one set after this request still receives the
    // failure. No entry is made in units_ for an empty id.
    Post([this, format] {
      if (auto& cb = CallbacksOf(format).loadFailed) cb("");
    });
    return;
  }
  Unit& u = units_[unit];
  u.format = format;
  // Loading before initialisation is complete fails through the queue and leaves the unit's status
  // alone, so the same unit can be loaded again later.
  if (!initialized_) {
    Post([this, unit, format] {
      if (auto& cb = CallbacksOf(format).loadFailed) cb(unit);
    });
    return;
  }
  // A repeated load is ignored without a callback while one is running or its ad is unspent. Idle
  // and LoadFailed pass, which is what allows a retry.
  if (u.status == UnitStatus::Loading || u.status == UnitStatus::Ready || u.status == UnitStatus::Showing)
    return;
  u.status = UnitStatus::Loading;
  u.readyAt = Now() + loadLatency_;
  // The outcome is drawn at the request, not on completion, so for a given seed it depends on the
  // order of requests and not on frame timing.
  u.willFill = Roll(fillRate_);
}

bool AdNetwork::IsReady(const std::string& unit) const {
  auto it = units_.find(unit);
  return it != units_.end() && it->second.status == UnitStatus::Ready;
}

void AdNetwork::Show(const std::string& unit, AdFormat format) {
  // Refers to a member that the setters assign in place, so the queued calls below may keep the
  // reference and will use the callbacks set at delivery.
  const FullscreenAdCallbacks& callbacks = CallbacksOf(format);
  // The order matters: the random draw happens only for a ready unit with no ad on screen, so
  // other refusals do not advance the random sequence.
  if (!IsReady(unit) || presenting_ || Roll(showFailureRate_)) {
    // This also applies when another ad is on screen: the ready unit goes back to Idle and must be
    // loaded again.
    if (IsReady(unit)) units_[unit].status = UnitStatus::Idle;  // a failed display spends the ad
    Post([&callbacks, unit] {
      if (callbacks.displayFailed) callbacks.displayFailed(unit);
    });
    return;
  }
  units_[unit].status = UnitStatus::Showing;
  BeginPresentation(unit, format);
  Post([&callbacks, unit] {
    if (callbacks.displayed) callbacks.displayed(unit);
    if (callbacks.revenuePaid) callbacks.revenuePaid(unit);
  });
}

void AdNetwork::BeginPresentation(const std::string& unit, AdFormat format) {
  presenting_ = std::make_unique<AdPresentation>();
  presenting_->unit = unit;
  presenting_->format = format;
  presentationStart_ = Now();
  double closeAfter = format == AdFormat::Rewarded ? rewardedSeconds_ : interstitialSkipSeconds_;
  // With the default times, a rewarded ad opened at 100 s gets its close button and reward at 105
  // s and closes itself at 106 s.
  closeButtonAt_ = presentationStart_ + closeAfter;
  presenting_->remainingSeconds = closeAfter;
  // Needs presenting_ to be set already, because the input block is worked out from it.
  PauseGame(true);
  if (view_) view_->Open(*presenting_);
}

void AdNetwork::StepPresentation() {
  if (!presenting_) return;
  AdPresentation& ad = *presenting_;
  ad.remainingSeconds = std::max(0.0, closeButtonAt_ - Now());
  // closeButtonShown turns true once per presentation, which keeps the reward from being given
  // again on later frames.
  if (ad.remainingSeconds <= 0 && !ad.closeButtonShown) {
    ad.closeButtonShown = true;
    if (ad.format == AdFormat::Rewarded) {
      ad.rewardEarned = true;
      if (rewarded_.rewardReceived) rewarded_.rewardReceived(ad.unit);
    }
  }
  if (view_) view_->Update(ad);
  // Must stay the last step, since Close destroys the presentation that ad refers to.
  if (ad.closeButtonShown && autoCloseSeconds_ > 0 && Now() >= closeButtonAt_ + autoCloseSeconds_) Close();
}

bool AdNetwork::Close() {
  if (!presenting_ || !presenting_->closeButtonShown) return false;
  EndPresentation();
  return true;
}

void AdNetwork::EndPresentation() {
  // Unit and format are copied first because the reset below frees them.
  std::string unit = presenting_->unit;
  AdFormat format = presenting_->format;
  // Cleared before PauseGame so that input is released, and before the hidden callback so that the
  // callback can already show another ad.
  presenting_.reset();
  units_[unit].status = UnitStatus::Idle;
  if (view_) view_->Close();
  PauseGame(false);
  if (auto& cb = CallbacksOf(format).hidden) cb(unit);
}

void AdNetwork::UpdateInputBlock() {
  // The ad or the debugger owns the screen: the game behind reads no key, pad or pointer until
  // it closes, while their own buttons still hear the pointer.
  world_.GetSystem<engine::input::InputSystem>().SetGameInputBlocked(presenting_ || DebuggerShown());
}

void AdNetwork::PauseGame(bool pause) {
  UpdateInputBlock();
  if (pause) {
    // Show refuses a second ad while one is up, so this cannot save the 0 set below and leave the
    // game stopped after closing.
    pausedScale_ = world_.Time().scale;
    world_.SendApplicationFocus(false);
    world_.SendApplicationPause(true);
    world_.SetTimeScale(0);
  } else {
    // Undoes the pause in reverse order, so the game's time scale is back before its pause and
    // focus handlers run.
    world_.SetTimeScale(pausedScale_);
    world_.SendApplicationPause(false);
    world_.SendApplicationFocus(true);
  }
}

void AdNetwork::FinishLoads() {
  // Results are queued rather than called here, as a callback that destroyed the visited unit
  // would break this loop over units_.
  for (auto& [unit, u] : units_) {
    if (u.status != UnitStatus::Loading || Now() < u.readyAt) continue;
    u.status = u.willFill ? UnitStatus::Ready : UnitStatus::LoadFailed;
    const FullscreenAdCallbacks& callbacks = CallbacksOf(u.format);
    auto& cb = u.willFill ? callbacks.loaded : callbacks.loadFailed;
    Post([&cb, unit = unit] {
      if (cb) cb(unit);
    });
  }
}

void AdNetwork::OnPhase(engine::Phase phase) {
  if (phase != engine::Phase::Input) return;
  // Loads finish before the queue is taken, so their callbacks go out in this same frame.
  FinishLoads();
  StepPresentation();
  if (DebuggerShown()) debugger_->Show(DebuggerStatus(), DebuggerReport());
  std::vector<std::function<void()>> due;
  // The queue is emptied before the calls run, so whatever a callback posts waits for the next
  // Input phase and the loop never walks a vector that is growing.
  due.swap(posted_);
  for (auto& call : due) call();
}

void AdNetwork::CreateView(const std::string& unit, AdFormat format, AdViewPosition position) {
  if (unit.empty()) {
    engine::log::Error("ads: no such ad unit, no view made (" + std::string(Name(format)) + ")");
    return;
  }
  Unit& u = units_[unit];
  u.format = format;
  // Ready from the start, without a load; a Load on this unit therefore returns early.
  u.status = UnitStatus::Ready;
  u.viewShown = false;
  // Creating a view again for the same unit replaces the old strip, and the new one starts hidden.
  u.view = std::make_unique<HouseAdStrip>(world_, format, position, [this, unit, format] {
    engine::log::Info("ads: " + std::string(Name(format)) + " clicked (" + unit + ")");
    if (auto& cb = ViewCallbacksOf(format).clicked) cb(unit);
  });
  Post([this, unit, format] {
    if (auto& cb = ViewCallbacksOf(format).loaded) cb(unit);
  });
}

void AdNetwork::SetViewShown(const std::string& unit, bool shown) {
  auto it = units_.find(unit);
  if (it == units_.end() || !it->second.view) {
    engine::log::Error("ads: no view for the ad unit (" + unit + ")");
    return;
  }
  Unit& u = it->second;
  // Only a change from hidden to shown counts: show, show, hide, show reports two impressions.
  const bool impression = shown && !u.viewShown;
  u.viewShown = shown;
  u.view->SetShown(shown);
  if (impression)
    Post([this, unit, format = u.format] {
      if (auto& cb = ViewCallbacksOf(format).revenuePaid) cb(unit);
    });
}

void AdNetwork::DestroyView(const std::string& unit) {
  auto it = units_.find(unit);
  if (it == units_.end() || !it->second.view) {
    engine::log::Error("ads: no view for the ad unit (" + unit + ")");
    return;
  }
  units_.erase(it);
}

bool AdNetwork::ViewShown(const std::string& unit) const {
  auto it = units_.find(unit);
  return it != units_.end() && it->second.viewShown;
}

const HouseAdStrip* AdNetwork::View(const std::string& unit) const {
  auto it = units_.find(unit);
  return it != units_.end() ? it->second.view.get() : nullptr;
}

std::vector<AdUnitReport> AdNetwork::DebuggerReport() const {
  std::vector<AdUnitReport> report;
  for (const auto& [unit, u] : units_) {
    std::string state;
    // Views are tested first, since their status stays Ready and would say nothing about being
    // shown or hidden.
    if (u.view) {
      state = u.viewShown ? "shown" : "hidden";
    } else {
      switch (u.status) {
        case UnitStatus::Idle:
          state = "idle";
          break;
        case UnitStatus::Loading:
          state = "loading";
          break;
        case UnitStatus::Ready:
          state = "ready";
          break;
        case UnitStatus::LoadFailed:
          state = "load failed";
          break;
        case UnitStatus::Showing:
          state = "showing";
          break;
      }
    }
    report.push_back({unit, u.format, state});
  }
  return report;
}

std::string AdNetwork::DebuggerStatus() const {
  return std::string("network ") + (initialized_ ? "initialised" : "not initialised") + ", key " +
         (sdkKey_.empty() ? "missing" : "set") + ", user " + (userId_.empty() ? "none" : userId_);
}

void AdNetwork::ShowMediationDebugger() {
  engine::log::Info("ads: mediation debugger, " + DebuggerStatus());
  for (const AdUnitReport& r : DebuggerReport())
    engine::log::Info("ads: " + std::string(Name(r.format)) + " " + r.unit + " " + r.state);
  // Shown before the block is updated, because UpdateInputBlock asks the debugger whether it is
  // open.
  debugger_->Show(DebuggerStatus(), DebuggerReport());
  UpdateInputBlock();
}

bool AdNetwork::DebuggerShown() const { return debugger_ && debugger_->Shown(); }

engine::SceneObject* AdNetwork::DebuggerScreen() const { return debugger_ ? debugger_->Screen() : nullptr; }

}  // namespace Quarto::platform
