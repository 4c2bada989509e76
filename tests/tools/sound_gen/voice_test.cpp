/*
 * Exercises speech without a real synthesiser: Speak is given a program name that should not
 * exist, and SpeechStandIn is called directly.
 */
#include "tools/sound_gen/voice.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace soundgen {
namespace {

TEST(Speak, AMissingSynthesiserGivesAnAudibleStandInInsteadOfFailing) {
  Speaker speaker{.program = "no-such-speech-program", .scratchDir = std::filesystem::temp_directory_path()};
  Sound sound = Speak(speaker, "Double kill", {});
  EXPECT_EQ(sound.sampleRate, kHalfRate);
  EXPECT_GT(Peak(sound), 0.5f);
  EXPECT_GT(sound.Seconds(), 0.2);
}

TEST(SpeechStandIn, SpeaksOneBlipPerWord) {
  Sound one = SpeechStandIn("Go", {}), three = SpeechStandIn("Master hunter now", {});
  // Two extra words must add more than 0.3 s between them, so length has to grow with the word
  // count.
  EXPECT_GT(three.Seconds(), one.Seconds() + 0.3);
}

}  // namespace
}  // namespace soundgen
