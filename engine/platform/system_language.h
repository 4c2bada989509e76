#pragma once
// The player's system language, in the engine's numbering. The numbers are stored in the save
// (its language code) and compared by the game, so they never change.

#include <optional>
#include <string_view>

namespace engine::platform {

enum class SystemLanguage : int {
  Afrikaans = 0,
  Arabic = 1,
  Basque = 2,
  Belarusian = 3,
  Bulgarian = 4,
  Catalan = 5,
  Chinese = 6,
  Czech = 7,
  Danish = 8,
  Dutch = 9,
  English = 10,
  Estonian = 11,
  Faroese = 12,
  Finnish = 13,
  French = 14,
  German = 15,
  Greek = 16,
  Hebrew = 17,
  Hungarian = 18,
  Icelandic = 19,
  Indonesian = 20,
  Italian = 21,
  Japanese = 22,
  Korean = 23,
  Latvian = 24,
  Lithuanian = 25,
  Norwegian = 26,
  Polish = 27,
  Portuguese = 28,
  Romanian = 29,
  Russian = 30,
  SerboCroatian = 31,
  Slovak = 32,
  Slovenian = 33,
  Spanish = 34,
  Swedish = 35,
  Thai = 36,
  Turkish = 37,
  Ukrainian = 38,
  Vietnamese = 39,
  ChineseSimplified = 40,
  ChineseTraditional = 41,
  Unknown = 42,
};

// A POSIX locale name ("de_DE.UTF-8", "pt_BR", "zh_TW.Big5@euro") to its language. Chinese is
// told apart by region: CN and SG are simplified, TW, HK and MO traditional, none plain Chinese.
// "C", "POSIX", empty and unlisted languages are Unknown.
SystemLanguage LanguageFromLocale(std::string_view locale);

// The override when one is set, else the first set of LC_ALL, LC_MESSAGES, LANG.
SystemLanguage CurrentSystemLanguage();
// For tests and a language switch on the command line; nullopt returns to the environment.
void OverrideSystemLanguage(std::optional<SystemLanguage> language);

}  // namespace engine::platform
