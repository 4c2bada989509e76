// The hunter executable's command line, run as a player or a script runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/resources.h"
#include "engine/platform/build_settings.h"
#include "support/temp_dir.h"

namespace {

// The result of one run; code stays -1 unless the command exited normally, which matches no code
// the tests expect.
struct Outcome {
  int code = -1;
  std::string out;
  std::string err;
};

// A file that cannot be opened reads as an empty string, so callers that need content must check
// for it.
std::string Slurp(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Runs hunter with the arguments (each single-quoted for the shell).
Outcome Hunter(const testing_support::TempDir& dir, const std::string& args) {
  // args goes to the shell as written, so callers quote their own paths. Both streams are
  // redirected to files that each run overwrites, which is why they are read into the Outcome
  // before returning.
  const std::string command = std::string("'") + HUNTER_EXECUTABLE + "' " + args + " >'" +
                              (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
  Outcome run;
  const int status = std::system(command.c_str());
  // system returns a wait status, not the exit code: on Linux an exit with 2 arrives as 512, and
  // WEXITSTATUS turns it back into 2.
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = Slurp(dir / "out");
  run.err = Slurp(dir / "err");
  return run;
}

// dataDir must stay below dir, because members are initialised in declaration order. Only the path
// is formed here; the folder is not created, so the tests can check that a run left it absent.
struct HunterCommandLine : ::testing::Test {
  testing_support::TempDir dir;
  std::string dataDir = (dir / "data").string();
};

TEST_F(HunterCommandLine, AMalformedLineIsRefusedWithOneLineBeforeTheDataFolderIsTouched) {
  const char* lines[] = {"--frames abc", "--frames nan", "--frames 1e30", "--seconds nan", "--stage 1abc",
                         "--stage -1",   "--frame-time 1e30", "--fullscreen", "--set nosuch.setting=1"};
  for (const char* line : lines) {
    // The bad option comes first and valid ones follow, so the refusal must come from the line
    // under test.
    Outcome run = Hunter(dir, std::string(line) + " --headless --data-dir '" + dataDir + "'");
    EXPECT_EQ(run.code, 2) << line;
    EXPECT_EQ(run.out, "") << line;
    // rfind from position 0 can match only at the start, so this is a starts-with check.
    EXPECT_EQ(run.err.rfind("hunter: ", 0), 0u) << line << ": " << run.err;
    EXPECT_NE(run.err.find("(hunter --help lists the options)\n"), std::string::npos) << line;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << line << ": " << run.err;
    EXPECT_FALSE(std::filesystem::exists(dataDir)) << line << ": the data folder was touched";
  }
  // The quoted empty string reaches the program as a real, empty argument; the option has a value,
  // just not a usable one.
  Outcome empty = Hunter(dir, "--headless --data-dir ''");
  EXPECT_EQ(empty.code, 2);
  EXPECT_EQ(empty.err, "hunter: --data-dir expects a value that is not empty, not \"\" (hunter --help lists the options)\n");
}

TEST_F(HunterCommandLine, HelpListsEveryOptionAndEveryPackagedSettingAndVersionPrintsTheVersion) {
  Outcome help = Hunter(dir, "--help --data-dir '" + dataDir + "'");
  EXPECT_EQ(help.code, 0);
  EXPECT_EQ(help.err, "");
  for (const char* option : {"--headless", "--frames N", "--realtime", "--seconds S", "--frame-time T", "--screenshot FILE",
                             "--audio-capture FILE", "--data-dir DIR", "--set NAME=VALUE", "--scene NAME", "--stage N", "--weapon W",
                             "--free-camera", "--bot", "--seed S", "--record FILE", "--replay FILE", "--version"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  // The expected rows come from the packaged settings file, so a setting added there is checked
  // without editing this test.
  const auto packaged = engine::platform::BuildSettings::FromFiles(engine::resources::ContentDir() / "settings.json", {});
  ASSERT_FALSE(packaged.Values().empty());
  for (const auto& [name, value] : packaged.Values()) {
    // The line feed and indent before the name and the space after it stop a match inside a longer
    // name.
    const size_t at = help.out.find("\n  " + name + " ");
    ASSERT_NE(at, std::string::npos) << name;
    // Cuts out the row without its line feeds: with at 100 and the next feed at 140, it takes 39
    // characters from 101.
    const std::string row = help.out.substr(at + 1, help.out.find('\n', at + 1) - at - 1);
    if (!value.empty() && !name.ends_with(".key")) {
      EXPECT_TRUE(row.ends_with(" " + value)) << row;
    }
  }
  EXPECT_FALSE(std::filesystem::exists(dataDir));
  Outcome version = Hunter(dir, "--version");
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out, "Ridgeline Hunter 0.1.0\n");
}

TEST_F(HunterCommandLine, AHeadlessScreenshotTakesItsSizeFromTheRenderSettingsAndRefusesAWrongOne) {
  auto sizeOf = [](const std::filesystem::path& png) {
    std::ifstream in(png, std::ios::binary);
    // A PNG starts with an 8-byte signature, then the header chunk's length and type, 4 bytes
    // each, so width is at 16 and height at 20. Zeroed first, so an unreadable file gives 0 by 0.
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    // PNG integers are big-endian: the bytes 0, 0, 1, 14 give 256 + 14 = 270.
    auto big = [&](int at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
    return std::pair{big(16), big(20)};
  };
  const std::string common = " --headless --frames 2 --data-dir '" + dataDir + "' --screenshot ";
  Outcome portrait =
      Hunter(dir, "--set render.width=270 --set render.height=480" + common + "'" + (dir / "p.png").string() + "'");
  ASSERT_EQ(portrait.code, 0) << portrait.err;
  EXPECT_EQ(sizeOf(dir / "p.png"), (std::pair{270, 480}));
  // Unlike a malformed option, a setting out of range does not stop the run: it exits with 0, uses
  // 1280 by 720 and reports the bad value.
  Outcome wrong = Hunter(dir, "--set render.width=0" + common + "'" + (dir / "w.png").string() + "'");
  ASSERT_EQ(wrong.code, 0) << wrong.err;
  EXPECT_EQ(sizeOf(dir / "w.png"), (std::pair{1280, 720}));
  // The message may come on either stream, so both are searched.
  EXPECT_NE((wrong.out + wrong.err).find("render.width must be 16 to 8192, not 0"), std::string::npos);
}

TEST_F(HunterCommandLine, AudioCaptureWritesTheHeadlessRunsSoundAsAWavOfItsGameTime) {
  const std::filesystem::path capture = dir / "run.wav";
  Outcome run = Hunter(dir, "--headless --frames 50 --data-dir '" + dataDir + "' --audio-capture '" +
                                capture.string() + "'");
  ASSERT_EQ(run.code, 0) << run.err;
  const std::string wav = Slurp(capture);
  // Must be fatal: with a shorter file, the unsigned subtraction of the 44 header bytes below
  // would wrap round.
  ASSERT_GE(wav.size(), 44u);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(wav.size() - 44, 48000u * 2 * 2);  // 50 frames of 0.02 s, 48 kHz, stereo, 16 bits
  // The folder "no" does not exist, so the capture cannot be opened. That failure exits with 1,
  // while a malformed command line exits with 2.
  Outcome refused = Hunter(dir, "--headless --frames 1 --data-dir '" + dataDir + "' --audio-capture '" +
                                    (dir / "no" / "folder.wav").string() + "'");
  EXPECT_EQ(refused.code, 1);
  EXPECT_NE(refused.err.find("audio: cannot write the sound capture"), std::string::npos) << refused.err;
}

}  // namespace
