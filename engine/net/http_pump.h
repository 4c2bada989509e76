#pragma once
// Advances the main-thread HTTP client once per frame (in the input phase), so completions
// of asynchronous requests run on the main thread between frames' work. The runner adds it;
// tests that await requests add it with world.GetSystem<net::HttpPump>().

#include "engine/core/world.h"

namespace engine::net {

class HttpPump : public System {
 public:
  explicit HttpPump(World&) {}
  void OnPhase(Phase phase) override;
};

}  // namespace engine::net
