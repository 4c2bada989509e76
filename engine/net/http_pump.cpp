/*
 * Polls the process-wide HTTP client in each input phase.
 */
#include "engine/net/http_pump.h"

#include "engine/net/http_client.h"

namespace engine::net {

void HttpPump::OnPhase(Phase phase) {
  if (phase == Phase::Input) HttpClient::Instance().Poll();
}

}  // namespace engine::net
