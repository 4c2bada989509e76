#include "crosspromo/cross_download.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <system_error>

#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "engine/net/url.h"
#include "engine/platform/atomic_file.h"

namespace crosspromo {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// The chunk buffer of the destination file; larger than the network's chunks so that most
// reads cost no system call.
constexpr std::size_t kFileBufferBytes = 1 << 20;
constexpr long kHeadTimeoutMs = 60000;

FileHandle OpenDestination(const std::filesystem::path& path, bool keep) {
  FileHandle file(std::fopen(path.c_str(), keep ? "ab" : "wb"));
  if (file) std::setvbuf(file.get(), nullptr, _IOFBF, kFileBufferBytes);
  return file;
}

std::int64_t FileLength(const std::filesystem::path& path) {
  std::error_code error;
  auto size = std::filesystem::file_size(path, error);
  return error ? 0 : static_cast<std::int64_t>(size);
}

engine::net::HttpRequest BaseRequest(const std::string& url, const std::atomic<bool>& stop) {
  engine::net::HttpRequest request;
  request.url = url;
  request.connectTimeoutMs = CrossDownload::TIMEOUT;
  request.noProgressTimeoutMs = CrossDownload::TIMEOUT;
  request.abortFlag = &stop;
  return request;
}

// What names this version of the package for If-Range: a strong ETag, else Last-Modified
// (a weak ETag may not be used there).
std::string VersionOf(const engine::net::HttpResponse& answer) {
  auto etag = answer.headers.find("etag");
  if (etag != answer.headers.end() && !etag->second.empty() && !etag->second.starts_with("W/"))
    return etag->second;
  auto modified = answer.headers.find("last-modified");
  return modified == answer.headers.end() ? std::string() : modified->second;
}

// Whether a 206 answer continues the file at `from` and runs to the end of the package:
// "Content-Range: bytes <from>-<total - 1>/<total>".
bool ContinuesAt(const engine::net::HttpResponse& response, std::int64_t from,
                 std::optional<std::int64_t> total) {
  auto range = response.headers.find("content-range");
  if (response.status != 206 || range == response.headers.end()) return false;
  long long first = -1, last = -1, size = -1;
  if (std::sscanf(range->second.c_str(), "bytes %lld-%lld/%lld", &first, &last, &size) != 3) return false;
  return first == from && (!total || (size == *total && last == *total - 1));
}

// The partial file, emptied when it cannot be continued into this package: its length is not
// known, it came from another version, or it is longer than the package.
FileHandle FitPartial(FileHandle file, std::int64_t& have, const std::filesystem::path& destination,
                      std::optional<std::int64_t> total, bool sameVersion) {
  if (have == 0 || (total && sameVersion && have <= *total)) return file;
  engine::log::Error("crosspromo: partial file does not fit the package, starting over (" +
                     destination.string() + ": " + std::to_string(have) + " bytes, " +
                     (!total        ? "length unknown"
                      : sameVersion ? "longer than the package"
                                    : "another version") +
                     ")");
  have = 0;
  return OpenDestination(destination, false);
}

// Names the version the file's bytes come from, before the first byte is written, so that a
// kill midway leaves the partial file named by its version.
void KeepVersion(const std::filesystem::path& destination, const std::string& version) {
  const std::filesystem::path file = CrossDownload::VersionFile(destination);
  std::error_code ignored;
  if (version.empty())
    std::filesystem::remove(file, ignored);
  else
    (void)engine::platform::WriteFileAtomically(file, version);
}

// Logs the body's read sizes summed over a second, so a fast download does not log every read.
class ReadLog {
 public:
  void Add(std::size_t bytes) {
    pending_ += bytes;
    auto now = std::chrono::steady_clock::now();
    if (now - last_ >= std::chrono::seconds(1)) Flush(now);
  }
  void Flush(std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now()) {
    if (pending_ > 0) engine::log::Info(std::to_string(pending_));
    pending_ = 0;
    last_ = now;
  }

 private:
  std::size_t pending_ = 0;
  std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

}  // namespace

struct CrossDownload::Head {
  std::optional<std::int64_t> total;
  std::string version;  // empty when the server names none
};

std::filesystem::path CrossDownload::VersionFile(const std::filesystem::path& destination) {
  return std::filesystem::path(destination.string() + ".version");
}

CrossDownload::CrossDownload(std::string url, std::string desDir, bool isSupportResume,
                             std::function<void()> callback, std::int64_t maxBytes)
    : url_(std::move(url)),
      destination_(std::move(desDir)),
      resume_(isSupportResume),
      callback_(std::move(callback)),
      maxBytes_(maxBytes),
      thread_([this] { Run(); }) {}

CrossDownload::~CrossDownload() {
  isStop = true;
  if (thread_.joinable()) thread_.join();
}

void CrossDownload::Run() {
  const Outcome outcome = Download();
  if (outcome == Outcome::Completed) callback_();
  outcome_ = outcome;
}

CrossDownload::Outcome CrossDownload::Download() {
  const std::string where = engine::net::AddressForLog(url_);
  engine::net::HttpRequest headRequest = BaseRequest(url_, isStop);
  headRequest.method = engine::net::HttpMethod::Head;
  headRequest.totalTimeoutMs = kHeadTimeoutMs;
  engine::net::HttpResponse answer = engine::net::Perform(headRequest);
  if (!answer.Ok()) {
    engine::log::Error("crosspromo: length request failed (" + where + ": status " +
                       std::to_string(answer.status) +
                       (answer.transportError.empty() ? "" : ", " + answer.transportError) + ")");
    return Outcome::Failed;
  }
  const Head head{answer.contentLength, VersionOf(answer)};
  if (head.total && *head.total > maxBytes_) {
    std::error_code ignored;
    engine::log::Error("crosspromo: package larger than the cap, refused (" + where + ": " +
                       std::to_string(*head.total) + " > " + std::to_string(maxBytes_) + " bytes)");
    std::filesystem::remove(destination_, ignored);
    std::filesystem::remove(VersionFile(destination_), ignored);
    return Outcome::Refused;
  }
  FileHandle file = OpenDestination(destination_, resume_);
  std::int64_t have = FileLength(destination_);
  auto kept = engine::platform::ReadFile(VersionFile(destination_), 4096);
  const bool sameVersion = (kept ? *kept : std::string()) == head.version;
  if (file) file = FitPartial(std::move(file), have, destination_, head.total, sameVersion);
  if (!file) {
    engine::log::Error("crosspromo: cannot open download file (" + destination_.string() + ")");
    return Outcome::Failed;
  }
  if (!sameVersion) KeepVersion(destination_, head.version);
  bool complete = head.total && have == *head.total;
  bool answered = complete;
  if (!complete) {
    if (!Transfer(file.get(), have, head, complete, answered)) {
      engine::log::Error("crosspromo: the server did not continue the partial file, starting over (" + where +
                         ")");
      file = OpenDestination(destination_, false);
      have = 0;
      if (file) Transfer(file.get(), have, head, complete, answered);
    }
    engine::log::Info(">>>>>>>>>");
  }
  const bool closed = file && std::fclose(file.release()) == 0;  // flushed before anyone unpacks it
  if (!closed) {
    engine::log::Error("crosspromo: cannot write download file (" + destination_.string() + ")");
    return Outcome::Failed;
  }
  if (complete) {
    progress_ = 1;
    return Outcome::Completed;
  }
  if (answered && have == 0) {
    engine::log::Error("crosspromo: package empty, refused (" + where + ")");
    return Outcome::Refused;
  }
  engine::log::Error("crosspromo: download incomplete, kept for the next run (" + where + ": " +
                     std::to_string(have) + " of " +
                     (head.total ? std::to_string(*head.total) : std::string("unknown")) + " bytes)");
  return Outcome::Failed;
}

bool CrossDownload::Transfer(std::FILE* file, std::int64_t& have, const Head& head, bool& complete,
                             bool& answered) {
  engine::net::HttpRequest get = BaseRequest(url_, isStop);
  get.totalTimeoutMs = kTotalTimeoutMs;
  const std::int64_t from = have;
  const bool ranged = from > 0;
  if (ranged) {
    get.rangeStart = from;
    if (!head.version.empty()) get.headers["If-Range"] = head.version;
  }
  get.maxResponseBytes = head.total.value_or(maxBytes_) - from;
  ReadLog reads;
  bool writeFailed = false;
  get.onBodyChunk = [&](std::span<const char> chunk) {
    if (isStop.load()) return false;
    if (std::fwrite(chunk.data(), 1, chunk.size(), file) != chunk.size()) {
      writeFailed = true;
      return false;
    }
    have += static_cast<std::int64_t>(chunk.size());
    if (head.total)
      progress_ = static_cast<float>(static_cast<double>(have) / static_cast<double>(*head.total));
    reads.Add(chunk.size());
    return true;
  };
  engine::net::HttpResponse response = engine::net::Perform(std::move(get));
  reads.Flush();
  if (writeFailed)
    engine::log::Error("crosspromo: cannot write download file (" + destination_.string() + ")");
  // A changed package comes whole (200) after If-Range, and so does the answer of a server that
  // ignores ranges; the engine refuses both before a byte is streamed. A 206 that does not
  // continue the file where it stopped is refused as well.
  if (ranged && !response.aborted &&
      (response.status == 200 || (response.status == 206 && !ContinuesAt(response, from, head.total))))
    return false;
  answered = response.Ok();
  complete = answered && (head.total ? have == *head.total : have > 0);
  return true;
}

}  // namespace crosspromo
