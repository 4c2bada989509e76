#pragma once
// QStubTackingImpl: a tracking back end that only logs, for running without the attribution
// client. Ids answer at once with USERID "stub", the attribution with network "Organic".

#include "sdk/tracking/q_tracking_impl.h"

namespace Quarto {

class QStubTackingImpl : public QTrackingImpl, public QAttributionImpl {
 public:
  // "TrackEvent:" + id
  void TrackEvent(const std::string& id) override;
  // "TrackEvent:" + id + "  " + "(key, value), (key, value)"
  void TrackEvent(const std::string& id, const TrackParams& list) override;
  QAttributionImpl* GetAttribution() override { return this; }

  void GetID(std::function<void(const QFatId&)> callfunc) override;
  void GetAttribution(std::function<void(const QAttributionData&)> callfunc) override;
  void RequestIdfa(std::function<void(std::optional<std::string>)> callfunc) override;
};

}  // namespace Quarto
