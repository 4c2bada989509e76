#pragma once
// What every SDK-layer test starts from: a first run in a fresh data directory, a stored-settings
// file of its own, a known configuration, a clean debug registry and event bus, and a world.

#include <memory>
#include <string>

#include "core/events/event_center.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/build_settings.h"
#include "engine/platform/dispatch_queue.h"
#include "engine/platform/key_value_store.h"
#include "sdk/config/config_manager.h"
#include "sdk/debug/q_debug.h"
#include "sdk/debug/q_error.h"
#include "sdk/platform/build_kind.h"
#include "sdk/platform/prefs.h"
#include "sdk/root/q_sdk_behaviour.h"
#include "support/temp_data_dir.h"

namespace sdk_test {

// The SDK layer's root without the game's facade: it runs the layer's routines and keeps the
// managers a test hands it, and answers the game's door calls with nothing.
class BareRoot : public Quarto::QSDKBehaviour {
 public:
  void ShowRV() override {}
  void ShowIV() override {}
  void ShowBanner() override {}
  void HideBanner() override {}
  void ShowMRec() override {}
  void HideMRec() override {}
  void LOG(const std::string&, const Parameters&) override {}
};

inline const char* kTestConfig = R"({
  "bi_name": "Hunter QA",
  "device_list": ["listed-device"],
  "libs": {
    "adjust": {"app_id": "apptoken", "events": {"open": "tok_open", "ad": "tok_ad", "noads": "tok_noads",
               "ad_analysis": "tok_aa", "stage_end": "tok_se", "deeplink": "tok_dl"}},
    "max": {"sdk_key": "key", "interstitial_ad_unit_id": "iv-unit", "rewarded_ad_unit_id": "rv-unit",
            "max_banner_ad_unit_id": "banner-unit", "max_mrec_ad_unit_id": "mrec-unit"}
  }
})";

inline void UseConfig(const std::string& text) {
  auto config = std::make_unique<Quarto::ConfigManager>();
  auto status = config->LoadFromText(text, Quarto::ConfigManager::DefaultPassword());
  if (!status) throw std::runtime_error(status.Message());
  Quarto::ConfigManager::Adopt(std::move(config));
}

// Settings the simulated network reads when it is made; set them before the world's first use.
inline void QuickAds() {
  auto& s = engine::platform::BuildSettings::Default();
  s.Set("ads.fill_rate", "100");
  s.Set("ads.load_latency", "0");
  s.Set("ads.show_failure_rate", "0");
  s.Set("ads.rewarded_seconds", "1");
  s.Set("ads.interstitial_skip_seconds", "1");
  s.Set("ads.auto_close_seconds", "0.5");
  s.Set("sdk.ad_impl", "max");
  s.Set("attribution.url", "");
}

class Env {
 public:
  explicit Env(const std::string& config = kTestConfig) : prefs_(data_.Path() / "prefs.json") {
    engine::log::SetEchoToStderr(false);
    QuickAds();
    Quarto::platform::UsePrefs(&prefs_);
    Quarto::QDebug::ResetForTests();
    Quarto::QError::ResetLanguageForTests();
    core::EventCenter::ClearForTests();
    engine::platform::DispatchQueue::Main().Drain();
    UseConfig(config);
    world_ = std::make_unique<engine::World>();
  }
  ~Env() {
    world_.reset();
    engine::platform::DispatchQueue::Main().Drain();
    Quarto::QDebug::ResetForTests();
    Quarto::ConfigManager::ForgetInstance();
    Quarto::platform::UsePrefs(nullptr);
    Quarto::platform::OverrideDevelopmentBuild(std::nullopt);
    core::EventCenter::ClearForTests();
    engine::log::SetEchoToStderr(true);
  }

  engine::World& World() { return *world_; }
  engine::platform::KeyValueStore& Prefs() { return prefs_; }
  const std::filesystem::path& DataDir() const { return data_.Path(); }
  // Ends this world and begins another, as a restart does (the data directory stays).
  void Restart() {
    world_.reset();
    engine::platform::DispatchQueue::Main().Drain();
    Quarto::QDebug::ResetForTests();
    world_ = std::make_unique<engine::World>();
  }
  // Runs frames for the given seconds of real time, draining the main dispatch queue each frame
  // as the runner does.
  void Run(float seconds, float frame = 0.02f) {
    for (float t = 0; t < seconds - 1e-4f; t += frame) {
      world_->Step(frame);
      engine::platform::DispatchQueue::Main().Drain();
    }
  }

 private:
  testing_support::TempDataDir data_;
  engine::platform::KeyValueStore prefs_;
  std::unique_ptr<engine::World> world_;
};

}  // namespace sdk_test
