#include "engine/platform/journal_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"

namespace engine::platform {

JournalFile::JournalFile(std::filesystem::path file) : file_(std::move(file)), thread_([this] { Run(); }) {}

JournalFile::~JournalFile() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
  CloseAppender();
}

void JournalFile::Append(std::string line) {
  line += '\n';
  {
    std::lock_guard lock(mutex_);
    // Appends waiting together become one write.
    if (!jobs_.empty() && !jobs_.back().rewrite)
      jobs_.back().text += line;
    else
      jobs_.push_back({false, std::move(line)});
  }
  wake_.notify_one();
}

void JournalFile::Rewrite(std::string content) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back({true, std::move(content)});
  }
  wake_.notify_one();
}

bool JournalFile::Flush() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
  return !std::exchange(failedSinceFlush_, false);
}

void JournalFile::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // stopping, and everything written
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    lock.unlock();
    const bool done = job.rewrite ? Replace(job.text) : AppendAll(job.text);
    lock.lock();
    failedSinceFlush_ = failedSinceFlush_ || !done;
    busy_ = false;
    if (jobs_.empty()) idle_.notify_all();
  }
}

// A kill or a full disk may have left the file ending inside a line: the first append after
// opening starts a line of its own, or its first line would be glued to the cut one and lost
// with it.
bool JournalFile::OpenAppender() {
  appender_ = ::open(file_.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (appender_ < 0) return false;
  const off_t size = ::lseek(appender_, 0, SEEK_END);
  char last = '\n';
  if (size > 0 && ::pread(appender_, &last, 1, size - 1) != 1) last = 0;
  startsCutLine_ = last != '\n';
  return true;
}

bool JournalFile::AppendAll(const std::string& text) {
  if (appender_ < 0 && !OpenAppender()) return LogAppendFailure();
  const std::string separated = startsCutLine_ ? "\n" + text : std::string();
  const std::string& bytes = startsCutLine_ ? separated : text;
  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(appender_, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    data += n;
    left -= static_cast<size_t>(n);
  }
  if (left == 0 && ::fdatasync(appender_) == 0) {
    startsCutLine_ = false;
    return true;
  }
  return LogAppendFailure();
}

bool JournalFile::LogAppendFailure() {
  if (!appendFailureLogged_)
    log::Error("journal: cannot append (" + file_.string() + "): " + std::strerror(errno));
  appendFailureLogged_ = true;
  CloseAppender();  // a later append opens it again, and looks at how the file ends
  return false;
}

bool JournalFile::Replace(const std::string& text) {
  CloseAppender();  // the rename leaves it on the old file
  Status written = WriteFileAtomically(file_, text);
  if (!written && !rewriteFailureLogged_) log::Error("journal: cannot rewrite: " + written.Message());
  rewriteFailureLogged_ = rewriteFailureLogged_ || !written;
  return written.Ok();
}

void JournalFile::CloseAppender() {
  if (appender_ >= 0) ::close(appender_);
  appender_ = -1;
}

}  // namespace engine::platform
