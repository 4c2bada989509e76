// The cross-promotion sequence across runs, against a local server: the list, the downloads
// one after another, unpacking behind them, and what a new run finds done.
#include "crosspromo/cross_down_manager.h"

#include <functional>

#include "crosspromo/cross_save_data.h"
#include "engine/platform/app_info.h"
#include "promo_fixture.h"

namespace crosspromo::testing {
namespace {

using engine::platform::Json;

// The fixture supplies the server, the log and the data folder. Each GameRun is one start of the
// app, so a test with two of them models a restart that finds the record and the files of the
// first.
class CrossDownManagerTest : public PromoTest {};

TEST_F(CrossDownManagerTest, AFirstRunDownloadsAndUnpacksEveryVideoThenEveryAnimatedImage) {
  for (const char* key : {"g1", "g2"}) AddPackages(key);
  server_.SetList({server_.Game("g1", "Alpha"), server_.Game("g2", "Beta")});
  GameRun run;
  // Downloads and unpacking go on behind the frames, so the test steps until the record shows the
  // result instead of counting frames.
  ASSERT_TRUE(run.StepUntil([] { return AllUnpacked(2); }));
  EXPECT_EQ(ReadAll(Data() / "Video" / "Alpha" / "clip.mp4"), "video of g1");
  EXPECT_EQ(ReadAll(Data() / "Video" / "Beta" / "clip.mp4"), "video of g2");
  EXPECT_EQ(ReadAll(Data() / "Gif" / "Beta" / "anim.gif"), "gif of g2");
  EXPECT_EQ(Record().DownLoadVideo.load(), 2);
  EXPECT_EQ(Record().DownLoadGif.load(), 2);
  EXPECT_EQ(Record().ZipVideoUnpackNum.load(), 2);
  EXPECT_TRUE(Record().ad_cache_start.load());
  // The last completion ends the chain; only a later run that finds all done says so.
  EXPECT_FALSE(Record().ad_cache_end.load());
  EXPECT_TRUE(log_.Contains("请求成功"));
  // The log texts are matched literally. This one says that the video unpack count has reached its
  // maximum and the Gifs can start; the next says that video unpacking continues.
  EXPECT_TRUE(log_.Contains("视频解压数量已最大 可以开始处理Gif了"));
  EXPECT_TRUE(log_.Contains("继续解压video"));
  // Every video is unpacked before the first animated image is requested.
  std::vector<std::string> order;
  // Only two markers are kept, matched at the start of the line: index 1 is the second and last
  // video unpacked, index 0 the first Gif requested. Comparing the whole vector therefore proves
  // both that each appeared once and that they came in this order.
  for (const auto& line : log_.Lines()) {
    if (line.text.rfind("开始下载Gif 0", 0) == 0 || line.text.rfind("视频解压完成 1", 0) == 0)
      order.push_back(line.text);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"视频解压完成 1", "开始下载Gif 0"}));
}

TEST_F(CrossDownManagerTest, AListThatGrowsFromThreeToFiveAddsOnlyTheNewGames) {
  for (const char* key : {"g1", "g2", "g3", "g4", "g5"}) AddPackages(key);
  server_.SetList({server_.Game("g1", "One"), server_.Game("g2", "Two"), server_.Game("g3", "Three")});
  {
    // The inner scope ends the first run before the server's list changes, so the second run
    // starts from the stored record of three games.
    GameRun run;
    ASSERT_TRUE(run.StepUntil([] { return AllUnpacked(3); }));
  }
  // Name and description both change, but the entry keeps its place. New entries are taken from
  // the positions beyond the stored list, so with three stored only positions 4 and 5 are added.
  Json changed = server_.Game("g2", "TwoRenamed");
  changed["desc"] = "changed";
  server_.SetList({server_.Game("g1", "One"), changed, server_.Game("g3", "Three"),
                   server_.Game("g4", "Four"), server_.Game("g5", "Five")});
  GameRun run;
  ASSERT_TRUE(run.StepUntil([] { return AllUnpacked(5); }));
  const auto& needs = *Record().packageNeeds;
  ASSERT_EQ(needs.size(), 5u);
  EXPECT_EQ(needs[1].game_name, "Two");  // the changed game at position 2 is not picked up
  EXPECT_EQ(needs[1].desc, "Spiel g2 für alle");
  EXPECT_EQ(needs[3].game_name, "Four");
  EXPECT_EQ(needs[4].game_name, "Five");
  // Counted over both runs: one GET each means that the three old packages were not fetched again.
  for (const char* key : {"g1", "g2", "g3"})
    EXPECT_EQ(server_.Gets(std::string("/pkg/") + key + ".video.zip"), 1) << key;
  for (const char* key : {"g4", "g5"})
    EXPECT_EQ(server_.Gets(std::string("/pkg/") + key + ".gif.zip"), 1) << key;
  EXPECT_TRUE(std::filesystem::exists(Data() / "Gif" / "Five" / "anim.gif"));
}

TEST_F(CrossDownManagerTest, AColonInAGameNameBecomesADashInTheRecordAndTheFiles) {
  AddPackages("g1");
  server_.SetList({server_.Game("g1", "Hunt: Deer:2")});
  GameRun run;
  ASSERT_TRUE(run.StepUntil([] { return AllUnpacked(1); }));
  // Both colons are replaced and the space after the first one stays: "Hunt: Deer:2" becomes
  // "Hunt- Deer-2". The file and folder names below follow the renamed entry.
  EXPECT_EQ((*Record().packageNeeds)[0].game_name, "Hunt- Deer-2");
  EXPECT_TRUE(std::filesystem::exists(Data() / "Video" / "Hunt- Deer-2.zip"));
  EXPECT_TRUE(std::filesystem::exists(Data() / "Gif" / "Hunt- Deer-2" / "anim.gif"));
  EXPECT_TRUE(log_.Contains(engine::log::Level::Error, "wwwwwwwwwww"));
  EXPECT_TRUE(log_.Contains(engine::log::Level::Error, "Hunt- Deer-2    ==="));
  // Ends the run before the record file is read, so the check sees what the app leaves on disk.
  run.End();
  // The renamed entry is what the record file keeps.
  EXPECT_NE(ReadAll(Data() / "CrossData" / "CrossSave").find("\"game_name\":\"Hunt- Deer-2\""),
            std::string::npos);
}

TEST_F(CrossDownManagerTest, TheAppsOwnEntryIsStoredButNeverDownloaded) {
  AddPackages("self");
  AddPackages("g1");
  // The app recognises itself by package name, so the entry gets the running app's identifier and
  // not just a telling title.
  const std::string own(engine::platform::app::Identifier());
  server_.SetList({server_.Game("self", "Ridgeline", own), server_.Game("g1", "Other")});
  GameRun run;
  // Waits for one package although the list has two, because the app's own entry never counts as
  // work to do.
  ASSERT_TRUE(run.StepUntil([] { return AllUnpacked(1); }));
  ASSERT_EQ(Record().packageNeeds->size(), 2u);
  EXPECT_EQ((*Record().packageNeeds)[0].package_name, own);
  // The record keeps both entries while the manager's working list drops the app's own. The two
  // lists can therefore differ in length, and an index into one does not fit the other.
  EXPECT_EQ(run.manager().packageNeeds.size(), 1u);
  EXPECT_EQ(server_.Gets("/pkg/self.video.zip"), 0);
  EXPECT_EQ(server_.Gets("/pkg/self.gif.zip"), 0);
  EXPECT_FALSE(std::filesystem::exists(Data() / "Video" / "Ridgeline.zip"));
}

TEST_F(CrossDownManagerTest, ANewRunWithEverythingDoneRequestsTheListAndStartsNoWorker) {
  AddPackages("g1");
  server_.SetList({server_.Game("g1", "Alpha")});
  {
    GameRun run;
    ASSERT_TRUE(run.StepUntil([] { return AllUnpacked(1); }));
  }
  // Without this the wait below could be met by lines that the first run logged.
  log_.Clear();
  const int requestsBefore = server_.PackageRequests();
  GameRun run;
  ASSERT_TRUE(run.StepUntil([&] { return log_.Contains("全部Gif下载完毕"); }));
  // The extra frames give a worker started late the chance to show up before the counts are
  // checked.
  run.StepFrames(20);
  // One request per run: the list is fetched again even when everything is done, while no package
  // is.
  EXPECT_EQ(server_.ListRequests(), 2);
  EXPECT_TRUE(log_.Contains("全部下载完毕"));
  EXPECT_TRUE(Record().ad_cache_end.load());
  EXPECT_EQ(run.manager().workersStarted(), 0);
  EXPECT_EQ(server_.PackageRequests(), requestsBefore);
  // The animated images are started once, not again by the video follow-up left waiting.
  EXPECT_EQ(log_.Count("视频解压数量已最大 可以开始处理Gif了"), 1);
}

TEST_F(CrossDownManagerTest, ADownloadCutOffHalfwayResumesOnTheNextRunFromThePartialLength) {
  const std::string full = MakePackage("clip.mp4", "video of g1", Data());
  server_.SetPackage("/pkg/g1.video.zip", full, Fault::DropHalfway);
  server_.SetPackage("/pkg/g1.gif.zip", MakePackage("anim.gif", "gif of g1", Data()));
  server_.SetList({server_.Game("g1", "Alpha")});
  const std::filesystem::path partial = Data() / "Video" / "Alpha.zip";
  {
    GameRun run;
    // One GET and the log marker together show that the transfer was tried; the server sends half
    // of the package and drops the connection.
    ASSERT_TRUE(
        run.StepUntil([&] { return server_.Gets("/pkg/g1.video.zip") == 1 && log_.Contains(">>>>>>>>>"); }));
    run.StepFrames(10);
    EXPECT_EQ(Record().DownLoadVideo.load(), 0);
  }
  // The partial file has to survive the end of the run, because its length is where the next run
  // resumes.
  ASSERT_EQ(std::filesystem::file_size(partial), full.size() / 2);
  server_.SetFault("/pkg/g1.video.zip", Fault::None);
  GameRun run;
  ASSERT_TRUE(run.StepUntil([] { return Record().ZipVideoUnpackNum.load() == 1; }));
  // One entry per GET, an empty string standing for a request without a Range header. The first
  // run asks for the whole file and the second for everything from the stored half onwards.
  const auto ranges = server_.Ranges("/pkg/g1.video.zip");
  ASSERT_EQ(ranges.size(), 2u);
  EXPECT_EQ(ranges[0], "");
  EXPECT_EQ(ranges[1], "bytes=" + std::to_string(full.size() / 2) + "-");
  EXPECT_EQ(ReadAll(partial), full);
  EXPECT_EQ(ReadAll(Data() / "Video" / "Alpha" / "clip.mp4"), "video of g1");
}

TEST_F(CrossDownManagerTest, QuittingStopsAndJoinsARunningDownloadAndKeepsThePartialFile) {
  const std::string full = MakePackage("clip.mp4", std::string(100000, 'v'), Data());
  server_.SetPackage("/pkg/g1.video.zip", full, Fault::Stall);
  server_.SetList({server_.Game("g1", "Alpha")});
  GameRun run;
  ASSERT_TRUE(run.StepUntil([&] { return server_.Gets("/pkg/g1.video.zip") == 1; }));
  // The condition is never true, so this simply steps for one second; its result is not checked.
  run.StepUntil([] { return false; },
                std::chrono::seconds(1));  // the first half arrives, then the server stalls
  const auto start = std::chrono::steady_clock::now();
  run.End();
  // The server has stalled in the middle of the body, so ending the run must interrupt the
  // transfer. Waiting for the server to finish would run past the 5 s.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(std::filesystem::file_size(Data() / "Video" / "Alpha.zip"), full.size() / 2);
  EXPECT_EQ(Record().DownLoadVideo.load(), 0);
}

// A package that cannot be had in this run, and how the server answers for it.
struct BadPackage {
  // Becomes the last part of the gtest test name, so it has to be unique and made of letters and
  // digits.
  const char* name;
  // What is served in the first run, made from the good package.
  std::function<std::string(const std::string& good, const std::filesystem::path& scratch)> bytes;
  Fault fault;
  // A fragment of the expected log line, found anywhere in the text.
  const char* logged;
  bool resumed;  // the next run continues the partial file rather than fetching it whole
};

// Returns the bytes of a one-file archive and deletes the archive, so that no extra file is left
// among the downloads. EXPECT is used because the ASSERT macros need a function that returns void.
std::string Compressed(const std::string& inner, const std::string& content,
                       const std::filesystem::path& scratch) {
  const std::filesystem::path file = scratch / "compressed.zip";
  EXPECT_TRUE(engine::zip::testing::WriteArchive(file, {engine::zip::testing::File(inner, content)}));
  std::string bytes = ReadAll(file);
  std::filesystem::remove(file);
  return bytes;
}

// For the cases where the server's behaviour is the fault and the package itself is good.
std::string Same(const std::string& good, const std::filesystem::path&) { return good; }

class OneBadPackage : public CrossDownManagerTest, public ::testing::WithParamInterface<BadPackage> {};

TEST_P(OneBadPackage, NeverBlocksTheOthersAndALaterRunTriesItAgain) {
  const BadPackage& bad = GetParam();
  const std::string good = MakePackage("clip.mp4", "video of g1 " + std::string(4000, 'v'), Data());
  AddPackages("g2");
  server_.SetPackage("/pkg/g1.gif.zip", MakePackage("anim.gif", "gif of g1", Data()));
  server_.SetPackage("/pkg/g1.video.zip", bad.bytes(good, Data()), bad.fault);
  server_.SetList({server_.Game("g1", "Alpha"), server_.Game("g2", "Beta")});
  {
    GameRun run;
    // This holds while the video counts checked below are still 0, so AllUnpacked is no proof that
    // every video is unpacked. It shows here that the Gif stage got through.
    ASSERT_TRUE(run.StepUntil([] { return AllUnpacked(2); })) << "the animated images are not held up";
    EXPECT_TRUE(std::filesystem::exists(Data() / "Video" / "Beta" / "clip.mp4"));
    EXPECT_FALSE(std::filesystem::exists(Data() / "Video" / "Alpha"));
    EXPECT_TRUE(log_.Contains(bad.logged));
    // The two messages belong to different stages: a package that never arrived whole is passed
    // over, an archive that arrived but was refused is deleted. Index 0 is g1, the bad one.
    EXPECT_TRUE(log_.Contains("crosspromo: package 0 passed over") ||
                log_.Contains("crosspromo: archive 0 deleted"));
    // The record still counts only the leading packages done: the bad one is tried again.
    EXPECT_EQ(Record().DownLoadVideo.load(), 0);
    EXPECT_EQ(Record().ZipVideoUnpackNum.load(), 0);
    // The body sent with an error status must never end up in the archive file, where a later run
    // would resume after it.
    EXPECT_EQ(ReadAll(Data() / "Video" / "Alpha.zip").find("server error page"), std::string::npos);
  }
  server_.SetPackage("/pkg/g1.video.zip", good);
  GameRun run;
  // The count jumps from 0 to 2: g1 is now repaired, and g2 is recognised as complete without
  // another transfer.
  ASSERT_TRUE(run.StepUntil([] { return Record().ZipVideoUnpackNum.load() == 2; }));
  EXPECT_EQ(ReadAll(Data() / "Video" / "Alpha.zip"), good);
  // The last GET tells how the retry began. Only a dropped connection continues from half the
  // length; the other cases expect no Range.
  EXPECT_EQ(server_.Ranges("/pkg/g1.video.zip").back(),
            bad.resumed ? "bytes=" + std::to_string(good.size() / 2) + "-" : "");
  EXPECT_EQ(server_.Gets("/pkg/g2.video.zip"), 1) << "a finished package is found complete by its length";
}

// The first four cases fail during the download, by connection, status or length. The last two
// arrive whole and fail at the archive check. Only the first leaves bytes that are worth
// continuing.
INSTANTIATE_TEST_SUITE_P(
    Kinds, OneBadPackage,
    ::testing::Values(
        BadPackage{"DroppedConnection", Same, Fault::DropHalfway, "crosspromo: download incomplete", true},
        BadPackage{"Status500", Same, Fault::Status500, "crosspromo: length request failed", false},
        BadPackage{"TwoGigabytesAnnounced", Same, Fault::HugeLength,
                   "crosspromo: package larger than the cap", false},
        BadPackage{"EmptyWithoutALength", [](const auto&, const auto&) { return std::string(); },
                   Fault::NoLength, "crosspromo: package empty, refused", false},
        BadPackage{"DamagedArchive",
                   [](const std::string& good, const std::filesystem::path&) {
                     std::string bytes = good;
                     // Offset 3 is the "e" of "video", and flipping 0x20 turns it into "E". The
                     // length stays the same, so a check of the size alone would not notice.
                     bytes[bytes.find("video of g1") + 3] ^=
                         0x20;  // the stored data no longer fits its checksum
                     return bytes;
                   },
                   Fault::None, "crosspromo: archive refused", false},
        BadPackage{"ZipBomb",
                   [](const std::string&, const std::filesystem::path& scratch) {
                     return Compressed("clip.mp4", std::string(4 << 20, '\0'), scratch);  // 4 MiB in a few KB
                   },
                   Fault::None, "times the archive", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CrossDownManagerTest, APackageWithoutALengthIsDownloadedAndUnpacked) {
  // With no announced length there is nothing to compare the received size with, and still the
  // package has to count as done.
  AddPackages("g1", Fault::NoLength);
  server_.SetList({server_.Game("g1", "Alpha")});
  GameRun run;
  ASSERT_TRUE(run.StepUntil([] { return AllUnpacked(1); }));
  EXPECT_EQ(ReadAll(Data() / "Video" / "Alpha" / "clip.mp4"), "video of g1");
  EXPECT_EQ(Record().DownLoadVideo.load(), 1);
}

TEST_F(CrossDownManagerTest, APackageChangedOnTheServerBetweenRunsIsFetchedAgainNotMixed) {
  const std::string before = MakePackage("clip.mp4", std::string(3000, 'a') + " first", Data());
  const std::string after = MakePackage("clip.mp4", std::string(5000, 'b') + " second", Data());
  // The last argument is the version tag the server sends, quotes included. The first run gets
  // half of this version.
  server_.SetPackage("/pkg/g1.video.zip", before, Fault::DropHalfway, "\"first\"");
  server_.SetPackage("/pkg/g1.gif.zip", MakePackage("anim.gif", "gif", Data()));
  server_.SetList({server_.Game("g1", "Alpha")});
  {
    GameRun run;
    // Only the Gif stage is finished here; the video is still half a file when the run ends.
    ASSERT_TRUE(run.StepUntil([] { return AllUnpacked(1); }));
  }
  server_.SetPackage("/pkg/g1.video.zip", after, Fault::None, "\"second\"");
  GameRun run;
  ASSERT_TRUE(run.StepUntil([] { return Record().ZipVideoUnpackNum.load() == 1; }));
  // Nothing but the second version's bytes: resuming at the old offset would have joined the head
  // of one archive to the tail of the other.
  EXPECT_EQ(ReadAll(Data() / "Video" / "Alpha" / "clip.mp4"), std::string(5000, 'b') + " second");
  // The last GET carries no Range although a partial file was there, because the version tag had
  // changed.
  EXPECT_EQ(server_.Ranges("/pkg/g1.video.zip").back(), "");
}

TEST_F(CrossDownManagerTest, ACountBeyondTheListInTheRecordIsBroughtBackToIt) {
  std::filesystem::create_directories(Data() / "CrossData");
  Json game = server_.Game("g1", "Alpha");
  // The stream is a temporary, so the file is flushed and closed before the run starts. The counts
  // are 4294967295 (2^32 - 1) and 2147483648 (2^31), which do not fit a signed 32-bit integer,
  // while the list holds a single game.
  std::ofstream(Data() / "CrossData" / "CrossSave")
      << R"({"packageNeeds":[)" << engine::platform::json::Dump(game)
      << R"(],"DownLoadVideo":4294967295,"DownLoadGif":2147483648,"ZipVideoUnpackNum":4294967295,)"
      << R"("ZipGifUnpackNum":0,"NeedOpenOtherGame":false,"ad_cache_start":true,"ad_cache_end":false})";
  AddPackages("g1");
  server_.SetList({game});
  {
    GameRun run;
    ASSERT_TRUE(run.StepUntil(
        [&] { return log_.Contains("全部Gif下载完毕") && log_.Contains("archive 0 deleted"); }));
    // Both video counts are brought down to the list's length of 1, so the video is taken as
    // downloaded and unpacked.
    EXPECT_TRUE(log_.Contains(
        "crosspromo: the record's video counts do not fit the list of 1, now 1 downloaded and 1 unpacked"));
    EXPECT_EQ(Record().DownLoadVideo.load(), 1);
    // The image the record claimed downloaded is not there: passed over, and fetched by the next run.
    EXPECT_EQ(Record().DownLoadGif.load(), 0);
  }
  GameRun run;
  ASSERT_TRUE(run.StepUntil([] { return AllUnpacked(1); }));
  EXPECT_EQ(ReadAll(Data() / "Gif" / "Alpha" / "anim.gif"), "gif of g1");
}

TEST_F(CrossDownManagerTest, AZipSlipArchiveIsRefusedAndWritesNothingOutsideItsFolder) {
  // The lambda is called on the spot and returns the archive's bytes; the helper file is removed
  // so that the data folder holds only what the app writes.
  server_.SetPackage("/pkg/g1.video.zip", [&] {
    const std::filesystem::path file = Data() / "slip.zip";
    // A harmless entry comes before the escaping one. The whole archive has to be refused, so not
    // even clip.mp4 may be unpacked, as the check for the Alpha folder shows.
    EXPECT_TRUE(
        engine::zip::testing::WriteArchive(file, {engine::zip::testing::File("clip.mp4", "ok"),
                                                  engine::zip::testing::File("../../escaped.txt", "evil")}));
    std::string bytes = ReadAll(file);
    std::filesystem::remove(file);
    return bytes;
  }());
  server_.SetPackage("/pkg/g1.gif.zip", MakePackage("anim.gif", "gif", Data()));
  server_.SetList({server_.Game("g1", "Alpha")});
  GameRun run;
  ASSERT_TRUE(run.StepUntil([&] { return log_.Contains("crosspromo: archive refused"); }));
  // More frames after the refusal, so that a repeated attempt within the same run would show in
  // the count of 1 below.
  run.StepFrames(50);
  EXPECT_EQ(Record().ZipVideoUnpackNum.load(), 0);
  EXPECT_FALSE(std::filesystem::exists(Data() / "Video" / "Alpha"));
  // From Video/Alpha the entry "../../escaped.txt" resolves to the data folder itself; the folder
  // above it is checked as well.
  EXPECT_FALSE(std::filesystem::exists(Data() / "escaped.txt"));
  EXPECT_FALSE(std::filesystem::exists(Data().parent_path() / "escaped.txt"));
  EXPECT_EQ(log_.Count("crosspromo: archive refused"), 1);
  EXPECT_FALSE(std::filesystem::exists(Data() / "Video" / "Alpha.zip"))
      << "deleted, fetched whole on a later run";
}

TEST_F(CrossDownManagerTest, AnUnsafeGameNameIsKeptInTheRecordButFilesUseASafeName) {
  AddPackages("g1");
  server_.SetList({server_.Game("g1", "../../escape")});
  GameRun run;
  ASSERT_TRUE(run.StepUntil([] { return AllUnpacked(1); }));
  // Only colons are replaced in the record, so this name stays as the server sent it and the file
  // name is derived separately.
  EXPECT_EQ((*Record().packageNeeds)[0].game_name, "../../escape");
  std::vector<std::string> videos;
  for (const auto& entry : std::filesystem::directory_iterator(Data() / "Video"))
    videos.push_back(entry.path().filename());
  // directory_iterator gives no fixed order. "~" sorts after letters, digits and the dot, so when
  // the smallest name starts with it, the second cannot start with any of those.
  std::sort(videos.begin(), videos.end());
  ASSERT_EQ(videos.size(), 2u);
  EXPECT_EQ(videos[0].rfind("~", 0), 0u);
  // Joined unchanged to the Video folder, the name would climb two levels and land beside the data
  // folder.
  EXPECT_FALSE(std::filesystem::exists(Data().parent_path() / "escape.zip"));
}

TEST_F(CrossDownManagerTest, AFailedOrMalformedListIsRetriedEveryFiveSeconds) {
  AddPackages("g1");
  server_.SetList({server_.Game("g1", "Alpha")});
  server_.FailListRequests(1, 500);
  GameRun run;
  // The awaited text says that the request failed and will be repeated after a wait.
  ASSERT_TRUE(
      run.StepUntil([&] { return log_.Contains(engine::log::Level::Error, "请求错误,等待之后重新请求"); }));
  EXPECT_EQ(server_.ListRequests(), 1);
  // Set once the first failure is in, so it applies to requests 2 and 3: status 200, but with a
  // body that is not JSON.
  server_.FailListRequests(2, 200, "<html>not json</html>");
  run.StepFrames(240);  // 4.8 s of game time: not yet
  EXPECT_EQ(server_.ListRequests(), 1);
  ASSERT_TRUE(run.StepUntil([&] { return server_.ListRequests() == 2; }));
  EXPECT_TRUE(log_.Contains("等待结束"));
  ASSERT_TRUE(run.StepUntil([&] { return server_.ListRequests() == 3; }));
  ASSERT_TRUE(run.StepUntil([] { return AllUnpacked(1); }));
  // Only the two HTML answers count here; the 500 is reported by its own message. With the final
  // good answer that makes 1 + 2 + 1 = 4 requests.
  EXPECT_EQ(log_.Count("crosspromo: the list answer is not the expected JSON"), 2);
  EXPECT_EQ(server_.ListRequests(), 4);
}

TEST_F(CrossDownManagerTest, TheListQueryEscapesItsValues) {
  // Unescaped, this value would end at the "&" and add a second os parameter. In the app name
  // below, "#" would also cut off the rest of the query.
  Settings().Set("platform.advertising_id", "id&os=ios");
  server_.SetList({});
  GameRun run;
  // Set before the first step, so the list request already carries it.
  run.manager().App_Name = "Hunter & Co=1 #2";
  ASSERT_TRUE(run.StepUntil([&] { return server_.ListRequests() == 1; }));
  const auto query = server_.ListQueries().front();
  EXPECT_EQ(query.size(), 3u);
  // Counting first turns an absent key and a doubled one alike into "<missing>", so a value that
  // leaked into another parameter fails the comparison.
  auto value = [&](const char* key) { return query.count(key) == 1 ? query.find(key)->second : "<missing>"; };
  EXPECT_EQ(value("ifa"), "id&os=ios");
  EXPECT_EQ(value("app_name"), "Hunter & Co=1 #2");
  EXPECT_EQ(value("os"), "android");
}

TEST_F(CrossDownManagerTest, WithoutAServerAddressNothingIsRequestedAndTheLogSaysSoOnce) {
  Settings().Set("crosspromo.url", "");
  GameRun run;
  // 400 frames of 0.02 s are 8 s, longer than the 5 s retry interval, so a repeated attempt or
  // message would show.
  run.StepFrames(400);
  EXPECT_EQ(server_.ListRequests(), 0);
  EXPECT_EQ(log_.Count("crosspromo: no server address (crosspromo.url)"), 1);
  EXPECT_TRUE(std::filesystem::exists(Data() / "CrossData" / "CrossSave"));
}

TEST_F(CrossDownManagerTest, AMissingAdvertisingIdIsAskedForEveryTwoSecondsAndLoggedOnce) {
  Settings().Set("platform.advertising_id", "");
  Settings().Set("crosspromo.url", "");
  GameRun run;
  run.StepFrames(1);
  EXPECT_FALSE(log_.Contains("advertisingId"));  // the answer comes later, not inside the request
  run.StepFrames(500);                           // 10 s: five more requests
  EXPECT_EQ(log_.Count("advertisingId  False not available"), 1);
  EXPECT_TRUE(run.manager().adid.empty());
  Settings().Set("platform.advertising_id", "ad-42");
  // 110 frames are 2.2 s, just over one interval, so the next request has to pick up the new id.
  run.StepFrames(110);
  EXPECT_EQ(run.manager().adid, "ad-42");
  EXPECT_EQ(log_.Count("advertisingId ad-42 True "), 1);
}

}  // namespace
}  // namespace crosspromo::testing
