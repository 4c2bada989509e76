#include "crosspromo/cross_download.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <system_error>

#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "engine/net/url.h"

namespace crosspromo {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// The chunk buffer of the destination file; larger than the network's chunks so that most
// reads cost no system call.
constexpr std::size_t kFileBufferBytes = 1 << 20;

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

CrossDownload::CrossDownload(std::string url, std::string desDir, bool isSupportResume,
                             std::function<void()> callback)
    : url_(std::move(url)),
      destination_(std::move(desDir)),
      resume_(isSupportResume),
      callback_(std::move(callback)),
      thread_([this] { Run(); }) {}

CrossDownload::~CrossDownload() {
  isStop = true;
  if (thread_.joinable()) thread_.join();
}

void CrossDownload::Run() {
  const std::string where = engine::net::AddressForLog(url_);
  FileHandle file = OpenDestination(destination_, resume_);
  if (!file) {
    engine::log::Error("crosspromo: cannot open download file (" + destination_.string() + ")");
    finished_ = true;
    return;
  }
  engine::net::HttpRequest head = BaseRequest(url_, isStop);
  head.method = engine::net::HttpMethod::Head;
  engine::net::HttpResponse answer = engine::net::Perform(head);
  if (!answer.Ok()) {
    engine::log::Error("crosspromo: length request failed (" + where + ": status " +
                       std::to_string(answer.status) +
                       (answer.transportError.empty() ? "" : ", " + answer.transportError) + ")");
    finished_ = true;
    return;
  }
  const std::int64_t total = answer.contentLength.value_or(-1);
  std::int64_t have = FileLength(destination_);
  if (total >= 0 && have > total) {
    engine::log::Error("crosspromo: partial file longer than the package, starting over (" +
                       destination_.string() + ": " + std::to_string(have) + " > " + std::to_string(total) +
                       ")");
    file = OpenDestination(destination_, false);
    have = 0;
  }
  if (!file) {
    engine::log::Error("crosspromo: cannot open download file (" + destination_.string() + ")");
    finished_ = true;
    return;
  }
  if (have < total) {
    if (!Transfer(file.get(), have, total)) {
      engine::log::Error("crosspromo: server ignored the byte range, starting over (" + where + ")");
      file = OpenDestination(destination_, false);
      have = 0;
      if (file) Transfer(file.get(), have, total);
    }
    engine::log::Info(">>>>>>>>>");
  } else {
    progress_ = 1;
  }
  const bool closed = file && std::fclose(file.release()) == 0;  // flushed before anyone unpacks it
  if (!closed) engine::log::Error("crosspromo: cannot write download file (" + destination_.string() + ")");
  if (closed && progress_.load() == 1.0f && (total < 0 || have == total)) {
    callback_();
    completed_ = true;
  } else if (closed) {
    engine::log::Error("crosspromo: download incomplete, kept for the next run (" + where + ": " +
                       std::to_string(have) + " of " + std::to_string(total) + " bytes)");
  }
  finished_ = true;
}

bool CrossDownload::Transfer(std::FILE* file, std::int64_t& have, std::int64_t total) {
  engine::net::HttpRequest get = BaseRequest(url_, isStop);
  const bool ranged = have > 0;
  if (ranged) get.rangeStart = have;
  get.maxResponseBytes = total - have;
  ReadLog reads;
  bool writeFailed = false;
  get.onBodyChunk = [&](std::span<const char> chunk) {
    if (isStop.load()) return false;
    if (std::fwrite(chunk.data(), 1, chunk.size(), file) != chunk.size()) {
      writeFailed = true;
      return false;
    }
    have += static_cast<std::int64_t>(chunk.size());
    progress_ = static_cast<float>(static_cast<double>(have) / static_cast<double>(total));
    reads.Add(chunk.size());
    return true;
  };
  engine::net::HttpResponse response = engine::net::Perform(std::move(get));
  reads.Flush();
  if (writeFailed)
    engine::log::Error("crosspromo: cannot write download file (" + destination_.string() + ")");
  // The engine refuses a whole body sent for a range request before any of it is streamed.
  return !(ranged && response.status == 200 && !response.Ok() && !response.aborted);
}

}  // namespace crosspromo
