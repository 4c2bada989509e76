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
// (atomic_file.h), so a kill leaves the old journal or the new one; a kill during an append can
// leave a last line cut short, which the reader must skip. Failures are logged once per kind
// ("journal: cannot append (<path>): <why>") and the work is dropped: the journal is a
// best-effort copy of what the caller holds in memory.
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
  // Waits until everything queued so far is on the disk (tests, and before reading the file).
  void Flush();

  const std::filesystem::path& File() const { return file_; }

 private:
  struct Job {
    bool rewrite = false;
    std::string text;
  };

  void Run();
  void AppendAll(const std::string& text);
  void Replace(const std::string& text);
  void CloseAppender();

  std::filesystem::path file_;
  int appender_ = -1;  // the thread's descriptor for appends
  bool appendFailureLogged_ = false;
  bool rewriteFailureLogged_ = false;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> jobs_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;  // last: starts once every member above is ready
};

}  // namespace engine::platform
