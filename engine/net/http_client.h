#pragma once
// The engine's HTTP client, on libcurl. Two forms of the same request (http_request.h):
//
// - Perform(request): blocking, for worker threads (downloads). Any number of threads may
//   call it at once; each call uses its own connection.
// - HttpClient: asynchronous, for the main thread. Start() returns a handle at once; the frame
//   loop calls Poll() every frame, which moves the transfers on and runs completions there, on
//   the main thread. A timed routine waits with WaitUntil([&] { return handle.IsDone(); }).
//
//   auto handle = net::HttpClient::Instance().Start(request, [](const net::HttpResponse& r) {
//     log::Info("Status Code: " + std::to_string(r.status));
//   });
//
// Failures (no connection, time-outs, refused certificates, error statuses) are logged as
// "http: <what> (<address without its query>)" and reported in the response; nothing throws.

#include <cstddef>
#include <functional>
#include <memory>

#include "engine/net/http_request.h"

namespace engine::net {

// Blocks until the response is complete or the transfer fails, is timed out or aborted.
HttpResponse Perform(HttpRequest request);

using HttpCompletion = std::function<void(const HttpResponse&)>;

// Names one asynchronous request. Copies share the request; an empty handle names none.
class HttpHandle {
 public:
  HttpHandle() = default;

  bool Valid() const { return state_ != nullptr; }
  // Whether the response is complete (or the transfer has failed); false for an empty handle.
  bool IsDone() const;
  // The response once IsDone(); an empty response before.
  const HttpResponse& Result() const;

 private:
  friend class HttpClient;
  struct State;
  explicit HttpHandle(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

// Main thread only. Destroying the client ends its unfinished transfers without running their
// completions; their handles then report done with the transport error "client closed".
class HttpClient {
 public:
  // The process-wide client that the frame loop polls.
  static HttpClient& Instance();

  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Queues the request; it starts moving at the next Poll. [opt] onDone runs inside a later
  // Poll, after the handle reports done; it may start further requests. An exception from it
  // is logged ("http: exception in the completion of a request (<address>) ...") and ends
  // only that completion.
  HttpHandle Start(HttpRequest request, HttpCompletion onDone = {});

  // Moves every transfer on without blocking and completes the finished ones.
  void Poll();

  // Requests started and not yet completed.
  std::size_t PendingCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::net
