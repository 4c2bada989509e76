/*
 * Queues tracked events in a persistent outbox and posts them in batches, while a small state file
 * holds the install's ids. Start must come first: it reads the settings, opens the outbox and
 * loads the ids. From then on the end of each frame drives everything: OnPhase polls the HTTP
 * client, and PostIfDue sends at most one batch at a time. The answer comes back through OnPosted,
 * which removes the delivered events or sets a retry time. The first good answer also settles the
 * identity, which the getters withhold until adidRevealed_ is set.
 */
#include "sdk/platform/attribution_client.h"

#include <random>

#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/build_settings.h"
#include "engine/platform/datetime.h"
#include "engine/platform/json.h"
#include "engine/platform/leftover_files.h"
#include "engine/platform/paths.h"

namespace Quarto::platform {

namespace {

using engine::platform::Json;
// Events per post. With 120 waiting, three posts carry 50, 50 and 20, each starting at least
// postIntervalSeconds_ after the previous answer.
constexpr size_t kBatchSize = 50;
// Three ids; a bigger file is not one this client wrote.
constexpr size_t kMaxStateBytes = 64 * 1024;

std::string RandomHexId() {
  std::random_device device;
  std::string id;
  const char* digits = "0123456789abcdef";
  // 32 digits of 4 bits each give 128 random bits.
  for (int i = 0; i < 32; ++i) id += digits[device() % 16];
  return id;
}

// A member that is not a string reads as empty: the file and the answer are outside input.
std::string TextMember(const Json& doc, const char* key) {
  if (!doc.is_object()) return {};
  auto it = doc.find(key);
  return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Keep in step with the members LoadState reads and SaveState writes; one left out here would lose
// its type check and read as empty.
constexpr const char* kStateMembers[] = {"adid", "network", "advertising_id"};

// Why the stored state cannot be used, or nothing: an object whose members are texts (or absent).
std::optional<std::string> StateProblem(const engine::platform::Result<Json>& doc) {
  if (!doc) return doc.Message();
  if (!doc->is_object()) return "not an object";
  for (const char* name : kStateMembers)
    if (auto it = doc->find(name); it != doc->end() && !it->is_string())
      return std::string(name) + " is not a text";
  return std::nullopt;
}

std::filesystem::path Folder() { return engine::platform::paths::DataDir() / "attribution"; }

}  // namespace

std::string_view Name(AttributionEnvironment environment) {
  return environment == AttributionEnvironment::Sandbox ? "sandbox" : "production";
}

AttributionClient::AttributionClient(engine::World& world) : world_(world) {
  transport_ = [this](const std::string& url, std::string body, auto done) {
    // Made on the first post, so a run without an address, or with a replaced transport, has no
    // HTTP client.
    if (!http_) http_ = std::make_unique<engine::net::HttpClient>();
    engine::net::HttpRequest request;
    request.method = engine::net::HttpMethod::Post;
    request.url = url;
    request.headers["Content-Type"] = "application/json";
    request.body = std::move(body);
    request.connectTimeoutMs = 10000;
    request.noProgressTimeoutMs = 15000;
    request.totalTimeoutMs = 30000;
    // The answer holds an id and a network name.
    request.maxResponseBytes = 8 * 1024;
    http_->Start(std::move(request), [done](const engine::net::HttpResponse& r) {
      std::string what = r.transportError.empty() ? "status " + std::to_string(r.status) : r.transportError;
      done(r.Ok(), r.body, what);
    });
  };
}

AttributionClient::~AttributionClient() {
  // Destroying a std::thread that is still joinable ends the process, so the workers are joined
  // first; this waits for answers still running.
  JoinWorkers();
  // The transfers end with the client; their completions never run.
  http_.reset();
}

AttributionClient& AttributionClient::Current() {
  return engine::World::Current().GetSystem<AttributionClient>();
}

void AttributionClient::Log(const std::string& message) const {
  if (config_.verbose && config_.logHandler) config_.logHandler(message);
}

double AttributionClient::Now() const { return world_.Time().realtime; }

void AttributionClient::Start(AttributionConfig config) {
  if (started_) return;
  started_ = true;
  config_ = std::move(config);
  auto& settings = engine::platform::BuildSettings::Default();
  url_ = settings.GetString("attribution.url");
  retrySeconds_ = settings.GetFloat("attribution.retry_seconds", 30);
  // Clamped before the cast: a setting of -1 would otherwise turn into a huge size_t and leave the
  // outbox unbounded.
  size_t limit = static_cast<size_t>(std::max(1, settings.GetInt("attribution.outbox_limit", 1000)));
  engine::platform::PruneLeftovers(Folder());  // before any writer of this run starts
  outbox_ = std::make_unique<AttributionOutbox>(Folder(), limit);
  LoadState();
  // With an address but no stored id neither branch runs: the id stays hidden until OnPosted
  // learns it. An id already stored is shown at once, without an attributionChanged call.
  if (adid_.empty() && url_.empty()) {
    // Nobody to ask: the id is ours, made once and kept.
    adid_ = RandomHexId();
    network_ = "Organic";
    SaveState();
    // Started in frame 10, the id shows at the end of frame 11, so attributionChanged does not run
    // inside Start.
    revealFrame_ = world_.Time().frame + 1;
  } else if (!adid_.empty()) {
    adidRevealed_ = true;
  }
  nextPostAt_ = Now();
  Log("attribution: started (" + config_.appToken + ", " + std::string(Name(config_.environment)) + ", " +
      std::to_string(outbox_->Size()) + " events waiting)");
}

void AttributionClient::LoadState() {
  std::filesystem::path file = Folder() / "state.json";
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link counts as present and goes through
  // the error path instead of passing for a first run.
  if (std::filesystem::symlink_status(file, ec).type() != std::filesystem::file_type::not_found) {
    auto text = engine::platform::ReadFile(file, kMaxStateBytes);
    auto doc = text ? engine::platform::json::Parse(*text)
                    : engine::platform::Result<Json>(engine::platform::Error{text.Message()});
    // A member of another type would be taken for a missing one and the ids made anew.
    if (std::optional<std::string> problem = StateProblem(doc); !problem) {
      adid_ = TextMember(*doc, "adid");
      network_ = TextMember(*doc, "network");
      advertisingId_ = TextMember(*doc, "advertising_id");
    } else {
      // Moved away before the SaveState below writes a new file under the same name; the ids are
      // still empty here, so that save is certain to happen.
      auto aside = engine::platform::SetAside(file);
      engine::log::Error("attribution: state unreadable, starting afresh (" + file.string() + ": " +
                         *problem + "; " +
                         (aside ? "set aside as " + aside->filename().string() : aside.Message()) + ")");
    }
  }
  // Saved even while the adid is still empty; a later run then keeps this id and asks the endpoint
  // for the adid again.
  if (advertisingId_.empty()) {
    advertisingId_ = RandomHexId();
    SaveState();
  }
}

void AttributionClient::SaveState() const {
  Json doc{{"adid", adid_}, {"network", network_}, {"advertising_id", advertisingId_}};
  std::error_code ec;
  std::filesystem::create_directories(Folder(), ec);
  auto status =
      engine::platform::WriteFileAtomically(Folder() / "state.json", engine::platform::json::Dump(doc));
  if (!status) engine::log::Error("attribution: state not written (" + status.Message() + ")");
}

void AttributionClient::TrackEvent(const std::string& token,
                                   std::vector<std::pair<std::string, std::string>> callbackParameters) {
  if (!started_) {
    engine::log::Error("attribution: event before start dropped (" + token + ")");
    return;
  }
  outbox_->Add(token, std::move(callbackParameters), engine::platform::DateTime::UnixSecondsNow());
  Log("attribution: event queued (" + token + ")");
}

std::string AttributionClient::Adid() const { return adidRevealed_ ? adid_ : std::string(); }

std::optional<std::string> AttributionClient::AttributionNetwork() const {
  if (!adidRevealed_ || network_.empty()) return std::nullopt;
  return network_;
}

// The worker gets its own copy of the id and so does not touch the client. Its thread stays in
// workers_ until JoinWorkers, even after it has finished.
void AttributionClient::GetGoogleAdId(std::function<void(std::string)> onWorkerThread) {
  workers_.emplace_back([id = advertisingId_, answer = std::move(onWorkerThread)] {
    if (answer) answer(id);
  });
}

void AttributionClient::RequestTrackingAuthorization(std::function<void(int status)> callback) {
  // Runs before this function returns, on the caller's thread.
  if (callback) callback(AppTrackingAuthorizationStatus());
}

void AttributionClient::JoinWorkers() {
  for (std::thread& worker : workers_)
    if (worker.joinable()) worker.join();
  workers_.clear();
}

void AttributionClient::OnPhase(engine::Phase phase) {
  if (phase != engine::Phase::FrameEnd || !started_) return;
  if (!adidRevealed_ && url_.empty() && world_.Time().frame >= revealFrame_) {
    // Set before the callback, so that Adid() and AttributionNetwork() already answer inside it.
    adidRevealed_ = true;
    Log("attribution: adid " + adid_);
    if (config_.attributionChanged) config_.attributionChanged();
  }
  // Polled first, so PostIfDue sees the state left by a post that completes in this frame.
  if (http_) http_->Poll();
  PostIfDue();
}

std::string AttributionClient::PostBody(const std::vector<OutboxEvent>& batch) const {
  // An explicit array: a post without events then carries [] and not null.
  Json events = Json::array();
  for (const OutboxEvent& e : batch) events.push_back(AttributionOutbox::ToJson(e));
  Json body{{"app_token", config_.appToken},
            {"environment", std::string(Name(config_.environment))},
            {"adid", adid_},
            {"events", events}};
  return engine::platform::json::Dump(body);
}

void AttributionClient::PostIfDue() {
  if (url_.empty() || postInFlight_ || Now() < nextPostAt_) return;
  // While the id is unknown a post goes out even with no events, since its answer is what brings
  // the id.
  if (outbox_->Size() == 0 && adidRevealed_) return;
  std::vector<OutboxEvent> batch = outbox_->Oldest(kBatchSize);
  uint64_t through = batch.empty() ? 0 : batch.back().seq;
  // Set before the call, so that a transport answering at once would still leave it cleared. The
  // weak pointer drops an answer that arrives after the client is gone.
  postInFlight_ = true;
  std::weak_ptr<bool> alive = alive_;
  transport_(url_, PostBody(batch),
             [this, alive, through, n = batch.size()](bool ok, std::string response, std::string what) {
               if (!alive.expired()) OnPosted(through, n, ok, response, what);
             });
}

void AttributionClient::OnPosted(uint64_t throughSeq, size_t count, bool ok, const std::string& response,
                                 const std::string& what) {
  postInFlight_ = false;
  if (!ok) {
    // The events were only copied into the batch, so a failure needs nothing put back, just a
    // later time: failing at 100 s with a 30 s setting means no new post before 130 s.
    nextPostAt_ = Now() + retrySeconds_;
    engine::log::Error("attribution: post failed, " + std::to_string(outbox_->Size()) +
                       " events kept for a retry (" + what + ")");
    return;
  }
  // Removal goes by number, not by count. If events 1 to 50 were sent and a full outbox dropped 1
  // to 3 meanwhile, 4 to 50 go and newer ones stay.
  if (count > 0) outbox_->RemoveThrough(throughSeq);
  nextPostAt_ = Now() + postIntervalSeconds_;
  Log("attribution: " + std::to_string(count) + " events posted");
  if (!adidRevealed_) {
    auto doc = engine::platform::json::Parse(response);
    std::string adid = doc ? TextMember(*doc, "adid") : "";
    std::string network = doc ? TextMember(*doc, "network") : "";
    // The id made here is kept for good: a server that answered garbage must not do so unseen.
    if (adid.empty())
      engine::log::Warning("attribution: the answer holds no id, one is made here (" +
                           (doc ? std::string("no \"adid\" text") : doc.Message()) + ")");
    // Each value falls back by itself: an answer with an id but no network keeps that id and
    // counts as "Organic".
    LearnIdentity(adid.empty() ? RandomHexId() : adid, network.empty() ? "Organic" : network);
  }
}

void AttributionClient::LearnIdentity(std::string adid, std::string network) {
  adid_ = std::move(adid);
  network_ = std::move(network);
  adidRevealed_ = true;
  // Stored before the callback runs, so the identity is handed to the file before other code acts
  // on it.
  SaveState();
  Log("attribution: adid " + adid_);
  if (config_.attributionChanged) config_.attributionChanged();
}

}  // namespace Quarto::platform
