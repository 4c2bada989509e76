// Checks the clips the build generated into the generated-content folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/audio/audio_type.h"
#include "engine/core/resources.h"
#include "tools/sound_gen/dsp/filters.h"
#include "tools/sound_gen/wav_file.h"

namespace soundgen {
namespace {

namespace fs = std::filesystem;

fs::path AudioDir() { return engine::resources::GeneratedDir() / "Audio"; }

// The sound types of the game, in enumeration order: the file names the audio manager loads.
// Taken from the game's own enum, so the generator is checked against what the game asks for.
const std::vector<std::string> kAudioTypes = [] {
  std::vector<std::string> names;
  for (int i = 0; i < core::kAudioTypeCount; ++i)
    names.emplace_back(core::AudioTypeName(static_cast<core::AudioType>(i)));
  return names;
}();

// Membership in these two sets picks the length limits a clip is held to; a name in neither gets
// the limits for ordinary effects. The loops are also the clips whose seam is checked.
const std::set<std::string> kLoops = {"主界面", "BGM1", "BGM2", "鱼缸BGM", "水下环境"};
const std::set<std::string> kClicks = {"切换", "按钮点击", "名次"};

const std::vector<std::string> kSpecies = {"deer", "roe_deer", "elk",           "moose", "boar",
                                           "wolf", "fox",      "rabbit",        "bear",  "bison",
                                           "goat", "lynx",     "mountain_lion", "hare"};

// A clip that cannot be read is recorded as a failure, but the test goes on with an empty Sound.
// Callers that index samples must therefore check the size first.
Sound Load(const std::string& name) {
  std::string error;
  std::optional<Sound> sound = ReadWav(AudioDir() / (name + ".wav"), &error);
  EXPECT_TRUE(sound) << name << ": " << error;
  return sound.value_or(Sound{});
}

// An index that cannot be opened gives no lines, which the index test then reports as every sound
// type missing.
std::vector<std::string> IndexLines() {
  std::ifstream index(AudioDir() / "index.txt");
  std::vector<std::string> lines;
  for (std::string line; std::getline(index, line);) lines.push_back(line);
  return lines;
}

// Ratio of the RMS below about 200 Hz to the RMS of the whole sound, so loudness cancels out and
// clips of different levels can be compared. The sound is taken by value because the filter
// overwrites its samples, and it must not be silent, since its RMS is the divisor.
float LowBandShare(Sound sound) {
  float total = Rms(sound);
  ApplyFilter(sound, Biquad::LowPass(sound.sampleRate, 200.f));
  return Rms(sound) / total;
}

TEST(GeneratedAudio, EverySoundTypeHasAValidNonSilentClipOfPlausibleLength) {
  // Pins the size of the enum, so adding or removing a sound type has to be acknowledged here and
  // in the catalogue test.
  ASSERT_EQ(kAudioTypes.size(), 106u);
  for (const std::string& name : kAudioTypes) {
    SCOPED_TRACE(name);
    Sound sound = Load(name);
    EXPECT_TRUE(sound.sampleRate == 44100 || sound.sampleRate == 22050) << sound.sampleRate;
    EXPECT_GT(Peak(sound), 0.3f);
    EXPECT_GT(Rms(sound), 0.01f);
    if (kLoops.count(name)) {
      EXPECT_GT(sound.Seconds(), 5.0);
      EXPECT_LT(sound.Seconds(), 30.0);
    } else if (kClicks.count(name)) {
      EXPECT_LT(sound.Seconds(), 1.0);
      EXPECT_GT(sound.Seconds(), 0.02);
    } else {
      EXPECT_GT(sound.Seconds(), 0.05);
      EXPECT_LT(sound.Seconds(), 6.0);
    }
  }
}

TEST(GeneratedAudio, LoopsJoinWithoutAStepAtTheSeam) {
  for (const std::string& name : kLoops) {
    SCOPED_TRACE(name);
    Sound sound = Load(name);
    const auto& s = sound.samples;
    // Stops before front() and the indexing below can touch an empty or tiny clip. The window is
    // 882 samples at 44100 Hz, well inside 4000.
    ASSERT_GT(s.size(), 4000u);
    // A cut loop jumps at the seam by far more than the signal moves from sample to sample
    // around it; a folded loop moves there like anywhere else.
    size_t window = sound.Frames(0.02);
    float local = 0.f;
    for (size_t i = 1; i < window; ++i) {
      // The second difference walks forward from the start and the third walks back from the end,
      // so local becomes the largest step on either side of the seam. The seam itself is left out,
      // or the check below could not fail.
      local = std::max({local, std::fabs(s[i] - s[i - 1]), std::fabs(s[s.size() - i] - s[s.size() - i - 1])});
    }
    EXPECT_LE(std::fabs(s.front() - s.back()), local);
  }
}

TEST(GeneratedAudio, EverySpeciesHasItsFiveSoundsAndTheBirdsAndFishTheirs) {
  std::vector<std::string> names;
  for (const std::string& species : kSpecies) {
    // Fourteen species with five kinds each make 70 names; six birds, the splash and the bite
    // bring the list to 78.
    for (const char* kind : {"roar", "step", "hit", "attack", "death"}) names.push_back(species + "_" + kind);
  }
  for (int n = 1; n <= 6; ++n) names.push_back("bird_" + std::to_string(n) + "_call");
  names.push_back("fish_splash");
  names.push_back("shark_bite");
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    Sound sound = Load("Animals/" + name);
    EXPECT_GT(Peak(sound), 0.3f);
    EXPECT_GT(sound.Seconds(), 0.05);
    EXPECT_LT(sound.Seconds(), 6.0);
  }
}

TEST(GeneratedAudio, TheIndexListsExactlyTheWrittenClipsIncludingEverySoundType) {
  std::vector<std::string> lines = IndexLines();
  // The set drops repeated lines, so a smaller size than the vector's means that a clip was listed
  // twice.
  std::set<std::string> listed(lines.begin(), lines.end());
  EXPECT_EQ(listed.size(), lines.size()) << "duplicate lines";
  for (const std::string& name : kAudioTypes) EXPECT_TRUE(listed.count(name + ".wav")) << name;
  std::set<std::string> onDisk;
  for (const auto& entry : fs::recursive_directory_iterator(AudioDir())) {
    // Paths are taken relative to the Audio folder, so a clip in a subfolder must be listed with
    // it, as in Animals/deer_roar.wav. The index itself is passed over by its extension.
    if (entry.path().extension() == ".wav") onDisk.insert(fs::relative(entry.path(), AudioDir()).string());
  }
  EXPECT_EQ(listed, onDisk);
}

TEST(GeneratedAudio, RifleShotsRingLongerThanSmgShotsAndShotgunsBoomMoreThanPistols) {
  // The starting values are chosen so that the first clip measured replaces them.
  double longestSmg = 0, shortestRifle = 1e9;
  for (int m = 1; m <= 4; ++m) longestSmg = std::max(longestSmg, Load("SMG0" + std::to_string(m)).Seconds());
  for (int m = 1; m <= 5; ++m)
    shortestRifle = std::min(shortestRifle, Load("SR0" + std::to_string(m)).Seconds());
  // Comparing the extremes covers every pairing at once: if the longest SMG shot lasted 0.5 s,
  // each rifle shot would have to last more than 1 s.
  EXPECT_GT(shortestRifle, 2 * longestSmg);

  float boomiestPistol = 0, leastBoomyShotgun = 1;
  for (int m = 1; m <= 4; ++m)
    boomiestPistol = std::max(boomiestPistol, LowBandShare(Load("Pistol0" + std::to_string(m))));
  for (int m = 1; m <= 5; ++m) {
    leastBoomyShotgun = std::min(leastBoomyShotgun, LowBandShare(Load("ShotGun0" + std::to_string(m))));
  }
  EXPECT_GT(leastBoomyShotgun, boomiestPistol);
}

TEST(GeneratedAudio, TheWholeSetStaysUnderTwentyFiveMegabytes) {
  uintmax_t total = 0;
  for (const auto& entry : fs::recursive_directory_iterator(AudioDir())) {
    // Counts every regular file, so the index is part of the total as well as the clips.
    if (entry.is_regular_file()) total += entry.file_size();
  }
  EXPECT_LT(total, 25u * 1024 * 1024);
}

}  // namespace
}  // namespace soundgen
