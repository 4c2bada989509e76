#pragma once
// JournalFile: an append-only file of lines written by a thread of its own, so that the caller
// (the main thread) never waits for the disk.
//
//   JournalFile journal(dir / "outbox.journal");
//   journal.Append(line);        // queued; the thread writes it and flushes it to the disk
//   journal.Rewrite(wholeText);  // queued after the appends before it: replaces the file (compaction)
//
// Work is done in the order it was queued. Appends that are waiting together are written with
// one write and one flush. A rewrite goes through a temporary file and a rename
// (atomic_file.h), so a kill leaves the old journal or the new one; a kill during an append, or
// a full disk, can leave a line cut short, which the reader must skip. An append never runs on
// from such a line: when the file does not end with a line break, the append starts with one.
// Failures are logged once per kind ("journal: cannot append (<path>): <why>") and the work is
// dropped: the journal is a best-effort copy of what the caller holds in memory.
//
// Destroying the object writes everything queued, then joins the thread.

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace engine::platform {

class JournalFile {
 public:
  explicit JournalFile(std::filesystem::path file);
  ~JournalFile();
  JournalFile(const JournalFile&) = delete;
  JournalFile& operator=(const JournalFile&) = delete;

  // line without its line break; the journal adds it.
  void Append(std::string line);
  // The file's whole new content.
  void Rewrite(std::string content);
  // Waits until everything queued so far is written (tests, and before reading the file);
  // false when some of the work since the previous Flush failed and was dropped.
  bool Flush();

  const std::filesystem::path& File() const { return file_; }

 private:
  struct Job {
    bool rewrite = false;
    std::string text;
  };

  void Run();
  // Both return false on failure.
  bool AppendAll(const std::string& text);
  bool Replace(const std::string& text);
  bool OpenAppender();
  bool LogAppendFailure();  // logs once, closes the appender; returns false
  void CloseAppender();

  std::filesystem::path file_;
  int appender_ = -1;           // the thread's descriptor for appends
  bool startsCutLine_ = false;  // the file ends inside a line: the next append starts a new one
  bool appendFailureLogged_ = false;
  bool rewriteFailureLogged_ = false;
  bool failedSinceFlush_ = false;  // guarded by mutex_

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> jobs_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;  // last: starts once every member above is ready
};

}  // namespace engine::platform
