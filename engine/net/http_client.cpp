/*
 * Drives transfers through curl's multi interface, in a loop for Perform and in steps for
 * HttpClient. Start only queues a transfer, together with a state that its handle shares. Poll
 * adds queued transfers to the multi handle, lets curl work, gives each finished or stopped one a
 * result and takes it off the list; completions run after that. A request that could not be set up
 * takes the same path, so its handle also reports done.
 */
#include "engine/net/http_client.h"

#include <vector>

#include "engine/core/guarded_call.h"
#include "engine/net/detail/transfer.h"
#include "engine/net/url.h"

namespace engine::net {

namespace {

// How long Perform's loop sleeps at most before it looks at the abort flag and the clock again.
constexpr int kBlockingPollMs = 50;

struct MultiDeleter {
  void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
using MultiHandle = std::unique_ptr<CURLM, MultiDeleter>;

MultiHandle MakeMulti() {
  detail::EnsureCurlInitialized();
  return MultiHandle(curl_multi_init());
}

// The result code of a finished easy handle, or null when curl reports none yet.
std::optional<CURLcode> TakeDoneCode(CURLM* multi, CURL* easy) {
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
    if (message->msg == CURLMSG_DONE && message->easy_handle == easy) return message->data.result;
  }
  return std::nullopt;
}

}  // namespace

HttpResponse Perform(HttpRequest request) {
  detail::Transfer transfer(std::move(request));
  MultiHandle multi = MakeMulti();
  if (!transfer.Handle() || !multi || curl_multi_add_handle(multi.get(), transfer.Handle()) != CURLM_OK) {
    return transfer.Finish(CURLE_FAILED_INIT);
  }
  CURLcode code = CURLE_OK;
  while (true) {
    int running = 0;
    curl_multi_perform(multi.get(), &running);
    if (running == 0) {
      code = TakeDoneCode(multi.get(), transfer.Handle()).value_or(CURLE_OK);
      break;
    }
    if (transfer.ShouldStop(detail::Transfer::Clock::now())) {
      // The code only marks the failure; Finish takes the text from the reason ShouldStop
      // recorded.
      code = CURLE_ABORTED_BY_CALLBACK;
      break;
    }
    curl_multi_poll(multi.get(), nullptr, 0, kBlockingPollMs, nullptr);
  }
  // The result has been read by now, since removing the handle drops its pending messages. It must
  // leave the multi handle before either of them is cleaned up.
  curl_multi_remove_handle(multi.get(), transfer.Handle());
  return transfer.Finish(code);
}

// Owned jointly by the client and the copies of the handle, so a result can still be read after
// the client has dropped the request.
struct HttpHandle::State {
  bool done = false;
  HttpResponse response;
};

bool HttpHandle::IsDone() const { return state_ && state_->done; }

const HttpResponse& HttpHandle::Result() const {
  // Gives callers something to refer to before the response is there. A reference to a real
  // response lasts as long as some handle keeps the state.
  static const HttpResponse kEmpty;
  return IsDone() ? state_->response : kEmpty;
}

struct HttpClient::Impl {
  struct Active {
    // On the heap because curl's callbacks hold the Transfer's address, while an Active moves when
    // the vector grows or is erased from.
    std::unique_ptr<detail::Transfer> transfer;
    std::shared_ptr<HttpHandle::State> state;
    HttpCompletion onDone;
    bool added = false;  // to the multi handle
    // Empty while the transfer is queued or running; once set, TakeFinished removes the entry.
    std::optional<CURLcode> result;
  };

  MultiHandle multi = MakeMulti();
  std::vector<Active> active;

  void AddNew() {
    for (Active& a : active) {
      if (a.added || a.result) continue;
      if (!multi || !a.transfer->Handle() ||
          curl_multi_add_handle(multi.get(), a.transfer->Handle()) != CURLM_OK) {
        // Having a result also keeps this entry from being tried again.
        a.result = CURLE_FAILED_INIT;
      } else {
        a.added = true;
      }
    }
  }

  void CollectFinished() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi.get(), &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      for (Active& a : active) {
        if (a.transfer->Handle() == message->easy_handle) a.result = message->data.result;
      }
    }
    // Checked after curl's messages, so a transfer that finished in this round keeps its real code
    // even if its abort flag is set.
    auto now = detail::Transfer::Clock::now();
    for (Active& a : active) {
      if (!a.result && a.transfer->ShouldStop(now)) a.result = CURLE_ABORTED_BY_CALLBACK;
    }
  }

  // Moves the finished transfers out of `active`, filling in their handles' state.
  std::vector<Active> TakeFinished() {
    std::vector<Active> finished;
    for (Active& a : active) {
      if (!a.result) continue;
      if (a.added) curl_multi_remove_handle(multi.get(), a.transfer->Handle());
      a.state->response = a.transfer->Finish(*a.result);
      a.state->done = true;
      finished.push_back(std::move(a));
    }
    // The entries moved out above are still found: a moved-from optional continues to hold a
    // value.
    std::erase_if(active, [](const Active& a) { return a.result.has_value(); });
    return finished;
  }
};

HttpClient& HttpClient::Instance() {
  static HttpClient client;
  return client;
}

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {}

HttpClient::~HttpClient() {
  for (Impl::Active& a : impl_->active) {
    // The easy handles must leave the multi handle before they are cleaned up, which happens when
    // impl_ is destroyed after this body.
    if (a.added) curl_multi_remove_handle(impl_->multi.get(), a.transfer->Handle());
    a.state->response.transportError = "client closed";
    a.state->done = true;
  }
}

HttpHandle HttpClient::Start(HttpRequest request, HttpCompletion onDone) {
  auto state = std::make_shared<HttpHandle::State>();
  // The reference holds only until active grows again, so the entry is filled in before anything
  // else is queued.
  Impl::Active& added = impl_->active.emplace_back();
  added.transfer = std::make_unique<detail::Transfer>(std::move(request));
  added.state = state;
  added.onDone = std::move(onDone);
  return HttpHandle(std::move(state));
}

void HttpClient::Poll() {
  if (impl_->active.empty()) return;
  impl_->AddNew();
  int running = 0;
  if (impl_->multi) curl_multi_perform(impl_->multi.get(), &running);
  impl_->CollectFinished();
  // Completions run after the bookkeeping, so that one may start new requests.
  for (Impl::Active& a : impl_->TakeFinished()) {
    // The loop runs over a separate vector, so a completion that calls Start can grow active
    // without disturbing it.
    if (!a.onDone) continue;
    GuardedCall("http", "the completion of a request (" + AddressForLog(a.transfer->Url()) + ")",
                [&] { a.onDone(a.state->response); });
  }
}

std::size_t HttpClient::PendingCount() const { return impl_->active.size(); }

}  // namespace engine::net
