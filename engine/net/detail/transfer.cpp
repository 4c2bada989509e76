/*
 * Runs one HTTP request on a curl easy handle and turns the outcome into an HttpResponse.
 * Configure points curl's header, body and progress callbacks at this object, so it must stay at
 * one address while the transfer runs. The callbacks fill response_ and refresh lastActivity_, the
 * clock for the no-progress limit. The first reason to stop is kept in stop_, which every later
 * check and the failure text go by. Finish comes last, because it moves the response out.
 */
#include "engine/net/detail/transfer.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <string_view>

#include "engine/core/log.h"
#include "engine/net/url.h"

namespace engine::net::detail {

namespace {

constexpr long kMaxRedirects = 10;
constexpr const char* kAllowedProtocols = "http,https";
// A streamed body is a download: reading it in 100 KiB pieces instead of curl's 16 KiB takes a
// sixth of the socket reads and callbacks, which is about a tenth of the time on a fast link.
constexpr long kStreamedReadBytes = 100 * 1024;

#ifdef HUNTER_VERSION
constexpr const char* kUserAgent = "RidgelineHunter/" HUNTER_VERSION;
#else
constexpr const char* kUserAgent = "RidgelineHunter";
#endif

// Also removes the CR LF that ends a header line. The cast is needed because isspace is undefined
// for negative char values.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

void EnsureCurlInitialized() {
  static std::once_flag once;
  // A failed start-up is logged once and not retried: the flag counts as used when the lambda
  // returns.
  std::call_once(once, [] {
    CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (code != CURLE_OK)
      log::Error(std::string("http: curl start-up failed (") + curl_easy_strerror(code) + ")");
  });
}

Transfer::Transfer(HttpRequest request) : request_(std::move(request)), lastActivity_(Clock::now()) {
  EnsureCurlInitialized();
  easy_ = curl_easy_init();
  // A handle that takes only some of its options is dropped, so a null easy_ stands for any failed
  // set-up.
  if (easy_ && !Configure()) {
    curl_easy_cleanup(easy_);
    easy_ = nullptr;
  }
}

Transfer::~Transfer() {
  // The easy handle goes first: curl only borrows the header list and may refer to it until the
  // handle is gone.
  if (easy_) curl_easy_cleanup(easy_);
  curl_slist_free_all(headerList_);
}

bool Transfer::Configure() {
  bool ok = true;
  // After the first failure the remaining options are skipped. The value goes through a variadic
  // call, so its type must be exactly what curl expects, hence the L suffixes and the curl_off_t
  // conversions.
  auto set = [&](CURLoption option, auto value) {
    ok = ok && curl_easy_setopt(easy_, option, value) == CURLE_OK;
  };
  set(CURLOPT_URL, request_.url.c_str());
  set(CURLOPT_ERRORBUFFER, errorBuffer_);
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
  set(CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
  set(CURLOPT_FOLLOWLOCATION, 1L);
  set(CURLOPT_MAXREDIRS, kMaxRedirects);
  set(CURLOPT_SSL_VERIFYPEER, 1L);
  set(CURLOPT_SSL_VERIFYHOST, 2L);
  set(CURLOPT_USERAGENT, kUserAgent);
  set(CURLOPT_CONNECTTIMEOUT_MS, request_.connectTimeoutMs);
  set(CURLOPT_TIMEOUT_MS, request_.totalTimeoutMs);
  set(CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
  set(CURLOPT_HEADERDATA, this);
  set(CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
  set(CURLOPT_WRITEDATA, this);
  set(CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
  set(CURLOPT_XFERINFODATA, this);
  set(CURLOPT_NOPROGRESS, 0L);
  if (request_.onBodyChunk) set(CURLOPT_BUFFERSIZE, kStreamedReadBytes);
  // To curl a limit of 0 means no limit, so in that case only the count in ReceiveBody refuses a
  // body.
  if (request_.maxResponseBytes) set(CURLOPT_MAXFILESIZE_LARGE, curl_off_t{*request_.maxResponseBytes});
  switch (request_.method) {
    case HttpMethod::Get:
      set(CURLOPT_HTTPGET, 1L);
      if (request_.rangeStart) set(CURLOPT_RESUME_FROM_LARGE, curl_off_t{*request_.rangeStart});
      break;
    case HttpMethod::Head:
      set(CURLOPT_NOBODY, 1L);
      break;
    case HttpMethod::Post:
    case HttpMethod::Put:
      // PUT is sent as a POST with another method word. curl does not copy the body, so
      // request_.body must stay unchanged until the transfer ends; the explicit size lets it
      // contain zero bytes.
      if (request_.method == HttpMethod::Put) set(CURLOPT_CUSTOMREQUEST, "PUT");
      set(CURLOPT_POST, 1L);
      set(CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request_.body.size()));
      set(CURLOPT_POSTFIELDS, request_.body.data());
      break;
  }
  // A body is sent at once rather than after a "100 Continue" round trip.
  headerList_ = curl_slist_append(headerList_, "Expect:");
  for (const auto& [name, value] : request_.headers) {
    // curl copies the text, so the temporary string may go.
    headerList_ = curl_slist_append(headerList_, (name + ": " + value).c_str());
  }
  set(CURLOPT_HTTPHEADER, headerList_);
  return ok && headerList_ != nullptr;
}

size_t Transfer::OnHeader(char* data, size_t size, size_t count, void* self) {
  auto& t = *static_cast<Transfer*>(self);
  size_t bytes = size * count;
  t.lastActivity_ = Clock::now();
  std::string_view line = Trim(std::string_view(data, bytes));
  if (line.starts_with("HTTP/")) {
    // A new status line: an earlier response of a redirect chain (or a 100 Continue) is over.
    t.response_.headers.clear();
    return bytes;
  }
  // The first colon splits the line, so a value may contain colons. The blank line that ends the
  // headers has none and is skipped.
  size_t colon = line.find(':');
  if (colon == std::string_view::npos) return bytes;
  std::string name = Lower(Trim(line.substr(0, colon)));
  std::string value(Trim(line.substr(colon + 1)));
  auto [it, inserted] = t.response_.headers.emplace(name, value);
  // A repeated header becomes one entry: "Vary: Accept" followed by "vary: Origin" gives "Accept,
  // Origin" under vary.
  if (!inserted) it->second += ", " + value;
  return bytes;
}

size_t Transfer::OnBody(char* data, size_t size, size_t count, void* self) {
  auto& t = *static_cast<Transfer*>(self);
  size_t bytes = size * count;
  t.lastActivity_ = Clock::now();
  // Any value other than `bytes` makes curl stop the transfer.
  return t.ReceiveBody(data, bytes) ? bytes : 0;
}

int Transfer::OnProgress(void* self, curl_off_t, curl_off_t dlNow, curl_off_t, curl_off_t ulNow) {
  auto& t = *static_cast<Transfer*>(self);
  // An upload may run for long without a header or body callback, so the counters are what shows
  // that it moves. Any change counts, also a counter that starts again from a lower value.
  if (dlNow != t.lastDown_ || ulNow != t.lastUp_) {
    t.lastDown_ = dlNow;
    t.lastUp_ = ulNow;
    t.lastActivity_ = Clock::now();
  }
  return t.ShouldStop(Clock::now()) ? 1 : 0;
}

// Asked for each piece of body, because the status is known only once the headers have arrived.
bool Transfer::StreamsBody() const {
  if (!request_.onBodyChunk) return false;
  long status = 0;
  curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
  return status >= 200 && status < 300;
}

bool Transfer::ReceiveBody(const char* data, size_t size) {
  if (ShouldStop(Clock::now())) return false;
  // Counted before the body is streamed or kept, so the limit covers both; the piece that crosses
  // it is not delivered.
  response_.bodyBytes += static_cast<std::int64_t>(size);
  if (request_.maxResponseBytes && response_.bodyBytes > *request_.maxResponseBytes) {
    stop_ = Stop::TooLarge;
    return false;
  }
  if (!StreamsBody()) {
    // A kept body may reach exactly 8388608 bytes (8 << 20); one more stops the transfer.
    if (response_.body.size() + size > static_cast<std::size_t>(kMaxKeptBodyBytes)) {
      stop_ = Stop::KeptTooLarge;
      return false;
    }
    response_.body.append(data, size);
    return true;
  }
  // With maxChunkBytes 40, a piece of 100 bytes is handed on as 40, 40 and 20. With 0 the slice is
  // the whole piece.
  size_t slice = request_.maxChunkBytes ? request_.maxChunkBytes : size;
  for (size_t at = 0; at < size; at += slice) {
    if (!request_.onBodyChunk(std::span<const char>(data + at, std::min(slice, size - at)))) {
      stop_ = Stop::ChunkHandler;
      return false;
    }
  }
  return true;
}

// Once set, a reason stays, so later calls return true at once. The clock starts at construction,
// so connecting and waiting for the first header count as silence too. The abort flag wins when
// both conditions hold.
bool Transfer::ShouldStop(Clock::time_point now) {
  if (stop_ != Stop::None) return true;
  if (request_.abortFlag && request_.abortFlag->load()) {
    stop_ = Stop::AbortFlag;
  } else if (now - lastActivity_ > std::chrono::milliseconds(request_.noProgressTimeoutMs)) {
    stop_ = Stop::NoProgress;
  }
  return stop_ != Stop::None;
}

std::string Transfer::FailureText(CURLcode code) const {
  // stop_ goes before curl's code, which would only say that a callback ended the transfer.
  switch (stop_) {
    case Stop::AbortFlag:
    case Stop::ChunkHandler:
      return "aborted";
    case Stop::NoProgress:
      return "no data moved for " + std::to_string(request_.noProgressTimeoutMs) + " ms";
    case Stop::TooLarge:
      return "response larger than " + std::to_string(*request_.maxResponseBytes) + " bytes";
    case Stop::KeptTooLarge:
      return "response larger than " + std::to_string(kMaxKeptBodyBytes) + " bytes";
    case Stop::None:
      break;
  }
  if (code == CURLE_OK) return "";
  // curl gives this code for the limit Configure set from maxResponseBytes, so the optional holds
  // a value here.
  if (code == CURLE_FILESIZE_EXCEEDED) {
    return "response larger than " + std::to_string(*request_.maxResponseBytes) + " bytes";
  }
  if (code == CURLE_RANGE_ERROR) return "server ignored the byte range";
  std::string text = curl_easy_strerror(code);
  if (errorBuffer_[0] != '\0') text += std::string(": ") + errorBuffer_;
  return text;
}

HttpResponse Transfer::Finish(CURLcode code) {
  if (!easy_) {
    response_.transportError = "could not set up the request";
  } else {
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &response_.status);
    curl_off_t length = -1;
    // curl reports -1 for an unknown length, while 0 is a real one.
    if (curl_easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length >= 0) {
      response_.contentLength = length;
    }
    response_.transportError = FailureText(code);
    response_.aborted = stop_ == Stop::AbortFlag || stop_ == Stop::ChunkHandler;
  }
  std::string where = " (" + AddressForLog(request_.url) + ")";
  // Tested first because an abort also sets transportError, and would otherwise be logged as a
  // warning.
  if (response_.aborted) {
    log::Info("http: aborted" + where);
  } else if (!response_.transportError.empty()) {
    log::Warning("http: " + response_.transportError + where);
  } else if (response_.status >= 400) {
    log::Warning("http: status " + std::to_string(response_.status) + where);
  }
  return std::move(response_);
}

}  // namespace engine::net::detail
