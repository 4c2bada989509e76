/*
 * Lets a test read back what was tracked, in order. Both overloads append one string to a vector
 * that the test owns and must keep alive as long as the recorder.
 */
#pragma once
// A tracking back end that records every event as "name (k=v, k=v)".

#include <string>
#include <vector>

#include "sdk/tracking/q_tracking_impl.h"

namespace sdk_test {

struct RecordingTracking : Quarto::QTrackingImpl {
  std::vector<std::string>* events;
  explicit RecordingTracking(std::vector<std::string>* sink) : events(sink) {}
  // Without parameters the bare id is stored, whereas an empty parameter list gives "id ()".
  void TrackEvent(const std::string& id) override { events->push_back(id); }
  void TrackEvent(const std::string& id, const Quarto::TrackParams& list) override {
    std::string text = id + " (";
    for (size_t i = 0; i < list.size(); ++i) text += (i ? ", " : "") + list[i].first + "=" + list[i].second;
    events->push_back(text + ")");
  }
  Quarto::QAttributionImpl* GetAttribution() override { return nullptr; }
};

}  // namespace sdk_test
