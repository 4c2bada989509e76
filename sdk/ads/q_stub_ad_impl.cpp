/*
 * Plays an ad network by chance: random draws decide how loads, readiness checks and shows turn
 * out, and the results go to the base class through OnAdPlatformEvent. Loads report before they
 * return, while a show runs as a routine on the behaviour and spreads start, close and reward over
 * game time. The draws come from one shared generator, so the order of calls decides which draw
 * each one gets.
 */
#include "sdk/ads/q_stub_ad_impl.h"

#include "engine/core/log.h"
#include "engine/math/random.h"
#include "engine/platform/build_settings.h"
#include "sdk/debug/q_debug.h"

namespace Quarto {

namespace {
// Inclusive limit: draws 0 to 20 fail, 21 of the 100 possible values.
constexpr int kFailAtOrBelow = 20;

engine::random::Generator& Generator() {
  static engine::random::Generator generator(
      static_cast<uint32_t>(engine::platform::BuildSettings::Default().GetInt("ads.seed", 1)));
  return generator;
}

// The pattern must contain "{0}": without it find gives npos and replace throws.
std::string Format(const char* pattern, QAdType type) {
  std::string text(pattern);
  text.replace(text.find("{0}"), 3, Name(type));
  return text;
}
}  // namespace

QStubAdImpl::QStubAdImpl(engine::Behaviour& behaviour, const std::optional<std::string>& userId)
    : QAdImpl(behaviour) {
  engine::log::Info(userId.value_or(""));
  _DefaultAdUnitId = {{QAdType::Interstitial, "IVDefault"},
                      {QAdType::Rewarded, "RVDefault"},
                      {QAdType::Banner, "BDefault"},
                      {QAdType::MRec, "MDefault"}};
  behaviour.StartRoutine(InitLater());
}

void QStubAdImpl::Seed(uint32_t seed) { Generator().Seed(seed); }

int QStubAdImpl::Random() { return Generator().RangeInt(0, 100); }

engine::Routine QStubAdImpl::InitLater() {
  co_await engine::WaitSeconds{1};
  OnInit();
}

void QStubAdImpl::LoadAdImpl(QAdType adType, const std::string& adUnitId) {
  OnAdPlatformEvent(adType, Random() <= kFailAtOrBelow ? QAdEvent::AdLoadedFail : QAdEvent::AdLoaded,
                    adUnitId, "");
}

// Apart from the banner, each query makes a new draw, so asking twice about one unit can give
// different answers.
bool QStubAdImpl::IsAdLoadedImpl(QAdType adType, const std::string& adUnitId) {
  if (adType == QAdType::Banner) return true;
  return Random() > kFailAtOrBelow;
}

void QStubAdImpl::HideAdImpl(QAdType adType, const std::string& adUnitId) {
  QDebug::ShowTip(Format("假装 {0} 隐藏了", adType));
}

void QStubAdImpl::ShowAdImpl(QAdType adType, const std::string& adUnitId) {
  if (mBehaviour) mBehaviour->StartRoutine(Play(adType, adUnitId));
}

// adUnitId is taken by value so that the coroutine keeps its own copy across the waits, when the
// caller's string may be gone.
engine::Routine QStubAdImpl::Play(QAdType adType, std::string adUnitId) {
  if (adType == QAdType::Banner || adType == QAdType::MRec) {
    QDebug::ShowTip(Format("假装 {0} 显示出来了", adType));
    co_return;
  }
  if (Random() <= kFailAtOrBelow) {
    QDebug::ShowTip(Format("{0} 播放失败", adType));
    OnAdPlatformEvent(adType, QAdEvent::AdShowFailed, adUnitId, "");
    co_return;
  }
  QDebug::ShowTip(Format("假装 {0} 开始播放", adType));
  OnAdPlatformEvent(adType, QAdEvent::AdStart, adUnitId, "");
  co_await engine::WaitSeconds{2};
  QDebug::ShowTip(Format("假装 {0} 播放结束", adType));
  OnAdPlatformEvent(adType, QAdEvent::AdClose, adUnitId, "");
  co_await engine::WaitSeconds{1};
  // A rewarded video started at 0 s closes at 2 s and is decided at 3 s; a lost reward sends no
  // event, only a tip.
  if (adType != QAdType::Rewarded) co_return;
  if (Random() > kFailAtOrBelow) {
    QDebug::ShowTip("恭喜, 获得奖励成功");
    OnAdPlatformEvent(adType, QAdEvent::AdReward, adUnitId, "");
  } else {
    QDebug::ShowTip("很抱歉, 本次视频没有获得奖励");
  }
}

void QStubAdImpl::EnableDebug() { engine::log::Error("ADSDKEnableDebug"); }

}  // namespace Quarto
