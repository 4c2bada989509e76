#pragma once
// CrossDownload: downloads one file on a worker thread of its own, streamed to the file as it
// arrives, resuming a partial file with a byte-range request.
//
//   1. The destination is opened: kept as it is with resumption, emptied without.
//   2. A HEAD request gives the total length.
//   3. When the file is shorter, the rest is fetched from the file's length on and appended
//      (the per-read byte counts are logged once a second, then ">>>>>>>>>"); otherwise the file
//      is complete (progress 1). A server that answers the range request with the whole body
//      (status 200), or a file longer than the announced length, starts the file over from zero.
//   4. The callback runs, on the worker thread, only when the file reached exactly the total.
//
// A HEAD answer without a length counts as a complete file: the callback runs without a
// transfer. A failed HEAD, an error status, a body that ends early or a stop leaves the partial
// file for the next run and runs no callback. TIMEOUT bounds connecting and any stretch without
// a byte moving, not the whole transfer, so large packages on slow links still finish.
//
// Destroying the object stops the transfer (isStop) and joins the thread.

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace crosspromo {

class CrossDownload {
 public:
  static constexpr long TIMEOUT = 100000;  // milliseconds

  // Starts the worker at once. [in] desDir: the destination file's path.
  CrossDownload(std::string url, std::string desDir, bool isSupportResume, std::function<void()> callback);
  ~CrossDownload();
  CrossDownload(const CrossDownload&) = delete;
  CrossDownload& operator=(const CrossDownload&) = delete;

  // Set from any thread to abort the transfer.
  std::atomic<bool> isStop{false};

  // 0 ... 1, readable from any thread.
  float progress() const { return progress_.load(); }
  // The worker has ended (after its callback, if it ran).
  bool Finished() const { return finished_.load(); }
  // The callback ran.
  bool Completed() const { return completed_.load(); }

 private:
  void Run();
  // Appends the body from `have` on; returns false when the server ignored the range.
  bool Transfer(std::FILE* file, std::int64_t& have, std::int64_t total);

  std::string url_;
  std::filesystem::path destination_;
  bool resume_;
  std::function<void()> callback_;
  std::atomic<float> progress_{0};
  std::atomic<bool> finished_{false};
  std::atomic<bool> completed_{false};
  std::thread thread_;  // last: starts once every member above is ready
};

}  // namespace crosspromo
