#pragma once
// The install-attribution client that QAdjustTackingImpl binds to, as it would to an
// attribution SDK: started with an app token and an environment, it tracks events by token with
// callback parameters, and reports its own device id ("adid"), the install's attribution
// network and the store advertising id.
//
// Events go to a persistent outbox in the data directory ("attribution/", attribution_outbox.h)
// and are posted in batches to the setting "attribution.url" (a JSON POST; the answer is read up
// to 8 KiB, the post may take 30 s). With no address the outbox is only kept (bounded by
// "attribution.outbox_limit", oldest dropped first with a warning once per run). A failed post
// keeps its events and is retried after "attribution.retry_seconds" of real time.
//
// The adid becomes known after the first successful contact with the endpoint (the response's
// "adid", else one made here), as a real SDK's does; with no endpoint it is made on the first
// start, and reported from the frame after the start. It is stored ("attribution/state.json")
// and known at once in later runs (a state file that cannot be read is set aside and made anew).
// The advertising id is answered on a worker thread.
//
// One client per world (a System: world.GetSystem<AttributionClient>()); main thread only,
// except the advertising-id answer.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "sdk/platform/attribution_outbox.h"

namespace engine::net {
class HttpClient;
}

namespace Quarto::platform {

enum class AttributionEnvironment { Sandbox, Production };
std::string_view Name(AttributionEnvironment environment);  // "sandbox", "production"

struct AttributionConfig {
  std::string appToken;
  AttributionEnvironment environment = AttributionEnvironment::Production;
  bool verbose = false;
  std::function<void(std::string_view)> logHandler;  // [opt] the client's own messages
  std::function<void()> attributionChanged;          // [opt] the network became known
};

// Posts body to url; done(ok, responseBody, what failed) runs later on the main thread.
using AttributionTransport =
    std::function<void(const std::string& url, std::string body,
                       std::function<void(bool ok, std::string responseBody, std::string what)> done)>;

class AttributionClient : public engine::System {
 public:
  explicit AttributionClient(engine::World& world);
  ~AttributionClient() override;

  // The current world's client.
  static AttributionClient& Current();

  // Reads the stored state and outbox; a second start is ignored.
  void Start(AttributionConfig config);
  bool Started() const { return started_; }

  void TrackEvent(const std::string& token,
                  std::vector<std::pair<std::string, std::string>> callbackParameters);

  // Empty until known.
  std::string Adid() const;
  // Nullopt until known.
  std::optional<std::string> AttributionNetwork() const;
  // Answers on a worker thread with the store's advertising id.
  void GetGoogleAdId(std::function<void(std::string)> onWorkerThread);
  // The desktop has no app-tracking authorisation: 0, "not determined".
  int AppTrackingAuthorizationStatus() const { return 0; }
  void RequestTrackingAuthorization(std::function<void(int status)> callback);
  std::string Idfa() const { return {}; }

  size_t OutboxSize() const { return outbox_ ? outbox_->Size() : 0; }
  // Waits until the outbox file holds every event tracked so far (tests).
  void FlushOutbox() {
    if (outbox_) outbox_->Flush();
  }
  // Replaces the HTTP transport (tests).
  void SetTransport(AttributionTransport transport) { transport_ = std::move(transport); }
  // Waits for the worker threads' answers to be queued (tests).
  void JoinWorkers();

  void OnPhase(engine::Phase phase) override;

 private:
  void Log(const std::string& message) const;
  void LoadState();
  void SaveState() const;
  void PostIfDue();
  void OnPosted(uint64_t throughSeq, size_t count, bool ok, const std::string& response,
                const std::string& what);
  void LearnIdentity(std::string adid, std::string network);
  std::string PostBody(const std::vector<OutboxEvent>& batch) const;
  double Now() const;

  engine::World& world_;
  AttributionConfig config_;
  bool started_ = false;
  std::unique_ptr<AttributionOutbox> outbox_;
  std::string url_;
  std::string adid_;
  std::string network_;
  std::string advertisingId_;
  bool adidRevealed_ = false;
  uint64_t revealFrame_ = 0;
  bool postInFlight_ = false;
  double nextPostAt_ = 0;
  double retrySeconds_ = 30;
  double postIntervalSeconds_ = 2;
  AttributionTransport transport_;
  std::unique_ptr<engine::net::HttpClient> http_;
  std::vector<std::thread> workers_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Quarto::platform
