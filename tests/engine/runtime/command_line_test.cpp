/*
 * Checks how a program's arguments become a CommandLine, and which words the user gets when they
 * can't. The tests share one small game specification and a helper that adds the program name
 * before parsing. Options are checked against the engine's list and the game's, and a bad one ends
 * up as a single line in the error field. Names given with --set are checked in a second step,
 * against the settings of the specification. The help text is built from that same specification,
 * so its tests compare it with the options and settings defined here.
 */
#include "engine/runtime/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::runtime {
namespace {

// A game's additions to the engine's options, with one of each kind: bounded whole numbers, a flag
// and a text value. An option with no value name, such as --bot, takes no argument. The upper
// limit of --seed, 4294967295, is the largest unsigned 32-bit number, and a double holds it
// exactly.
CommandLineSpec GameSpec() {
  CommandLineSpec grammar;
  grammar.title = "Ridgeline Hunter 0.1.0";
  grammar.options = {{"--stage", "N", "play stage N", ValueKind::WholeNumber, 1, 100000},
                  {"--seed", "S", "seed", ValueKind::WholeNumber, 0, 4294967295.0},
                  {"--bot", "", "the bot plays"},
                  {"--replay", "FILE", "replay", ValueKind::Text}};
  grammar.linkPrefix = "hunter://";
  grammar.linkHelp = "open a link";
  grammar.settings = {{"scene.first", "Main"}, {"game.isceshi", ""}, {"save.key", "secret-key-value"}};
  return grammar;
}

CommandLine Parse(std::vector<std::string> args) {
  // args is taken by value, so the program name can be put in front without touching the caller's
  // list. The insert must come before the pointers are collected, as it moves the strings they
  // would point to.
  args.insert(args.begin(), "hunter");
  std::vector<const char*> argv;
  // The loop goes by reference because c_str() of a loop copy would dangle at the end of each
  // round. The strings in args outlive the call to Parse below.
  for (const std::string& a : args) argv.push_back(a.c_str());
  return CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), GameSpec());
}

TEST(CommandLine, TheEngineAndGameOptionsAreReadAndChecked) {
  CommandLine cl = Parse({"--headless", "--frames", "300", "--seconds", "2.5", "--frame-time", "0.01", "--stage", "3",
                          "--seed", "4294967295", "--bot", "--set", "scene.first=Reference", "--data-dir", "/tmp/d",
                          "hunter://reward?id=1"});
  // Fatal, since the fields below mean little once the line has been refused.
  ASSERT_EQ(cl.error, "");
  EXPECT_TRUE(cl.headless);
  EXPECT_EQ(cl.frames, 300);
  EXPECT_DOUBLE_EQ(cl.seconds, 2.5);
  EXPECT_FLOAT_EQ(cl.frameTime, 0.01f);
  EXPECT_EQ(cl.Option("--stage"), "3");
  // The highest seed allowed must come through without loss. Option() gives the text as typed,
  // while Number() gives its value.
  EXPECT_EQ(cl.Number("--seed"), 4294967295.0);
  EXPECT_TRUE(cl.Flag("--bot"));
  EXPECT_FALSE(cl.Flag("--free-camera"));
  // The option is kept along with its value, as two entries, and not split at the equals sign.
  EXPECT_EQ(cl.settings, (std::vector<std::string>{"--set", "scene.first=Reference"}));
  EXPECT_EQ(cl.dataDir, "/tmp/d");
  EXPECT_EQ(cl.links, std::vector<std::string>{"hunter://reward?id=1"});
}

// One refused line: the arguments after the program name and the start of the message expected.
// The hint about --help is the same for all rows, so the test adds it.
struct BadLine {
  std::vector<std::string> args;
  const char* error;
};

class RefusedCommandLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(RefusedCommandLine, NamesWhatIsWrongOnOneLineWithTheHelpHint) {
  CommandLine cl = Parse(GetParam().args);
  EXPECT_EQ(cl.error, std::string(GetParam().error) + " (hunter --help lists the options)");
  EXPECT_EQ(cl.error.find('\n'), std::string::npos);
}

// The rows probe the edges of number reading: words such as nan and inf that some parsers accept
// as numbers, values too large for an integer, and digits followed by letters. 4294967296 is one
// past the highest seed. A frame time of 0 is refused because its range is open at the bottom,
// while --frames allows 0. In "--stage -1" the second word is taken as the value and not as
// another option.
INSTANTIATE_TEST_SUITE_P(
    Values, RefusedCommandLine,
    ::testing::Values(
        BadLine{{"--fullscreen"}, "unknown option \"--fullscreen\""},
        BadLine{{"stage3"}, "unexpected argument \"stage3\""},
        BadLine{{"--frames", "abc"}, "--frames expects a whole number from 0 to 100000000, not \"abc\""},
        BadLine{{"--frames", "nan"}, "--frames expects a whole number from 0 to 100000000, not \"nan\""},
        BadLine{{"--frames", "1e30"}, "--frames expects a whole number from 0 to 100000000, not \"1e30\""},
        BadLine{{"--frames", "99999999999999999999"},
                "--frames expects a whole number from 0 to 100000000, not \"99999999999999999999\""},
        BadLine{{"--seconds", "nan"}, "--seconds expects a number from 0 to 31536000, not \"nan\""},
        BadLine{{"--seconds", "-1"}, "--seconds expects a number from 0 to 31536000, not \"-1\""},
        BadLine{{"--frame-time", "1e30"}, "--frame-time expects a number above 0 up to 1, not \"1e30\""},
        BadLine{{"--frame-time", "0"}, "--frame-time expects a number above 0 up to 1, not \"0\""},
        BadLine{{"--frame-time", "inf"}, "--frame-time expects a number above 0 up to 1, not \"inf\""},
        BadLine{{"--stage", "1abc"}, "--stage expects a whole number from 1 to 100000, not \"1abc\""},
        BadLine{{"--stage", "-1"}, "--stage expects a whole number from 1 to 100000, not \"-1\""},
        BadLine{{"--stage", "2147483647"}, "--stage expects a whole number from 1 to 100000, not \"2147483647\""},
        BadLine{{"--seed", "4294967296"}, "--seed expects a whole number from 0 to 4294967295, not \"4294967296\""},
        BadLine{{"--data-dir", ""}, "--data-dir expects a value that is not empty, not \"\""},
        BadLine{{"--replay"}, "--replay needs FILE"},
        BadLine{{"--set", "scene.first"}, "--set expects NAME=VALUE, not \"scene.first\""},
        BadLine{{"--set", "=x"}, "--set expects NAME=VALUE, not \"=x\""}));

TEST(CommandLine, SetNamesAreCheckedAgainstTheContentsSettings) {
  // Parsing only asks for the form NAME=VALUE, so a misspelt name gets through it.
  // CheckSettingNames then compares the names with the specification, and an empty result means
  // all were found.
  CommandLine known = Parse({"--set", "scene.first=Reference", "--set", "game.isceshi=1"});
  EXPECT_EQ(CheckSettingNames(known, GameSpec()), "");
  // The first name is valid, so the check has to go on past it to reach the misspelt one.
  CommandLine typo = Parse({"--set", "scene.first=Reference", "--set", "scene.frist=Main"});
  EXPECT_EQ(CheckSettingNames(typo, GameSpec()),
            "--set: no setting is named \"scene.frist\" (hunter --help lists the options)");
}

TEST(CommandLine, HelpAndVersionAreAskedFor) {
  EXPECT_TRUE(Parse({"--help"}).help);
  EXPECT_TRUE(Parse({"--version"}).version);
}

TEST(CommandLine, TheHelpListsEveryOptionAndEverySettingWithItsDefault) {
  const std::string help = HelpText(GameSpec());
  // rfind with a start of 0 can match only at the very beginning, so this tests that the help
  // opens with the title and the usage line.
  EXPECT_EQ(help.rfind("Ridgeline Hunter 0.1.0\nUsage: hunter [OPTION]... [hunter://LINK]\n", 0), 0u) << help;
  // Goes through the engine's own list, so an option added there is checked here with no change to
  // the test.
  for (const OptionSpec& o : EngineOptions()) EXPECT_NE(help.find("  " + o.name), std::string::npos) << o.name;
  for (const char* o : {"--stage N", "--seed S", "--bot", "--replay FILE"})
    EXPECT_NE(help.find(o), std::string::npos) << o;
  EXPECT_NE(help.find("--frames N            run N frames, then exit 0 (default: no limit)"), std::string::npos);
  EXPECT_NE(help.find("--frame-time T        headless frame length in seconds (default 0.02)"), std::string::npos);
  // Values line up in one column: "scene.first" has 11 letters and 11 spaces, "game.isceshi" 12
  // and 10, both 22. A change to the column width breaks these two checks.
  EXPECT_NE(help.find("scene.first" + std::string(11, ' ') + "Main"), std::string::npos) << help;
  EXPECT_NE(help.find("game.isceshi" + std::string(10, ' ') + "(empty: not set)"), std::string::npos);
  // The setting's name has to be listed so that users can find it, but its value must not appear
  // anywhere in the text.
  EXPECT_NE(help.find("save.key"), std::string::npos);
  EXPECT_EQ(help.find("secret-key-value"), std::string::npos) << "keys stay off the terminal";
}

}  // namespace
}  // namespace engine::runtime
