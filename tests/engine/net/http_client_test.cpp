/*
 * Runs the HTTP client against a real server started for each test and checks what the caller gets
 * when a transfer completes, is redirected, refused, cut short, timed out or aborted. The fixture
 * registers its routes, one for each kind of server behaviour, and then starts the server; most
 * bodies are compared with the shared `kFile`. Requests go in by two ways: `Perform` blocks and
 * returns the response, while `HttpClient::Start` returns a handle at once and the work is
 * finished by calling `Poll`. In both, failures arrive as data in the response, where `status`,
 * `transportError` and `aborted` tell the kinds apart.
 */
#include "engine/net/http_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/net/url.h"
#include "local_server.h"

namespace engine::net {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Bytes depend on their position, so a piece that is lost, repeated or out of order changes the
// comparison. The first term alone would repeat every 256 bytes; `i / 251` breaks that. Byte 0 is
// 0, byte 1 is 239, and byte 256 is 1 instead of 0 again.
std::string MakeFileContent(size_t size) {
  std::string content(size, '\0');
  for (size_t i = 0; i < size; ++i) content[i] = static_cast<char>((i * 7919 + i / 251) & 0xFF);
  return content;
}

// Server threads and tests read this at the same time, which needs no lock because it is constant
// and built before any test runs.
const std::string kFile = MakeFileContent(200000);

// Writes `content` from `offset` on in pieces of `piece` bytes.
bool WritePieces(httplib::DataSink& sink, const std::string& content, size_t offset, size_t piece) {
  // The last piece is cut to what is left: 200000 bytes in pieces of 4096 are 48 full ones and one
  // of 3392. A failed write means that the client is gone, so the loop stops there.
  for (size_t at = offset; at < content.size(); at += piece) {
    if (!sink.write(content.data() + at, std::min(piece, content.size() - at))) return false;
  }
  return true;
}

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Many of these tests provoke warnings on purpose, and this keeps them off the console.
    // `log::Capture` still sees them. TearDown turns the echo back on for other tests.
    log::SetEchoToStderr(false);
    httplib::Server& s = local_.server();
    s.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_header("X-Reply", "yes");
      // A header or parameter that was not sent comes back as an empty string, so a bare request
      // is answered with "GET" and two spaces.
      res.set_content("GET " + req.get_header_value("X-Test") + " " + req.get_param_value("q"), "text/plain");
    });
    s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content("POST " + req.get_header_value("Content-Type") + " " + req.body, "text/plain");
    });
    s.Put("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content("PUT " + req.body, "text/plain");
    });
    s.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      // The digits in the path become the status of the answer, so "/status/404" answers 404.
      res.status = std::stoi(req.matches[1]);
      res.set_content("error page", "text/plain");
    });
    s.Get("/file", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(kFile, "application/octet-stream");
    });
    s.Get("/chunked", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/octet-stream", [](size_t, httplib::DataSink& sink) {
        // The whole body goes out in one call of the provider. Without `done` the server would
        // call it again and the body would start over. No length is announced on this route,
        // unlike "/file".
        if (WritePieces(sink, kFile, 0, 4096)) sink.done();
        return true;
      });
    });
    s.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/file"); });
    // Promises the whole file, sends a twentieth of it and hangs up.
    s.Get("/drop", [](const httplib::Request&, httplib::Response& res) {
      // The announced length of 200000 is how the client can tell that the body is incomplete when
      // the connection closes.
      res.set_content_provider(kFile.size(), "application/octet-stream",
                               [](size_t offset, size_t, httplib::DataSink& sink) {
                                 sink.write(kFile.data(), 10000);
                                 return false;
                               });
    });
    // Sends 100 of 1000 bytes, then goes quiet for ten seconds and hangs up: a client that
    // fails otherwise than with a time-out or an abort waited for the server.
    s.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(1000, "application/octet-stream",
                               [this](size_t offset, size_t, httplib::DataSink& sink) {
                                 // The server calls the provider again until 1000 bytes are out.
                                 // The first call has offset 0 and sends 100 bytes; the second has
                                 // offset 100 and goes quiet.
                                 if (offset == 0) return sink.write(kFile.data(), 100);
                                 local_.Pause(10000ms);
                                 return false;
                               });
    });
    // One byte every 100 ms for two seconds: slow, but never quiet for long.
    s.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(20, "application/octet-stream",
                               [this](size_t offset, size_t, httplib::DataSink& sink) {
                                 local_.Pause(100ms);
                                 return sink.write(kFile.data() + offset, 1);
                               });
    });
    // An answer that never ends.
    s.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/octet-stream", [](size_t, httplib::DataSink& sink) {
        // The provider never calls `done`, so the server keeps asking for more until a write fails
        // because the client has hung up.
        return sink.write(kFile.data(), kFile.size());
      });
    });
    // The routes are in place before the server starts. A failed start is fatal here, so the test
    // body is skipped.
    ASSERT_TRUE(local_.Start());
  }

  void TearDown() override { log::SetEchoToStderr(true); }

  HttpRequest Get(const std::string& path) {
    HttpRequest request;
    request.url = local_.Url(path);
    return request;
  }

  // Polls until the handle is done, as the frame loop would; false after 10 s.
  static bool PollUntilDone(HttpClient& client, const HttpHandle& handle) {
    auto end = Clock::now() + 10s;
    while (!handle.IsDone() && Clock::now() < end) {
      client.Poll();
      std::this_thread::sleep_for(1ms);
    }
    return handle.IsDone();
  }

  testing::LocalServer local_;
};

TEST_F(HttpClientTest, GetSendsHeadersAndEscapedQueryAndReturnsBodyAndHeaders) {
  HttpRequest request = Get("");
  // Unescaped, this value would reach the server as two parameters, `q` = "a b" and `c` = "d". The
  // server decodes the query, so getting the same text back shows that the escaping was right.
  request.url = QueryBuilder().Add("q", "a b&c=d").AppendTo(local_.Url("/echo"));
  request.headers["X-Test"] = "hello";

  HttpResponse response = Perform(request);

  EXPECT_TRUE(response.Ok()) << response.transportError;
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.body, "GET hello a b&c=d");
  EXPECT_EQ(response.headers["x-reply"], "yes");
  EXPECT_EQ(response.headers["X-Reply"], "yes") << "header names compare without case";
  // The length comes from the response headers and the size from the bytes received, so this
  // compares two independent values.
  EXPECT_EQ(response.contentLength, static_cast<std::int64_t>(response.body.size()));
}

TEST_F(HttpClientTest, PostSendsJsonBodyWithItsContentType) {
  HttpRequest request = Get("/echo");
  request.method = HttpMethod::Post;
  request.headers["Content-Type"] = "application/json";
  // The body holds text outside ASCII. The server echoes the bytes it got, so any conversion on
  // the way would show.
  request.body = R"({"event":{"name":"启动游戏","value":0}})";

  HttpResponse response = Perform(request);

  EXPECT_TRUE(response.Ok()) << response.transportError;
  EXPECT_EQ(response.body, "POST application/json " + request.body);
}

TEST_F(HttpClientTest, PutSendsItsBody) {
  HttpRequest request = Get("/echo");
  request.method = HttpMethod::Put;
  request.body = "payload";

  EXPECT_EQ(Perform(request).body, "PUT payload");
}

TEST_F(HttpClientTest, ErrorStatusesAreResponsesAndAreLogged) {
  // An answer with an error status is still an answer: `transportError` stays empty and the page
  // is kept, yet Ok() is false. The capture is made anew in each round, so the 404 line cannot
  // satisfy the check for 500.
  for (long status : {404L, 500L}) {
    log::Capture capture;
    std::string path = "/status/" + std::to_string(status);

    HttpResponse response = Perform(Get(path));

    EXPECT_EQ(response.status, status);
    EXPECT_EQ(response.transportError, "");
    EXPECT_FALSE(response.Ok());
    EXPECT_EQ(response.body, "error page");
    EXPECT_TRUE(capture.Contains("http: status " + std::to_string(status) + " (" + local_.Url(path) + ")"));
  }
}

TEST_F(HttpClientTest, LogLinesLeaveOutTheQuery) {
  log::Capture capture;
  // A query can carry identifiers, so the logged address must end before the question mark.
  Perform(Get("/status/404?ifa=device-secret"));

  EXPECT_TRUE(capture.Contains("(" + local_.Url("/status/404") + ")"));
  EXPECT_FALSE(capture.Contains("device-secret"));
}

TEST_F(HttpClientTest, HeadReportsTheContentLengthWithoutABody) {
  HttpRequest request = Get("/file");
  request.method = HttpMethod::Head;

  HttpResponse response = Perform(request);

  EXPECT_TRUE(response.Ok()) << response.transportError;
  // No body arrives for a HEAD request, so 200000 can only have come from the header.
  EXPECT_EQ(response.contentLength, static_cast<std::int64_t>(kFile.size()));
  EXPECT_EQ(response.body, "");
}

TEST_F(HttpClientTest, HeadOfAChunkedResponseReportsNoLength) {
  HttpRequest request = Get("/chunked");
  request.method = HttpMethod::Head;

  HttpResponse response = Perform(request);

  EXPECT_TRUE(response.Ok()) << response.transportError;
  // Empty and not 0, so that a caller can tell an unknown length from an empty body.
  EXPECT_FALSE(response.contentLength.has_value());
}

TEST_F(HttpClientTest, RangeRequestResumesFromTheOffset) {
  HttpRequest request = Get("/file");
  request.rangeStart = 123456;

  HttpResponse response = Perform(request);

  EXPECT_TRUE(response.Ok()) << response.transportError;
  EXPECT_EQ(response.status, 206);
  // The length is that of the part being sent, 200000 - 123456 = 76544, not of the whole file.
  EXPECT_EQ(response.contentLength, static_cast<std::int64_t>(kFile.size() - 123456));
  // Compared inside EXPECT_TRUE because EXPECT_EQ would print both long binary strings on a
  // failure.
  EXPECT_TRUE(response.body == kFile.substr(123456));
}

TEST_F(HttpClientTest, ServerThatIgnoresTheRangeFailsTheRequestBeforeAnyByteIsStreamed) {
  HttpRequest request = Get("/chunked");
  // This route answers with the whole body from byte 0. A caller that adds the chunks to a partial
  // download would get the start of the file twice, so the request has to fail before the handler
  // sees anything.
  request.rangeStart = 1000;
  size_t streamed = 0;
  request.onBodyChunk = [&](std::span<const char> chunk) {
    streamed += chunk.size();
    return true;
  };

  HttpResponse response = Perform(request);

  EXPECT_FALSE(response.Ok());
  EXPECT_EQ(response.transportError, "server ignored the byte range");
  EXPECT_EQ(streamed, 0u);
}

TEST_F(HttpClientTest, RedirectIsFollowed) {
  HttpResponse response = Perform(Get("/redirect"));

  EXPECT_TRUE(response.Ok()) << response.transportError;
  // The first answer only points to "/file", so a matching body shows that a second request was
  // made.
  EXPECT_TRUE(response.body == kFile);
}

TEST_F(HttpClientTest, ConnectionDroppedMidBodyIsATransportError) {
  HttpResponse response = Perform(Get("/drop"));

  EXPECT_FALSE(response.Ok());
  EXPECT_NE(response.transportError, "");
  // `aborted` is kept for a stop asked for by the caller. A connection lost by the other side
  // shows only in `transportError`.
  EXPECT_FALSE(response.aborted);
  EXPECT_LT(response.bodyBytes, static_cast<std::int64_t>(kFile.size()));
}

TEST_F(HttpClientTest, NoProgressTimeOutFiresWhenTheServerGoesQuiet) {
  log::Capture capture;
  HttpRequest request = Get("/stall");
  request.noProgressTimeoutMs = 300;

  HttpResponse response = Perform(request);

  EXPECT_EQ(response.transportError, "no data moved for 300 ms");
  EXPECT_FALSE(response.aborted);
  // The 100 bytes that came before the silence are still counted, although the request failed.
  EXPECT_EQ(response.bodyBytes, 100);
  EXPECT_TRUE(
      capture.Contains(log::Level::Warning, "http: no data moved for 300 ms (" + local_.Url("/stall") + ")"));
}

TEST_F(HttpClientTest, SlowTransferThatKeepsMovingIsNotTimedOut) {
  HttpRequest request = Get("/trickle");
  // The whole transfer takes about 2 s, well over 700 ms, but the gaps are only about 100 ms. It
  // passes only if the limit starts again whenever data moves.
  request.noProgressTimeoutMs = 700;

  HttpResponse response = Perform(request);

  EXPECT_TRUE(response.Ok()) << response.transportError;
  EXPECT_EQ(response.body, kFile.substr(0, 20));
}

TEST_F(HttpClientTest, TheTotalTimeOutEndsATransferThatKeepsTrickling) {
  HttpRequest request = Get("/trickle");
  request.noProgressTimeoutMs = 700;
  // A byte arrives about every 100 ms, so the 700 ms limit cannot be what fires. The total limit
  // runs from the start regardless of progress and ends the transfer after a few bytes.
  request.totalTimeoutMs = 300;

  HttpResponse response = Perform(request);

  EXPECT_FALSE(response.Ok());
  EXPECT_NE(response.transportError.find("timed out"), std::string::npos) << response.transportError;
  EXPECT_LT(response.bodyBytes, 20);
}

TEST_F(HttpClientTest, AKeptBodyIsCutOffAtItsCapWithoutAnyLimitSet) {
  // With no handler the body is collected in memory, and this one has no end. The built-in cap
  // applies though the request sets no limit of its own.
  HttpResponse response = Perform(Get("/endless"));

  EXPECT_FALSE(response.Ok());
  EXPECT_EQ(response.transportError, "response larger than " + std::to_string(kMaxKeptBodyBytes) + " bytes");
  EXPECT_LE(response.body.size(), static_cast<size_t>(kMaxKeptBodyBytes));
}

TEST_F(HttpClientTest, AbortFlagStopsATransferFromAnotherThread) {
  std::atomic<bool> abort{false};
  HttpRequest request = Get("/stall");
  request.abortFlag = &abort;
  // `Perform` blocks this thread, so the flag has to be raised from another one. By then the
  // server has sent its 100 bytes and gone quiet, so the abort must be noticed while no data is
  // arriving.
  std::thread stopper([&] {
    std::this_thread::sleep_for(200ms);
    abort = true;
  });

  HttpResponse response = Perform(request);
  // The thread uses `abort` by reference, so it must be joined before the test returns.
  stopper.join();

  EXPECT_TRUE(response.aborted);
  EXPECT_EQ(response.transportError, "aborted");
  EXPECT_FALSE(response.Ok());
}

TEST_F(HttpClientTest, AbortFlagAlreadySetStopsBeforeAnyBody) {
  std::atomic<bool> abort{true};
  HttpRequest request = Get("/file");
  request.abortFlag = &abort;

  HttpResponse response = Perform(request);

  EXPECT_TRUE(response.aborted);
  EXPECT_EQ(response.body, "");
}

TEST_F(HttpClientTest, StreamedDownloadArrivesInOrderInChunksOfAtMostTheLimit) {
  for (const char* path : {"/file", "/chunked"}) {
    HttpRequest request = Get(path);
    // Both ways of sending are tried because the limit applies to what the handler is given,
    // however the server cuts up its writes. At 1024 bytes a chunk, the file takes at least 196
    // calls.
    request.maxChunkBytes = 1024;
    std::string received;
    size_t largest = 0;
    request.onBodyChunk = [&](std::span<const char> chunk) {
      received.append(chunk.data(), chunk.size());
      largest = std::max(largest, chunk.size());
      return true;
    };

    HttpResponse response = Perform(request);

    EXPECT_TRUE(response.Ok()) << path << ": " << response.transportError;
    EXPECT_TRUE(received == kFile) << path;
    EXPECT_LE(largest, 1024u) << path;
    // Bytes given to the handler are not kept a second time, so `body` is empty while `bodyBytes`
    // counts them all.
    EXPECT_EQ(response.body, "") << path;
    EXPECT_EQ(response.bodyBytes, static_cast<std::int64_t>(kFile.size())) << path;
  }
}

TEST_F(HttpClientTest, StreamHandlerReturningFalseAbortsTheTransfer) {
  HttpRequest request = Get("/file");
  request.maxChunkBytes = 1024;
  int chunks = 0;
  // Returns true for chunks 1 and 2 and false for the third. A final count of 3 shows that the
  // handler is not called again once it has refused.
  request.onBodyChunk = [&](std::span<const char>) { return ++chunks < 3; };

  HttpResponse response = Perform(request);

  EXPECT_TRUE(response.aborted);
  EXPECT_EQ(chunks, 3);
}

TEST_F(HttpClientTest, ErrorPageIsKeptInTheBodyInsteadOfBeingStreamed) {
  HttpRequest request = Get("/status/404");
  bool streamed = false;
  // The single `=` is meant: it records the call and returns true, so the handler, if called,
  // would not abort the transfer. A caller writing chunks to a file would otherwise get the error
  // page in its download.
  request.onBodyChunk = [&](std::span<const char>) { return streamed = true; };

  HttpResponse response = Perform(request);

  EXPECT_FALSE(streamed);
  EXPECT_EQ(response.status, 404);
  EXPECT_EQ(response.body, "error page");
}

TEST_F(HttpClientTest, MaxResponseSizeRefusesALargerBodyWithOrWithoutALength) {
  // "/file" announces its 200000 bytes up front, while "/chunked" gives no length, so there the
  // limit has to be applied to the bytes as they arrive.
  for (const char* path : {"/file", "/chunked"}) {
    HttpRequest request = Get(path);
    request.maxResponseBytes = 1000;

    HttpResponse response = Perform(request);

    EXPECT_FALSE(response.Ok()) << path;
    EXPECT_EQ(response.transportError, "response larger than 1000 bytes") << path;
    EXPECT_LE(response.body.size(), 1000u) << path;
  }
  HttpRequest fits = Get("/file");
  // The limit is inclusive: a body of exactly that size is accepted.
  fits.maxResponseBytes = static_cast<std::int64_t>(kFile.size());
  EXPECT_TRUE(Perform(fits).Ok());
}

TEST_F(HttpClientTest, RefusedConnectionIsATransportError) {
  // The address is taken while the server is up. After Stop nothing answers there, and status 0
  // means that no response came at all.
  std::string url = local_.Url("/file");
  local_.Stop();
  HttpRequest request;
  request.url = url;
  request.connectTimeoutMs = 2000;

  HttpResponse response = Perform(request);

  EXPECT_EQ(response.status, 0);
  EXPECT_NE(response.transportError, "");
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAddressesAreFetched) {
  HttpRequest request;
  request.url = "file:///etc/hostname";

  HttpResponse response = Perform(request);

  EXPECT_NE(response.transportError, "");
  // A client that followed this scheme would hand back the content of a local file as the body.
  EXPECT_EQ(response.body, "");
}

TEST_F(HttpClientTest, BlockingFormWorksFromManyWorkerThreadsAtOnce) {
  // The vector gets its full size up front and each worker writes only its own element, so no lock
  // is needed. Growing it while the workers run would break that.
  std::vector<HttpResponse> responses(8);
  std::vector<std::thread> workers;
  for (size_t i = 0; i < responses.size(); ++i) {
    workers.emplace_back([&, i] {
      HttpRequest request = Get("/file");
      // Each worker asks for a different offset, from 0 to 7000, so a response that ended up with
      // the wrong worker would not match.
      request.rangeStart = static_cast<std::int64_t>(i * 1000);
      responses[i] = Perform(request);
    });
  }
  for (std::thread& worker : workers) worker.join();

  for (size_t i = 0; i < responses.size(); ++i) {
    EXPECT_TRUE(responses[i].Ok()) << i << ": " << responses[i].transportError;
    EXPECT_TRUE(responses[i].body == kFile.substr(i * 1000)) << i;
  }
}

TEST_F(HttpClientTest, AsyncRequestCompletesOnTheMainThreadInsidePoll) {
  HttpClient client;
  int completions = 0;
  bool insidePoll = false;
  std::thread::id completionThread;
  HttpHandle handle = client.Start(Get("/file"), [&](const HttpResponse& response) {
    ++completions;
    completionThread = std::this_thread::get_id();
    // The flag is true only around the Poll call below, so this fails if the completion runs from
    // Start or between two polls.
    EXPECT_TRUE(insidePoll);
    EXPECT_TRUE(response.body == kFile);
  });
  EXPECT_FALSE(handle.IsDone());
  EXPECT_EQ(client.PendingCount(), 1u);

  auto end = Clock::now() + 10s;
  while (!handle.IsDone() && Clock::now() < end) {
    insidePoll = true;
    client.Poll();
    insidePoll = false;
    std::this_thread::sleep_for(1ms);
  }

  ASSERT_TRUE(handle.IsDone());
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(completionThread, std::this_thread::get_id());
  EXPECT_TRUE(handle.Result().Ok());
  EXPECT_EQ(client.PendingCount(), 0u);
  // Another poll after the end must not run the completion again.
  client.Poll();
  EXPECT_EQ(completions, 1) << "a completion runs once";
}

TEST_F(HttpClientTest, AsyncRequestsFinishIndependentlyAndACompletionMayStartAnother) {
  HttpClient client;
  HttpHandle followUp;
  HttpHandle missing = client.Start(Get("/status/404"));
  HttpRequest post = Get("/echo");
  post.method = HttpMethod::Post;
  post.body = "{}";
  // Starts a request while the client is in the middle of Poll, so its list of requests must be
  // able to grow during a completion. `followUp` stays empty until then, which is why `first` is
  // waited for before it.
  HttpHandle first = client.Start(post, [&](const HttpResponse&) { followUp = client.Start(Get("/echo")); });
  HttpRequest quiet = Get("/stall");
  quiet.noProgressTimeoutMs = 300;
  HttpHandle stalled = client.Start(quiet);

  ASSERT_TRUE(PollUntilDone(client, first));
  ASSERT_TRUE(followUp.Valid());
  ASSERT_TRUE(PollUntilDone(client, followUp));
  // These may have finished during the earlier waits, in which case the call returns at once.
  // Nothing depends on the order in which they end.
  ASSERT_TRUE(PollUntilDone(client, missing));
  ASSERT_TRUE(PollUntilDone(client, stalled));

  // No Content-Type was set on this request, so the client's default for a POST goes out.
  EXPECT_EQ(first.Result().body, "POST application/x-www-form-urlencoded {}");
  EXPECT_EQ(followUp.Result().body, "GET  ");
  EXPECT_EQ(missing.Result().status, 404);
  EXPECT_EQ(stalled.Result().transportError, "no data moved for 300 ms");
}

TEST_F(HttpClientTest, AThrowingCompletionEndsOnlyItselfAndIsLoggedWithItsRequest) {
  log::Capture capture;
  HttpClient client;
  bool secondCompleted = false;
  // The exception must not leave Poll, or the waiting loops below would end the test. The request
  // itself still counts as done, and the other one still gets its completion.
  HttpHandle throwing = client.Start(Get("/echo?token=secret"), [](const HttpResponse&) {
    throw std::runtime_error("handler broke");
  });
  HttpHandle second = client.Start(Get("/echo"), [&](const HttpResponse&) { secondCompleted = true; });
  ASSERT_TRUE(PollUntilDone(client, throwing));
  ASSERT_TRUE(PollUntilDone(client, second));
  client.Poll();
  EXPECT_TRUE(secondCompleted);
  // The log line is checked in two parts, which leaves out the server's address in the middle.
  EXPECT_TRUE(capture.Contains(log::Level::Error, "http: exception in the completion of a request (http://"));
  EXPECT_TRUE(capture.Contains("/echo) (handler broke)"));
  EXPECT_FALSE(capture.Contains("secret")) << "the query stays out of the log";
}

TEST_F(HttpClientTest, AsyncAbortFlagStopsTheTransfer) {
  HttpClient client;
  std::atomic<bool> abort{false};
  HttpRequest request = Get("/stall");
  request.abortFlag = &abort;
  HttpHandle handle = client.Start(request);
  // About 100 ms of polling with the flag down. The request must still be open afterwards, so that
  // the end seen below is due to the flag.
  for (int i = 0; i < 20; ++i) {
    client.Poll();
    std::this_thread::sleep_for(5ms);
  }
  EXPECT_FALSE(handle.IsDone());

  abort = true;
  // A single poll must be enough to end the request once the flag is up.
  client.Poll();

  EXPECT_TRUE(handle.IsDone());
  EXPECT_TRUE(handle.Result().aborted);
}

TEST_F(HttpClientTest, ClosingTheClientEndsUnfinishedRequestsWithoutTheirCompletions) {
  bool completed = false;
  HttpHandle handle;
  {
    HttpClient client;
    handle = client.Start(Get("/stall"), [&](const HttpResponse&) { completed = true; });
    client.Poll();
  }

  // The handle can still be read after its client is destroyed. The open request is marked done
  // with an error of its own, but its completion is not run.
  EXPECT_TRUE(handle.IsDone());
  EXPECT_EQ(handle.Result().transportError, "client closed");
  EXPECT_FALSE(completed);
}

TEST(HttpHandle, EmptyHandleIsNeverDone) {
  HttpHandle handle;
  EXPECT_FALSE(handle.Valid());
  EXPECT_FALSE(handle.IsDone());
  // Asking an empty handle for its result is allowed and gives a response with status 0.
  EXPECT_EQ(handle.Result().status, 0);
}

}  // namespace
}  // namespace engine::net
