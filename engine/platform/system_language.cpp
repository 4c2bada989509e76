/*
 * Turns the locale variables of the environment into one of the engine's language numbers.
 * CurrentSystemLanguage looks at the override first and otherwise passes the first non-empty
 * variable to LanguageFromLocale, which cuts the name into language and region and searches a
 * table. The override is a single atomic int, so it can be set and read from different threads
 * without a lock.
 */
#include "engine/platform/system_language.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <string>

namespace engine::platform {

namespace {

struct LanguageCode {
  std::string_view code;  // ISO 639-1, with the old codes some systems still use
  SystemLanguage language;
};

// Codes must be lower case, since they are compared with a lowered string. Several codes may lead
// to one language ("nb", "nn" and "no" are all Norwegian). "zh" is not listed because
// LanguageFromLocale handles it before the search.
constexpr LanguageCode kLanguages[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},    {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},     {"no", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian}, {"sh", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
};

// Lies outside the enum, whose values start at 0, so it cannot be mistaken for a language.
constexpr int kNoOverride = -1;
std::atomic<int> overrideCode{kNoOverride};

std::string Lower(std::string_view text) {
  std::string out(text);
  // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
  // char can hold for non-ASCII bytes.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// Expects the region in lower case; an empty or other region gives plain Chinese.
SystemLanguage ChineseOfRegion(std::string_view region) {
  if (region == "cn" || region == "sg") return SystemLanguage::ChineseSimplified;
  if (region == "tw" || region == "hk" || region == "mo") return SystemLanguage::ChineseTraditional;
  return SystemLanguage::Chinese;
}

}  // namespace

SystemLanguage LanguageFromLocale(std::string_view locale) {
  // language[_REGION][.charset][@modifier]
  locale = locale.substr(0, locale.find_first_of(".@"));
  // A hyphen is accepted as well, so "pt-BR" reads like "pt_BR".
  size_t underscore = locale.find_first_of("_-");
  std::string language = Lower(locale.substr(0, underscore));
  // "zh_TW.Big5@euro" has been cut to "zh_TW" by now, giving "zh" and "tw", hence
  // ChineseTraditional. For languages other than Chinese the region is ignored: "pt_BR" is
  // Portuguese.
  std::string region = underscore == std::string_view::npos ? "" : Lower(locale.substr(underscore + 1));
  if (language == "zh") return ChineseOfRegion(region);
  for (const LanguageCode& entry : kLanguages) {
    if (entry.code == language) return entry.language;
  }
  return SystemLanguage::Unknown;
}

SystemLanguage CurrentSystemLanguage() {
  int code = overrideCode.load();
  if (code != kNoOverride) return static_cast<SystemLanguage>(code);
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // An empty variable counts as unset. The first non-empty one decides even if its language is
    // unknown, so LC_ALL=C hides LANG=de_DE and the result is Unknown.
    if (value && value[0] != '\0') return LanguageFromLocale(value);
  }
  return SystemLanguage::Unknown;
}

void OverrideSystemLanguage(std::optional<SystemLanguage> language) {
  overrideCode.store(language ? static_cast<int>(*language) : kNoOverride);
}

}  // namespace engine::platform
