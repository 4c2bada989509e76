/*
 * Turns a line of text into a finished sound with the help of an external speech program. Speak
 * drives the chain: Run starts the program and waits for it, ReadWav loads the scratch file it
 * wrote, and Polish trims, echoes and levels the result. A failure on the way, or pure silence, is
 * reported on stderr and answered with SpeechStandIn's synthesised blips, so the caller gets a
 * Sound in either case.
 */
#include "tools/sound_gen/voice.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <string_view>
#include <vector>

#include "tools/sound_gen/dsp/noise.h"
#include "tools/sound_gen/dsp/oscillator.h"
#include "tools/sound_gen/dsp/space.h"
#include "tools/sound_gen/elements.h"
#include "tools/sound_gen/wav_file.h"

extern char** environ;

namespace soundgen {
namespace {

// Runs program with args, its output silenced; true when it ran and exited with status 0.
bool Run(const std::vector<std::string>& args, std::string* error) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  // The spawn call finds the end of the argument list by this null. The other pointers lead into
  // args, which must stay alive and unchanged until the call returns.
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    *error = "cannot start " + args[0];
    return false;
  }
  int status = 0;
  // The message carries the raw wait status, not the exit code: on Linux an exit with 1 shows as
  // 256.
  if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    *error = args[0] + " failed (status " + std::to_string(status) + ")";
    return false;
  }
  return true;
}

Sound Polish(Sound speech) {
  speech = Resampled(speech, kHalfRate);
  TrimSilence(speech, 0.01f, 0.03);
  NormalizePeak(speech, 1.f);
  Sound out = AddReverb(speech, {.size = 1.6f, .decaySeconds = 0.8f, .dampingHz = 4000.f, .wet = 0.18f});
  TrimSilence(out);
  FadeOut(out, 0.03);
  // Levelled a second time because the echo changes the peak set before it.
  NormalizePeak(out, 0.9f);
  return out;
}

}  // namespace

Sound Speak(const Speaker& speaker, const std::string& text, const SpeechStyle& style) {
  std::filesystem::path scratch = speaker.scratchDir / (".speech-" + std::to_string(SeedFor(text)) + ".wav");
  std::string error;
  bool spoke =
      Run({speaker.program, "-v", speaker.voice, "-s", std::to_string(style.wordsPerMinute), "-p",
           std::to_string(style.pitch), "-a", std::to_string(style.amplitude), "-w", scratch.string(), text},
          &error);
  std::optional<Sound> speech = spoke ? ReadWav(scratch, &error) : std::nullopt;
  std::error_code ignored;
  std::filesystem::remove(scratch, ignored);
  // A run can succeed and still give silence; error is then empty and gets its reason below.
  if (speech && Peak(*speech) > 0.f) return Polish(*speech);
  if (error.empty()) error = "silent output";
  std::fprintf(stderr, "sound_gen: no voice for \"%s\", using a tone instead (%s)\n", text.c_str(),
               error.c_str());
  return SpeechStandIn(text, style);
}

Sound SpeechStandIn(const std::string& text, const SpeechStyle& style) {
  Sound out = MakeSilence(0.05, kHalfRate);
  float hz = 300.f + 4.f * style.pitch;
  double at = 0.0;
  bool inWord = false;
  for (char c : text + " ") {
    bool letter = c != ' ';
    // A blip starts where a non-space follows a space, so "well-done" counts as one word. At pitch
    // 50 the first sweep runs from 500 to 625 Hz, and the next starts 0.2 s later at 560 Hz.
    if (letter && !inWord) {
      MixInto(out, Sweep(Waveform::kTriangle, hz, hz * 1.25f, 0.16f, 0.01f, 0.08f, kHalfRate), at);
      at += 0.2;
      hz *= 1.12f;
    }
    inWord = letter;
  }
  NormalizePeak(out, 0.8f);
  return out;
}

}  // namespace soundgen
