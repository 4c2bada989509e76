#pragma once
// CrossDownload: downloads one file on a worker thread of its own, streamed to the file as it
// arrives, resuming a partial file with a byte-range request.
//
//   1. The destination is opened: kept as it is with resumption, emptied without.
//   2. A HEAD request gives the total length and the package's version (its strong ETag, else
//      its Last-Modified date).
//   3. A package whose length is over the cap (maxBytes, the setting
//      "crosspromo.max_package_megabytes", 64 by default) is refused: the partial file goes.
//   4. A partial file is continued only when it was fetched from the same version (kept beside it
//      in "<file>.version"): the request carries "If-Range" with the version, and the answer must
//      be a 206 whose Content-Range starts at the file's length and ends at the total. A server
//      that sends the whole body instead (a changed package, or one that ignores ranges), a
//      Content-Range that does not fit, or a file longer than the announced length starts the
//      file over from zero. A file that already has the total length is complete (progress 1).
//   5. A HEAD answer without a length is an unknown length: the whole body is fetched, up to the
//      cap, and a transfer that arrives complete counts; the archive check judges it later.
//   6. The callback runs, on the worker thread, only when the file is complete.
//
// Outcomes: Completed; Failed (a failed HEAD, an error status, a body that ends early, a stop:
// the partial file stays for the next run to resume); Refused (over the cap, or an empty body:
// nothing is kept, a later run fetches it whole). TIMEOUT bounds connecting and any stretch
// without a byte moving; a whole transfer may take at most kTotalTimeoutMs.
//
// Destroying the object stops the transfer (isStop) and joins the thread.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace crosspromo {

class CrossDownload {
 public:
  static constexpr long TIMEOUT = 100000;                   // milliseconds
  static constexpr long kTotalTimeoutMs = 30L * 60 * 1000;  // a 64 MB package at 36 KB/s
  static constexpr std::int64_t kDefaultMaxBytes = std::int64_t{64} << 20;

  enum class Outcome { Running, Completed, Failed, Refused };

  // Starts the worker at once. [in] desDir: the destination file's path; maxBytes: the largest
  // package taken.
  CrossDownload(std::string url, std::string desDir, bool isSupportResume, std::function<void()> callback,
                std::int64_t maxBytes = kDefaultMaxBytes);
  ~CrossDownload();
  CrossDownload(const CrossDownload&) = delete;
  CrossDownload& operator=(const CrossDownload&) = delete;

  // Set from any thread to abort the transfer.
  std::atomic<bool> isStop{false};

  // 0 ... 1, readable from any thread.
  float progress() const { return progress_.load(); }
  // The worker has ended (after its callback, if it ran).
  bool Finished() const { return outcome_.load() != Outcome::Running; }
  // The callback ran.
  bool Completed() const { return outcome_.load() == Outcome::Completed; }
  Outcome Result() const { return outcome_.load(); }

  // The file beside a download that names the version its bytes came from.
  static std::filesystem::path VersionFile(const std::filesystem::path& destination);

 private:
  struct Head;
  void Run();
  Outcome Download();
  // Appends the body from `have` on; false when the server did not continue the file where it
  // stopped (the caller starts over). [out] answered: the transfer arrived whole; complete: and
  // the file is the whole package.
  bool Transfer(std::FILE* file, std::int64_t& have, const Head& head, bool& complete, bool& answered);

  std::string url_;
  std::filesystem::path destination_;
  bool resume_;
  std::function<void()> callback_;
  std::int64_t maxBytes_;
  std::atomic<float> progress_{0};
  std::atomic<Outcome> outcome_{Outcome::Running};
  std::thread thread_;  // last: starts once every member above is ready
};

}  // namespace crosspromo
