#pragma once
// What an HTTP request asks for and what comes back; used by the blocking Perform and by
// HttpClient (http_client.h).
//
// Only http and https addresses are fetched. Certificates are always checked against the
// system's trust store; there is no switch to turn that off. Redirects are followed (at most
// 10, to http or https only); the response describes the last one.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>

namespace engine::net {

enum class HttpMethod { Get, Head, Post, Put };

// The most a response body kept in memory may hold: an endless answer must not fill the memory.
inline constexpr std::int64_t kMaxKeptBodyBytes = std::int64_t{8} << 20;

// Header names compare without regard to case; response header names are stored lower-case.
struct HeaderNameLess {
  bool operator()(const std::string& a, const std::string& b) const;
};
using HttpHeaders = std::map<std::string, std::string, HeaderNameLess>;

// Receives the body as it arrives, in order; returns false to abort the transfer.
// Runs on the thread that performs the transfer: the calling thread for Perform, the main
// thread (inside HttpClient::Poll) for HttpClient.
using BodyChunkHandler = std::function<bool(std::span<const char> chunk)>;

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url;
  HttpHeaders headers;
  std::string body;  // sent with Post and Put
  // [opt] Ask for the body from this byte offset to the end ("Range: bytes=N-"), for Get only.
  // A server that answers with the whole body instead (status 200, no Content-Range) fails the
  // request, so that a resumed file is never appended with bytes from the start.
  std::optional<std::int64_t> rangeStart;
  // Milliseconds allowed for the connection (name lookup, TCP and TLS hand-shake).
  long connectTimeoutMs = 30000;
  // Milliseconds without a single byte moving in either direction before the transfer fails.
  // It is not a limit on the whole transfer: a slow download that keeps moving goes on.
  long noProgressTimeoutMs = 30000;
  // Milliseconds the whole request may take, connection included; a server that trickles a
  // byte now and then cannot hold it longer. 0: no limit (downloads that set their own size cap).
  long totalTimeoutMs = 120000;
  // [opt] Refuse responses whose body is larger (by Content-Length up front, or as counted).
  // A body kept in HttpResponse::body is refused past kMaxKeptBodyBytes even without it.
  std::optional<std::int64_t> maxResponseBytes;
  // [opt] Receive the body in chunks instead of in HttpResponse::body. Only a 2xx response's
  // body is streamed; an error page (4xx, 5xx) is kept in HttpResponse::body instead, so that it
  // never ends up in a downloaded file.
  BodyChunkHandler onBodyChunk;
  // Largest chunk handed to onBodyChunk; 0 hands on whatever arrived at once.
  std::size_t maxChunkBytes = 0;
  // [opt] Set to true from any thread to abort the transfer; not owned, must outlive it.
  const std::atomic<bool>* abortFlag = nullptr;
};

struct HttpResponse {
  long status = 0;  // 0 when no response arrived
  HttpHeaders headers;
  std::optional<std::int64_t> contentLength;  // the Content-Length header, when sent
  std::string body;                           // empty when streamed through onBodyChunk
  std::int64_t bodyBytes = 0;                 // bytes of body received (streamed or kept)
  // Why the transfer failed ("" when a response arrived complete): a connection failure, a
  // time-out, a refused certificate, a body cut short, "aborted". An HTTP error status such as
  // 404 is a response, not a transport error.
  std::string transportError;
  bool aborted = false;  // stopped by the abort flag or by onBodyChunk returning false

  // A complete response with a 2xx status.
  bool Ok() const { return transportError.empty() && !aborted && status >= 200 && status < 300; }
};

}  // namespace engine::net
