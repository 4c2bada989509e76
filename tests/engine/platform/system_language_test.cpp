/*
 * Checks how the player's language is found. LanguageFromLocale turns a locale name into a
 * SystemLanguage, and CurrentSystemLanguage takes that name from the environment unless an
 * override is set. The environment and the override are shared by the whole process, so the last
 * test puts both back.
 */
#include "engine/platform/system_language.h"

#include <gtest/gtest.h>

#include "scoped_env.h"

using namespace engine::platform;

// The numbers are pinned because they are stored: renumbering an enumerator would make a saved
// code mean another language.
TEST(SystemLanguage, NumbersAreTheStoredCodes) {
  EXPECT_EQ(static_cast<int>(SystemLanguage::Arabic), 1);
  EXPECT_EQ(static_cast<int>(SystemLanguage::Chinese), 6);
  EXPECT_EQ(static_cast<int>(SystemLanguage::English), 10);
  EXPECT_EQ(static_cast<int>(SystemLanguage::French), 14);
  EXPECT_EQ(static_cast<int>(SystemLanguage::German), 15);
  EXPECT_EQ(static_cast<int>(SystemLanguage::Japanese), 22);
  EXPECT_EQ(static_cast<int>(SystemLanguage::Korean), 23);
  EXPECT_EQ(static_cast<int>(SystemLanguage::Portuguese), 28);
  EXPECT_EQ(static_cast<int>(SystemLanguage::Russian), 30);
  EXPECT_EQ(static_cast<int>(SystemLanguage::ChineseSimplified), 40);
  EXPECT_EQ(static_cast<int>(SystemLanguage::ChineseTraditional), 41);
  EXPECT_EQ(static_cast<int>(SystemLanguage::Unknown), 42);
}

// The codeset after the dot and the modifier after the @ play no part, and neither does letter
// case. For Chinese the region decides: CN and SG give simplified, TW and HK traditional, and a
// bare zh the general value. Names without a known language give Unknown.
TEST(SystemLanguage, LocaleNamesMapToLanguages) {
  struct Case {
    const char* locale;
    SystemLanguage language;
  } cases[] = {
      {"en_US.UTF-8", SystemLanguage::English},
      {"en", SystemLanguage::English},
      {"de_DE@euro", SystemLanguage::German},
      {"pt_BR.UTF-8", SystemLanguage::Portuguese},
      {"ru_RU.KOI8-R", SystemLanguage::Russian},
      {"ar_EG.UTF-8", SystemLanguage::Arabic},
      {"ja_JP.eucJP", SystemLanguage::Japanese},
      {"ko_KR.UTF-8", SystemLanguage::Korean},
      {"fr_CA", SystemLanguage::French},
      {"nb_NO.UTF-8", SystemLanguage::Norwegian},
      {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
      {"zh_SG", SystemLanguage::ChineseSimplified},
      {"zh_TW.Big5", SystemLanguage::ChineseTraditional},
      {"zh_HK.UTF-8", SystemLanguage::ChineseTraditional},
      {"zh", SystemLanguage::Chinese},
      {"ZH_cn.utf8", SystemLanguage::ChineseSimplified},
      {"C", SystemLanguage::Unknown},
      {"POSIX", SystemLanguage::Unknown},
      {"C.UTF-8", SystemLanguage::Unknown},
      {"", SystemLanguage::Unknown},
      {"xx_YY", SystemLanguage::Unknown},
  };
  for (const Case& c : cases) EXPECT_EQ(LanguageFromLocale(c.locale), c.language) << c.locale;
}

TEST(SystemLanguage, LcAllWinsOverLangAndTheOverrideWinsOverBoth) {
  // All three variables are set or cleared here, so the settings of the machine running the test
  // can't affect the outcome.
  ScopedEnv all("LC_ALL", "zh_TW.UTF-8");
  ScopedEnv messages("LC_MESSAGES", nullptr);
  ScopedEnv lang("LANG", "en_US.UTF-8");
  EXPECT_EQ(CurrentSystemLanguage(), SystemLanguage::ChineseTraditional);
  OverrideSystemLanguage(SystemLanguage::ChineseSimplified);
  // The override wins although LC_ALL still names traditional Chinese.
  EXPECT_EQ(CurrentSystemLanguage(), SystemLanguage::ChineseSimplified);
  // Must be taken back, both for the checks below and because it would otherwise carry over into
  // later tests.
  OverrideSystemLanguage(std::nullopt);
  all.Set("");
  EXPECT_EQ(CurrentSystemLanguage(), SystemLanguage::English) << "an empty LC_ALL counts as unset";
  // LC_ALL is still empty, so LC_MESSAGES is next in line and beats the English LANG.
  messages.Set("ja_JP.UTF-8");
  EXPECT_EQ(CurrentSystemLanguage(), SystemLanguage::Japanese);
}
