#pragma once
// QStubAdImpl: a simulated ad platform that needs no network. Its units are "IVDefault",
// "RVDefault", "BDefault" and "MDefault"; it reports onInit one second (game time) after it is
// made. Each "random" is a uniform integer 0-99 from its own seeded generator; 20 or less means
// failure (a load fails, a unit is not ready, a show fails, a rewarded video gives no reward).
// A shown video starts, closes after 2 seconds, and for a rewarded video the reward (or its
// absence) follows 1 second after the close. Every step is told through a tip.

#include <optional>
#include <string>

#include "sdk/ads/q_ad_impl.h"

namespace Quarto {

class QStubAdImpl : public QAdImpl {
 public:
  QStubAdImpl(engine::Behaviour& behaviour, const std::optional<std::string>& userId);

  // Writes "ADSDKEnableDebug" to the error log.
  void EnableDebug() override;

  // The generator every stub shares, seeded from "ads.seed" (tests reseed it).
  static void Seed(uint32_t seed);

 protected:
  void LoadAdImpl(QAdType adType, const std::string& adUnitId) override;
  bool IsAdLoadedImpl(QAdType adType, const std::string& adUnitId) override;
  void HideAdImpl(QAdType adType, const std::string& adUnitId) override;
  void ShowAdImpl(QAdType adType, const std::string& adUnitId) override;

 private:
  static int Random();
  engine::Routine InitLater();
  engine::Routine Play(QAdType adType, std::string adUnitId);
};

}  // namespace Quarto
