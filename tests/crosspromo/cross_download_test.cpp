// One download worker against a local server: resuming, starting over, and the callback rule.
#include "crosspromo/cross_download.h"

#include "promo_fixture.h"

namespace crosspromo::testing {
namespace {

class CrossDownloadTest : public PromoTest {
 protected:
  // Runs one download to its end; returns whether the callback ran.
  bool Download(const std::string& path, bool resume = true) {
    // Atomic because the callback runs while this thread is polling. It is declared outside the
    // inner block so that it outlives the download that refers to it.
    std::atomic<int> calls{0};
    {
      CrossDownload download(server_.Url(path), target_.string(), resume, [&calls] { ++calls; });
      // The deadline turns a hanging worker into a failed check instead of an endless wait in the
      // loop.
      const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      while (!download.Finished() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
      EXPECT_TRUE(download.Finished());
      EXPECT_EQ(download.Completed(), calls.load() == 1);
    }
    // Exactly one call counts as success, so a callback that ran twice would return false as well.
    return calls.load() == 1;
  }
  // The stream is a temporary, so the bytes are on disk before the download looks at the file's
  // length. Whatever the file held before is replaced.
  void WritePartial(const std::string& bytes) { std::ofstream(target_, std::ios::binary) << bytes; }

  const std::string content_ = [] {
    std::string bytes(300000, '\0');
    // Without the i / 977 term the bytes would repeat every 256; the term shifts the pattern once
    // per 977 bytes, so a resume that joins at the wrong offset can show in the comparison.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 131 + i / 977) & 0xFF);
    return bytes;
  }();
  std::filesystem::path target_ = dir_.Path() / "file.zip";
};

TEST_F(CrossDownloadTest, APartialFileIsCompletedWithARangeFromItsLength) {
  server_.SetPackage("/pkg/a", content_);
  WritePartial(content_.substr(0, 1000));
  EXPECT_TRUE(Download("/pkg/a"));
  // The stored bytes are 0 to 999, so the range starts at 1000, the first one missing.
  EXPECT_EQ(server_.Ranges("/pkg/a"), std::vector<std::string>{"bytes=1000-"});
  EXPECT_EQ(ReadAll(target_), content_);
}

TEST_F(CrossDownloadTest, ACompleteFileRunsTheCallbackWithoutATransfer) {
  server_.SetPackage("/pkg/a", content_);
  WritePartial(content_);
  EXPECT_TRUE(Download("/pkg/a"));
  // The length alone, asked for before any GET, is enough to find the file complete.
  EXPECT_EQ(server_.Gets("/pkg/a"), 0);
}

TEST_F(CrossDownloadTest, AServerThatIgnoresTheRangeMakesTheFileStartOverFromZero) {
  server_.SetPackage("/pkg/a", content_, Fault::IgnoreRange);
  WritePartial(std::string(5000, 'x'));  // bytes that are not the package's
  EXPECT_TRUE(Download("/pkg/a"));
  // 5000 is shorter than the package, so a resume is tried first. The answer does not honour the
  // range, and a second GET without one fetches everything; appending the whole body would have
  // left the 5000 foreign bytes in front.
  EXPECT_EQ(server_.Ranges("/pkg/a"), (std::vector<std::string>{"bytes=5000-", ""}));
  EXPECT_EQ(ReadAll(target_), content_);
}

TEST_F(CrossDownloadTest, AFileLongerThanThePackageStartsOverFromZero) {
  server_.SetPackage("/pkg/a", content_);
  WritePartial(content_ + "trailing bytes of something else");
  EXPECT_TRUE(Download("/pkg/a"));
  // No range can start beyond the package's end, so a file that is too long is dropped and a
  // single plain GET follows.
  EXPECT_EQ(server_.Ranges("/pkg/a"), std::vector<std::string>{""});
  EXPECT_EQ(ReadAll(target_), content_);
}

TEST_F(CrossDownloadTest, WithoutResumptionTheFileIsEmptiedFirst) {
  server_.SetPackage("/pkg/a", content_);
  WritePartial(content_.substr(0, 1000));
  EXPECT_TRUE(Download("/pkg/a", false));
  // The 1000 bytes would have been a valid start, but with resume false they are not used.
  EXPECT_EQ(server_.Ranges("/pkg/a"), std::vector<std::string>{""});
  EXPECT_EQ(ReadAll(target_), content_);
}

TEST_F(CrossDownloadTest, ACutOffBodyRunsNoCallbackAndKeepsWhatArrived) {
  server_.SetPackage("/pkg/a", content_, Fault::DropHalfway);
  EXPECT_FALSE(Download("/pkg/a"));
  // The first half stays on disk, byte for byte, and this is what a later run continues from.
  EXPECT_EQ(ReadAll(target_), content_.substr(0, content_.size() / 2));
  EXPECT_TRUE(log_.Contains("crosspromo: download incomplete"));
}

TEST_F(CrossDownloadTest, AnErrorStatusRunsNoCallbackAndWritesNothing) {
  server_.SetPackage("/pkg/a", content_, Fault::Status500);
  EXPECT_FALSE(Download("/pkg/a"));
  EXPECT_EQ(ReadAll(target_), "");
  // The failure is noticed at the length request, before the body is asked for.
  EXPECT_TRUE(log_.Contains("crosspromo: length request failed"));
}

TEST_F(CrossDownloadTest, AnAnswerWithoutALengthIsFetchedWholeAndJudgedByWhatArrived) {
  server_.SetPackage("/pkg/a", content_, Fault::NoLength);
  WritePartial(content_.substr(0, 1000));  // a length never said cannot be continued into
  EXPECT_TRUE(Download("/pkg/a"));
  EXPECT_EQ(server_.Ranges("/pkg/a"), std::vector<std::string>{""});
  EXPECT_EQ(ReadAll(target_), content_);
}

TEST_F(CrossDownloadTest, AnEmptyAnswerWithoutALengthIsRefused) {
  server_.SetPackage("/pkg/a", "", Fault::NoLength);
  // Built directly instead of through Download, because the test needs the outcome and not just
  // whether the callback ran.
  CrossDownload download(server_.Url("/pkg/a"), target_.string(), true, [] {});
  while (!download.Finished()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(download.Result(), CrossDownload::Outcome::Refused);
  EXPECT_TRUE(log_.Contains("crosspromo: package empty, refused"));
}

TEST_F(CrossDownloadTest, APackageOverTheCapIsRefusedWithoutATransferAndItsPartialFileGoes) {
  server_.SetPackage("/pkg/a", content_, Fault::HugeLength);  // a HEAD that says 2 GiB
  WritePartial("old bytes");
  CrossDownload download(server_.Url("/pkg/a"), target_.string(), true, [] {});
  while (!download.Finished()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(download.Result(), CrossDownload::Outcome::Refused);
  // The announced length is enough for the refusal, so no GET is sent, and the old partial file is
  // removed rather than kept for a resume.
  EXPECT_EQ(server_.Gets("/pkg/a"), 0);
  EXPECT_FALSE(std::filesystem::exists(target_));
  EXPECT_TRUE(log_.Contains("crosspromo: package larger than the cap, refused"));
  // The cap of 67108864 bytes is 64 MiB; the announced 2147483648 bytes are 2 GiB.
  EXPECT_TRUE(log_.Contains("2147483648 > 67108864 bytes"));
}

TEST_F(CrossDownloadTest, AResumedRequestNamesTheVersionOfThePartialFile) {
  server_.SetPackage("/pkg/a", content_, Fault::None, "\"v1\"");
  WritePartial(content_.substr(0, 1000));
  // The tag of the partial file is kept in a companion file, quotes included. It goes back to the
  // server as If-Range, which by HTTP's rules yields the rest only if the version still matches.
  std::ofstream(CrossDownload::VersionFile(target_)) << "\"v1\"";
  EXPECT_TRUE(Download("/pkg/a"));
  EXPECT_EQ(server_.Ranges("/pkg/a"), std::vector<std::string>{"bytes=1000-"});
  EXPECT_EQ(server_.IfRanges("/pkg/a"), std::vector<std::string>{"\"v1\""});
  EXPECT_EQ(ReadAll(target_), content_);
}

TEST_F(CrossDownloadTest, APartialFileOfAnotherVersionStartsOverInsteadOfMixing) {
  server_.SetPackage("/pkg/a", content_, Fault::None, "\"v2\"");
  WritePartial(std::string(1000, 'o'));  // the first bytes of the package as it was
  std::ofstream(CrossDownload::VersionFile(target_)) << "\"v1\"";
  EXPECT_TRUE(Download("/pkg/a"));
  // One GET without a range: the tags differ, "v1" on disk against "v2" on the server, and this is
  // noticed before any resume is tried. The companion file then has to hold the new tag, or the
  // next resume would compare against the old one.
  EXPECT_EQ(server_.Ranges("/pkg/a"), std::vector<std::string>{""});
  EXPECT_EQ(ReadAll(target_), content_);
  EXPECT_EQ(ReadAll(CrossDownload::VersionFile(target_)), "\"v2\"");
}

TEST_F(CrossDownloadTest, AnUnreachableServerRunsNoCallback) {
  // The address is taken while the server is still running; after Stop nothing answers there.
  const std::string url = server_.Url("/pkg/a");
  server_.Stop();
  std::atomic<bool> called{false};
  CrossDownload download(url, target_.string(), true, [&called] { called = true; });
  while (!download.Finished()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_FALSE(called.load());
}

TEST_F(CrossDownloadTest, ProgressReachesOneWhenTheFileIsComplete) {
  server_.SetPackage("/pkg/a", content_);
  CrossDownload download(server_.Url("/pkg/a"), target_.string(), true, [] {});
  while (!download.Finished()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  // Compared exactly: a finished download has to report 1 and not a fraction just below it.
  EXPECT_EQ(download.progress(), 1.0f);
}

}  // namespace
}  // namespace crosspromo::testing
