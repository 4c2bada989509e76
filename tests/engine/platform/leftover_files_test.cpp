/*
 * Checks the care of files left behind by damage or interrupted writes. SetAside renames a file so
 * that its content is kept while its old name becomes free, and PruneLeftovers limits how many
 * such files pile up in a folder.
 */
#include "engine/platform/leftover_files.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "support/temp_dir.h"

using namespace engine::platform;
using testing_support::TempDir;

TEST(LeftoverFiles, ASetAsideFileKeepsItsContentUnderANewNameEachTime) {
  TempDir dir;
  auto first = SetAside(dir.Write("prefs.json", "one"));
  // The first call moved prefs.json away, so this write makes a new file, and its set-aside name
  // must not clash with the one made a moment before.
  auto second = SetAside(dir.Write("prefs.json", "two"));
  ASSERT_TRUE(first.Ok() && second.Ok());
  EXPECT_NE(*first, *second);
  EXPECT_TRUE(first->filename().string().starts_with("prefs.json.damaged-"));
  EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json"));
  EXPECT_FALSE(SetAside(dir / "absent").Ok());
}

TEST(LeftoverFiles, PruningKeepsTheNewestThreeOfEachKindAndNothingElseIsTouched) {
  engine::log::SetEchoToStderr(false);
  TempDir dir;
  for (int i = 0; i < 4; ++i) {
    auto temp = dir.Write(".state.json.tmp-" + std::to_string(i), "");
    // Ages run from 9 hours for tmp-0 down to 6 for tmp-3. They are set by hand because files
    // written in quick succession may carry nearly the same time.
    std::filesystem::last_write_time(
        temp, std::filesystem::file_time_type::clock::now() - std::chrono::hours(9 - i));
  }
  dir.Write("state.json", "{}");
  dir.Write("state.json.damaged-20240101T000000Z", "");
  dir.Write(".other.tmp-1", "");  // one of another file
  // Of four temporary files for state.json the three newest stay, so one goes. The damaged copy
  // and the other file's leftover are counted apart, and state.json itself is no leftover.
  EXPECT_EQ(PruneLeftovers(dir.Path()), 1u);
  EXPECT_FALSE(std::filesystem::exists(dir / ".state.json.tmp-0"));
  for (const char* kept : {".state.json.tmp-1", ".state.json.tmp-3", "state.json",
                           "state.json.damaged-20240101T000000Z", ".other.tmp-1"})
    EXPECT_TRUE(std::filesystem::exists(dir / kept)) << kept;
}
