// Loopback download through the blocking client: a 64 MiB body from a minimal local server,
// streamed to a counting handler, as whole chunks and in the downloader's 1024-byte pieces.
// Compare with: curl -s -o /dev/null -w '%{speed_download}\n' http://127.0.0.1:PORT/

#include <benchmark/benchmark.h>

#include <string>

#include "engine/net/http_client.h"
#include "loopback_server.h"

namespace {

constexpr size_t kBodyBytes = 64u << 20;

void StreamedDownload(benchmark::State& state) {
  static LoopbackServer server(std::string(kBodyBytes, 'x'));
  engine::net::HttpRequest request;
  request.url = server.Url();
  request.maxChunkBytes = static_cast<size_t>(state.range(0));
  size_t received = 0;
  request.onBodyChunk = [&](std::span<const char> chunk) {
    received += chunk.size();
    return true;
  };
  for (auto _ : state) {
    engine::net::HttpResponse response = engine::net::Perform(request);
    if (!response.Ok()) state.SkipWithError(response.transportError.c_str());
  }
  state.SetBytesProcessed(static_cast<int64_t>(received));
}
// 0: chunks as curl delivers them; 1024: the downloader's read size.
BENCHMARK(StreamedDownload)->Arg(0)->Arg(1024)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
