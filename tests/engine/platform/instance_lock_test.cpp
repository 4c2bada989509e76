#include "engine/platform/instance_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/temp_dir.h"

using namespace engine::platform;
using testing_support::TempDir;

TEST(InstanceLock, OneGamePerDataFolderAndAnotherFolderRunsBeside) {
  TempDir first, second;
  {
    InstanceLock running(first.Path());
    ASSERT_EQ(running.State(), InstanceLock::Held);
    InstanceLock again(first.Path());  // a second start on the same folder
    EXPECT_EQ(again.State(), InstanceLock::Taken);
    InstanceLock beside(second.Path());
    EXPECT_EQ(beside.State(), InstanceLock::Held);
  }
  // Released with its holder, as a crashed game's is by the kernel.
  EXPECT_EQ(InstanceLock(first.Path()).State(), InstanceLock::Held);
}

TEST(InstanceLock, AFolderWhereNoLockCanBeMadeRunsUnguardedAndSaysWhy) {
  TempDir dir;
  InstanceLock lock(dir / "missing-folder");
  EXPECT_EQ(lock.State(), InstanceLock::Unavailable);
  EXPECT_NE(lock.Problem().find("instance.lock"), std::string::npos) << lock.Problem();
}
