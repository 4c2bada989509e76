// Whatever ends the game from outside, the terminal closing included, the loop stops after its
// frame and the quit writes the save: each signal is sent to a game run in a child process.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/game_defines.h"
#include "data/save/io_helper.h"
#include "data/save/save_data.h"
#include "data/save/save_manager.h"
#include "engine/core/world.h"
#include "engine/runtime/runner.h"
#include "support/temp_data_dir.h"

namespace data {
namespace {

constexpr int kMoneyWon = 777777;

// Plays a session: once the game runs, money is won (not yet saved) and the parent is told.
class Session : public engine::Behaviour {
 public:
  int ready = -1;
  void Update() override {
    if (ready < 0) return;
    SaveData::Instance().SetMoney(kMoneyWon);
    (void)!::write(ready, "r", 1);
    ::close(ready);
    ready = -1;
  }
};

// The game of the child process; its exit status is the runner's code.
[[noreturn]] void RunGame(int ready) {
  engine::World world;
  world.CreateObject("SaveManager")->AddComponent<SaveManager>();
  world.CreateObject("Session")->AddComponent<Session>()->ready = ready;
  engine::runtime::Runner runner(world);
  engine::runtime::CommandLine options;
  options.headless = true;
  options.seconds = 60;  // never reached unless the signal is lost
  const int code = runner.Run(options);
  ::_exit(engine::runtime::QuitRequested() ? code : 3);
}

class SaveManagerSignals : public ::testing::TestWithParam<int> {};

TEST_P(SaveManagerSignals, SaveAndQuitCleanly) {
  testing_support::TempDataDir dir;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ready[0]);
    RunGame(ready[1]);
  }
  ::close(ready[1]);
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::close(ready[0]);
  ASSERT_EQ(::kill(child, GetParam()), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  SaveLoad saved = IOHelper::GetData(core::GameDefines::SAVEDATA_FILENAME(), [](int) { return true; });
  ASSERT_TRUE(saved.data.has_value());
  EXPECT_EQ(saved.data->Money(), kMoneyWon);
}

INSTANTIATE_TEST_SUITE_P(Signals, SaveManagerSignals, ::testing::Values(SIGHUP, SIGTERM, SIGINT),
                         [](const auto& info) {
                           switch (info.param) {
                             case SIGHUP:
                               return std::string("TheTerminalClosing");
                             case SIGTERM:
                               return std::string("Termination");
                             default:
                               return std::string("Interrupt");
                           }
                         });

}  // namespace
}  // namespace data
