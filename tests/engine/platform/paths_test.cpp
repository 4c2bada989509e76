// The user's folders the game writes to.

#include "engine/platform/paths.h"

#include <gtest/gtest.h>

#include "scoped_env.h"

using engine::platform::paths::CacheDir;

namespace {

// HOME is fixed so the result doesn't depend on the machine. Only an absolute XDG_CACHE_HOME is
// used; unset, empty and relative values all fall back to .cache under HOME.
TEST(Paths, TheCacheFolderFollowsXdgCacheHomeElseHomeAndIgnoresRelativeValues) {
  ScopedEnv home("HOME", "/home/player");
  struct Case {
    const char* cacheHome;
    const char* expected;
  } cases[] = {
      {"/var/cache/player", "/var/cache/player/ridgeline-hunter"},
      {nullptr, "/home/player/.cache/ridgeline-hunter"},
      {"", "/home/player/.cache/ridgeline-hunter"},
      {"relative/cache", "/home/player/.cache/ridgeline-hunter"},
  };
  for (const Case& c : cases) {
    // Made inside the loop, so the old value is back before the next case starts.
    ScopedEnv cacheHome("XDG_CACHE_HOME", c.cacheHome);
    EXPECT_EQ(CacheDir(), c.expected) << (c.cacheHome ? c.cacheHome : "(unset)");
  }
}

}  // namespace
