/*
 * Sends ad requests to the platform with a text tag and runs the stored completion when the
 * matching event comes back. The handlers choose between ivCallBack and rvCallBack by that tag,
 * not by the ad type, which is how an interstitial tagged RIV can complete a rewarded request.
 * Each of the two slots holds one completion, so storing a new one replaces the one before it.
 */
#include "sdk/ads/q_ad_mgr.h"

#include "engine/core/log.h"
#include "engine/platform/build_settings.h"
#include "sdk/ads/q_ad_impl.h"
#include "sdk/ads/q_max_ad_impl.h"
#include "sdk/ads/q_stub_ad_impl.h"
#include "sdk/config/config_manager.h"
#include "sdk/debug/q_debug.h"
#include "sdk/debug/q_error.h"
#include "sdk/root/q_sdk_behaviour.h"

namespace Quarto {

QAdMgr::QAdMgr() = default;
QAdMgr::~QAdMgr() = default;

void QAdMgr::Init(QSDKBehaviour& mono, std::optional<std::string> userID) {
  _behaviour.Reset(&mono);
  IsInit = true;
  QDebug::RegistDebugMenu({DebugMenu::Button("广告测试切换", [this](DebugMenu&) { EnableDebug(); })});
  ConfigMax max = ConfigManager::Instance().max;
  UsePlatform(CreatePlatform(mono, max, userID));
}

std::unique_ptr<QAdImpl> QAdMgr::CreatePlatform(QSDKBehaviour& mono, const ConfigMax& max,
                                                const std::optional<std::string>& userID) {
  std::string choice = engine::platform::BuildSettings::Default().GetString("sdk.ad_impl", "max");
  if (choice == "stub") return std::make_unique<QStubAdImpl>(mono, userID);
  // An unrecognised setting is logged and then treated as max, so Init still gets a platform.
  if (choice != "max") engine::log::Error("QAdMgr: unknown sdk.ad_impl, using max (" + choice + ")");
  return std::make_unique<QMaxAdImpl>(mono, max, userID);
}

void QAdMgr::UsePlatform(std::unique_ptr<QAdImpl> platform) {
  _adMgr = std::move(platform);
  if (_adMgr) _adMgr->SetListener(this);
}

void QAdMgr::Run(std::function<void()>& callback) {
  // Cleared before the call, so a completion that places a new request keeps that one's.
  std::function<void()> call = std::move(callback);
  callback = nullptr;
  if (call) call();
}

bool QAdMgr::ShowInterstitial(std::function<void()> callback) {
  // Stored before ShowAd, because a unit that is not ready is answered inside that call, and
  // onAdNotReady runs the completion from there.
  ivCallBack = std::move(callback);
  return _adMgr && _adMgr->ShowAd(QAdType::Interstitial, "IV");
}

bool QAdMgr::ShowRewarded(std::function<void()> callback) {
  // The callback is stored only after the show was accepted; a refused request drops it without
  // running it and leaves the slot as it was.
  if (!_adMgr || !_adMgr->ShowAd(QAdType::Rewarded, "RV")) return false;
  rvCallBack = std::move(callback);
  return true;
}

bool QAdMgr::ShowRIV(std::function<void()> callback) {
  // The interstitial unit is shown, but the callback goes into the rewarded slot, which onAdClosed
  // runs for this tag.
  if (!_adMgr || !_adMgr->ShowAd(QAdType::Interstitial, "RIV")) return false;
  rvCallBack = std::move(callback);
  return true;
}

bool QAdMgr::ShowBanner() {
  bannerWanted_ = true;
  return _adMgr && _adMgr->ShowAd(QAdType::Banner, "Banner");
}

bool QAdMgr::HideBanner() {
  bannerWanted_ = false;
  return _adMgr && _adMgr->HideAd(QAdType::Banner);
}
bool QAdMgr::ShowMRec() { return _adMgr && _adMgr->ShowAd(QAdType::MRec, "MRec"); }
bool QAdMgr::HideMRec() { return _adMgr && _adMgr->HideAd(QAdType::MRec); }

void QAdMgr::EnableDebug() {
  if (_adMgr) _adMgr->EnableDebug();
}

void QAdMgr::OnApplicationPause(bool isPaused) {
  if (_adMgr) _adMgr->OnApplicationPause(isPaused);
}

void QAdMgr::onInit() {
  if (!_adMgr) return;
  // These are the first loads; later ones come from the platform layer itself after a close, a
  // failure or an expiry.
  _adMgr->LoadAd(QAdType::Interstitial);
  _adMgr->LoadAd(QAdType::Rewarded);
  if (bannerWanted_) _adMgr->ShowAd(QAdType::Banner, "Banner");
}

// The RV tag gets neither a completion nor a tip here: its requester sees false from ShowRewarded
// and can still try ShowRIV, whose own refusal shows the tip.
void QAdMgr::onAdNotReady(QAdType adType, const std::string& adUnitId, const std::string& adUserId) {
  if (adUserId == "IV")
    Run(ivCallBack);
  else if (adUserId == "RIV")
    QError::From(QErrorCode::AdNotReady).AddDebug(adType, adUnitId, adUserId).ShowTip();
}

// Closing a rewarded video runs nothing, since only onAdRewarded may grant its reward.
void QAdMgr::onAdClosed(QAdType adType, const std::string& adUnitId, const std::string& adUserId) {
  if (adUserId == "IV")
    Run(ivCallBack);
  else if (adUserId == "RIV")
    Run(rvCallBack);
}

void QAdMgr::onAdRewarded(QAdType adType, const std::string& adUnitId, const std::string& adUserId) {
  if (adUserId == "RV") Run(rvCallBack);
}

void QAdMgr::onAdShowFailed(QAdType adType, const std::string& adUnitId, const std::string& adUserId,
                            const std::string& error) {
  QError::From(QErrorCode::AdShowFail).AddExtra(error).AddDebug(adType, adUnitId, adUserId).ShowTip();
  // Both are taken before the interstitial's completion runs, so a request it places keeps
  // its own completion.
  std::function<void()> iv = std::move(ivCallBack);
  ivCallBack = nullptr;
  // Dropped without running, so an ad that failed to show grants no reward.
  rvCallBack = nullptr;
  if (adUserId == "IV" && iv) iv();
}

}  // namespace Quarto
