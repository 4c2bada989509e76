#pragma once
// One request on one curl easy handle, shared by the blocking Perform and HttpClient.
// Internal to engine/net: it exposes curl types.

#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/net/http_request.h"

namespace engine::net::detail {

// Thread-safe, once per process; every Transfer calls it.
void EnsureCurlInitialized();

class Transfer {
 public:
  using Clock = std::chrono::steady_clock;

  explicit Transfer(HttpRequest request);
  ~Transfer();
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  // The easy handle to add to a multi handle; null when setting it up failed (Finish explains).
  CURL* Handle() const { return easy_; }
  const std::string& Url() const { return request_.url; }

  // Checks the abort flag and the no-progress time-out. When it returns true the driver removes
  // the handle from its multi handle and calls Finish.
  bool ShouldStop(Clock::time_point now);

  // The response, after curl reported `code` or after ShouldStop returned true; logs failures.
  // Call once.
  HttpResponse Finish(CURLcode code);

 private:
  enum class Stop { None, AbortFlag, ChunkHandler, NoProgress, TooLarge, KeptTooLarge };

  static size_t OnHeader(char* data, size_t size, size_t count, void* self);
  static size_t OnBody(char* data, size_t size, size_t count, void* self);
  static int OnProgress(void* self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal,
                        curl_off_t ulNow);

  bool Configure();
  bool ReceiveBody(const char* data, size_t size);
  bool StreamsBody() const;
  std::string FailureText(CURLcode code) const;

  HttpRequest request_;
  HttpResponse response_;
  CURL* easy_ = nullptr;
  curl_slist* headerList_ = nullptr;
  char errorBuffer_[CURL_ERROR_SIZE] = {};
  Stop stop_ = Stop::None;
  Clock::time_point lastActivity_;
  curl_off_t lastDown_ = 0;
  curl_off_t lastUp_ = 0;
};

}  // namespace engine::net::detail
