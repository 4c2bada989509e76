/*
 * Checks the two paths through SafeFileName: an acceptable name comes back untouched, while any
 * other becomes "~" plus a name that passes IsSafeFileName, at most 100 bytes in all. The same
 * input must give the same result, and different unsafe inputs different ones.
 */
#include "crosspromo/safe_file_name.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace crosspromo {
namespace {

TEST(SafeFileNameTest, ASafeNameIsUsedUnchanged) {
  for (const std::string& name :
       std::vector<std::string>{"Alpha", "Hunt- Deer-2", "狩猎 大师", "a.b", std::string(100, 'x')}) {
    EXPECT_EQ(SafeFileName(name), name);
  }
}

TEST(SafeFileNameTest, AnUnsafeNameBecomesAHashedNameThatCannotLeaveItsFolder) {
  // The 101-byte name is one over the longest accepted above. The last entry passes its length, 6,
  // because construction from the literal alone would stop at the zero byte and give "nul".
  const std::string unsafe[] = {"",
                                ".",
                                "..",
                                "../x",
                                "a/b",
                                "a\\b",
                                "a..b",
                                ".hidden",
                                "~tilde",
                                "tab\there",
                                std::string(101, 'x'),
                                "/abs",
                                std::string("nul\0in", 6)};
  std::set<std::string> made;
  for (const std::string& name : unsafe) {
    SCOPED_TRACE(name);
    const std::string safe = SafeFileName(name);
    // "~tilde" counts as unsafe, so a made name cannot equal one that was kept unchanged.
    EXPECT_TRUE(IsSafeFileName(safe.substr(1)));  // all but the leading "~"
    EXPECT_EQ(safe.front(), '~');
    EXPECT_LE(safe.size(), 100u);
    EXPECT_EQ(SafeFileName(name), safe);  // the same on every run
    made.insert(safe);
  }
  EXPECT_EQ(made.size(), std::size(unsafe));  // two names never meet
}

TEST(SafeFileNameTest, ALongNameIsCutBetweenLetters) {
  std::string name;
  for (int i = 0; i < 40; ++i) name += "狩";  // 120 bytes
  const std::string safe = SafeFileName(name);
  // Takes what lies between "~" and the last "-": with that "-" at index 61, bytes 1 to 60, or 20
  // letters of 3 bytes. A remainder would mean a letter was split.
  const std::string kept = safe.substr(1, safe.rfind('-') - 1);
  EXPECT_EQ(kept.size() % 3, 0u);
}

}  // namespace
}  // namespace crosspromo
