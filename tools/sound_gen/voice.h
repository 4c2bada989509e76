#pragma once
// Spoken calls ("Ready", "Go", the score praise) recorded from the espeak-ng speech synthesiser
// at generation time. espeak-ng is run directly (no shell), writing to a scratch file that is
// removed afterwards. When it is missing or fails, a tone stands in and a warning is printed:
// a build never fails for want of a voice.

#include <filesystem>
#include <string>

#include "tools/sound_gen/dsp/sound.h"

namespace soundgen {

struct SpeechStyle {
  int wordsPerMinute = 150;
  int pitch = 50;       // espeak's 0..99
  int amplitude = 150;  // espeak's 0..200
};

struct Speaker {
  std::string program = "espeak-ng";  // looked up on PATH
  std::string voice = "en-us";
  std::filesystem::path scratchDir;  // must exist and be writable
};

// The text spoken as a 22050 Hz sound, trimmed and given a touch of stadium echo.
Sound Speak(const Speaker& speaker, const std::string& text, const SpeechStyle& style);

// The stand-in when no voice is available: one rising blip per word of text.
Sound SpeechStandIn(const std::string& text, const SpeechStyle& style);

}  // namespace soundgen
